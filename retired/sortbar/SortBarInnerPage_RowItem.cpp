/*
 * Shows one menu entry as a clickable row with a name, an arrow and a separator line. InitThisUI
 * builds the widgets once and SetItem fills them from a node, remembering node and position. A
 * click on the row is re-emitted by slot_this_clicked with those remembered values, and the two
 * look methods switch the colours as the mouse enters and leaves.
 */
#include "SortBarInnerPage_RowItem.h"

#include "HJ_QLabel.h"
#include "MenuItemDataModel.h"
#include "RetiredResources.h"
#include "SortBarInnerPage_ViewTable.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Used both at construction and by MouseOutLook, so a row left by the mouse returns to its initial
// text style.
const QString kNameStyle = QStringLiteral("color:rgb(3,3,3);font:16px;");
const QString kHoverNameStyle = QStringLiteral("color:rgb(253,253,253);font:16px;");
} // namespace

SortBarInnerPage_RowItem::SortBarInnerPage_RowItem(int pageId, SortBarInnerPage_ViewTable* owner)
    : Father_Table_Row(owner, true), ownerList(owner), pageId(pageId) {
    InitThisUI();
}

void SortBarInnerPage_RowItem::InitThisUI() {
    InitRetiredImages();
    // The 31 pixels split into 28 for the name, matching the label's fixed height, and at least 3
    // for the separator row below.
    setFixedHeight(31);
    SetBackgroundColor(this, 253, 253, 253, 0);
    nameLabel = new HJ_QLabel;
    nameLabel->setObjectName(QStringLiteral("name"));
    nameLabel->setFixedHeight(28);
    nameLabel->setAlignment(Qt::AlignVCenter);
    nameLabel->setStyleSheet(kNameStyle);
    arrow = new QWidget;
    arrow->setObjectName(QStringLiteral("arrow"));
    arrow->setFixedSize(10, 9);
    SetBackgroundImage(arrow, QStringLiteral(":/images/kiv/common/icon_has_next.png"), 0, false);
    arrow->hide();
    bottomLine = new QLabel;
    bottomLine->setObjectName(QStringLiteral("bottomLine"));
    bottomLine->setFixedHeight(2);
    bottomLine->setStyleSheet(
        QStringLiteral("background:white;border:0px;border-bottom:1px solid rgb(233,233,233);"));

    nameGrid = new QGridLayout;
    ZeroGridLayoutSpacing(nameGrid);
    nameGrid->setColumnMinimumWidth(0, 20);
    nameGrid->setColumnStretch(1, 1);
    nameGrid->addWidget(nameLabel, 0, 1, Qt::AlignVCenter);
    nameGrid->setColumnMinimumWidth(2, 16);
    nameGrid->addWidget(arrow, 0, 2, Qt::AlignVCenter);

    lineGrid = new QGridLayout;
    ZeroGridLayoutSpacing(lineGrid);
    lineGrid->setColumnMinimumWidth(0, 5);
    lineGrid->setColumnStretch(1, 1);
    lineGrid->addWidget(bottomLine, 0, 1, Qt::AlignTop);
    lineGrid->setColumnMinimumWidth(2, 15);

    // Attaching the two inner grids to this layout makes their widgets children of the row.
    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->setRowStretch(0, 1);
    outerGrid->addLayout(nameGrid, 0, 0);
    outerGrid->setRowStretch(1, 0);
    outerGrid->setRowMinimumHeight(1, 3);
    outerGrid->addLayout(lineGrid, 1, 0);

    connect(this, &ListRowBase::clicked, this, &SortBarInnerPage_RowItem::slot_this_clicked);
}

// Keeps the bare pointer, so the node must outlive its use in the click signal. A null node gives
// an empty name and no arrow.
void SortBarInnerPage_RowItem::SetItem(int pos, MenuItemDataModel* node) {
    position = pos;
    entry = node;
    nameLabel->setText(node ? node->GetName() : QString());
    arrow->setVisible(node && node->GetChildCount() > 0);
}

// Before the first SetItem this reports position 0 and a null entry.
void SortBarInnerPage_RowItem::slot_this_clicked() {
    emit signal_this_clicked(pageId, position, entry);
}

void SortBarInnerPage_RowItem::MouseInLook() {
    SetBackgroundColor(this, 92, 180, 217, 0);
    nameLabel->setStyleSheet(kHoverNameStyle);
}

void SortBarInnerPage_RowItem::MouseOutLook() {
    SetBackgroundColor(this, 253, 253, 253, 0);
    nameLabel->setStyleSheet(kNameStyle);
}
