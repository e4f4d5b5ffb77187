#pragma once

#include <QWidget>

class ListMenu_ViewTable;
class ShopItemFilterMenu;
class QGridLayout;
class QVBoxLayout;

// The popup of a Generic attribute menu: a white list of the group's values framed by a 3 px blue border,
// 230 x 400.
class FilterListMenu : public QWidget {
    Q_OBJECT

public:
    FilterListMenu(int pageId, ShopItemFilterMenu* menu, int menuIndex);

    void SetGroupId(int groupId);
    void Reload();
    ListMenu_ViewTable* Table() const { return table; }

private:
    QGridLayout* grid = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* inner = nullptr;
    ListMenu_ViewTable* table = nullptr;
    ShopItemFilterMenu* menu = nullptr;
    int menuIndex = 0;
    int pageId = 0;
    int groupId = 0;
};
