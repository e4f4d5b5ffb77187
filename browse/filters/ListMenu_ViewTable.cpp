/*
 * Turns the values of a page's filter group into rows of a popup table. LoadData just marks the
 * table dirty; RebuildRows reads the group afresh from UiDriverManager and replaces the rows. A
 * row's click goes straight to that manager, not back through the table.
 */
#include "ListMenu_ViewTable.h"
#include "ListMenu_ViewTable_RowItem.h"

#include "FilterMenuGroup.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QMutexLocker>
#include <QVBoxLayout>

ListMenu_ViewTable::ListMenu_ViewTable(int pageId, int menuIndex)
    : Father_Table(nullptr, 2, true), menuIndex(menuIndex), pageId(pageId) {
    SetBackgroundColor(this, 255, 255, 255, 0);
    SetBackgroundColor(contentWidget, 255, 255, 255, 0);
    SetBackgroundColor(fillerWidget, 255, 255, 255, 0);
}

void ListMenu_ViewTable::LoadData(int arg) {
    Q_UNUSED(arg);
    dirty = true;
}

void ListMenu_ViewTable::RebuildRows() {
    ClearRows();
    FilterMenuGroup group;
    UiDriverManager::Instance()->FetchPageFilterData(group, pageId, menuIndex, groupId);
    const QMap<int, FilterMenuValue> values = group.GetValues();
    if (values.isEmpty()) {
        // A group without values leaves the filler alone, without even the all-values row.
        rowsLayout->addWidget(fillerWidget, 32);
        return;
    }
    auto makeRow = [this](int position, int valueId, const FilterMenuValue& value) {
        auto* row = new ListMenu_ViewTable_RowItem(pageId, this);
        row->setObjectName(QStringLiteral("value%1").arg(valueId));
        rowsLayout->insertWidget(position, row, 32);
        row->SetItemData(valueId, value, menuIndex);
        {
            QMutexLocker lock(&rowsMutex);
            // The rows list follows the layout's order: position 0 goes to the front of both, and
            // -1 makes insertWidget append.
            if (position == 0)
                rows.push_front(row);
            else
                rows.push_back(row);
        }
        connect(row, &ListMenu_ViewTable_RowItem::signal_this_clicked, UiDriverManager::Instance(),
                &UiDriverManager::Slot_FilterMenuClick);
    };
    {
        QMutexLocker lock(&buildMutex);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            makeRow(-1, it.key(), it.value());
        // Built last but put in front: values 3 and 7 end up as rows 0, 3, 7.
        makeRow(0, 0, FilterMenuValue(0, ListMenu_ViewTable_RowItem::AllValuesName(), group.GetId()));
    }
    rowsLayout->addWidget(fillerWidget, 32);
}
