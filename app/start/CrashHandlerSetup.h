#pragma once

#include <QString>

// The client's crash dumps: "MiniDump.dmp" in "<home>/KIV_Data/LOG_TEXT", and the exception line of each
// crash in "fatal_error.zb" and "error.zb" beside it (the client's error-log format, GBK labels
// "异常代码：", "异常标记：", "异常地址：", "错误类型："). See CrashDumpHandler for what a crash writes.

// The dump folder: the home folder followed by "/KIV_Data/LOG_TEXT".
QString CrashDumpFolder();

// Installs the handler with that folder and the client information; true when it is in place.
bool InstallCrashHandler();

// Removes the handler; `main` registers it with std::atexit before installing.
void DeleteCrashHandler();
