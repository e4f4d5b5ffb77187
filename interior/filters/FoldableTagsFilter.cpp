/*
 * Lays out a one-line tag bar and keeps the current tag. The table loads its tags on a worker, and
 * clicks on its links come back to slot_my_item_clicked, which stores the tag and passes it on by
 * signal. The "[更多]" link stays hidden until the table reports tags left out. InitThisUI has to
 * run before LoadOnce, ResetChoice or GetCaption, which use the widgets it makes without a check.
 */
#include "FoldableTagsFilter.h"
#include "FoldableTagsFilter_BtnMore.h"
#include "IF_FoldableTagsFilter_ViewTable.h"
#include "InteriorResources.h"
#include "LogWriter.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

FoldableTagsFilter::FoldableTagsFilter(int tableKind, QWidget* owner, int limit)
    : ownerPage(owner), currentTagName(QStringLiteral("全部")), kind(tableKind), widthLimit(limit) {
    InitInteriorImages();
}

void FoldableTagsFilter::InitThisUI() {
    caption = new QLabel(QStringLiteral("热门标签:"), this);
    caption->setObjectName(QStringLiteral("tagsCaption"));
    caption->setStyleSheet(QStringLiteral("color:rgb(250,250,250);font:12px;"));

    // Pure virtual in this class, so InitThisUI cannot be called from this class's constructor;
    // the variant's constructor calls it, when its own override is in place.
    CreateViewTable();
    tagTable->setParent(this);
    tagTable->setObjectName(QStringLiteral("tagsTable"));

    moreLink = new FoldableTagsFilter_BtnMore(this);
    moreLink->setObjectName(QStringLiteral("moreLink"));

    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->setColumnStretch(0, 0);
    mainGrid->setColumnMinimumWidth(0, 55);
    mainGrid->setColumnStretch(1, 1);
    mainGrid->setColumnStretch(2, 0);
    mainGrid->setRowStretch(0, 0);
    mainGrid->setRowMinimumHeight(0, 3);
    mainGrid->setRowStretch(1, 0);
    mainGrid->setRowStretch(2, 1);
    // All three at the top of the bar, so the caption reads on the line of the tags.
    mainGrid->addWidget(caption, 0, 0, 2, 1, Qt::AlignTop);
    mainGrid->addWidget(tagTable, 0, 1, 2, 1);
    mainGrid->addWidget(moreLink, 0, 2, 2, 1, Qt::AlignTop);

    connect(moreLink, &Clickable_QLabel::clicked, this, &FoldableTagsFilter::slot_btn_more_clicked);
    connect(tagTable, &IF_FoldableTagsFilter_ViewTable::signals_need_expand_display, this,
            &FoldableTagsFilter::slot_need_expand_display);
    moreLink->hide();
}

QString FoldableTagsFilter::GetCaption() const {
    return caption->text();
}

void FoldableTagsFilter::LoadOnce() {
    if (loaded)
        return;
    tagTable->ReloadAsync(kind);
    currentTagId = 0;
    // Set when the load is started, not when it ends, so a second call during a slow load does not
    // start another.
    loaded = true;
}

void FoldableTagsFilter::ResetChoice() {
    // The -2 is offered to the links like a tag id. FoldableTagsFilter_RowItem refuses every
    // selection, so with such links only the stored id changes.
    tagTable->slot_view_table_item_clicked(-2);
    currentTagId = 0;
}

void FoldableTagsFilter::slot_my_item_clicked(int id, QString name) {
    LogWriter::Instance()->Write(QStringLiteral("FoldableTagsFilter::slot_my_item_clicked:%1").arg(id), 0);
    if (id == currentTagId)
        return;
    currentTagId = id;
    currentTagName = name;
    emit sinal_FilterMenuValueChanged(caption->text(), name);
    emit signals_clicked_tag_changed(id, name);
    LogWriter::Instance()->Write(QStringLiteral("signals_clicked_tag_changed(_id)=%1").arg(id), 0);
}

void FoldableTagsFilter::slot_need_expand_display(bool show) {
    moreLink->setVisible(show);
}

// Unlike ResetChoice this tells the listeners, with id 0 and an empty name for all tags.
void FoldableTagsFilter::slot_clear_choose() {
    currentTagId = 0;
    emit signals_clicked_tag_changed(0, QString());
}

void FoldableTagsFilter::slot_btn_more_clicked() {
    emit sinal_btn_more_clicked(currentTagId, currentTagName);
}
