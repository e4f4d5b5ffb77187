#pragma once

#include "Cache_DataDriver.h"

#include <QString>

// The kind of the album the user last asked to create, as the album pages' create buttons leave it for the
// album form and the hosts read it after the form made the album: "1" collection, "2" sales, "3" enterprise,
// under "createNewAlbum"/"type" in the item cache's texts.
namespace IntAlbumKinds {

inline QString CreatedKind() {
    return Cache_DataDriver::Instance()->GetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"));
}

inline void SetCreatedKind(int kind) {
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"),
                                            QString::number(kind));
}

// The stored kind read as an unsigned decimal number is the kind.
inline bool CreatedKindReads(uint kind) {
    bool ok = false;
    return CreatedKind().toUInt(&ok) == kind && ok;
}

} // namespace IntAlbumKinds
