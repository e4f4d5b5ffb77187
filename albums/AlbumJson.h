#pragma once

#include <QString>

// The fields the album pages read from one album of the service's album lists (its JSON text as the lists
// keep it). Text that does not parse as a JSON object gives false and leaves the fields untouched.
struct AlbumJson {
    int id = 0;
    QString title;
    QString brief;
    QString tagsName;
    QString qrCodeUrl; // "media_url" followed directly by "qrcode_pic"; empty without "qrcode_pic"
    int creatorId = 0;
    QString creatorName;

    bool Parse(const QString& albumJson);
};
