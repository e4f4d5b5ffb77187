#pragma once

// Used by classes kept for compatibility and not created by the client.

#include <QString>

// Where a downloaded model archive unpacks, and what of it may be unpacked and deleted. An archive unpacks
// into the folder beside it named like it without its final suffix ("m/chair.v2.zip" into "m/chair.v2").
// Nothing is deleted or unpacked outside the user's model download folder: the service names the files, so
// every path is checked as written and with the links on its way resolved, and a link is never followed.
namespace UnpackFolder {

// The archive's unpack folder; empty for a name without a suffix or with nothing before it.
QString Of(const QString& archive);

// Whether the path lies strictly inside the model download folder and is not itself a link.
bool InsideDownloadFolder(const QString& path);

// Remove a file, or a folder with everything in it, inside the download folder; false otherwise, or when
// the removal failed.
bool RemoveFile(const QString& path);
bool RemoveFolder(const QString& folder);

// Unpacks a zip archive into the folder; the archive is refused as a whole when an entry would leave the
// folder or is a link. True on success.
bool ExtractZip(const QString& archive, const QString& folder);

// Unpacks a 7z archive (a ".3vq" model archive) into the folder with the archiver of the application folder.
// The archive's listing is checked first: entries with an absolute path, a ".." segment, or that are links
// or special files refuse it, and so do sizes past UnpackLimits. It unpacks into a new empty folder beside
// the target, every unpacked path is checked again, and only then it replaces the target. The archiver runs
// until it ends, within a generous time limit that ends it; on any failure nothing is left of the run and
// the target stays as it was. The password reaches the archiver on its standard input and is never logged.
bool Extract7z(const QString& archive, const QString& folder, const QString& password);

// How long one archiver run may take; tests shorten it.
void SetArchiverTimeLimitMs(int ms);

} // namespace UnpackFolder
