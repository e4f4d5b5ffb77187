/*
 * Fetches the user's album tags through the shared data driver and folds them to the bar's width.
 * The request comes first and the list is read back from the driver afterwards, so the panel's
 * table can read the same list later.
 */
#include "FoldableTagsFilterAlbumTagsMine_ViewTable.h"
#include "FoldableTagsFilter_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

FoldableTagsFilterAlbumTagsMine_ViewTable::FoldableTagsFilterAlbumTagsMine_ViewTable(QWidget* owner, int kind)
    : IF_FoldableTagsFilter_ViewTable(owner, kind) {}

void FoldableTagsFilterAlbumTagsMine_ViewTable::FillTagList() {
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    // A failed request keeps the tags of the last one.
    driver->ApiGetMyTags();
    QList<Tag> mine;
    driver->GetMyTags(&mine);
    TakeFolded(mine);
}

IF_FoldableTagsFilter_RowItem* FoldableTagsFilterAlbumTagsMine_ViewTable::CreateRowItem() {
    return new FoldableTagsFilter_RowItem(this, 0);
}
