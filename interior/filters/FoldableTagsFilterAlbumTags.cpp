/*
 * Gives the common tag bar a table of the hot album tags, handing it the width limit before a load
 * can fold by it.
 */
#include "FoldableTagsFilterAlbumTags.h"
#include "FoldableTagsFilterAlbumTags_ViewTable.h"

FoldableTagsFilterAlbumTags::FoldableTagsFilterAlbumTags(int kind, QWidget* ownerPage, int widthLimit)
    : FoldableTagsFilter(kind, ownerPage, widthLimit) {
    InitThisUI();
}

void FoldableTagsFilterAlbumTags::CreateViewTable() {
    tagTable = new FoldableTagsFilterAlbumTags_ViewTable(this, kind);
    tagTable->SetWidthLimit(widthLimit);
}
