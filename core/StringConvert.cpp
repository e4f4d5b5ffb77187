/*
 * Converts between QString, GBK, UTF-8 and wide text, with QString as the step in between.
 */
#include "StringConvert.h"

#include <QTextCodec>

#include <cstring>
#include <vector>


QTextCodec* LocalCodec() {
    // Looked up once, on the first call; a null result is kept as well.
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    return codec;
}

QByteArray ToLocal8Bit(const QString& text) {
    QTextCodec* codec = LocalCodec();
    return codec ? codec->fromUnicode(text) : text.toLocal8Bit();
}

QString FromLocal8Bit(const QByteArray& bytes) {
    QTextCodec* codec = LocalCodec();
    return codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
}

std::string LocalToUtf8(const std::string& text) {
    // The conversion works on a bounded copy, so very long input is cut rather than converted whole.
    std::vector<char> buffer(65535);
    CopyStringBounded(buffer.data(), text.c_str(), unsigned(buffer.size()));
    // Built up to the first zero byte, which leaves out the unused rest of the buffer and any
    // input after an embedded zero.
    const QString decoded = FromLocal8Bit(QByteArray(buffer.data()));
    const QByteArray utf8 = decoded.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

std::wstring Utf8ToWide(const std::string& text) {
    return QString::fromUtf8(text.c_str()).toStdWString();
}
