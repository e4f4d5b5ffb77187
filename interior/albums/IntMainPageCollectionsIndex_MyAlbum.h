#pragma once

#include "IntMainPageCollectionsIndex.h"

// The index of the user's own collection albums (album kind 1), the my-albums host's sub-page 31601: its
// tag filter is the user's own album tags, and its create button makes a collection album.
class IntMainPageCollectionsIndex_MyAlbum : public IntMainPageCollectionsIndex {
    Q_OBJECT
public:
    explicit IntMainPageCollectionsIndex_MyAlbum(QWidget* parent);

public slots:
    void Slot_mbtn_create_new_clicked() override;

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
    void InitTagsFilter() override;
    // "types" 1, the chosen tag ("" for none) and "sort" "time".
    void SetListRequestArgs() override;
};
