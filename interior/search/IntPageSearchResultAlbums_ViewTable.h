#pragma once

#include "IntPageCollectionsIndex_ViewTable.h"

// The album grid of the search results: one page of the album search (the album driver's search arguments,
// "keywords" and "sort"), 100 albums a page. It has no new-album tile and no delete, so any album is a
// result and only an empty page shows the no-result state; a failed search empties the grid and says so,
// so no earlier result is shown as the answer.
class IntPageSearchResultAlbums_ViewTable : public IntPageCollectionsIndex_ViewTable {
    Q_OBJECT
public:
    IntPageSearchResultAlbums_ViewTable(QWidget* ownerPage, int unused = 0);

protected:
    // The search's arguments as they stand when the search is asked for: a search asked next changes them
    // before this one's worker may run.
    Args RequestArgs() override;
    bool FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount, int* total) override;
    IntPageCollectionsIndex_RowItem* CreateRowItem() override;
    // Clicks and collects to the search results widget.
    void ConnectRowItem(IntPageCollectionsIndex_RowItem* tile) override;
    // Any album is a result; only an empty page is none.
    std::optional<bool> NoResultFor(const AlbumMap& shown) const override { return shown.isEmpty(); }
    bool ClearsOnFailure() const override { return true; }
};
