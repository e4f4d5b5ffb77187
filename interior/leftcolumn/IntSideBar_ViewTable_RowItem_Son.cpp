/*
 * Implements the leaf row in two modes that the constructor decides: with treeList set, the entry
 * is looked up anew at each click; with treeList null, the stored ownEntry is sent instead.
 * ShowLit draws the look, while selected decides whether pointer moves may call it. A click in the
 * tree lights and selects the row before the signal goes out, so receivers find it already marked.
 * It stays so until ClearSelectedIfId is called with its id.
 */
#include "IntSideBar_ViewTable_RowItem_Son.h"
#include "IntSideBar_ViewTable.h"
#include "InteriorResources.h"
#include "MenuItemDataModel.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntSideBar_ViewTable_RowItem_Son::IntSideBar_ViewTable_RowItem_Son(int pageId, IntSideBar_ViewTable* list)
    : Father_Table_Row(list, true), ownerList(list), pageId(pageId), treeList(list) {
    InitThisUI(40);
}

IntSideBar_ViewTable_RowItem_Son::IntSideBar_ViewTable_RowItem_Son(Father_Table* list)
    : Father_Table_Row(list, false), ownerList(list) {
    InitThisUI(15);
}

void IntSideBar_ViewTable_RowItem_Son::InitThisUI(int firstColumnWidth) {
    InitInteriorImages();
    styles.insert(QStringLiteral("qss_menu_text_enter"),
                  QStringLiteral("background-color:transparent;color:rgb(221,222,224);font:12px;"));
    styles.insert(QStringLiteral("qss_menu_text_leave"),
                  QStringLiteral("background-color:transparent;color:rgb(189,190,194);font:12px;"));
    styles.insert(QStringLiteral("ql_menu_remark"),
                  QStringLiteral("background-color:transparent;color:rgb(122,134,146);font:12px;"));
    styles.insert(QStringLiteral("btn_icon_state"), QStringLiteral("background-color:rgb(230,124,36);"));
    setFixedHeight(24);

    marker = new QLabel;
    marker->setObjectName(QStringLiteral("marker"));
    marker->setFixedSize(3, 24);
    marker->setStyleSheet(styles.value(QStringLiteral("btn_icon_state")));
    // Hidden explicitly, so that showing the row does not bring the marker up with it; ShowLit
    // does that.
    marker->hide();
    nameLabel = new QLabel;
    nameLabel->setObjectName(QStringLiteral("name"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(24);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel->setStyleSheet(styles.value(QStringLiteral("qss_menu_text_leave")));
    remarkLabel = new QLabel;
    remarkLabel->setObjectName(QStringLiteral("remark"));
    remarkLabel->setTextFormat(Qt::PlainText);
    remarkLabel->setFixedHeight(24);
    remarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    remarkLabel->setStyleSheet(styles.value(QStringLiteral("ql_menu_remark")));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Columns 1 and 3 are empty gaps and column 4 takes the spare width. By these minimum widths
    // the name's column begins at 40 + 30 = 70 in the tree and at 15 + 30 = 45 elsewhere.
    layout->setColumnMinimumWidth(0, firstColumnWidth);
    layout->setColumnMinimumWidth(1, 30);
    layout->setColumnMinimumWidth(3, 5);
    layout->setColumnStretch(4, 1);
    // The labels were made without a parent; adding them to the row's layout makes the row own
    // them.
    layout->addWidget(marker, 0, 0, Qt::AlignLeft);
    layout->addWidget(nameLabel, 0, 2);
    layout->addWidget(remarkLabel, 0, 4);

    // The slot is virtual and is dispatched as such through the member pointer, so a subclass that
    // overrides it gets the click without a connection of its own.
    connect(this, &ListRowBase::clicked, this, &IntSideBar_ViewTable_RowItem_Son::slot_this_clicked);
}

void IntSideBar_ViewTable_RowItem_Son::SetItemData(int id, MenuItemDataModel* entry, bool) {
    entryId = id;
    // Only a row outside the tree stores the pointer, which has to stay valid for as long as the
    // row can be clicked.
    if (!treeList)
        ownEntry = entry;
    name = entry ? entry->GetName() : QString();
    nameLabel->setText(name);
    setObjectName(QStringLiteral("treeRow_%1").arg(id));
    const QString remark = entry ? entry->GetCountText() : QString();
    // A count text of 12 shows as (12); one of only spaces shows nothing rather than empty
    // brackets. The simplified copy serves the test alone, the text itself is shown as given.
    remarkLabel->setText(remark.simplified().isEmpty() ? QString() : QStringLiteral("(%1)").arg(remark));
}

void IntSideBar_ViewTable_RowItem_Son::slot_this_clicked() {
    if (!treeList) {
        emit signal_this_clicked(pageId, entryId, ownEntry);
        return;
    }
    // Chosen: the row keeps the pointer's look, also when the click came without the pointer entering.
    SetSelected();
    emit signal_this_clicked(pageId, entryId, treeList->EntryFor(entryId));
}

void IntSideBar_ViewTable_RowItem_Son::ShowLit(bool on) {
    lit = on;
    nameLabel->setStyleSheet(styles.value(on ? QStringLiteral("qss_menu_text_enter")
                                             : QStringLiteral("qss_menu_text_leave")));
    marker->setVisible(on);
    if (on)
        SetBackgroundColor(this, 24, 34, 44, 0);
    else
        SetBackgroundImage(this, QString(), 0, false);
}

void IntSideBar_ViewTable_RowItem_Son::MouseInLook() {
    Father_Table_Row::MouseInLook();
    if (!selected)
        ShowLit(true);
}

void IntSideBar_ViewTable_RowItem_Son::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    // A chosen row keeps the look it got on entering.
    if (!selected)
        ShowLit(false);
}

void IntSideBar_ViewTable_RowItem_Son::SetSelected() {
    ShowLit(true);
    selected = true;
}

bool IntSideBar_ViewTable_RowItem_Son::ClearSelectedIfId(int id) {
    if (id != entryId)
        return false;
    selected = false;
    // The look goes off even if the pointer is still over the row; the next entering lights it
    // again.
    ShowLit(false);
    return true;
}
