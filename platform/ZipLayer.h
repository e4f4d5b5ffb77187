#pragma once

class QString;

// Zip archives on libzip, standing in for the outside zip library of the Windows client. The calls keep that
// library's contract: non-zero on success, 0 on any failure, and 0 from every call while the library is
// unavailable.
namespace ZipLayer {

// libzip is linked, so the library is always there; tests switch it off to reach the "library missing" path.
bool IsAvailable();
void SetAvailable(bool available);

// Packs a file, or a folder with everything below it (the folder itself as the top entry), into zipFile,
// replacing an older archive. A folder given with a final "/" is packed without its own entry: the names of
// its content start at the top of the archive. Symbolic links are left out. Entry names are always UTF-8 on Linux, so
// utf8Names only decides whether they are marked as such. 1 on success, 0 on failure.
int Compress(const QString& source, const QString& zipFile, bool utf8Names);

// Unpacks zipFile into folder (created when missing). An archive is refused as a whole, before anything is
// created, when an entry has an absolute path, a drive letter or a ".." segment, is a link, a special file or
// encrypted, or when its way leads through a link or a file already in the folder. Files get 0644, or 0755
// when the archive marks them executable; folders 0755. Files keep the modification time the archive
// records. The sizes the entries declare must stay within UnpackLimits, or the archive is refused as a
// whole too; a file that grows past its declared size fails the run. A run that fails half-way removes the
// files and folders it made. 1 on success, 0 on failure.
int Extract(const QString& zipFile, const QString& folder);

} // namespace ZipLayer
