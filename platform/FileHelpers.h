#pragma once

#include <QString>

// Deletes the folder's files and sub-folders (hidden entries are left alone), then the folder itself unless
// keepFolder. Backslashes count as "/". False when the folder does not exist, or when it should go but
// could not (a hidden entry kept it); with keepFolder true otherwise. Single failed deletes are skipped.
// Symbolic links are removed, never followed: a path that is itself a link loses the link only (and with
// keepFolder nothing is removed and the result is false).
bool DeleteDirectory(const QString& path, bool keepFolder = false);

// Copies the folder tree of source into target, creating target when missing. Without overwrite an existing
// file of the same name stops the copy; with it the file is replaced. False at the first folder or file that
// cannot be copied (what was copied stays). Links to folders are copied as links.
bool CopyDirectory(const QString& source, const QString& target, bool overwrite);

// Gives the file at source a second name at target (a hard link): no byte is read or written, so it costs
// the same for any size. False when target exists, or the file system or the two folders do not allow it;
// nothing is made then.
bool HardLinkFile(const QString& source, const QString& target);

// True when both paths name one and the same file (one device and inode), as two links of one file do.
bool IsSameFile(const QString& a, const QString& b);
