/*
 * Gives the common tag bar a table of the user's own album tags, with the width limit set before a
 * load can start.
 */
#include "FoldableTagsFilterAlbumTagsMine.h"
#include "FoldableTagsFilterAlbumTagsMine_ViewTable.h"

FoldableTagsFilterAlbumTagsMine::FoldableTagsFilterAlbumTagsMine(int kind, QWidget* ownerPage, int widthLimit)
    : FoldableTagsFilter(kind, ownerPage, widthLimit) {
    InitThisUI();
}

void FoldableTagsFilterAlbumTagsMine::CreateViewTable() {
    tagTable = new FoldableTagsFilterAlbumTagsMine_ViewTable(this, kind);
    tagTable->SetWidthLimit(widthLimit);
}
