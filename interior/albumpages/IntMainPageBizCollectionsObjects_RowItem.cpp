/*
 * Narrows the collection tile to the owner's rights, once when the tile is filled and again at the
 * click.
 */
#include "IntMainPageBizCollectionsObjects_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "Login_DataDriver.h"
#include "UiDriverManager.h"

IntMainPageBizCollectionsObjects_RowItem::IntMainPageBizCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid,
                                                                                   bool picRequested)
    : IntMainPageCollectionsObjects_RowItem(ownerGrid, 715, picRequested) {}

void IntMainPageBizCollectionsObjects_RowItem::SetItemData(int key, ShowItemDataModel shown) {
    IntMainPageCollectionsObjects_RowItem::SetItemData(key, shown);
    // Follows the base call, so that the owner rule has the last word on the button each time the
    // tile is filled.
    CollectButton()->setVisible(Login_DataDriver::Instance()->IsBizOwner());
}

void IntMainPageBizCollectionsObjects_RowItem::slot_btn_add_to_collections_clicked() {
    // Asked again because the button's visibility dates from the last fill, and the flag may have
    // changed since.
    if (!Login_DataDriver::Instance()->IsBizOwner()) {
        UiDriverManager::Instance()->ShowTip(QStringLiteral("只有企业主才能取消收藏/删除模型。"));
        return;
    }
    IntMainPageCollectionsObjects_RowItem::slot_btn_add_to_collections_clicked();
}
