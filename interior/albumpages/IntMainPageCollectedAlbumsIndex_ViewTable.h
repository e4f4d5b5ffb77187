#pragma once

#include "IntPageCollectionsIndex_ViewTable.h"

class IntMainPageCollectedAlbumsIndex;

// The grid of the albums the user collected: the collected-album list with its index's arguments ("tag",
// "sort" "time", copied when a reload starts), 100 a page, the count the service's total. One album is a
// result and no album shows the hint; a failed request empties the grid rather than show the last list.
class IntMainPageCollectedAlbumsIndex_ViewTable : public IntPageCollectionsIndex_ViewTable {
    Q_OBJECT
public:
    IntMainPageCollectedAlbumsIndex_ViewTable(IntMainPageCollectedAlbumsIndex* ownerIndex, int unused = 0);

protected:
    bool FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount, int* total) override;
    Args RequestArgs() override;
    IntPageCollectionsIndex_RowItem* CreateRowItem() override;
    std::optional<bool> NoResultFor(const AlbumMap& shown) const override;
    bool ClearsOnFailure() const override { return true; }

private:
    IntMainPageCollectedAlbumsIndex* index = nullptr;
};
