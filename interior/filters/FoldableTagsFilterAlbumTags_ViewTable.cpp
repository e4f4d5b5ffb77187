/*
 * Fills a bar with the hot tags that the shared driver already holds, cut at the width limit, and
 * makes a plain tag link for each one kept.
 */
#include "FoldableTagsFilterAlbumTags_ViewTable.h"
#include "FoldableTagsFilter_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

FoldableTagsFilterAlbumTags_ViewTable::FoldableTagsFilterAlbumTags_ViewTable(QWidget* owner, int kind)
    : IF_FoldableTagsFilter_ViewTable(owner, kind) {}

void FoldableTagsFilterAlbumTags_ViewTable::FillTagList() {
    QList<Tag> hot;
    Kiv_UserCollections_DataDriver::Instance()->GetHotTags(&hot);
    TakeFolded(hot);
}

IF_FoldableTagsFilter_RowItem* FoldableTagsFilterAlbumTags_ViewTable::CreateRowItem() {
    return new FoldableTagsFilter_RowItem(this, 0);
}
