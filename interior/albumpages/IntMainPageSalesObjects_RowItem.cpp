/*
 * Fixes the page id of the collections tile at 714.
 */
#include "IntMainPageSalesObjects_RowItem.h"

IntMainPageSalesObjects_RowItem::IntMainPageSalesObjects_RowItem(Father_Table_Flow* ownerGrid, bool picRequested)
    : IntMainPageCollectionsObjects_RowItem(ownerGrid, 714, picRequested) {}
