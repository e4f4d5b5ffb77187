#pragma once

#include "IntMainPageSales_ViewTable_MyAlbum.h"

// The grid of the enterprise's albums: the list of the user's own albums with "types" "3", which the album
// driver asks on the enterprise path, counted and failing as the sales albums; its tiles are the enterprise
// album tiles.
class IntMainPageBizCollections_ViewTable_MyAlbum : public IntMainPageSales_ViewTable_MyAlbum {
    Q_OBJECT
public:
    IntMainPageBizCollections_ViewTable_MyAlbum(QWidget* ownerIndex, int unused = 0);

protected:
    IntPageCollectionsIndex_RowItem* CreateRowItem() override;
};
