/*
 * Draws one entry as a text inside a box, with a separator picture at its right edge. SetItem
 * stores the category and sets the text; a click on the row base is then re-emitted with the page,
 * id and category stored here. The look is changed by style sheets on the box and the label, and
 * the selected flag of the row base freezes it.
 */
#include "HorizontalBar_ViewTable_RowItem.h"

#include "HorizontalBar_ViewTable.h"
#include "MenuItemDataModel.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTextStyle = QStringLiteral("color:rgb(51,51,51);");
// The leading dot limits the rule to plain QWidget objects, so the label inside the box gets no
// border or background of its own.
const QString kHoverBoxStyle = QStringLiteral(
    ".QWidget{background-color:rgb(94,177,231);border:1px solid rgb(66,144,195);border-radius:3px;}");
const QString kHoverTextStyle = QStringLiteral("color:rgb(255,255,255);");
} // namespace

HorizontalBar_ViewTable_RowItem::HorizontalBar_ViewTable_RowItem(int pageId, HorizontalBar_ViewTable* owner)
    : FatherTable_H_FastReload_Row(owner), ownerList(owner), pageId(pageId) {
    InitThisUI();
}

void HorizontalBar_ViewTable_RowItem::InitThisUI() {
    InitRetiredImages();
    setFixedHeight(33);
    box = new QWidget;
    box->setObjectName(QStringLiteral("box"));
    box->setFixedHeight(24);
    textLabel = new QLabel;
    textLabel->setObjectName(QStringLiteral("text"));
    textLabel->setFixedHeight(15);
    textLabel->setAlignment(Qt::AlignVCenter);
    textLabel->setStyleSheet(kTextStyle);
    splitPicture = new QWidget;
    splitPicture->setObjectName(QStringLiteral("split"));
    SetBackgroundImage(splitPicture, QStringLiteral(":/images/kiv/main/bg_side_filter_item_spilt.png"), 0,
                       true);

    innerGrid = new QGridLayout(box);
    ZeroGridLayoutSpacing(innerGrid);
    // The empty columns 0 and 2 keep 4 pixels free on each side of the text; the outer grid does
    // the same around the box.
    innerGrid->setColumnMinimumWidth(0, 4);
    innerGrid->setColumnStretch(1, 1);
    innerGrid->addWidget(textLabel, 0, 1, Qt::AlignCenter);
    innerGrid->setColumnMinimumWidth(2, 4);

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->setColumnStretch(0, 0);
    outerGrid->setColumnMinimumWidth(0, 4);
    outerGrid->setColumnStretch(1, 1);
    outerGrid->addWidget(box, 0, 1, Qt::AlignCenter);
    outerGrid->setColumnStretch(2, 0);
    outerGrid->setColumnMinimumWidth(2, 4);
    outerGrid->setColumnStretch(3, 0);
    outerGrid->addWidget(splitPicture, 0, 3);

    connect(this, &ListRowBase::clicked, this, &HorizontalBar_ViewTable_RowItem::slot_this_clicked);
}

// A null node clears the text. The node is kept as a pointer and handed out on later clicks, so it
// has to stay alive as long as the row can be clicked.
void HorizontalBar_ViewTable_RowItem::SetItem(int id, MenuItemDataModel* node, int) {
    categoryId = id;
    entry = node;
    if (!node)
        text.clear();
    else
        text = node->GetLevel() == 2 ? QStringLiteral("全部") : node->GetName();
    textLabel->setText(text);
    // Fits the row to the new text, whose width may differ from the last one.
    adjustSize();
}

void HorizontalBar_ViewTable_RowItem::slot_this_clicked() {
    emit signal_this_clicked(pageId, categoryId, entry);
}

void HorizontalBar_ViewTable_RowItem::MouseInLook() {
    if (selected)
        return;
    box->setStyleSheet(kHoverBoxStyle);
    textLabel->setStyleSheet(kHoverTextStyle);
}

// Does nothing while the row is selected, so a row selected under the mouse stays highlighted when
// the mouse leaves. To restore the normal look, the flag must be cleared before this is called.
void HorizontalBar_ViewTable_RowItem::MouseOutLook() {
    if (selected)
        return;
    box->setStyleSheet(QString());
    textLabel->setStyleSheet(kTextStyle);
}
