#pragma once

#include "IntPageIndexCollectionsObjects_ViewTable.h"

// The model grid of an enterprise album: the album's contents as every album's, in enterprise tiles whose
// removals reach the page.
class IntMainPageBizCollectionsObjects_ViewTable : public IntPageIndexCollectionsObjects_ViewTable {
    Q_OBJECT
public:
    IntMainPageBizCollectionsObjects_ViewTable(IF_IntMainPageIndexCollectionsObjects* ownerPage, int unused = 0);

protected:
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
};
