#pragma once

#include "IF_IntMainPageCollections.h"

// Page 712, "我的收藏": the albums of other users that the user collected; one of them opens with its models,
// read-only and collectable. Every album-created broadcast reloads the index (the frame's refresh); the
// navigation to 712 reloads the list through the index itself, and an open album stays on screen.
class IntMainPageCollectedAlbums : public IF_IntMainPageCollections {
    Q_OBJECT
public:
    explicit IntMainPageCollectedAlbums(QWidget* parent);

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
    void SetUpObjectsView() override;
};
