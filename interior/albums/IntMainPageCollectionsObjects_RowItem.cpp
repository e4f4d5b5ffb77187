/*
 * Turns the collect button of the ordinary model tile into a remove button by changing its texts
 * and overriding its click slot.
 */
#include "IntMainPageCollectionsObjects_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"

IntMainPageCollectionsObjects_RowItem::IntMainPageCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid, int pageId,
                                                                             bool picRequested)
    : IntBrowseModeSmall_RowItem(ownerGrid, pageId, picRequested) {}

void IntMainPageCollectionsObjects_RowItem::SetItemData(int key, ShowItemDataModel shown) {
    IntBrowseModeSmall_RowItem::SetItemData(key, shown);
    // Follows the base call, so these texts replace whatever the base has put on the button.
    CollectButton()->SetCaption(QStringLiteral("取消"));
    CollectButton()->setToolTip(QStringLiteral("取消收藏"));
}

void IntMainPageCollectionsObjects_RowItem::slot_btn_add_to_collections_clicked() {
    emit signal_remove_collection(item.GetAlbumPicId(), item.GetId());
}
