#pragma once

#include "IntPageCollectionsIndex_ViewTable.h"

// How the featured, collected, sales and enterprise album pages count their lists: every album is a result
// and the new-album tile (id 0) is none, so one album shows as one album and no album shows the page's
// no-result text.
namespace IntAlbumResults {

inline bool NoRealAlbum(const IntPageCollectionsIndex_ViewTable::AlbumMap& shown) {
    for (const JsonItemRecord& album : shown)
        if (album.GetId() != 0)
            return false;
    return true;
}

} // namespace IntAlbumResults
