#pragma once

#include <QString>

// What the transfer workers read from the layers below them: the partner static host sent as "Referer",
// the data folder's picture folders, and the two address helpers of the picture cache.
namespace TransferEnv {

// Base address of the partner static-content host (URL_STATIC_ALT), without a trailing "/".
QString StaticAltBase();

// "<data folder>/Temp_Images/" and "<data folder>/Images/", with a trailing "/".
QString TempImagesDir();
QString ImagesDir();

// The last segment of the address's path; empty when the path ends in "/".
QString UrlFileName(const QString& url);
// The relative path under which a picture of the service is kept in a local picture folder.
QString UrlRelativePath(const QString& url);

} // namespace TransferEnv
