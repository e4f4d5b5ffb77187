/*
 * Fills the grid of collected albums. A reload takes its arguments from the index through
 * RequestArgs, FetchPage passes them with the page number to the album driver, and NoResultFor
 * judges the albums shown.
 */
#include "IntMainPageCollectedAlbumsIndex_ViewTable.h"
#include "IntAlbumResults.h"
#include "IntMainPageCollectedAlbumsIndex.h"
#include "IntPageCollectedAlbumsIndex_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

IntMainPageCollectedAlbumsIndex_ViewTable::IntMainPageCollectedAlbumsIndex_ViewTable(
    IntMainPageCollectedAlbumsIndex* ownerIndex, int unused)
    : IntPageCollectionsIndex_ViewTable(ownerIndex, unused), index(ownerIndex) {}

IntPageCollectionsIndex_ViewTable::Args IntMainPageCollectedAlbumsIndex_ViewTable::RequestArgs() {
    return index->GetCollectedArgs();
}

// The outputs get defaults before the request, so a driver call that leaves them alone yields one
// page and a total of 0 instead of stale numbers. The driver's success flag is returned unchanged.
bool IntMainPageCollectedAlbumsIndex_ViewTable::FetchPage(const PageRequest& request, AlbumMap& albums,
                                                          int* pageCount, int* total) {
    *pageCount = 1;
    *total = 0;
    return Kiv_UserCollections_DataDriver::Instance()->ApiGetMyCollectedAlbums(request.args, &albums, pageCount,
                                                                               request.page, total);
}

IntPageCollectionsIndex_RowItem* IntMainPageCollectedAlbumsIndex_ViewTable::CreateRowItem() {
    return new IntPageCollectedAlbumsIndex_RowItem(this);
}

std::optional<bool> IntMainPageCollectedAlbumsIndex_ViewTable::NoResultFor(const AlbumMap& shown) const {
    return IntAlbumResults::NoRealAlbum(shown);
}
