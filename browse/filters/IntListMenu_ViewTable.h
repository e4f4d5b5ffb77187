#pragma once

#include "Father_Table.h"
#include "FilterMenuValue.h"
#include "MyUiDropChooser.h"

#include <QMutex>

class IntShopItemFilterMenu;
class IntListMenu_ViewTable_RowItem;

// The rows of an Interior menu's popup: the group's values in ascending value id, without an all-values
// entry (a choice is undone through its chip), or the fee menu's fixed entries.
class IntListMenu_ViewTable : public Father_Table {
    Q_OBJECT

public:
    IntListMenu_ViewTable(int pageId, int menuIndex, IntShopItemFilterMenu* menu);

    void SetGroupId(int id) { groupId = id; }
    // GUI thread: the fee entries, position -> (fee id, text); each choice goes to the fee slot.
    void ReloadFeeRows(const MyUiDropChooser::Entries& entries);

signals:
    void signal_item_count_changed(int count);

protected:
    // Worker thread: the rows are made from the filter on the GUI thread at the next tick.
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    IntListMenu_ViewTable_RowItem* AppendRow(int valueId, const FilterMenuValue& value, int rowMenuIndex);

    int menuIndex = 0;
    int pageId = 0;
    int groupId = 0;
    int lastCount = 0;
    QMutex buildMutex;
    IntShopItemFilterMenu* menu = nullptr;
};
