#pragma once

class QString;

// The folder operations of an update. Listings include hidden entries, so a back-up and its restore keep
// dot-files; links are copied and removed as links and never followed.
namespace FolderOps {

// An empty path counts as deleted.
bool DeleteFile(const QString& path);
// A folder that does not exist counts as deleted. Goes on after a failure and reports it at the end.
bool DeleteDirectory(const QString& path);
// Copies a folder tree; with replace, a file already at a destination is removed first. Stops at the first
// failure.
bool CopyDirectory(const QString& from, const QString& to, bool replace);
// Copies every entry of a folder into another; files are not overwritten. Goes on after a failure.
bool CopyEntries(const QString& from, const QString& to);

// Moves every program-folder entry that the unpacked folder replaces (same top-level name) into the back-up
// folder: copied whole first, then removed. An entry found in the back-up folder afterwards is always a
// complete copy; a failed copy leaves the program-folder entry untouched and removes the partial copy.
bool BackupReplacedItems(const QString& programFolder, const QString& unpackedFolder, const QString& backupFolder);
// Copies the unpacked entries into the program folder.
bool InstallFrom(const QString& unpackedFolder, const QString& programFolder);
// Puts the program folder back as it was: removes the entries that the install added (installedFrom names
// the unpacked folder, empty when the install never ran), then replaces every backed-up entry by its copy.
// Goes on after a failure; false means the back-up folder holds the only copy of something.
bool RestoreFrom(const QString& backupFolder, const QString& programFolder, const QString& installedFrom);

} // namespace FolderOps
