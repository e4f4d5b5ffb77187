#pragma once

#include "IntPageCollectionsIndex_ViewTable.h"

class IntMainPageIndexCollectionsAlbums;

// The grid of the featured albums: the service's recommended albums, 100 a page, with the tag and the sort
// order of its album view (copied when a reload starts) and the user's collected ones marked. The count is
// the service's total; no album shows the view's no-result text, one album is a result. Its tiles offer no
// delete and report clicks and collects to the album view.
class IntPageIndexCollectionsAlbums_ViewTable : public IntPageCollectionsIndex_ViewTable {
    Q_OBJECT
public:
    IntPageIndexCollectionsAlbums_ViewTable(IntMainPageIndexCollectionsAlbums* ownerView, int unused = 0);

protected:
    bool FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount, int* total) override;
    Args RequestArgs() override;
    IntPageCollectionsIndex_RowItem* CreateRowItem() override;
    void ConnectRowItem(IntPageCollectionsIndex_RowItem* tile) override;
    std::optional<bool> NoResultFor(const AlbumMap& shown) const override;

private:
    IntMainPageIndexCollectionsAlbums* view = nullptr;
};
