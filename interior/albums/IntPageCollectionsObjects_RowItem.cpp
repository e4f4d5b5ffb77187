/*
 * Builds an Interior model tile with 316 as its page id, ignoring the caller's.
 */
#include "IntPageCollectionsObjects_RowItem.h"

IntPageCollectionsObjects_RowItem::IntPageCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid, int,
                                                                     bool picRequested)
    : IntBrowseModeSmall_RowItem(ownerGrid, 316, picRequested) {}
