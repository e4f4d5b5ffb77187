#pragma once

#include <QString>

// The per-user data folder ("<home>/KIV_Data/") and the application folder, both with a trailing "/".
// Empty until start-up fills them; written once on the GUI thread, read everywhere afterwards.
extern QString g_UserDataPath;
extern QString g_AppDirPath;

namespace PathGlobals {
// Sets g_UserDataPath from the home folder (the HOME of this process) and creates the folder.
// Returns the path. Tests call it after pointing HOME at a temporary folder.
QString InitUserDataPath();
// Sets g_AppDirPath from the program's own folder.
QString InitAppDirPath();
} // namespace PathGlobals
