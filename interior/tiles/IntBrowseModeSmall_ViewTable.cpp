#include "IntBrowseModeSmall_ViewTable.h"
#include "IntBrowseModeSmall.h"
#include "IntBrowseModeSmall_RowItem.h"

IntBrowseModeSmall_ViewTable::IntBrowseModeSmall_ViewTable(IntBrowseModeSmall* ownerList, int pageId)
    : IF_BrowseModeSmall_ViewTable(ownerList, pageId), interiorList(ownerList) {}

void IntBrowseModeSmall_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* row = new IntBrowseModeSmall_RowItem(this, pageId, picRequested);
    AddRow(row, key, item);
    connect(row, &IntBrowseModeSmall_RowItem::signal_remove_load, interiorList,
            &IntBrowseModeSmall::slot_item_remove_load);
}
