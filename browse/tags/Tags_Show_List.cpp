/*
 * Shows the tags through a table of buttons. SetTags forwards the joined text to the table, which
 * does the splitting, and a caption click is passed on as signal_change_tag.
 */
#include "Tags_Show_List.h"
#include "C_TextButton.h"
#include "Tags_Show_ViewTable.h"

Tags_Show_List::Tags_Show_List(QWidget* ownerPage) : IF_Tags_Show_List(ownerPage) {
    setObjectName(QStringLiteral("Tags_Show_List"));
    InitThisUI();
}

void Tags_Show_List::InitThisUI() {
    auto* table = new Tags_Show_ViewTable(this);
    table->setObjectName(QStringLiteral("tagTable"));
    tagCaption = new C_TextButton;
    tagCaption->setStyleSheet(QStringLiteral("color:rgb(23,76,214);font:12px;"));
    LayOut(table);
}

void Tags_Show_List::SetTags(QString tags) {
    GetTable()->SetTags(tags);
}

void Tags_Show_List::SetTagCaptionClickable(bool clickable) {
    tagCaption->SetClickable(clickable);
}

Tags_Show_ViewTable* Tags_Show_List::GetTable() const {
    // Valid only after InitThisUI, which gives LayOut a Tags_Show_ViewTable as tagView.
    return static_cast<Tags_Show_ViewTable*>(tagView);
}

void Tags_Show_List::slot_cbtn_tag_txt_clicked() {
    emit signal_change_tag();
}
