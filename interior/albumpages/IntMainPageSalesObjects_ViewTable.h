#pragma once

#include "IntPageIndexCollectionsObjects_ViewTable.h"

// The model grid of a sales album: the album's models with their prices and review states, filtered by the
// state the page stored in the album driver ("ApiGetCollectionListMoreInAlbum"/"Args", read by each
// request); its tiles take models out of the album.
class IntMainPageSalesObjects_ViewTable : public IntPageIndexCollectionsObjects_ViewTable {
    Q_OBJECT
public:
    IntMainPageSalesObjects_ViewTable(IF_IntMainPageIndexCollectionsObjects* ownerPage, int unused = 0);

protected:
    bool FetchPage(int albumId, int page, QMap<int, ShowItemDataModel>& rows, int* pageCount) override;
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
};
