#pragma once

#include "IntPageIndexCollectionsObjects_ViewTable.h"

// The model grid of one of the user's own albums: its tiles take models out of the album.
class IntMainPageCollectionsObjects_ViewTable : public IntPageIndexCollectionsObjects_ViewTable {
    Q_OBJECT
public:
    IntMainPageCollectionsObjects_ViewTable(IF_IntMainPageIndexCollectionsObjects* ownerPage, int unused = 0);

protected:
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
};
