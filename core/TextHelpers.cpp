/*
 * Small text helpers for display and transfer: shortening, masking, encoding, size labels, and a
 * random number. Each works on its arguments alone and returns a new value, except RandomInRange,
 * which also reads the clock.
 */
#include "TextHelpers.h"
#include "StringConvert.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>
#include <QUrl>

namespace {

// Chinese characters from U+4E00 to U+9FA5 take two columns; everything else, full-width
// punctuation included, counts as one.
int charWidth(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FA5) ? 2 : 1;
}

} // namespace

QString PercentEncode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// With width 5, "ABC中文" adds up to 3, then 5, then 7, so four characters stay and the result is
// "ABC中...". The dots come on top of the width.
QString ElideByWidth(const QString& text, int width) {
    if (width < 0)
        return QString();
    // One pass that stops at the first character past the width: a name of any length costs no more than
    // the few characters that are shown.
    qsizetype fits = 0; // the longest prefix whose width is at most width
    qint64 used = 0;
    while (fits < text.size()) {
        used += charWidth(text.at(fits).unicode());
        if (used > width)
            break;
        ++fits;
    }
    if (fits == text.size())
        return text;
    // A prefix never ends inside a surrogate pair.
    if (fits > 0 && text.at(fits - 1).isHighSurrogate() && text.at(fits).isLowSurrogate())
        --fits;
    return text.left(fits) + QStringLiteral("...");
}

// Here n counts Chinese characters: 4 gives a width of 8, room for four of them or eight Latin
// letters.
QString ElideToWidth(const QString& text, int n) {
    return ElideByWidth(text, 2 * n);
}

int Local8BitLength(const QString& text) {
    return int(ToLocal8Bit(text).size());
}

QString ReplaceAsciiQuotes(const QString& text) {
    QString out = text.simplified();
    out.replace(QChar(u'"'), QStringLiteral("“"));
    return out;
}

QString Local8BitToUtf8(const QString& text) {
    return QString::fromUtf8(ToLocal8Bit(text));
}

QString MaskMobileNumber(const QString& text) {
    static const QRegularExpression mobile(QStringLiteral("\\A[1][35678][0-9]{9}\\z"));
    if (!mobile.match(text).hasMatch())
        return text;
    QString out = text;
    // Leaves the first three and last four digits: 13800000000 becomes 138****0000.
    for (int i = 3; i < out.size() - 4; ++i)
        out[i] = QChar(u'*');
    return out;
}

QString FormatByteSize(qint64 bytes) {
    // The comparisons are strict, so exactly 1024 gives "1024B", while 1536 gives "1.5KB".
    if (bytes > 1073741824)
        return QString::number(bytes / 1073741824.0, 'f', 1) + QStringLiteral("G");
    if (bytes > 1048576)
        return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral("M");
    if (bytes > 1024)
        return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral("KB");
    return QStringLiteral("%1B").arg(bytes);
}

int RandomInRange(int bound, int base) {
    const qint64 span = qAbs(qint64(bound) - qint64(base));
    if (span == 0)
        return base;
    const QTime now = QTime::currentTime();
    QRandomGenerator generator(quint32(now.msec() + 1000 * now.second()));
    const qint64 draw = qint64(generator.generate() & 0x7fffffffu);
    // The remainder stays below span, so with base 3 and bound 10 the result runs from 3 to 9 and
    // bound itself is not drawn.
    return int(qint64(base) + draw % span);
}
