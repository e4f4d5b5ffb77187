/*
 * Draws one tag as a framed button and reports clicks with the tag's index. The table creates the
 * row first and then calls SetData, which sets index, text and width together.
 */
#include "Tags_Show_RowItem.h"
#include "MyButtonAlphaBack.h"
#include "Tags_Show_ViewTable.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
const char* const kButtonStyle = ".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid "
                                 "rgb(150,149,146);border-radius: 3px;}";
}

Tags_Show_RowItem::Tags_Show_RowItem(Tags_Show_ViewTable* table)
    : Father_Table_Flow_FastReload_Row(table), ownerTable(table) {
    setFixedHeight(20);
    tagButton = new MyButtonAlphaBack(nullptr, 1, false, true);
    tagButton->setObjectName(QStringLiteral("tagButton"));
    tagButton->SetStyleSheets(QString::fromLatin1(kButtonStyle), QString::fromLatin1(kButtonStyle));
    tagButton->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    tagButton->setFixedHeight(18);
    // Placeholder text, replaced by the first SetData.
    tagButton->SetText(QStringLiteral("某个标签"));
    tagButton->ShowIcon(false, QString());
    tagButton->setCursor(Qt::ArrowCursor);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 0);
    // Keeps at least 1 pixel free below the button; row 1 takes the height left over.
    layout->setRowMinimumHeight(2, 1);
    layout->addWidget(tagButton, 1, 0);
}

void Tags_Show_RowItem::SetData(int index, const QString& text) {
    tagIndex = index;
    tagButton->SetText(text);
    // The height is fixed, so only the width follows the text: 3 characters give 15 * 3 + 10 = 55
    // pixels, an empty tag 10.
    tagButton->setFixedWidth(15 * int(text.size()) + 10);
}

bool Tags_Show_RowItem::UnmarkTag(int index) {
    if (index != tagIndex)
        return false;
    tagButton->SetHover(false);
    return true;
}

void Tags_Show_RowItem::slot_this_clicked() {
    SetBackgroundColor(this, 190, 190, 190, 0);
    emit signal_this_clicked(tagIndex);
}

void Tags_Show_RowItem::slot_mbtn_album_name_clicked() {
    // Index 0 is not marked on a click, but its signal is still sent.
    if (tagIndex > 0)
        tagButton->SetHover(true);
    emit signal_this_clicked(tagIndex);
}

void Tags_Show_RowItem::MouseInLook() {}

void Tags_Show_RowItem::MouseOutLook() {}
