/*
 * Shows one user's name as a clickable row and colours its background by state: near white at
 * rest, light grey under the mouse, darker grey once clicked. The base class supplies the click
 * and the hover calls.
 */
#include "MainPageTasksSubuserListview_RowItem.h"

#include "Father_Table.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

MainPageTasksSubuserListview_RowItem::MainPageTasksSubuserListview_RowItem(Father_Table* table)
    : Father_Table_Row(table, true) {
    InitThisUI();
}

void MainPageTasksSubuserListview_RowItem::InitThisUI() {
    setFixedHeight(24);
    Fill(253, 253, 253);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnMinimumWidth(0, 20);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(2, 16);
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // Keeps a name containing markup from being rendered as rich text.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(22);
    nameLabel->setStyleSheet(
        QStringLiteral("background-color:transparent;color:rgb(4,83,178);font:underline 12px;"));
    layout->addWidget(nameLabel, 0, 1, Qt::AlignVCenter);
    connect(this, &ListRowBase::clicked, this, &MainPageTasksSubuserListview_RowItem::slot_this_clicked);
}

void MainPageTasksSubuserListview_RowItem::SetItemData(int id, const QString& name) {
    userId = id;
    nameLabel->setText(name);
}

void MainPageTasksSubuserListview_RowItem::slot_this_clicked() {
    // Painted at once, before the id is reported; the hover methods leave this colour alone while
    // selected is set.
    Fill(190, 190, 190);
    emit signal_this_clicked(userId);
}

void MainPageTasksSubuserListview_RowItem::MouseInLook() {
    Father_Table_Row::MouseInLook();
    // A row whose table is still being built does not light up. A row without an owner counts as
    // not being built.
    if (!selected && inputEnabled && !(owner && owner->IsBuilding()))
        Fill(230, 230, 230);
}

void MainPageTasksSubuserListview_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    // The same colour as InitThisUI sets, so an unselected row returns to its starting look.
    if (!selected)
        Fill(253, 253, 253);
}

void MainPageTasksSubuserListview_RowItem::Fill(int red, int green, int blue) {
    SetBackgroundColor(this, red, green, blue, 0);
}
