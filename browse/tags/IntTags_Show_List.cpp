/*
 * Shows all tags in a single label. The constructor runs InitThisUI, where LayOut stores the label
 * as tagView for SetTags to fill later.
 */
#include "IntTags_Show_List.h"
#include "C_TextButton.h"

#include <QLabel>

namespace {
const char* const kStyle = "color:rgb(174,178,183);font:12px;";
}

IntTags_Show_List::IntTags_Show_List(QWidget* ownerPage) : IF_Tags_Show_List(ownerPage) {
    setObjectName(QStringLiteral("IntTags_Show_List"));
    InitThisUI();
}

void IntTags_Show_List::InitThisUI() {
    auto* label = new QLabel;
    // Plain text keeps a tag such as "<b>" from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("tagText"));
    label->setStyleSheet(QString::fromLatin1(kStyle));
    tagCaption = new C_TextButton;
    tagCaption->setStyleSheet(QString::fromLatin1(kStyle));
    LayOut(label);
}

void IntTags_Show_List::SetTags(QString tags) {
    // The cast holds because InitThisUI hands LayOut a QLabel.
    static_cast<QLabel*>(tagView)->setText(tags);
}

void IntTags_Show_List::SetTagCaptionClickable(bool clickable) {
    tagCaption->SetClickable(clickable);
}

void IntTags_Show_List::slot_cbtn_tag_txt_clicked() {
    emit signal_change_tag();
}
