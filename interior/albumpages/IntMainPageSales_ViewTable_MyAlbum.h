#pragma once

#include "IntPageCollectionsIndex_ViewTable_MyAlbum.h"

// The grid of the user's sales albums: the list of the user's own albums with its index's arguments ("types"
// "2"). One album is a result and no album shows the hint; a failed request empties the grid rather than
// show the last list.
class IntMainPageSales_ViewTable_MyAlbum : public IntPageCollectionsIndex_ViewTable_MyAlbum {
    Q_OBJECT
public:
    IntMainPageSales_ViewTable_MyAlbum(QWidget* ownerIndex, int unused = 0);

protected:
    std::optional<bool> NoResultFor(const AlbumMap& shown) const override;
    bool ClearsOnFailure() const override { return true; }
};
