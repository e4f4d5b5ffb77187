#pragma once

#include "IntMainPageKindAlbumsIndex.h"

// The index of page 714: the user's sales albums ("我的销售集", album kind 2); its create button makes a
// sales album.
class IntMainPageSales_MyAlbum : public IntMainPageKindAlbumsIndex {
    Q_OBJECT
public:
    explicit IntMainPageSales_MyAlbum(QWidget* host);

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
};
