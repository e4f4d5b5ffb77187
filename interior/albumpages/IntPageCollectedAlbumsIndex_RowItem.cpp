/*
 * Dresses the general album tile as a collected one each time it gets data, and turns its collect
 * click into an uncollect request.
 */
#include "IntPageCollectedAlbumsIndex_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"

IntPageCollectedAlbumsIndex_RowItem::IntPageCollectedAlbumsIndex_RowItem(Father_Table_Flow_FastReload* grid,
                                                                         int unused)
    : IntPageCollectionsIndex_RowItem(grid, unused) {}

void IntPageCollectedAlbumsIndex_RowItem::SetItemData(int key, JsonItemRecord item) {
    IntPageCollectionsIndex_RowItem::SetItemData(key, item);
    // Set after the base has taken the item, so these values are the last ones applied.
    SetCollected(true);
    CollectionsCounter()->SetCaption(QStringLiteral("取消"));
    CollectionsCounter()->setToolTip(QStringLiteral("取消收藏"));
}

void IntPageCollectedAlbumsIndex_RowItem::slot_ql_collect_clicked() {
    emit signal_ql_collect_clicked(GetAlbumId(), true);
}
