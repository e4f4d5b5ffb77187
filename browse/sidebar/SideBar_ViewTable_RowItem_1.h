#pragma once

#include "SideBar_ViewTable_RowItem.h"

// A first-level row: a child of the page's root category.
class SideBar_ViewTable_RowItem_1 : public SideBar_ViewTable_RowItem {
    Q_OBJECT
public:
    SideBar_ViewTable_RowItem_1(SideBar_ViewTable* table, int pageId);

    void FoldToggle() override;
    void SetHighlight(bool on) override;
    // Clears the mark of the category with that id below this row; true when it was found here.
    bool UnselectId(int selectedId);

    // A second-level row opened or closed: this row grows or shrinks by its leaves.
    int GetExtraHeight() const { return extraHeight; }
    void SetExtraHeight(int height) { extraHeight = height; }

protected:
    QWidget* MakeChildRow(MenuItemDataModel* child) override;
};
