#pragma once

#include "MyUiDropChooser.h"

#include <QWidget>

class IntListMenu_ViewTable;
class IntShopItemFilterMenu;
class QGridLayout;
class QVBoxLayout;

// The popup of an Interior menu: a dark list, 77 wide and 22 px an entry, that fits its height to the
// entries.
class IntFilterListMenu : public QWidget {
    Q_OBJECT

public:
    IntFilterListMenu(int pageId, IntShopItemFilterMenu* menu, int menuIndex);

    void SetGroupId(int groupId);
    void Reload();
    void SetFeeEntries(const MyUiDropChooser::Entries& entries);
    IntListMenu_ViewTable* Table() const { return table; }

public slots:
    void slot_item_count_changed(int count);

private:
    QGridLayout* grid = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* inner = nullptr;
    IntListMenu_ViewTable* table = nullptr;
    IntShopItemFilterMenu* menu = nullptr;
    int menuIndex = 0;
    int pageId = 0;
    int groupId = 0;
};
