/*
 * Forwards both constructor arguments to the featured-album tile and adds nothing else.
 */
#include "IntPageSearchResultAlbum_RowItem.h"

IntPageSearchResultAlbum_RowItem::IntPageSearchResultAlbum_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused)
    : IntPageIndexCollectionsAlbum_RowItem(ownerGrid, unused) {}
