#pragma once

#include "IF_FoldableTagsFilter_AllItemsList.h"

// The all-tags panel of the hot album tags.
class FoldableTagsFilter_AllItemsList_Style : public IF_FoldableTagsFilter_AllItemsList {
    Q_OBJECT
public:
    explicit FoldableTagsFilter_AllItemsList_Style(QWidget* ownerPage);

protected:
    void CreateViewTable() override;
};
