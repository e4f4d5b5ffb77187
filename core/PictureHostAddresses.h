#pragma once

class QString;

// The picture host addresses that the file utilities read, each without a trailing "/". A host that is not
// configured reads as the empty text.
namespace PictureHostAddresses {

QString Static();       // static file host
QString Images();       // image host
QString MasterImage();  // master-image host
QString ClientUpload(); // static file host followed by "/client/upload/"

} // namespace PictureHostAddresses
