#pragma once

#include "IntSideBar_ViewTable_RowItem.h"

// A level-1 row of the Interior category tree. It is always foldable, also without children, so a click
// never highlights it; opening it shows its level-2 rows at the larger of their own height and the height
// that opened level-2 rows gave it last.
class IntSideBar_ViewTable_RowItem_1 : public IntSideBar_ViewTable_RowItem {
    Q_OBJECT
public:
    IntSideBar_ViewTable_RowItem_1(int pageId, IntSideBar_ViewTable* list);

    void ToggleFold() override;
    void SetHighlighted(bool on) override;
    // Un-marks the level-2 leaf or level-3 row of that id below this row; true when one was found.
    bool UnmarkIfId(int id);

protected:
    QWidget* MakeChildRow(MenuItemDataModel* child) override;
};
