/*
 * Shows hot tags under a title picture and reports the one that was clicked. Reload starts the
 * table's loading and forgets the choice; slot_my_item_clicked informs the table, stores the new
 * tag and emits signals_clicked_tag_changed. chosenTag keeps the choice between clicks, with 0 for
 * none.
 */
#include "Top_Page_Hot_Tags.h"
#include "AlbumResources.h"
#include "Top_Page_Hot_Tags_ViewTable.h"
#include "UiHelpers.h"

#include <QDebug>
#include <QGridLayout>

Top_Page_Hot_Tags::Top_Page_Hot_Tags(QWidget* parent) : QWidget(parent), parentWidget(parent) {
    InitThisUI();
}

void Top_Page_Hot_Tags::InitThisUI() {
    InitAlbumImages();
    titlePicture = new QWidget(this);
    titlePicture->setObjectName(QStringLiteral("hotTagsTitle"));
    SetBackgroundImage(titlePicture, QStringLiteral(":images/kiv/collections/txt_hot_tags.png"), 0, true);
    table = new Top_Page_Hot_Tags_ViewTable(this);
    table->setObjectName(QStringLiteral("hotTagsTable"));
    // Outside the grid: it only marks the empty list.
    emptyMark = new QWidget(this);
    emptyMark->setObjectName(QStringLiteral("hotTagsEmpty"));
    emptyMark->hide();

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // From the top: a 15-pixel margin, 16 for the title, a gap of 12, the table with all the spare
    // height, and 5 at the bottom.
    layout->setRowMinimumHeight(0, 15);
    layout->setRowMinimumHeight(1, 16);
    layout->setRowMinimumHeight(2, 12);
    layout->setRowStretch(3, 1);
    layout->setRowStretch(4, 0);
    layout->setRowMinimumHeight(5, 5);
    layout->setColumnMinimumWidth(0, 10);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(2, 10);
    layout->addWidget(titlePicture, 1, 1);
    layout->addWidget(table, 3, 1);

    connect(table, &Top_Page_Hot_Tags_ViewTable::signals_no_result, this, &Top_Page_Hot_Tags::slot_no_result);
}

void Top_Page_Hot_Tags::Reload() {
    table->ReloadAsync(0);
    chosenTag = 0;
}

void Top_Page_Hot_Tags::slot_my_item_clicked(int tagId) {
    qDebug() << "Top_Page_Hot_Tags::slot_my_item_clicked:" << tagId;
    // The table is given the previous tag, so this must come before chosenTag is overwritten. With
    // 3 chosen and 8 clicked, the table gets 3 and the signal carries 8.
    table->slot_view_table_item_clicked(chosenTag);
    chosenTag = tagId;
    emit signals_clicked_tag_changed(tagId);
}

void Top_Page_Hot_Tags::slot_no_result(bool none) {
    emptyMark->setVisible(none);
}
