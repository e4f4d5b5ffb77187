#include "IF_Ui_BrowseFrame.h"
#include "IF_BrowseView.h"
#include "IF_SelectPagesBar.h"
#include "IF_Ui_FilterBar.h"
#include "UiHelpers.h"

#include <QGridLayout>

IF_Ui_BrowseFrame::IF_Ui_BrowseFrame(QWidget* owner, int id)
    : QWidget(nullptr), ownerPage(owner), pageId(id) {}

void IF_Ui_BrowseFrame::InitThisUI() {
    browseView = CreateListView();
    filterBar = CreateFilterBar();
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    if (filterBar)
        layout->addWidget(filterBar, 0, 0);
    if (browseView)
        layout->addWidget(browseView, 1, 0);
}

void IF_Ui_BrowseFrame::ReloadList() {
    if (IF_BrowseView* view = GetBrowseView())
        view->ReloadAsync();
}

IF_BrowseView* IF_Ui_BrowseFrame::GetBrowseView() {
    return dynamic_cast<IF_BrowseView*>(browseView.data());
}

IF_SelectPagesBar* IF_Ui_BrowseFrame::GetPager() {
    return browseView ? browseView->findChild<IF_SelectPagesBar*>() : nullptr;
}

IF_Ui_FilterBar* IF_Ui_BrowseFrame::GetFilterBar() {
    return filterBar;
}
