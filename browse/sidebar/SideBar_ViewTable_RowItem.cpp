/*
 * Holds what first- and second-level rows share: the head, the list of child rows and the path of
 * a click. A click on the head or the arrow runs the subclass's FoldToggle, which has the table
 * make the child rows on the first opening; the builder then calls AddChildRow for each child. The
 * resulting childCount is what the subclasses work out their heights from.
 */
#include "SideBar_ViewTable_RowItem.h"
#include "CategoryTreeRowParts.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "SideBar_ViewTable.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

#include <utility>

namespace {
const char* const kNameStyle = "background-color:transparent;color:rgb(228,232,255);font:12px;";
}

SideBar_ViewTable_RowItem::SideBar_ViewTable_RowItem(SideBar_ViewTable* table, int pageId, const Level& level)
    : Father_Table_Row(table, true), ownerTable(table), pageId(pageId), levelNumber(level.number) {
    InitBrowseResources();
    CategoryTreeRowParts::Build(
        this, {level.height, level.labelHeight, QString::fromLatin1(kNameStyle), level.foldPicture},
        {layout, headLayout, childLayout, headWidget, nameLabel, foldButton, childContainer});
    // The name takes the head's room; the second level is indented.
    headLayout->setColumnMinimumWidth(0, level.indent);
    headLayout->setColumnStretch(2, 1);

    connect(this, &ListRowBase::clicked, this, &SideBar_ViewTable_RowItem::slot_this_clicked);
    connect(foldButton, &My_button::clicked, this, &SideBar_ViewTable_RowItem::slot_this_clicked);
}

void SideBar_ViewTable_RowItem::SetItemData(int itemId, MenuItemDataModel* itemNode, bool withChildren) {
    id = itemId;
    node = itemNode;
    name = itemNode ? itemNode->GetName() : QString();
    nameLabel->setText(name);
    setObjectName(QStringLiteral("sideBarRow_%1").arg(id));
    if (!withChildren || !itemNode || itemNode->GetChildCount() == 0) {
        // A category without children ends the tree here: it is chosen, and stays marked, on every click.
        // A second-level one shows the leaf icon instead of the arrow.
        hasChildren = false;
        if (levelNumber == 2) {
            foldButton->SetStateCount(1);
            foldButton->SetImageFile(QStringLiteral(":/images/kiv/mini/icon_menu_item_level_3.png"));
        }
    }
    // Meant to run once per row: each call adds another filler, and hasChildren is not set back to
    // true once it is false.
    childFiller = new QWidget;
    childLayout->addWidget(childFiller);
}

QWidget* SideBar_ViewTable_RowItem::AddChildRow(MenuItemDataModel* child) {
    QWidget* row = MakeChildRow(child);
    // UnselectId in the subclasses walks childRows under this same mutex.
    CategoryTreeRowParts::AddChildRow(childLayout, row, childRows, childRowsMutex);
    return row;
}

void SideBar_ViewTable_RowItem::MakeChildRowsOnce() {
    // The flag is set before the table is asked, so later openings keep the rows and the count of
    // the first.
    if (std::exchange(childRowsAsked, true))
        return;
    // The count includes rows still to be made in slices, so the opened row can take its full
    // height at once.
    childCount = ownerTable->MakeChildRows(this, node);
}

void SideBar_ViewTable_RowItem::slot_this_clicked() {
    // Runs first, so that folded below is already the new state. A click that closes the row
    // reports nothing and leaves the table's selection alone; one that opens it reports the row's
    // id.
    FoldToggle();
    if (!hasChildren) {
        SetHighlight(true);
        emit signal_this_clicked(pageId, id, node);
        return;
    }
    if (folded) {
        selected = false;
        return;
    }
    emit signal_this_clicked(pageId, id, node);
}

// The head rows keep their look under the mouse.
void SideBar_ViewTable_RowItem::MouseInLook() {}

void SideBar_ViewTable_RowItem::MouseOutLook() {}
