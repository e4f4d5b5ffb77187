/*
 * Shows the user's album tags unfolded by reading what the shared driver already holds. TakeAll
 * sends no expand signal, and the link rows come from the base table.
 */
#include "FoldableTagsFilterAlbumTagsMine_ViewTable_All.h"
#include "Kiv_UserCollections_DataDriver.h"

FoldableTagsFilterAlbumTagsMine_ViewTable_All::FoldableTagsFilterAlbumTagsMine_ViewTable_All(QWidget* panel,
                                                                                           int kind)
    : FoldableTagsFilterAlbumTags_ViewTable(panel, kind) {}

void FoldableTagsFilterAlbumTagsMine_ViewTable_All::FillTagList() {
    QList<Tag> mine;
    Kiv_UserCollections_DataDriver::Instance()->GetMyTags(&mine);
    TakeAll(mine);
}
