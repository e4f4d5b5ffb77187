#include "UI_DataFilter_Generic.h"
#include "Kiv_Item_DataDriver.h"
#include "MenuItemDataModel.h"
#include "SkItem_DataDriver.h"

UI_DataFilter_Generic::UI_DataFilter_Generic(int code, const QString& text) : UI_DataFilter(code) {
    this->text = text;
}

std::shared_ptr<MenuItemDataModel> UI_DataFilter_Generic::FindCategoryNode() {
    // A tree of its own, built anew each time: it goes with the last holder.
    return std::shared_ptr<MenuItemDataModel>(SkItem_DataDriver::Instance()->FindCategoryNode(code));
}

bool UI_DataFilter_Generic::RequestPage(const UI_DataFilterArgs& args, ItemMap& out, StringMap& status,
                                        int page) {
    return Kiv_Item_DataDriver::Instance()->RequestPageGeneric(args, out, status, page);
}
