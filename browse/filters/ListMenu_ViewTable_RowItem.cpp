/*
 * Draws one filter value as a label over an underline and turns a click on the row into
 * signal_this_clicked. SetItemData has to run before the row is used, since the click sends the
 * ids and name it stored. The hover looks rewrite the label, while displayName keeps the plain
 * name to go back to.
 */
#include "ListMenu_ViewTable_RowItem.h"
#include "ListMenu_ViewTable.h"

#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kNameStyle = QStringLiteral("background-color:transparent;color:black;font:14px;");
const QString kHoverStyle = QStringLiteral("background-color:transparent;color:black;font:bold 16px;");
} // namespace

ListMenu_ViewTable_RowItem::ListMenu_ViewTable_RowItem(int pageId, ListMenu_ViewTable* table)
    : Father_Table_Row(table, true), table(table), pageId(pageId) {
    InitThisUI();
}

void ListMenu_ViewTable_RowItem::InitThisUI() {
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("valueName"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(28);
    nameLabel->setAlignment(Qt::AlignVCenter);
    nameLabel->setStyleSheet(kNameStyle);

    underline = new QLabel(this);
    underline->setObjectName(QStringLiteral("valueUnderline"));
    underline->setFixedHeight(3);
    underline->setStyleSheet(QStringLiteral(
        "border:0px; border-top-width:1px; border-top-color:darkgray; border-top-style:solid; "));

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnMinimumWidth(2, 16);
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 0);
    // Row 2 takes the spare height, so the name and underline stay at the top of the row.
    grid->setRowStretch(2, 1);
    grid->addWidget(nameLabel, 0, 1, Qt::AlignVCenter);
    grid->addWidget(underline, 1, 1);

    innerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(innerGrid);
    innerGrid->setColumnMinimumWidth(0, 20);
    innerGrid->setColumnStretch(1, 1);
    box = new QVBoxLayout;
    ZeroBoxLayoutSpacing(box);
    innerGrid->addLayout(box, 0, 1);
    grid->addLayout(innerGrid, 2, 1);

    connect(this, &ListRowBase::clicked, this, &ListMenu_ViewTable_RowItem::slot_this_clicked);
}

void ListMenu_ViewTable_RowItem::SetItemData(int id, const FilterMenuValue& v, int index) {
    valueId = id;
    value = v;
    menuIndex = index;
    displayName = v.GetName();
    nameLabel->setText(displayName);
    // The width is reckoned at 20 px a character, not measured from the font: the all-values name,
    // two characters and five blanks, gives 140 px.
    underline->setFixedWidth(20 * int(nameLabel->text().size()));
}

void ListMenu_ViewTable_RowItem::slot_this_clicked() {
    QString name = value.GetName();
    // The all-values row is known by its exact name, blanks included, not by value id 0. The group
    // id is still sent, so the receiver can tell which group to clear.
    if (name == AllValuesName())
        name.clear();
    emit signal_this_clicked(pageId, menuIndex, valueId, value.GetMenuId(), name);
}

void ListMenu_ViewTable_RowItem::MouseInLook() {
    Father_Table_Row::MouseInLook();
    nameLabel->setStyleSheet(kHoverStyle);
    // Built from displayName rather than the label's present text, so repeated calls cannot pile
    // up ">" marks.
    nameLabel->setText(QStringLiteral(">") + displayName);
}

void ListMenu_ViewTable_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    nameLabel->setStyleSheet(kNameStyle);
    nameLabel->setText(displayName);
}
