/*
 * Builds one row of the hot tag column and turns clicks on it into signal_this_clicked with the
 * row's tag id. Until SetTag runs, tagId is 0, the id of the all-tags entry. A click on the button
 * also holds its highlight, which lasts until ReleaseIfTag is called with the same id.
 */
#include "Top_Page_Hot_Tags_RowItem.h"
#include "Father_Table_Flow_FastReload.h"
#include "HotTagButtonLook.h"
#include "MyButtonAlphaBack.h"
#include "UiHelpers.h"

#include <QGridLayout>

Top_Page_Hot_Tags_RowItem::Top_Page_Hot_Tags_RowItem(Father_Table_Flow_FastReload* table)
    : Father_Table_Flow_FastReload_Row(table), ownerTable(table) {
    InitThisUI();
}

void Top_Page_Hot_Tags_RowItem::InitThisUI() {
    setFixedHeight(34);
    button = new MyButtonAlphaBack(this, 1, true);
    button->setObjectName(QStringLiteral("tagButton"));
    ApplyHotTagButtonLook(button);
    button->setFixedHeight(28);
    button->SetText(QStringLiteral("某个标签"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    layout->setRowMinimumHeight(2, 6);
    layout->addWidget(button, 1, 0);

    connect(this, &ListRowBase::clicked, this, &Top_Page_Hot_Tags_RowItem::slot_this_clicked);
    connect(button, &MyButtonAlphaBack::clicked, this,
            &Top_Page_Hot_Tags_RowItem::slot_mbtn_album_name_clicked);
}

void Top_Page_Hot_Tags_RowItem::SetTag(int id, const QString& name) {
    tagId = id;
    button->SetText(name);
    if (id == 0) {
        // The width follows the character count: four characters give 15 * 4 + 30 = 90 pixels
        // here, against 15 * 4 + 10 = 70 for an ordinary tag.
        button->setFixedSize(15 * name.size() + 30, 28);
        button->SetText(name);
        button->SetTextStyle(QStringLiteral("color: rgb(51,133,255);"));
    } else {
        button->setFixedWidth(15 * name.size() + 10);
    }
}

bool Top_Page_Hot_Tags_RowItem::ReleaseIfTag(int id) {
    if (id != tagId)
        return false;
    button->SetHover(false);
    return true;
}

void Top_Page_Hot_Tags_RowItem::slot_this_clicked() {
    SetBackgroundColor(this, 190, 190, 190, 0);
    emit signal_this_clicked(tagId);
}

void Top_Page_Hot_Tags_RowItem::slot_mbtn_album_name_clicked() {
    // Tag 0 is reported but not held, which matches the table's release slot: it does nothing for
    // 0.
    if (tagId > 0)
        button->SetHover(true);
    emit signal_this_clicked(tagId);
}

void Top_Page_Hot_Tags_RowItem::MouseInLook() {}

void Top_Page_Hot_Tags_RowItem::MouseOutLook() {}
