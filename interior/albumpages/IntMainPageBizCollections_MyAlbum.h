#pragma once

#include "IntMainPageCollectionsIndex.h"

// The index of page 715: the albums of the user's enterprise ("企业收藏集", album kind 3), filtered by the
// user's own album tags; its create button makes an enterprise album.
class IntMainPageBizCollections_MyAlbum : public IntMainPageCollectionsIndex {
    Q_OBJECT
public:
    explicit IntMainPageBizCollections_MyAlbum(QWidget* host);

public slots:
    // Leaves kind "3" for the album form, then opens it.
    void Slot_mbtn_create_new_clicked() override;

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
    void InitTagsFilter() override;
    // "types" 3, the chosen tag ("" for none) and "sort" "time".
    void SetListRequestArgs() override;
};
