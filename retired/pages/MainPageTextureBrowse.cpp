/*
 * Places a category side bar in a column of at least 160 pixels and gives the remaining width to a
 * browse frame. The page keeps no list state of its own: reloading and access to the view, pager
 * and filter bar are passed on to the frame.
 */
#include "MainPageTextureBrowse.h"

#include "RetiredResources.h"
#include "sidebar/SideBarFilterMenu.h"
#include "frame/Ui_BrowseFrame.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MainPageTextureBrowse::MainPageTextureBrowse(QWidget* owner) : QWidget(nullptr), owner(owner) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 302);
}

void MainPageTextureBrowse::InitThisUI() {
    InitRetiredImages();
    setAutoFillBackground(true);
    // The side bar and the frame below get the same number 2; changing only one would leave them
    // on different categories.
    sideBar = new SideBarFilterMenu(2, this, false);
    sideBar->setObjectName(QStringLiteral("sideBar"));
    browseFrame = new Ui_BrowseFrame(this, 2);
    browseFrame->setObjectName(QStringLiteral("browseFrame"));
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(0, 160);
    layout->addWidget(sideBar, 0, 0);
    layout->setColumnStretch(1, 1);
    layout->addWidget(browseFrame, 0, 1);
}

void MainPageTextureBrowse::ReloadList() {
    // The constructor has already created the frame through InitThisUI, so the forwarding methods
    // need no null test.
    browseFrame->ReloadList();
}

IF_BrowseView* MainPageTextureBrowse::GetBrowseView() {
    return browseFrame->GetBrowseView();
}

IF_SelectPagesBar* MainPageTextureBrowse::GetPager() {
    return browseFrame->GetPager();
}

IF_Ui_FilterBar* MainPageTextureBrowse::GetFilterBar() {
    return browseFrame->GetFilterBar();
}
