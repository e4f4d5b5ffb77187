/*
 * Implements the top level of the category tree: it toggles its child container, swaps the arrow's
 * state and sets its own fixed height. The level-2 rows made here report clicks straight to the
 * list and get this row's pointer, through which they later resize it and store the height it
 * reopens at. A search for a marked id goes down from here one level at a time.
 */
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_2.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QMutexLocker>

IntSideBar_ViewTable_RowItem_1::IntSideBar_ViewTable_RowItem_1(int pageId, IntSideBar_ViewTable* list)
    : IntSideBar_ViewTable_RowItem(pageId, list,
                                   {1, 30, 28, "background-color:transparent;color:rgb(224,224,224);font:bold 12px;"}) {}

QWidget* IntSideBar_ViewTable_RowItem_1::MakeChildRow(MenuItemDataModel* child) {
    auto* row = new IntSideBar_ViewTable_RowItem_2(pageId, ownerList, this);
    row->SetItemData(child->GetId(), child, true);
    connect(row, &IntSideBar_ViewTable_RowItem::signal_this_clicked, ownerList,
            &IntSideBar_ViewTable::slot_my_item_clicked);
    return row;
}

void IntSideBar_ViewTable_RowItem_1::ToggleFold() {
    folded = !folded;
    if (!folded)
        MakeChildRowsOnce();
    childContainer->setHidden(folded);
    if (folded) {
        foldButton->SetState(1);
        setFixedHeight(30);
    } else {
        foldButton->SetState(2);
        // With 4 children the floor is 30 + 25 * 4 = 130; if an open level-2 row with 3 leaves had
        // stored 202, the row reopens at 202 and those leaves still fit.
        setFixedHeight(qMax(30 + 25 * childCount, storedHeight));
    }
}

void IntSideBar_ViewTable_RowItem_1::SetHighlighted(bool on) {
    highlighted = on;
    SetBackgroundImage(this, on ? QStringLiteral(":images/kiv/mini/bg_menu_item_level_3.png") : QString(), 0,
                       false);
}

bool IntSideBar_ViewTable_RowItem_1::UnmarkIfId(int id) {
    // Held for the whole walk; a level-2 row then takes its own mutex, so the locks nest from
    // parent to child.
    QMutexLocker lock(&childRowsMutex);
    for (QWidget* widget : std::as_const(childRows)) {
        if (static_cast<IntSideBar_ViewTable_RowItem_2*>(widget)->UnmarkIfId(id))
            return true;
    }
    return false;
}
