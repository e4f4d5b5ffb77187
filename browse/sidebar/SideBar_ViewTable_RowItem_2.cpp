/*
 * Second-level rows, which fold their leaves and keep two heights in step: their own and that of
 * the first-level row around them. Both are fixed, so the parent would not grow by itself;
 * FoldToggle stores its new height there and then applies it. Clicks on leaves go straight to the
 * table and do not pass through either row.
 */
#include "SideBar_ViewTable_RowItem_2.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "SideBar_ViewTable.h"
#include "SideBar_ViewTable_RowItem_1.h"
#include "SideBar_ViewTable_RowItem_Son.h"
#include "UiHelpers.h"

#include <QMutexLocker>

// A row with children uses parentRow unchecked on each toggle, so it must not be null.
SideBar_ViewTable_RowItem_2::SideBar_ViewTable_RowItem_2(SideBar_ViewTable* table, int pageId,
                                                         SideBar_ViewTable_RowItem_1* parentRow)
    : SideBar_ViewTable_RowItem(table, pageId,
                                {2, 25, 23, QStringLiteral(":/images/kiv/mini/btn_is_fold_2.png"), 22}),
      parentRow(parentRow) {}

QWidget* SideBar_ViewTable_RowItem_2::MakeChildRow(MenuItemDataModel* child) {
    auto* row = new SideBar_ViewTable_RowItem_Son(ownerTable, pageId);
    row->SetItemData(child->GetId(), child);
    connect(row, &SideBar_ViewTable_RowItem_Son::signal_this_clicked, ownerTable,
            &SideBar_ViewTable::slot_my_item_clicked);
    return row;
}

void SideBar_ViewTable_RowItem_2::FoldToggle() {
    if (!hasChildren)
        return;
    folded = !folded;
    if (!folded)
        MakeChildRowsOnce();
    childContainer->setHidden(folded);
    // Read after MakeChildRowsOnce: before the first opening childCount is 0, and the opening
    // would add nothing while the next closing took the leaves off.
    const int leaves = 24 * childCount;
    if (folded) {
        foldButton->SetState(1);
        setFixedHeight(25);
        parentRow->SetExtraHeight(parentRow->height() - leaves);
    } else {
        LogWriter::Instance()->Write(
            QStringLiteral("[RowItem_2]222,height=%1,father_h=%2").arg(height()).arg(parentRow->height()), 0);
        foldButton->SetState(2);
        setFixedHeight(25 + leaves);
        // Counting from the parent's present height keeps the leaves of other open rows in the
        // sum. With 5 leaves this row goes from 25 to 145 and a parent of 130 to 250; closing
        // takes the same 120 off again.
        parentRow->SetExtraHeight(parentRow->height() + leaves);
    }
    parentRow->setFixedHeight(parentRow->GetExtraHeight());
    LogWriter::Instance()->Write(
        QStringLiteral("[RowItem_2]222,height=%1,father_h=%2").arg(height()).arg(parentRow->height()), 0);
}

void SideBar_ViewTable_RowItem_2::SetHighlight(bool on) {
    SetBackgroundImage(this, on ? QStringLiteral(":/images/kiv/mini/bg_menu_item_level_3.png") : QString(), 0,
                       false);
}

bool SideBar_ViewTable_RowItem_2::UnselectId(int selectedId) {
    if (!hasChildren) {
        if (id != selectedId)
            return false;
        SetHighlight(false);
        return true;
    }
    QMutexLocker lock(&childRowsMutex);
    for (QWidget* widget : std::as_const(childRows)) {
        // The cast holds because MakeChildRow makes only leaf rows here.
        if (static_cast<SideBar_ViewTable_RowItem_Son*>(widget)->UnselectById(selectedId))
            return true;
    }
    return false;
}
