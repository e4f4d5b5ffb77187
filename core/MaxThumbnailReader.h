#pragma once

class QImage;

// Reads the preview picture that a 3ds Max scene file keeps in its summary information into image, turned
// by 180 degrees as the stored rows require. True on success; on failure image is left unchanged and one
// "Error:" line goes to standard output. Keeps no state between calls.
bool ReadMaxThumbnail(const wchar_t* path, QImage& image);
