#pragma once

class QString;

// The updater's settings. Each is read from "config.ini" in the program folder (group named below) and an
// environment variable overrides it, so a test can shorten the waits of a child updater.
namespace UpdaterSettings {

// File name of the client in the program folder: the program the updater waits for, replaces and starts.
// [updater] client_name, KIV_UPDATER_CLIENT_NAME; default "KIV". A value that is not a plain file name
// (empty, ".", "..", or with a "/" or "\\") gives the default. Tests give their stand-in client a name of
// its own, so a client running elsewhere on the machine does not hold them up.
QString ClientFileName();

// File name of the installer program inside the full installer archive.
// [updater] installer, KIV_UPDATER_INSTALLER; default "Setup".
QString InstallerName();

// Host name of the official download site named in the failure question.
// [hosts] download_site, KIV_HOST_DOWNLOAD_SITE.
QString DownloadSiteHost();

// When above 0, a prompt closes itself after this many milliseconds as if OK had been pressed.
// [updater] prompt_close_ms, KIV_UPDATER_PROMPT_CLOSE_MS; default 0 (the prompt waits for the user).
int PromptCloseMs();

// How long the updater waits for the client to end on its own before it asks the user to quit it.
// [updater] client_exit_wait_ms, KIV_UPDATER_CLIENT_EXIT_WAIT_MS; default 3000.
int ClientExitWaitMs();

// How long a download may go without receiving a byte before it fails as any failed download does.
// [updater] download_timeout_ms, KIV_UPDATER_DOWNLOAD_TIMEOUT_MS; default 60000, as the client's requests.
int DownloadTimeoutMs();

// The folder of the downloaded archives: "updates" in the user data folder (<home>/KIV_Data/updates).
QString DownloadFolder();

// Test seam for the roll-back paths (tests run as root, so permissions cannot make a copy fail):
// KIV_UPDATER_FAULTS holds "phase:name" items separated by ","; a file operation of that phase on a file of
// that name then fails. Phases: "backup" (copy into the back-up), "remove" (removal of a replaced entry),
// "install" (copy into the program folder) and "restore" (copy back from the back-up).
bool FaultInjected(const QString& phase, const QString& fileName);

} // namespace UpdaterSettings
