#include "BrowseModeSmall_ViewTable.h"
#include "BrowseModeSmall.h"
#include "rows/BrowseModeSmall_RowItem.h"

BrowseModeSmall_ViewTable::BrowseModeSmall_ViewTable(BrowseModeSmall* ownerList, int pageId)
    : IF_BrowseModeSmall_ViewTable(ownerList, pageId) {
    // A batch of 20 Generic tiles built in one go, with their polish and the layout that follows, held the
    // GUI thread 15-45 ms at a page's first visit, next to the repaint of the page.
    rowsInSlices = true;
}

void BrowseModeSmall_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    AddRow(new BrowseModeSmall_RowItem(this, pageId, picRequested), key, item);
}
