#pragma once

#include <QByteArray>
#include <QString>

// Text, size and number helpers of the windows that hold no widget, so the data drivers can call them too.

// The UTF-8 bytes of the text with every byte but ASCII letters, digits, "-", ".", "_" and "~" written as "%"
// and two upper-case hexadecimal digits.
QString PercentEncode(const QString& text);

// The text unchanged when its width fits, else its longest fitting prefix followed by "..." (not counted).
// Characters U+4E00 to U+9FA5 count two, every other character one; a negative width gives "".
QString ElideByWidth(const QString& text, int width);
// ElideByWidth with width 2 x n: n counts full-width characters.
QString ElideToWidth(const QString& text, int n);

// The number of bytes of the text in the local code page (GBK: two for a Chinese character).
int Local8BitLength(const QString& text);
// White space simplified, every ASCII double quote turned into "“".
QString ReplaceAsciiQuotes(const QString& text);
// The text's local (GBK) bytes read back as UTF-8.
QString Local8BitToUtf8(const QString& text);

// An 11-digit mobile number (1, then 3, 5, 6, 7 or 8, then nine digits) with all but its first three and last
// four digits shown as "*"; any other text unchanged.
QString MaskMobileNumber(const QString& text);

// "1.5KB", "3.2M", "1.0G" (one decimal; each threshold strictly greater than 1024, 1048576, 1073741824),
// else the count followed by "B".
QString FormatByteSize(qint64 bytes);

// A pseudo-random number from base up to base + |bound - base| - 1, the generator seeded from the time of day
// on every call. Equal bounds give base.
int RandomInRange(int bound, int base);
