#pragma once

#include <QString>

#include <string>

// The two error logs beside the trace log: "LOG_TEXT/error.zb" receives every record,
// "LOG_TEXT/fatal_error.zb" the fatal ones as well. Same format as the trace log: GBK text, each entry the
// time and the record, each line ended by CR LF.
//
// A record is the prefix of its kind ("致命——错误: " for 0, "错误: " for 1, "警告: " for 2, "其他: " for any
// other), then "_", the three numbers and the text, each joined by "_". Returns whether the error log got it.
bool FormatLogLine(int kind, int first, int second, int third, const QString& text);
bool FormatLogLine(int kind, int first, int second, int third, const std::string& text); // GBK bytes
bool FormatLogLine(int kind, int first, int second, int third, const char* text);        // GBK bytes
bool FormatLogLine(int kind, int first, int second, int third, char* text);              // GBK bytes

// Append one entry to the fatal-error log (AppendLogLine) or the error log (AppendLogLine2).
// False when the file could not be opened or written.
bool AppendLogLine(const QString& line);
bool AppendLogLine2(const QString& line);

namespace ErrorLog {
QString ErrorLogPath();      // <data folder>LOG_TEXT/error.zb
QString FatalErrorLogPath(); // <data folder>LOG_TEXT/fatal_error.zb
} // namespace ErrorLog
