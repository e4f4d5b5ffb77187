/*
 * Replaces the folded hot tag list of its base with the whole list, keeping the base's link rows.
 */
#include "FoldableTagsFilterAlbumTags_ViewTable_All.h"
#include "Kiv_UserCollections_DataDriver.h"

FoldableTagsFilterAlbumTags_ViewTable_All::FoldableTagsFilterAlbumTags_ViewTable_All(QWidget* panel, int kind)
    : FoldableTagsFilterAlbumTags_ViewTable(panel, kind) {}

void FoldableTagsFilterAlbumTags_ViewTable_All::FillTagList() {
    QList<Tag> hot;
    Kiv_UserCollections_DataDriver::Instance()->GetHotTags(&hot);
    TakeAll(hot);
}
