/*
 * Both conversions decode through QTextCodec with a ConverterState, whose counts of invalid and
 * left-over input decide between returning the text and throwing.
 */
#include "CodePage.h"

#include <QString>
#include <QTextCodec>

#include <stdexcept>

namespace CodePage {

std::string AnsiToUtf8(const std::string& ansi) {
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (!codec)
        throw std::runtime_error("no local code page");
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(ansi.data(), static_cast<int>(ansi.size()), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        throw std::runtime_error("text is not in the local code page");
    return text.toStdString();
}

std::wstring Utf8ToWide(const std::string& utf8) {
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(utf8.data(), static_cast<int>(utf8.size()), &state);
    // remainingChars catches text that ends inside a character: the lone bytes E4 BD start a
    // three-byte sequence and are refused.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        throw std::runtime_error("text is not UTF-8");
    return text.toStdWString();
}

} // namespace CodePage
