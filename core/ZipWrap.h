#pragma once

// The zip calls of the client. No state: made on the caller's stack when needed. Every call returns 0 when
// the zip library is unavailable.
class ZipWrap {
public:
    // Packs the file or folder source into zipFile; flag asks for UTF-8 entry names. A folder named with a
    // final "/" goes in without an entry of its own (its content at the top). Non-zero on success.
    int ZipCompress(const wchar_t* source, const wchar_t* zipFile, bool flag);
    // Unpacks zipFile into folder. Non-zero on success.
    int ZipExtract(const wchar_t* zipFile, const wchar_t* folder);
};
