#include "IntListMenu_ViewTable_RowItem.h"
#include "IntListMenu_ViewTable.h"

#include "TextHelpers.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kNameStyle = QStringLiteral("background-color:transparent;color:rgb(168,171,173);font:12px;");
const QString kHoverStyle =
    QStringLiteral("background-color:transparent;color:rgb(29,40,51);font:bold 12px;");
} // namespace

IntListMenu_ViewTable_RowItem::IntListMenu_ViewTable_RowItem(int pageId, IntListMenu_ViewTable* table)
    : Father_Table_Row(table, true), table(table), pageId(pageId) {
    InitThisUI();
}

void IntListMenu_ViewTable_RowItem::InitThisUI() {
    setFixedHeight(22);
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("valueName"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(20);
    nameLabel->setAlignment(Qt::AlignVCenter);
    nameLabel->setStyleSheet(kNameStyle);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 8);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);
    grid->addWidget(nameLabel, 1, 1, Qt::AlignVCenter);

    connect(this, &ListRowBase::clicked, this, &IntListMenu_ViewTable_RowItem::slot_this_clicked);
}

void IntListMenu_ViewTable_RowItem::SetItemData(int id, const FilterMenuValue& v, int index) {
    valueId = id;
    value = v;
    menuIndex = index;
    displayName = v.GetName();
    nameLabel->setText(ElideByWidth(displayName, 8));
    setToolTip(PlainToolTip(displayName));
}

void IntListMenu_ViewTable_RowItem::slot_this_clicked() {
    emit signal_this_clicked(pageId, menuIndex, valueId, value.GetMenuId(), value.GetName());
    emit signal_this_clicked_2(pageId, valueId);
    emit signal_after_this_clicked_(value.GetName());
}

void IntListMenu_ViewTable_RowItem::MouseInLook() {
    Father_Table_Row::MouseInLook();
    SetBackgroundColor(this, 155, 164, 169, 0);
    nameLabel->setStyleSheet(kHoverStyle);
}

void IntListMenu_ViewTable_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    SetBackgroundImage(this, QString(), 0, false);
    nameLabel->setStyleSheet(kNameStyle);
}
