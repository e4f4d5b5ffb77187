#pragma once

#include "FoldableTagsFilter.h"

// The tag bar of the service's hot album tags (the featured and collected album pages).
class FoldableTagsFilterAlbumTags : public FoldableTagsFilter {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTags(int kind, QWidget* ownerPage, int widthLimit);

protected:
    void CreateViewTable() override;
};
