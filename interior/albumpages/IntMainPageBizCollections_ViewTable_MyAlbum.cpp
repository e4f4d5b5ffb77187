/*
 * Takes its behaviour from the sales album grid and replaces just the tile factory, so inherited
 * code that calls CreateRowItem gets enterprise tiles.
 */
#include "IntMainPageBizCollections_ViewTable_MyAlbum.h"
#include "IntMainPageBizCollections_RowItem.h"

IntMainPageBizCollections_ViewTable_MyAlbum::IntMainPageBizCollections_ViewTable_MyAlbum(QWidget* ownerIndex,
                                                                                         int unused)
    : IntMainPageSales_ViewTable_MyAlbum(ownerIndex, unused) {}

IntPageCollectionsIndex_RowItem* IntMainPageBizCollections_ViewTable_MyAlbum::CreateRowItem() {
    return new IntMainPageBizCollections_RowItem(this);
}
