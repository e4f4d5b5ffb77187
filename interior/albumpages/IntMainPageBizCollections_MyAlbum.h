#pragma once

#include "IntMainPageKindAlbumsIndex.h"

// The index of page 715: the albums of the user's enterprise ("企业收藏集", album kind 3); its create button
// makes an enterprise album.
class IntMainPageBizCollections_MyAlbum : public IntMainPageKindAlbumsIndex {
    Q_OBJECT
public:
    explicit IntMainPageBizCollections_MyAlbum(QWidget* host);

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
};
