#include "Int_Ui_BrowseFrame.h"
#include "filters/Int_Ui_FilterBar.h"

#include "IF_WidgetMaker.h"

namespace {
// Int_Ui_FilterBar's fixed height.
constexpr int kFilterBarHeight = 108;
} // namespace

Int_Ui_BrowseFrame::Int_Ui_BrowseFrame(QWidget* owner, int id) : IF_Ui_BrowseFrame(owner, id) {
    // The bar waits for a turn of its own: a page's first paint needs only its place.
    InitThisUI(kFilterBarHeight);
}

QWidget* Int_Ui_BrowseFrame::CreateListView() {
    return IF_WidgetMaker::MakePart(QStringLiteral("IntBrowseModeSmall"), this, pageId);
}

IF_Ui_FilterBar* Int_Ui_BrowseFrame::CreateFilterBar() {
    return new Int_Ui_FilterBar(this, pageId);
}
