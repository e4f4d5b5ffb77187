/*
 * Sets the panel's texts and table for the user's own tags. The texts come before BuildPanel,
 * which copies them into the labels.
 */
#include "FoldableTagsFilter_AllItemsList_Mine.h"
#include "FoldableTagsFilterAlbumTagsMine_ViewTable_All.h"

FoldableTagsFilter_AllItemsList_Mine::FoldableTagsFilter_AllItemsList_Mine(QWidget* ownerPage)
    : IF_FoldableTagsFilter_AllItemsList(ownerPage) {
    titleText = QStringLiteral("标签：");
    selectAllText = QStringLiteral("所有标签");
    BuildPanel();
}

void FoldableTagsFilter_AllItemsList_Mine::CreateViewTable() {
    tagTable = new FoldableTagsFilterAlbumTagsMine_ViewTable_All(this, 0);
}
