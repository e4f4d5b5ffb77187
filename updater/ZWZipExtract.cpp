/*
 * Passes both paths to ZipLayer::Extract as QStrings; a null pointer gives 0 without unpacking.
 */
#include "ZWZipExtract.h"

#include "ZipLayer.h"

#include <QString>

int ZWZipExtract(const wchar_t* zipFile, const wchar_t* folder) {
    if (!zipFile || !folder)
        return 0;
    return ZipLayer::Extract(QString::fromWCharArray(zipFile), QString::fromWCharArray(folder)) ? 1 : 0;
}
