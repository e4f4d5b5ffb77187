/*
 * Converts the wide-string paths to QString and passes the work to ZipLayer, whose result comes
 * back unchanged; a null pointer gives 0 before any conversion.
 */
#include "ZipWrap.h"

#include "ZipLayer.h"

#include <QString>

int ZipWrap::ZipCompress(const wchar_t* source, const wchar_t* zipFile, bool flag) {
    if (!source || !zipFile)
        return 0;
    return ZipLayer::Compress(QString::fromWCharArray(source), QString::fromWCharArray(zipFile), flag);
}

int ZipWrap::ZipExtract(const wchar_t* zipFile, const wchar_t* folder) {
    if (!zipFile || !folder)
        return 0;
    return ZipLayer::Extract(QString::fromWCharArray(zipFile), QString::fromWCharArray(folder));
}
