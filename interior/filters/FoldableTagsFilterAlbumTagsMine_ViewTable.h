#pragma once

#include "IF_FoldableTagsFilter_ViewTable.h"

// The tags of the user's own albums, asked of the service on each load (on the worker), folded at the bar's
// width limit. The panel reads what this load fetched.
class FoldableTagsFilterAlbumTagsMine_ViewTable : public IF_FoldableTagsFilter_ViewTable {
    Q_OBJECT
public:
    FoldableTagsFilterAlbumTagsMine_ViewTable(QWidget* owner, int kind);

protected:
    void FillTagList() override;
    IF_FoldableTagsFilter_RowItem* CreateRowItem() override;
};
