/*
 * Connects the featured albums view with the album driver: the view supplies the request
 * arguments, the driver fills the album map, page count and total, and the view receives the
 * tiles' clicks.
 */
#include "IntPageIndexCollectionsAlbums_ViewTable.h"
#include "IntAlbumResults.h"
#include "IntMainPageIndexCollectionsAlbums.h"
#include "IntPageIndexCollectionsAlbum_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

IntPageIndexCollectionsAlbums_ViewTable::IntPageIndexCollectionsAlbums_ViewTable(
    IntMainPageIndexCollectionsAlbums* ownerView, int unused)
    : IntPageCollectionsIndex_ViewTable(ownerView, unused), view(ownerView) {}

// The page number is not among these arguments; FetchPage passes it beside them from the request.
IntPageCollectionsIndex_ViewTable::Args IntPageIndexCollectionsAlbums_ViewTable::RequestArgs() {
    return view->GetListRequestArgs();
}

bool IntPageIndexCollectionsAlbums_ViewTable::FetchPage(const PageRequest& request, AlbumMap& albums,
                                                        int* pageCount, int* total) {
    *pageCount = 1;
    *total = 0;
    // Page count and total already hold 1 and 0 here, so a call that leaves them untouched still
    // yields one page and no albums.
    return Kiv_UserCollections_DataDriver::Instance()->ApiGetMoreAlbums(request.args, &albums, pageCount,
                                                                        request.page, total);
}

IntPageCollectionsIndex_RowItem* IntPageIndexCollectionsAlbums_ViewTable::CreateRowItem() {
    return new IntPageIndexCollectionsAlbum_RowItem(this);
}

void IntPageIndexCollectionsAlbums_ViewTable::ConnectRowItem(IntPageCollectionsIndex_RowItem* tile) {
    // Slots of the album view itself, so the view has to live as long as it wants clicks; Qt drops
    // the connections when either end is destroyed.
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_this_clicked, view,
            &IntMainPageIndexCollectionsAlbums::slot_my_item_clicked);
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_ql_collect_clicked, view,
            &IntMainPageIndexCollectionsAlbums::slot_album_collect_clicked);
}

std::optional<bool> IntPageIndexCollectionsAlbums_ViewTable::NoResultFor(const AlbumMap& shown) const {
    return IntAlbumResults::NoRealAlbum(shown);
}
