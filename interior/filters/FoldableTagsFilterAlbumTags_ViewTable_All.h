#pragma once

#include "FoldableTagsFilterAlbumTags_ViewTable.h"

// Every hot album tag, for the all-tags panel.
class FoldableTagsFilterAlbumTags_ViewTable_All : public FoldableTagsFilterAlbumTags_ViewTable {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTags_ViewTable_All(QWidget* panel, int kind);

protected:
    void FillTagList() override;
};
