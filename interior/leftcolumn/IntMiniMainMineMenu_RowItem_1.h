#pragma once

#include "IntSideBar_ViewTable_RowItem_Son.h"

// A row of the left column's mine menu in the menu's own 13-pixel bold type.
class IntMiniMainMineMenu_RowItem_1 : public IntSideBar_ViewTable_RowItem_Son {
    Q_OBJECT
public:
    explicit IntMiniMainMineMenu_RowItem_1(QWidget* menu);
};
