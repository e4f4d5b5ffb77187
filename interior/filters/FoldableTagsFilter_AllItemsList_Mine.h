#pragma once

#include "IF_FoldableTagsFilter_AllItemsList.h"

// The all-tags panel of the tags of the user's own albums.
class FoldableTagsFilter_AllItemsList_Mine : public IF_FoldableTagsFilter_AllItemsList {
    Q_OBJECT
public:
    explicit FoldableTagsFilter_AllItemsList_Mine(QWidget* ownerPage);

protected:
    void CreateViewTable() override;
};
