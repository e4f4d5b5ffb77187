#pragma once

#include "IF_FoldableTagsFilter_ViewTable.h"

// The hot album tags of the service, as the page manager fetched them after the sign-in, folded at the bar's
// width limit.
class FoldableTagsFilterAlbumTags_ViewTable : public IF_FoldableTagsFilter_ViewTable {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTags_ViewTable(QWidget* owner, int kind);

protected:
    void FillTagList() override;
    IF_FoldableTagsFilter_RowItem* CreateRowItem() override;
};
