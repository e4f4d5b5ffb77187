/*
 * Supplies the two source-specific steps of the base filter, both by delegating to the item
 * driver's single instance.
 */
#include "UI_DataFilter_Interior.h"
#include "Kiv_Item_DataDriver.h"
#include "MenuItemDataModel.h"

UI_DataFilter_Interior::UI_DataFilter_Interior(int code, const QString& text) : UI_DataFilter(code) {
    this->text = text;
}

// Looks up by text alone; the code plays no part here.
std::shared_ptr<MenuItemDataModel> UI_DataFilter_Interior::FindCategoryNode() {
    return Kiv_Item_DataDriver::Instance()->FindCategoryNode(text);
}

bool UI_DataFilter_Interior::RequestPage(const UI_DataFilterArgs& args, ItemMap& out, StringMap& status,
                                         int page) {
    return Kiv_Item_DataDriver::Instance()->RequestPageInterior(args, out, status, page);
}
