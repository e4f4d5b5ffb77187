#pragma once

#include "UI_DataFilter.h"

// The filter of an Interior edition page: its root is the top-level node of the item driver's category tree
// named like the filter's text (the filter holds a share of that tree), and its pages come from the design
// service.
class UI_DataFilter_Interior : public UI_DataFilter {
public:
    UI_DataFilter_Interior(int code, const QString& text);

    std::shared_ptr<MenuItemDataModel> FindCategoryNode() override;
    bool RequestPage(const UI_DataFilterArgs& args, ItemMap& out, StringMap& status, int page) override;
};
