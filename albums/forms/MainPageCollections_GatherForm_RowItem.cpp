/*
 * Shows one entry of the album chooser as a button sized to its caption. The table creates the row
 * with a placeholder and fills it through SetItemData; a click on the row or its button then emits
 * signal_this_clicked with the album id. The highlight set by a button click stays until the table
 * calls ClearChosenIfId with that id.
 */
#include "MainPageCollections_GatherForm_RowItem.h"
#include "Father_Table_Flow_FastReload.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {

// The leading dot restricts the rule to MyButtonAlphaBack itself, leaving out derived classes.
// Both looks use a 1 px border, so switching does not shift the content.
const QString kChosenStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(181,187,217);border:1px solid rgb(145,169,196);border-radius: 3px;}");
const QString kNormalStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid rgb(150,149,146);border-radius: 3px;}");
const QString kAddIcon = QStringLiteral(":images/kiv/collections/btn_add_new.png");

} // namespace

MainPageCollections_GatherForm_RowItem::MainPageCollections_GatherForm_RowItem(
    Father_Table_Flow_FastReload* table, const QString& placeholder)
    : Father_Table_Flow_FastReload_Row(table) {
    InitThisUI(placeholder);
}

void MainPageCollections_GatherForm_RowItem::InitThisUI(const QString& placeholder) {
    // 34 is the 28 px button plus the 6 px gap in layout row 2.
    setFixedHeight(34);
    albumButton = new MyButtonAlphaBack(this, 1, true, true);
    albumButton->setObjectName(QStringLiteral("albumButton"));
    albumButton->SetIcon(kAddIcon);
    albumButton->ShowIcon(false, kAddIcon);
    albumButton->SetStyleSheets(kChosenStyle, kNormalStyle);
    albumButton->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    albumButton->SetShadowOffset(1, 1);
    albumButton->setFixedHeight(28);
    albumButton->SetText(placeholder);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(1, 1);
    layout->addWidget(albumButton, 1, 0);
    layout->setRowMinimumHeight(2, 6);
    connect(this, &ListRowBase::clicked, this, &MainPageCollections_GatherForm_RowItem::slot_this_clicked);
    connect(albumButton, &MyButtonAlphaBack::clicked, this,
            &MainPageCollections_GatherForm_RowItem::slot_mbtn_album_name_clicked);
}

void MainPageCollections_GatherForm_RowItem::SetItemData(int id, QString name) {
    albumId = id;
    // Allows 15 px a character: a six-character name gets 90 + 10 = 100, while the four characters
    // of "新建相册" get 60 + 30 = 90, the larger extra covering the icon and the two blanks.
    const int width = 15 * int(name.size());
    if (id == 0) {
        albumButton->setFixedSize(width + 30, 28);
        albumButton->SetText(QStringLiteral("  ") + name);
        albumButton->ShowIcon(true, kAddIcon);
    } else {
        albumButton->setFixedWidth(width + 10);
        albumButton->SetText(name);
    }
}

// True lets the table stop its search at the matching row.
bool MainPageCollections_GatherForm_RowItem::ClearChosenIfId(int id) {
    if (id != albumId)
        return false;
    albumButton->SetHover(false);
    return true;
}

void MainPageCollections_GatherForm_RowItem::slot_this_clicked() {
    SetBackgroundColor(this, 190, 190, 190, 0);
    emit signal_this_clicked(albumId);
}

void MainPageCollections_GatherForm_RowItem::slot_mbtn_album_name_clicked() {
    // Entry 0 leads to the create form and is not a choice, so it gets no highlight here.
    if (albumId > 0)
        albumButton->SetHover(true);
    emit signal_this_clicked(albumId);
}

void MainPageCollections_GatherForm_RowItem::MouseInLook() {}

void MainPageCollections_GatherForm_RowItem::MouseOutLook() {}
