/*
 * First-level rows of the category menu, which set their own fixed height on each fold.
 * Second-level rows store this row's new height in extraHeight as they open and close, and
 * reopening falls back on it. UnselectId goes down through the same rows to find a mark.
 */
#include "SideBar_ViewTable_RowItem_1.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "SideBar_ViewTable.h"
#include "SideBar_ViewTable_RowItem_2.h"
#include "UiHelpers.h"

#include <QMutexLocker>

SideBar_ViewTable_RowItem_1::SideBar_ViewTable_RowItem_1(SideBar_ViewTable* table, int pageId)
    : SideBar_ViewTable_RowItem(table, pageId,
                                {1, 30, 28, QStringLiteral(":/images/kiv/mini/btn_is_fold.png"), 0}) {}

QWidget* SideBar_ViewTable_RowItem_1::MakeChildRow(MenuItemDataModel* child) {
    auto* row = new SideBar_ViewTable_RowItem_2(ownerTable, pageId, this);
    row->SetItemData(child->GetId(), child, true);
    connect(row, &SideBar_ViewTable_RowItem::signal_this_clicked, ownerTable,
            &SideBar_ViewTable::slot_my_item_clicked);
    return row;
}

void SideBar_ViewTable_RowItem_1::FoldToggle() {
    if (!hasChildren)
        return;
    folded = !folded;
    // Must come before the height is worked out, as childCount is 0 until the rows are asked for.
    if (!folded)
        MakeChildRowsOnce();
    childContainer->setHidden(folded);
    if (folded) {
        foldButton->SetState(1);
        setFixedHeight(30);
    } else {
        foldButton->SetState(2);
        // With 4 children the row opens at 130. If one of them then shows 3 leaves, extraHeight
        // becomes 202, and closing and reopening this row gives 202 again.
        setFixedHeight(qMax(30 + 25 * childCount, extraHeight));
    }
}

void SideBar_ViewTable_RowItem_1::SetHighlight(bool on) {
    SetBackgroundImage(this, on ? QStringLiteral(":/images/kiv/mini/bg_menu_item_level_3.png") : QString(), 0,
                       false);
}

bool SideBar_ViewTable_RowItem_1::UnselectId(int selectedId) {
    if (!hasChildren) {
        if (id != selectedId)
            return false;
        SetHighlight(false);
        return true;
    }
    QMutexLocker lock(&childRowsMutex);
    // A row with children carries no mark of its own, so only the rows below are asked.
    for (QWidget* widget : std::as_const(childRows)) {
        auto* row = static_cast<SideBar_ViewTable_RowItem_2*>(widget);
        if (row->UnselectId(selectedId))
            return true;
    }
    return false;
}
