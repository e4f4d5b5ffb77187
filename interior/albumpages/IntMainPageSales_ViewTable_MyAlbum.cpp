/*
 * Leaves the choice between grid and hint to IntAlbumResults::NoRealAlbum, judged on the albums
 * being shown.
 */
#include "IntMainPageSales_ViewTable_MyAlbum.h"
#include "IntAlbumResults.h"

IntMainPageSales_ViewTable_MyAlbum::IntMainPageSales_ViewTable_MyAlbum(QWidget* ownerIndex, int unused)
    : IntPageCollectionsIndex_ViewTable_MyAlbum(ownerIndex, unused) {}

std::optional<bool> IntMainPageSales_ViewTable_MyAlbum::NoResultFor(const AlbumMap& shown) const {
    return IntAlbumResults::NoRealAlbum(shown);
}
