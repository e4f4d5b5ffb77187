#pragma once

#include "IntMainPageCollectionsIndex.h"

// The index of page 714: the user's sales albums ("我的销售集", album kind 2), filtered by the user's own
// album tags; its create button makes a sales album.
class IntMainPageSales_MyAlbum : public IntMainPageCollectionsIndex {
    Q_OBJECT
public:
    explicit IntMainPageSales_MyAlbum(QWidget* host);

public slots:
    // Leaves kind "2" for the album form, then opens it.
    void Slot_mbtn_create_new_clicked() override;

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
    void InitTagsFilter() override;
    // "types" 2, the chosen tag ("" for none) and "sort" "time".
    void SetListRequestArgs() override;
};
