#pragma once

#include "IntSideBar_ViewTable_RowItem.h"

class IntSideBar_ViewTable_RowItem_1;
class QLabel;

// A level-2 row of the Interior category tree, below its level-1 row. With children it folds like a branch
// and grows or shrinks its level-1 row by its leaves; without children it is a leaf that highlights under
// the pointer and is chosen on a click.
class IntSideBar_ViewTable_RowItem_2 : public IntSideBar_ViewTable_RowItem {
    Q_OBJECT
public:
    IntSideBar_ViewTable_RowItem_2(int pageId, IntSideBar_ViewTable* list, IntSideBar_ViewTable_RowItem_1* parentRow);

    void ToggleFold() override;
    void SetHighlighted(bool on) override;
    // This leaf, or one of its level-3 rows, of that id loses its mark; true when it was found here.
    bool UnmarkIfId(int id);

protected:
    QWidget* MakeChildRow(MenuItemDataModel* child) override;
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    IntSideBar_ViewTable_RowItem_1* parentRow = nullptr;
    QLabel* marker = nullptr;
};
