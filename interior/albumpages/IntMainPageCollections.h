#pragma once

#include "IntMainPageKindAlbums.h"

// Page 713, "我的收藏集": the user's own collection albums (kind 1) and, opened from them, one album whose
// title, introduction and tags the user edits and into which models are uploaded. After an album was created
// it reloads its index only when that album is a collection album ("1" under "createNewAlbum"/"type" in the
// item cache's texts).
class IntMainPageCollections : public IntMainPageKindAlbums {
    Q_OBJECT
public:
    explicit IntMainPageCollections(QWidget* parent);

public slots:
    void Slot_ReFresh() override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
