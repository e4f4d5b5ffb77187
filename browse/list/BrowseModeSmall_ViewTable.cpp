#include "BrowseModeSmall_ViewTable.h"
#include "BrowseModeSmall.h"
#include "rows/BrowseModeSmall_RowItem.h"

BrowseModeSmall_ViewTable::BrowseModeSmall_ViewTable(BrowseModeSmall* ownerList, int pageId)
    : IF_BrowseModeSmall_ViewTable(ownerList, pageId) {}

void BrowseModeSmall_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    AddRow(new BrowseModeSmall_RowItem(this, pageId, picRequested), key, item);
}
