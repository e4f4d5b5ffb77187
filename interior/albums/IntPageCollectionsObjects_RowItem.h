#pragma once

#include "IntBrowseModeSmall_RowItem.h"

// A model tile inside an album: the Interior model tile of the album pages (page id 316), collecting as
// every model tile does.
class IntPageCollectionsObjects_RowItem : public IntBrowseModeSmall_RowItem {
    Q_OBJECT
public:
    IntPageCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid, int pageId, bool picRequested);

signals:
    // Declared for the album pages' grid; this tile never sends it (the removal tile does).
    void signal_remove_collection(int albumEntryId, int modelId);
};
