/*
 * Fills the fixed-width text fields of a file entry, cutting what does not fit.
 */
#include "VersionInfo.h"

#include <algorithm>
#include <cstring>

namespace {
template <size_t N> void copyBounded(char (&field)[N], const std::string& text) {
    // strlen ends the text at its first zero byte; 50 characters for the 40-byte MD5 field leave
    // 39 and the terminator.
    const size_t n = std::min(std::strlen(text.c_str()), N - 1);
    std::memcpy(field, text.c_str(), n);
    field[n] = '\0';
}
} // namespace

VersionFileEntry::VersionFileEntry() {
    fileRelativePath[0] = '\0';
    url[0] = '\0';
    MD5[0] = '\0';
}

VersionFileEntry::VersionFileEntry(const std::string& relativePath, const std::string& address,
                                   const std::string& md5) {
    copyBounded(fileRelativePath, relativePath);
    copyBounded(url, address);
    copyBounded(MD5, md5);
}
