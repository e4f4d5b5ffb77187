#pragma once

#include <QString>

// What start-up does before the event loop besides the version check: the data folder and the move of old
// user data into it, log trimming, old updater copies, the firewall registration, the watchdog and the
// desktop helper. Each reads only its arguments and the program-wide paths named in its comment, so `main`
// calls them in its order.

// The data folder "<homePath>/KIV_Data": sets g_UserDataPath to it with a trailing "/". Only when it does not
// exist yet, it is created and "LOG_TEXT", "HeadImage", "loadtime.zb" and "setting.zb" are moved into it from
// the application folder (a file whose target exists stays where it is; a failed item does not stop the
// next). Always true.
bool MigrateUserData(const QString& homePath, const QString& appDirPath);

// Copies a folder tree, replacing files when overwrite is set; false at the first failure.
bool CopyDirRecursive(const QString& source, const QString& target, bool overwrite);
// Removes a folder tree; true when it is gone (also when it was not there).
bool RemoveDirRecursive(const QString& folder);
// Removes one file; an empty path gives true.
bool RemoveFileLogged(const QString& path);

// Trims the logs of the data folder's "LOG_TEXT" (g_UserDataPath) except "fatal_error.zb", creates
// "LOG_TEXT", "HeadImage/" and the picture folders when missing, removes the partial downloads a killed run
// left (RemoveLeftDownloads) and the updater copies of older versions ("KIV_Updater_1.0.0.8" up to the one
// before this version) from the application folder (g_AppDirPath). Always true.
bool PrepareDataFoldersAndCleanUp();

// Removes the files in the data folder's temporary download folders, "Temp_Images/", "Images/tmp/" and
// "HeadImage/tmp/": at start-up nothing downloads into them, so whatever they hold is a partial file of a run
// that was killed. Their sub-folders stay. Returns how many files went.
int RemoveLeftDownloads();

// A log of at least 10485760 bytes is cut to its last 5120 bytes; a smaller one stays as it is. True when the
// file exists.
bool TrimLogFile(const QString& path);
// Removes the file; false when there was none or it stays. An empty path gives true.
bool RemoveFileIfExists(const QString& path);

// "3.3.3.0" for 3330: a "." between the digits of the number.
QString DottedVersion(int number);
// The updater that ships with this version: g_AppDirPath + "KIV_Updater_3.3.3.0".
QString UpdaterProgramPath();

// Registers the client (clientPath, the program as started), its updater and the desktop helper with the
// firewall layer, full path as path and name, and writes one "[Info]" line. The results are not used.
void AuthorizeStartupPrograms(const QString& clientPath);

// Starts g_AppDirPath + "KIV_Protecter", no arguments, when no process of that name of this user runs. A
// missing or failed watchdog is logged; the client runs on without it. Returns 0.
int StartWatchdog();
// The same with the count of this user's watchdogs already taken (from a scan shared with another count).
int StartWatchdog(int runningWatchdogs);
// The watchdog's process name.
QString WatchdogName();

// Ends this user's "KIV_ActiveDesktop" processes whose program lies in the application folder (g_AppDirPath).
bool EndDesktopHelper();
