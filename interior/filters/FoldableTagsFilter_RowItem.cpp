/*
 * Draws one tag as a thin bar and a clickable name, and sends the stored id with the shown name
 * when the name is clicked. The table makes the row, fills it with SetItemData and hides the bar
 * of the first one through SetFirstInRow. Hovering changes only the name's colour.
 */
#include "FoldableTagsFilter_RowItem.h"
#include "Clickable_QLabel.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
const QString kNameStyle = QStringLiteral("color:rgb(198,198,198);font:12px;");
const QString kNameHoverStyle = QStringLiteral("color:rgb(218,218,218);font:12px;");
} // namespace

FoldableTagsFilter_RowItem::FoldableTagsFilter_RowItem(Father_Table_Flow_FastReload* table, int flag)
    : IF_FoldableTagsFilter_RowItem(table, flag), ownerTable(table) {
    // The call reaches this class's InitThisUI even if a subclass overrides it, since the object
    // is still of this type while this constructor runs.
    InitThisUI();
}

void FoldableTagsFilter_RowItem::InitThisUI() {
    setFixedHeight(13);
    separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("tagSeparator"));
    separator->setFixedSize(1, 10);
    separator->setAttribute(Qt::WA_StyledBackground, true);
    separator->setStyleSheet(QStringLiteral("background:rgb(95,111,127);"));

    nameLink = new Clickable_QLabel(this);
    nameLink->setObjectName(QStringLiteral("tagName"));
    // The same height as the row, so the name fills it from top to bottom.
    nameLink->setFixedHeight(13);
    // Tag names come from the service: shown as they are.
    nameLink->setTextFormat(Qt::PlainText);
    nameLink->setStyleSheet(kNameStyle);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 0);
    for (int column = 0; column <= 4; ++column)
        grid->setColumnStretch(column, 0);
    // The 10 px on each side of the name are the 20 px that the table's TagWidth adds to the text;
    // a change here has to be made there too.
    grid->setColumnMinimumWidth(1, 10);
    grid->setColumnMinimumWidth(3, 10);
    grid->addWidget(separator, 1, 0, Qt::AlignCenter);
    grid->addWidget(nameLink, 1, 2);

    connect(nameLink, &Clickable_QLabel::clicked, this, &FoldableTagsFilter_RowItem::slot_mbtn_album_name_clicked);
    // A click beside the name ends in slot_this_clicked, which is empty, so only the name sends
    // the tag.
    connect(this, &ListRowBase::clicked, this, &FoldableTagsFilter_RowItem::slot_this_clicked);
}

void FoldableTagsFilter_RowItem::SetItemData(int id, const QString& name) {
    tagId = id;
    nameLink->setText(name);
}

QString FoldableTagsFilter_RowItem::GetName() const {
    return nameLink->text();
}

void FoldableTagsFilter_RowItem::SetFirstInRow(bool first) {
    // Only the bar is hidden; the 10 px column after it keeps its width.
    separator->setHidden(first);
}

void FoldableTagsFilter_RowItem::slot_mbtn_album_name_clicked() {
    emit signal_this_clicked(tagId, nameLink->text());
}

void FoldableTagsFilter_RowItem::MouseInLook() {
    nameLink->setStyleSheet(kNameHoverStyle);
}

void FoldableTagsFilter_RowItem::MouseOutLook() {
    nameLink->setStyleSheet(kNameStyle);
}
