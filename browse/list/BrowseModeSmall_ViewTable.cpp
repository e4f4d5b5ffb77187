#include "BrowseModeSmall_ViewTable.h"
#include "BrowseModeSmall.h"
#include "FlowLayout.h"
#include "rows/BrowseModeSmall_RowItem.h"

#include <QMutexLocker>

BrowseModeSmall_ViewTable::BrowseModeSmall_ViewTable(BrowseModeSmall* ownerList, int pageId)
    : IF_BrowseModeSmall_ViewTable(ownerList, pageId) {}

void BrowseModeSmall_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* row = new BrowseModeSmall_RowItem(this, pageId, picRequested);
    rowsLayout->addWidget(row);
    row->SetItemData(key, item);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, ownerList,
            &IF_BrowseModeSmall::slot_item_clicked);
}
