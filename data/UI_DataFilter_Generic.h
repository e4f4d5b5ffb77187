#pragma once

#include "UI_DataFilter.h"

// The filter of a Generic edition page: its category tree is built anew by the catalogue driver for the
// filter's code as top category (the filter and the rows showing it share it), and its pages come from the
// API service.
class UI_DataFilter_Generic : public UI_DataFilter {
public:
    UI_DataFilter_Generic(int code, const QString& text);

    std::shared_ptr<MenuItemDataModel> FindCategoryNode() override;
    bool RequestPage(const UI_DataFilterArgs& args, ItemMap& out, StringMap& status, int page) override;
};
