/*
 * Fits the album search into the base grid. The driver's arguments are captured by RequestArgs and
 * come back to FetchPage inside the request, and each tile made by CreateRowItem is wired to the
 * results widget by ConnectRowItem.
 */
#include "IntPageSearchResultAlbums_ViewTable.h"
#include "IntMainPageSearchResultAlbums.h"
#include "IntPageSearchResultAlbum_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

IntPageSearchResultAlbums_ViewTable::IntPageSearchResultAlbums_ViewTable(QWidget* owner, int unused)
    : IntPageCollectionsIndex_ViewTable(owner, unused) {}

IntPageCollectionsIndex_ViewTable::Args IntPageSearchResultAlbums_ViewTable::RequestArgs() {
    return Kiv_UserCollections_DataDriver::Instance()->GetSearchAlbumsArgs();
}

bool IntPageSearchResultAlbums_ViewTable::FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount,
                                                    int* total) {
    *pageCount = 1;
    *total = 0;
    // Page count and total are set before the call, so they start from one page and no albums
    // whatever the outcome.
    if (!Kiv_UserCollections_DataDriver::Instance()->ApiGetMoreAlbums(request.args, &albums, pageCount, request.page,
                                                                      total))
        return false;
    // No album is still one (empty) page.
    *pageCount = qMax(1, *pageCount);
    // Finding no album is still a success; false is kept for a failed call.
    return true;
}

IntPageCollectionsIndex_RowItem* IntPageSearchResultAlbums_ViewTable::CreateRowItem() {
    return new IntPageSearchResultAlbum_RowItem(this);
}

void IntPageSearchResultAlbums_ViewTable::ConnectRowItem(IntPageCollectionsIndex_RowItem* tile) {
    // The cast gives null when the owner is not the results widget, and the tile then stays
    // unconnected.
    auto* results = qobject_cast<IntMainPageSearchResultAlbums*>(ownerPage);
    if (!results)
        return;
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_this_clicked, results,
            &IntMainPageSearchResultAlbums::slot_my_item_clicked);
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_ql_collect_clicked, results,
            &IntMainPageSearchResultAlbums::slot_album_collect_clicked);
}
