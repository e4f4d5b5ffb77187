/*
 * Fills the album grid with tiles that can be removed, and wires each one to the page that owns
 * the grid.
 */
#include "IntMainPageCollectionsObjects_ViewTable.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageCollectionsObjects_RowItem.h"

IntMainPageCollectionsObjects_ViewTable::IntMainPageCollectionsObjects_ViewTable(
    IF_IntMainPageIndexCollectionsObjects* owner, int unused)
    : IntPageIndexCollectionsObjects_ViewTable(owner, unused) {}

void IntMainPageCollectionsObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* tile = new IntMainPageCollectionsObjects_RowItem(this, 316, picRequested);
    AddTile(tile, key, item);
    // The tile only reports the click and the page acts on it. Qt drops the connection when either
    // side is deleted, so a removed tile needs no disconnect.
    connect(tile, &IntMainPageCollectionsObjects_RowItem::signal_remove_collection, ownerPage,
            &IF_IntMainPageIndexCollectionsObjects::slot_remove_collection);
}
