/*
 * Supplies a paged model grid with rows from the album driver and with tiles built for page 714.
 * FetchPage hands the caller's row map and page count to the driver to fill, and passes the
 * driver's success flag back unchanged.
 */
#include "IntMainPageSalesObjects_ViewTable.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageSalesObjects_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"

IntMainPageSalesObjects_ViewTable::IntMainPageSalesObjects_ViewTable(IF_IntMainPageIndexCollectionsObjects* owner,
                                                                     int unused)
    : IntPageIndexCollectionsObjects_ViewTable(owner, unused) {}

bool IntMainPageSalesObjects_ViewTable::FetchPage(int albumId, int page, QMap<int, ShowItemDataModel>& rows,
                                                  int* pageCount) {
    return Kiv_UserCollections_DataDriver::Instance()->ApiGetCollectionListMoreInAlbum(albumId, &rows, pageCount,
                                                                                       page, false, -1);
}

void IntMainPageSalesObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* tile = new IntMainPageSalesObjects_RowItem(this, picRequested);
    AddTile(tile, key, item);
    // The tile only asks: the owner page makes the removal call and reloads the current page
    // afterwards.
    connect(tile, &IntMainPageCollectionsObjects_RowItem::signal_remove_collection, ownerPage,
            &IF_IntMainPageIndexCollectionsObjects::slot_remove_collection);
}
