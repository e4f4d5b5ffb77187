#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "CopyStringBounded.h"

class QTextCodec;

// Texts of the client come in three kinds: QString in the interface, 8-bit text in the local code page (GBK)
// and UTF-8 or wide text for the server and outside libraries. None of these functions throws.


// Local (GBK) text to UTF-8. At most 65534 bytes of input are converted; bytes that do not decode come out as
// the replacement character.
std::string LocalToUtf8(const std::string& text);

// UTF-8 text (up to its first zero byte) to wide text; wchar_t holds whole code points on Linux. Invalid
// sequences are replaced, never reported.
std::wstring Utf8ToWide(const std::string& text);

// The codec for C strings and the locale (GBK); null only where the platform has no GBK table, in which
// case the helpers below fall back to the system's 8-bit encoding.
QTextCodec* LocalCodec();
QByteArray ToLocal8Bit(const QString& text);
QString FromLocal8Bit(const QByteArray& bytes);
