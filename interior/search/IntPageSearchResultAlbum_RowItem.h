#pragma once

#include "IntPageIndexCollectionsAlbum_RowItem.h"

// One album of the search results: a featured-album tile, so no hover (no options button, so no edit or
// delete), and after its own collect click it turns its collections counter and collected flag over from
// the "AddAlbumCollection" broadcast about its album.
class IntPageSearchResultAlbum_RowItem : public IntPageIndexCollectionsAlbum_RowItem {
    Q_OBJECT
public:
    IntPageSearchResultAlbum_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);
};
