#pragma once

#include "IntPageCollectionsIndex_ViewTable.h"

// The grid of the user's own collection albums: the album list of the signed-in user with the arguments
// the owner page set ("types", "tag", "sort"), 100 a page; the count shows the albums of the page.
class IntPageCollectionsIndex_ViewTable_MyAlbum : public IntPageCollectionsIndex_ViewTable {
    Q_OBJECT
public:
    IntPageCollectionsIndex_ViewTable_MyAlbum(QWidget* ownerPage, int unused = 0);

protected:
    bool FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount, int* total) override;
    // The owner page's arguments; the album tag of the item cache, when one is chosen, as "tag".
    Args RequestArgs() override;
};
