#include "IntListMenu_ViewTable.h"
#include "IntListMenu_ViewTable_RowItem.h"
#include "IntShopItemFilterMenu.h"

#include "FilterMenuGroup.h"
#include "UiDriverManager.h"

#include <QMutexLocker>
#include <QVBoxLayout>

IntListMenu_ViewTable::IntListMenu_ViewTable(int pageId, int menuIndex, IntShopItemFilterMenu* menu)
    : Father_Table(nullptr, 3, true), menuIndex(menuIndex), pageId(pageId), menu(menu) {}

void IntListMenu_ViewTable::LoadData(int arg) {
    Q_UNUSED(arg);
    dirty = true;
}

IntListMenu_ViewTable_RowItem* IntListMenu_ViewTable::AppendRow(int valueId, const FilterMenuValue& value,
                                                                int rowMenuIndex) {
    auto* row = new IntListMenu_ViewTable_RowItem(pageId, this);
    row->setObjectName(QStringLiteral("value%1").arg(valueId));
    rowsLayout->addWidget(row, 32);
    row->SetItemData(valueId, value, rowMenuIndex);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &IntListMenu_ViewTable_RowItem::signal_after_this_clicked_, menu,
            &IntShopItemFilterMenu::slot_click_after);
    return row;
}

void IntListMenu_ViewTable::RebuildRows() {
    // The fee menu (group -1) and a menu without a group keep what they show.
    if (groupId < 1)
        return;
    ClearRows();
    FilterMenuGroup group;
    UiDriverManager::Instance()->FetchPageFilterData(group, pageId, menuIndex, groupId);
    const QMap<int, FilterMenuValue> values = group.GetValues();
    if (values.size() != lastCount) {
        lastCount = int(values.size());
        emit signal_item_count_changed(lastCount);
    }
    if (!values.isEmpty()) {
        QMutexLocker lock(&buildMutex);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            IntListMenu_ViewTable_RowItem* row = AppendRow(it.key(), it.value(), menuIndex);
            connect(row, &IntListMenu_ViewTable_RowItem::signal_this_clicked, UiDriverManager::Instance(),
                    &UiDriverManager::Slot_FilterMenuClick);
        }
    }
    rowsLayout->addWidget(fillerWidget, 32);
}

void IntListMenu_ViewTable::ReloadFeeRows(const MyUiDropChooser::Entries& entries) {
    ClearRows();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        IntListMenu_ViewTable_RowItem* row =
            AppendRow(it.value().first, FilterMenuValue(it.value().first, it.value().second, 0), 0);
        connect(row, &IntListMenu_ViewTable_RowItem::signal_this_clicked_2, UiDriverManager::Instance(),
                &UiDriverManager::Slot_IsFreeChooserButtonClick);
    }
    rowsLayout->addWidget(fillerWidget, 32);
    emit signal_item_count_changed(int(entries.size()));
}
