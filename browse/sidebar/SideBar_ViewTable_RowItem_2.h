#pragma once

#include "SideBar_ViewTable_RowItem.h"

class SideBar_ViewTable_RowItem_1;

// A second-level row, indented below its first-level row; its children are leaf rows.
class SideBar_ViewTable_RowItem_2 : public SideBar_ViewTable_RowItem {
    Q_OBJECT
public:
    SideBar_ViewTable_RowItem_2(SideBar_ViewTable* table, int pageId, SideBar_ViewTable_RowItem_1* parentRow);

    void FoldToggle() override;
    void SetHighlight(bool on) override;
    // This childless category, or one of its leaves, loses its mark when it has that id.
    bool UnselectId(int selectedId);

protected:
    QWidget* MakeChildRow(MenuItemDataModel* child) override;

private:
    SideBar_ViewTable_RowItem_1* parentRow = nullptr;
};
