/*
 * Sets the panel's texts and table for the hot tags. The texts come before BuildPanel, which
 * copies them into the labels.
 */
#include "FoldableTagsFilter_AllItemsList_Style.h"
#include "FoldableTagsFilterAlbumTags_ViewTable_All.h"

FoldableTagsFilter_AllItemsList_Style::FoldableTagsFilter_AllItemsList_Style(QWidget* ownerPage)
    : IF_FoldableTagsFilter_AllItemsList(ownerPage) {
    titleText = QStringLiteral("标签：");
    selectAllText = QStringLiteral("所有标签");
    BuildPanel();
}

void FoldableTagsFilter_AllItemsList_Style::CreateViewTable() {
    tagTable = new FoldableTagsFilterAlbumTags_ViewTable_All(this, 0);
}
