/*
 * Places a caption and a tag widget in one grid row and routes caption clicks to the subclass's
 * slot. The subclass must create tagCaption before calling LayOut, which uses it at once.
 */
#include "IF_Tags_Show_List.h"
#include "C_TextButton.h"
#include "UiHelpers.h"

#include <QGridLayout>

void IF_Tags_Show_List::LayOut(QWidget* tags) {
    tagView = tags;
    tagCaption->setObjectName(QStringLiteral("tagCaption"));
    tagCaption->SetText(QStringLiteral("标签:"));
    tagCaption->setFixedSize(40, 18);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 0);
    layout->setColumnStretch(2, 1);
    layout->addWidget(tagCaption, 0, 1);
    layout->addWidget(tagView, 0, 2);
    connect(tagCaption, &C_TextButton::clicked, this, &IF_Tags_Show_List::slot_cbtn_tag_txt_clicked);
}
