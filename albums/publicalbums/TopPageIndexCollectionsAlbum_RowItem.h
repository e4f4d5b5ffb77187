#pragma once

#include "PageIndexCollectionsAlbum_RowItem.h"

// An album tile of the album top page's results.
class TopPageIndexCollectionsAlbum_RowItem : public PageIndexCollectionsAlbum_RowItem {
    Q_OBJECT
public:
    using PageIndexCollectionsAlbum_RowItem::PageIndexCollectionsAlbum_RowItem;
};
