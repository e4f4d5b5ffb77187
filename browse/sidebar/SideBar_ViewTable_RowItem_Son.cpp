/*
 * A leaf row with an icon and a name, usable with or without a table. Its click slot reports the
 * click and leaves the mark alone. MarkSelected and Unselect change the selected flag and the
 * background together, and the hover methods check that flag before they touch the background.
 */
#include "SideBar_ViewTable_RowItem_Son.h"
#include "MenuItemDataModel.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

SideBar_ViewTable_RowItem_Son::SideBar_ViewTable_RowItem_Son(Father_Table* table, int pageId, int indent,
                                                             QWidget* parent)
    : Father_Table_Row(table, table != nullptr), ownerTable(table), pageId(pageId) {
    InitBrowseResources();
    // Without the check, the default null would take away any parent the base had set.
    if (parent)
        setParent(parent);
    setFixedHeight(24);

    // Born inside the row: a label made without a parent and moved into it by the layout has its style
    // worked out twice, once alone and once under its new ancestors' sheets, and a list of two dozen rows
    // took most of its build in that.
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("name"));
    // QLabel's default guesses the format and would render a name that looks like HTML as rich
    // text.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(24);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel->setStyleSheet(
        QStringLiteral("background-color:transparent;color:rgb(228,232,255);font:12px;"));

    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    iconLabel->setFixedSize(9, 8);
    iconLabel->setStyleSheet(
        QStringLiteral("background-image:url(:/images/kiv/mini/icon_menu_item_level_3.png);"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Column 0 is the indent, 1 the icon and 2 the name, which takes the remaining width. With the
    // default indent of 40 the name starts at 70; with the 15 of a my-tags row it starts at 45.
    layout->setColumnMinimumWidth(0, indent);
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(1, 30);
    layout->setColumnStretch(1, 0);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(3, 0);
    layout->addWidget(iconLabel, 0, 1, Qt::AlignCenter);
    layout->addWidget(nameLabel, 0, 2);

    // The slot is virtual, so this one connection also reaches an override; a subclass that
    // connected again would report each click twice.
    connect(this, &ListRowBase::clicked, this, &SideBar_ViewTable_RowItem_Son::slot_this_clicked);
}

void SideBar_ViewTable_RowItem_Son::SetItemData(int itemId, MenuItemDataModel* itemNode) {
    id = itemId;
    // Only the pointer is kept, and it goes out with each click, so the node must stay alive as
    // long as the row can be clicked.
    node = itemNode;
    nameLabel->setText(itemNode ? itemNode->GetName() : QString());
    setObjectName(QStringLiteral("sideBarRow_%1").arg(id));
}

void SideBar_ViewTable_RowItem_Son::SetItemData(int itemId, MenuItemDataModel* itemNode, int) {
    SetItemData(itemId, itemNode);
}

void SideBar_ViewTable_RowItem_Son::SetSelectedIfId(int selectedId) {
    // Another id leaves an existing mark in place; moving the selection also takes ClearSelected
    // on the old row.
    if (selectedId == id)
        MarkSelected();
}

void SideBar_ViewTable_RowItem_Son::ClearSelected() {
    Unselect();
}

void SideBar_ViewTable_RowItem_Son::slot_this_clicked() {
    emit signal_this_clicked(pageId, id, node);
}

void SideBar_ViewTable_RowItem_Son::ShowBackground(bool on) {
    SetBackgroundImage(this, on ? QStringLiteral(":/images/kiv/mini/bg_menu_item_level_3.png") : QString(), 0,
                       false);
}

void SideBar_ViewTable_RowItem_Son::MouseInLook() {
    Father_Table_Row::MouseInLook();
    if (!selected)
        ShowBackground(true);
}

void SideBar_ViewTable_RowItem_Son::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    // A selected row keeps its background when the mouse leaves.
    if (!selected)
        ShowBackground(false);
}

void SideBar_ViewTable_RowItem_Son::MarkSelected() {
    ShowBackground(true);
    selected = true;
}

void SideBar_ViewTable_RowItem_Son::Unselect() {
    selected = false;
    ShowBackground(false);
}

bool SideBar_ViewTable_RowItem_Son::UnselectById(int selectedId) {
    if (selectedId != id)
        return false;
    Unselect();
    // True ends the caller's search. It means the id matched, whether or not the row was marked.
    return true;
}
