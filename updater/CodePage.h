#pragma once

#include <string>

// The updater's own code-page conversions. Paths travel as local 8-bit text (UTF-8 on this platform, GBK on
// a Chinese Windows) and reach the archive extractor as wide text. Each conversion throws std::runtime_error
// when the text does not convert, so a path never reaches a file call half-decoded.
namespace CodePage {

// Local 8-bit ("ANSI") text to UTF-8.
std::string AnsiToUtf8(const std::string& ansi);
// UTF-8 to wide text.
std::wstring Utf8ToWide(const std::string& utf8);

} // namespace CodePage
