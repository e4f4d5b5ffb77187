/*
 * Implements the middle level of the tree, where one class serves two roles picked by foldable. A
 * branch opens and closes its leaves and passes the change in height on to its level-1 row. A leaf
 * ignores folding and instead lights up under the pointer, until it is selected and pointer moves
 * no longer change it. The level-3 rows made here report clicks directly to the list, not through
 * this row.
 */
#include "IntSideBar_ViewTable_RowItem_2.h"
#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "IntSideBar_ViewTable_RowItem_Son.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>

namespace {
const char* const kNameOn = "background-color:transparent;color:rgb(224,224,224);font:12px;";
const char* const kNameOff = "background-color:transparent;color:rgb(189,190,194);font:12px;";
constexpr int kLeafHeight = 24;
} // namespace

IntSideBar_ViewTable_RowItem_2::IntSideBar_ViewTable_RowItem_2(int pageId, IntSideBar_ViewTable* list,
                                                               IntSideBar_ViewTable_RowItem_1* parentRow)
    : IntSideBar_ViewTable_RowItem(pageId, list, {2, 25, 23, kNameOn}), parentRow(parentRow) {
    marker = new QLabel;
    marker->setObjectName(QStringLiteral("marker"));
    marker->setFixedSize(3, 25);
    marker->setStyleSheet(QStringLiteral("background-color:rgb(230,124,36);"));
    marker->hide();
    // Column 0 stays 22 wide while the marker is hidden, so the rest of the head does not shift
    // when it appears.
    headLayout->setColumnMinimumWidth(0, 22);
    headLayout->addWidget(marker, 0, 0, Qt::AlignLeft);
}

QWidget* IntSideBar_ViewTable_RowItem_2::MakeChildRow(MenuItemDataModel* child) {
    auto* row = new IntSideBar_ViewTable_RowItem_Son(pageId, ownerList);
    row->SetItemData(child->GetId(), child, true);
    connect(row, &IntSideBar_ViewTable_RowItem_Son::signal_this_clicked, ownerList,
            &IntSideBar_ViewTable::slot_my_item_clicked);
    return row;
}

void IntSideBar_ViewTable_RowItem_2::ToggleFold() {
    if (!foldable)
        return;
    folded = !folded;
    if (!folded)
        MakeChildRowsOnce();
    childContainer->setHidden(folded);
    // Works from the parent's present height, so several open siblings add up; it counts on the
    // level-1 row being open. With 3 leaves, 24 * 3 = 72: this row goes from 25 to 97 and a parent
    // of 130 to 202, and folding takes the same 72 off again.
    const int leaves = kLeafHeight * childCount;
    int parentHeight = parentRow->height();
    if (folded) {
        foldButton->SetState(1);
        setFixedHeight(25);
        parentHeight -= leaves;
    } else {
        foldButton->SetState(2);
        setFixedHeight(25 + leaves);
        parentHeight += leaves;
    }
    // Stored as well as applied, because the level-1 row shrinks itself to 30 when folded and
    // needs this value to reopen.
    parentRow->SetStoredHeight(parentHeight);
    parentRow->setFixedHeight(parentHeight);
}

void IntSideBar_ViewTable_RowItem_2::SetHighlighted(bool on) {
    highlighted = on;
    if (on)
        SetBackgroundColor(this, 24, 34, 44, 0);
    else
        SetBackgroundImage(this, QString(), 0, false);
    marker->setVisible(on);
    nameLabel->setStyleSheet(QString::fromLatin1(on ? kNameOn : kNameOff));
}

bool IntSideBar_ViewTable_RowItem_2::UnmarkIfId(int id) {
    if (entryId == id) {
        // A branch chosen by opening it carries no mark; a leaf loses its highlight and reacts to the pointer
        // again.
        if (!foldable) {
            selected = false;
            SetHighlighted(false);
        }
        // True for a branch as well: the id was found, so the level-1 row's search stops here.
        return true;
    }
    if (!foldable)
        return false;
    QMutexLocker lock(&childRowsMutex);
    for (QWidget* widget : std::as_const(childRows)) {
        if (static_cast<IntSideBar_ViewTable_RowItem_Son*>(widget)->ClearSelectedIfId(id))
            return true;
    }
    return false;
}

void IntSideBar_ViewTable_RowItem_2::MouseInLook() {
    IntSideBar_ViewTable_RowItem::MouseInLook();
    // A selected leaf is skipped here and on leaving, so pointer moves leave its look alone; a
    // branch does not light up at all.
    if (!foldable && !selected)
        SetHighlighted(true);
}

void IntSideBar_ViewTable_RowItem_2::MouseOutLook() {
    IntSideBar_ViewTable_RowItem::MouseOutLook();
    if (!foldable && !selected)
        SetHighlighted(false);
}
