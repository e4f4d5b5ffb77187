/*
 * Builds the enterprise tiles of the model grid and wires them to the page that owns it.
 */
#include "IntMainPageBizCollectionsObjects_ViewTable.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageBizCollectionsObjects_RowItem.h"

IntMainPageBizCollectionsObjects_ViewTable::IntMainPageBizCollectionsObjects_ViewTable(
    IF_IntMainPageIndexCollectionsObjects* owner, int unused)
    : IntPageIndexCollectionsObjects_ViewTable(owner, unused) {}

void IntMainPageBizCollectionsObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* tile = new IntMainPageBizCollectionsObjects_RowItem(this, picRequested);
    AddTile(tile, key, item);
    // The tile only signals a removal; the page's slot handles it. Without this connection a
    // removal signalled by the tile would never reach the page.
    connect(tile, &IntMainPageCollectionsObjects_RowItem::signal_remove_collection, ownerPage,
            &IF_IntMainPageIndexCollectionsObjects::slot_remove_collection);
}
