#pragma once

#include "FoldableTagsFilter.h"

// The tag bar of the tags of the user's own albums (the user's album index, the sales and enterprise album
// pages).
class FoldableTagsFilterAlbumTagsMine : public FoldableTagsFilter {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTagsMine(int kind, QWidget* ownerPage, int widthLimit);

protected:
    void CreateViewTable() override;
};
