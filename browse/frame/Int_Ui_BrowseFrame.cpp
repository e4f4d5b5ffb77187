#include "Int_Ui_BrowseFrame.h"
#include "filters/Int_Ui_FilterBar.h"

#include "IF_WidgetMaker.h"

Int_Ui_BrowseFrame::Int_Ui_BrowseFrame(QWidget* owner, int id) : IF_Ui_BrowseFrame(owner, id) {
    InitThisUI();
}

QWidget* Int_Ui_BrowseFrame::CreateListView() {
    return IF_WidgetMaker::MakePart(QStringLiteral("IntBrowseModeSmall"), this, pageId);
}

IF_Ui_FilterBar* Int_Ui_BrowseFrame::CreateFilterBar() {
    return new Int_Ui_FilterBar(this, pageId);
}
