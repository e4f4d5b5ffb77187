/*
 * Turns a list of tags into a row of clickable links in two steps. LoadData runs on the worker,
 * where the variant's FillTagList stores the list through TakeFolded or TakeAll, and then asks for
 * a reload. RebuildRows makes the links from that list on the GUI thread and connects them to the
 * owning bar or panel. The list is shared by both threads, so it is read and written under
 * listMutex.
 */
#include "IF_FoldableTagsFilter_ViewTable.h"
#include "FlowLayout.h"
#include "FoldableTagsFilter.h"
#include "IF_FoldableTagsFilter_AllItemsList.h"
#include "IF_FoldableTagsFilter_RowItem.h"
#include "TextHelpers.h"

#include <QMutexLocker>

IF_FoldableTagsFilter_ViewTable::IF_FoldableTagsFilter_ViewTable(QWidget* ownerWidget, int tableKind)
    : Father_Table_Flow_FastReload(ownerWidget, 3), owner(ownerWidget), kind(tableKind) {
    // The links sit side by side as the fold rule counts them, with no gaps of the style between them.
    rowsLayout->SetItemSpacing(0, 4);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
}

int IF_FoldableTagsFilter_ViewTable::TagWidth(const QString& name) {
    // A name of 4 bytes takes 4 * 12 / 2 + 20 = 44 px.
    return Local8BitLength(name) * 12 / 2 + 20;
}

QList<IF_FoldableTagsFilter_ViewTable::Tag> IF_FoldableTagsFilter_ViewTable::GetTagList() {
    QMutexLocker lock(&listMutex);
    return tagList;
}

void IF_FoldableTagsFilter_ViewTable::TakeFolded(const QList<Tag>& source) {
    QList<Tag> kept;
    bool cut = false;
    int width = 0;
    for (const Tag& tag : source) {
        width += TagWidth(tag.second);
        // With a limit of 100 and tags of 44 px the sums are 44, 88 and 132, so two tags are kept.
        // A sum equal to the limit is cut as well, and a limit left at 0 keeps nothing.
        if (width >= widthLimit) {
            cut = true;
            // Stops at the first tag that does not fit, even if a later one is narrower, so the
            // kept tags are an unbroken start of the source.
            break;
        }
        kept.append(tag);
    }
    {
        // The lock covers only the assignment and is released before the signal, so a slot that
        // calls GetTagList does not wait on it.
        QMutexLocker lock(&listMutex);
        tagList = kept;
    }
    if (cut)
        emit signals_need_expand_display(true);
}

void IF_FoldableTagsFilter_ViewTable::TakeAll(const QList<Tag>& source) {
    QMutexLocker lock(&listMutex);
    tagList = source;
}

void IF_FoldableTagsFilter_ViewTable::LoadData(int) {
    FillTagList();
    // Comes after the fill, so the rebuild finds the new list in place.
    EmitReload();
}

void IF_FoldableTagsFilter_ViewTable::RebuildRows() {
    ClearRows();
    // At most one of the two casts succeeds; with another kind of owner the links are shown but
    // not connected.
    auto* bar = qobject_cast<FoldableTagsFilter*>(owner);
    auto* panel = qobject_cast<IF_FoldableTagsFilter_AllItemsList*>(owner);
    {
        QMutexLocker lock(&listMutex);
        bool first = true;
        for (const Tag& tag : std::as_const(tagList)) {
            IF_FoldableTagsFilter_RowItem* row = CreateRowItem();
            row->setObjectName(QStringLiteral("tag_%1").arg(tag.first));
            rowsLayout->addWidget(row);
            row->SetItemData(tag.first, tag.second);
            if (first)
                row->SetFirstInRow(true);
            first = false;
            {
                // Taken while listMutex is held. Code that needs both has to lock them in this
                // order, or the two threads could block each other.
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(row);
            }
            if (bar)
                connect(row, &IF_FoldableTagsFilter_RowItem::signal_this_clicked, bar,
                        &FoldableTagsFilter::slot_my_item_clicked);
            else if (panel)
                connect(row, &IF_FoldableTagsFilter_RowItem::signal_this_clicked, panel,
                        &IF_FoldableTagsFilter_AllItemsList::slot_my_item_clicked);
        }
    }
    // The filler goes in last, behind the links.
    rowsLayout->addWidget(fillerWidget);
}

void IF_FoldableTagsFilter_ViewTable::slot_view_table_item_clicked(int id) {
    if (id == 0)
        return;
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = qobject_cast<IF_FoldableTagsFilter_RowItem*>(widget);
        if (row && row->SelectIfId(id))
            return;
    }
}
