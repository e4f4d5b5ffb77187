#pragma once

class QString;

// Unpacks a zip archive into a folder (created when missing). Returns nonzero when every entry has been
// written under the folder with its relative path, 0 on any failure. An archive holding an entry with an
// absolute path, a drive letter, a ".." component, a link or a special file is refused as a whole before
// anything is written, so nothing lands outside the folder.
int ZWZipExtract(const wchar_t* zipFile, const wchar_t* folder);

namespace ZipEntryRules {
// The entry's path relative to the unpack folder ("\" read as "/", "." components dropped), or an empty text
// when the name is refused. A trailing "/" (a folder entry) is kept.
QString SafeRelativePath(const QString& entryName);
} // namespace ZipEntryRules
