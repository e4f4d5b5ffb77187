#pragma once

// Unpacks a zip archive into a folder (created when missing): nonzero when every entry has been written under
// the folder with its relative path, 0 on any failure. The checks are the client's (ZipLayer::Extract): an
// unsafe archive is refused as a whole before anything is written, and no file comes out group- or
// world-writable.
int ZWZipExtract(const wchar_t* zipFile, const wchar_t* folder);
