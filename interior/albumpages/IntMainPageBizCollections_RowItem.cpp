/*
 * Reuses the ordinary album tile for enterprise albums: the collections counter is hidden after
 * the base has filled the tile, and the base's hover reaction runs only for a business owner.
 */
#include "IntMainPageBizCollections_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "Login_DataDriver.h"

IntMainPageBizCollections_RowItem::IntMainPageBizCollections_RowItem(Father_Table_Flow_FastReload* grid, int unused)
    : IntPageCollectionsIndex_RowItem(grid, unused) {}

void IntMainPageBizCollections_RowItem::SetItemData(int key, JsonItemRecord item) {
    IntPageCollectionsIndex_RowItem::SetItemData(key, item);
    CollectionsCounter()->hide();
}

void IntMainPageBizCollections_RowItem::MouseInLook() {
    if (Login_DataDriver::Instance()->IsBizOwner())
        IntPageCollectionsIndex_RowItem::MouseInLook();
}
