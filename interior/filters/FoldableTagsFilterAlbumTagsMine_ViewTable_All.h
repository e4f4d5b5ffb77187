#pragma once

#include "FoldableTagsFilterAlbumTags_ViewTable.h"

// Every tag of the user's own albums as the bar's load fetched them, for the all-tags panel; it asks the
// service nothing.
class FoldableTagsFilterAlbumTagsMine_ViewTable_All : public FoldableTagsFilterAlbumTags_ViewTable {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTagsMine_ViewTable_All(QWidget* panel, int kind);

protected:
    void FillTagList() override;
};
