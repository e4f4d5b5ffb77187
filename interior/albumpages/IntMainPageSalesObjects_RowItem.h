#pragma once

#include "IntMainPageCollectionsObjects_RowItem.h"

// A model tile of a sales album: the tile of the user's own albums ("取消" takes the model out of the
// album), built for page 714, so that a model not yet on sale shows why (incomplete, waiting for review,
// refused).
class IntMainPageSalesObjects_RowItem : public IntMainPageCollectionsObjects_RowItem {
    Q_OBJECT
public:
    IntMainPageSalesObjects_RowItem(Father_Table_Flow* ownerGrid, bool picRequested);
};
