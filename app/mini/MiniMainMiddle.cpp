/*
 * Switches the middle of the column between five sub-pages stacked in one grid, and turns clicks
 * in them into page changes. ShowSubPage and ShowMainMenu choose what is seen by hiding the other
 * pages; most clicks then go on to UiDriverManager, which handles the rest of the window. The side
 * menus and the tag list are created by class name and driven by method name, and a call is
 * skipped when the widget has no such method.
 */
#include "MiniMainMiddle.h"
#include "CallByName.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_MiniMainTop.h"
#include "IF_WidgetMaker.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "MiniMainMenu.h"
#include "MiniMainMyCollectionsMenu.h"
#include "MiniMainTasksListView.h"
#include "MiniMenuCodes.h"
#include "My_button.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QPainter>

namespace {

// Builds the host of a side menu: back or refresh controls over a 1-pixel line over the menu.
QGridLayout* NewSideMenuGrid(QWidget* host) {
    auto* grid = new QGridLayout();
    ZeroGridLayoutSpacing(grid);
    // Row 0 keeps its 25 pixels even when it holds no widget, as in the host of the user's own
    // categories, where the refresh button floats over it. The menu in row 2 takes the remaining
    // height.
    grid->setRowMinimumHeight(0, 25);
    grid->setRowStretch(2, 1);
    host->setLayout(grid);
    return grid;
}

// Whether the tag list has loaded its tags once (the list answers by name).
bool TagsListLoaded(QWidget* tagsList) {
    // Stays false if the list has no such method, so it is then asked to refresh each time its
    // page is shown.
    bool loaded = false;
    if (HasMethod(tagsList, "IsLoaded()"))
        QMetaObject::invokeMethod(tagsList, "IsLoaded", Q_RETURN_ARG(bool, loaded));
    return loaded;
}

// Has a side menu reload its tree on its worker thread.
void ReloadSideMenu(QWidget* menu) {
    if (HasMethod(menu, "ReloadAsync()"))
        QMetaObject::invokeMethod(menu, "ReloadAsync");
}

} // namespace

MiniMainMiddle::MiniMainMiddle(QWidget* parent) : IF_MiniMainMiddle(parent) {
    setObjectName(QStringLiteral("MiniMainMiddle"));
    // Has to come before InitThisUI, which makes a queued connection whose signal carries this
    // pointer type; Qt can store a queued argument only if it knows the type.
    qRegisterMetaType<MenuItemDataModel*>("MenuItemDataModel*");
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 602);
}

void MiniMainMiddle::InitThisUI() {
    UiDriverManager* manager = UiDriverManager::Instance();
    setFixedWidth(280);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/mini/bg_middle.png"), 0, false);

    m_mainMenu = new MiniMainMenu(this);

    // Category list: the catalogue side menu of page 301 (mode 1).
    m_categoryHost = new QWidget(this);
    m_categoryHost->setObjectName(QStringLiteral("categoryListHost"));
    m_categoryBackButton = new My_button(2, m_categoryHost);
    m_categoryBackButton->setObjectName(QStringLiteral("btnCategoryBack"));
    m_categoryBackButton->SetImageFile(QStringLiteral(":/images/kiv/mini/btn_back.png"));
    m_categoryLine = new QWidget(m_categoryHost);
    m_categoryLine->setObjectName(QStringLiteral("categoryLine"));
    m_categoryLine->setFixedHeight(1);
    SetBackgroundColor(m_categoryLine, 64, 75, 93, 0);
    m_categoryMenu = IF_WidgetMaker::MakePart(QStringLiteral("SideBarFilterMenu"), this, 301);
    m_categoryGrid = NewSideMenuGrid(m_categoryHost);
    // Adding a widget to the grid also makes it a child of the host, so the menu created with this
    // part as parent is hidden and shown together with the host.
    m_categoryGrid->addWidget(m_categoryBackButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_categoryGrid->addWidget(m_categoryLine, 1, 0);
    m_categoryGrid->addWidget(m_categoryMenu, 2, 0);

    m_tasksList = new MiniMainTasksListView(this);

    // The user's own categories: the side menu of page 314 (mode 0).
    m_myCategoriesHost = new QWidget(this);
    m_myCategoriesHost->setObjectName(QStringLiteral("myCategoriesHost"));
    m_myCategoriesMenu = IF_WidgetMaker::MakePart(QStringLiteral("SideBarFilterMenu"), this, 314);
    m_myCategoriesGrid = NewSideMenuGrid(m_myCategoriesHost);
    m_myCategoriesGrid->addWidget(m_myCategoriesMenu, 2, 0);
    m_myCategoriesRefresh = new My_button(1, m_myCategoriesHost);
    m_myCategoriesRefresh->setObjectName(QStringLiteral("btnMyCategoriesRefresh"));
    m_myCategoriesRefresh->SetImageFile(QStringLiteral(":images/kiv/mini/btn_refresh.png"));
    m_myCategoriesRefresh->SetToolTipText(QStringLiteral("刷新我的分类"));
    m_myCategoriesRefresh->setGeometry(248, 5, 22, 22);
    // The button ends at y 27, two pixels below the 25-pixel control row, so it must lie above the
    // menu that begins there.
    m_myCategoriesRefresh->raise();

    m_collectionsHost = new QWidget(this);
    m_collectionsHost->setObjectName(QStringLiteral("collectionsHost"));
    m_collectionsMenu = new MiniMainMyCollectionsMenu(m_collectionsHost);
    m_collectionsMenu->move(0, 0);
    // The host has no layout to work out its size, so it takes the menu's height as its minimum;
    // otherwise the outer grid would not know how much room the menu needs.
    m_collectionsHost->setMinimumHeight(m_collectionsMenu->height());
    m_tagsList = IF_WidgetMaker::MakePart(QStringLiteral("MyUiMyTagsList"), this, 0);
    m_collectionsMenu->InsertAfterFirstRow(m_tagsList);

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    setLayout(m_grid);
    int row = 0;
    // Each page has a row of its own, and a hidden widget takes no space in the grid, so the page
    // on show gets the whole area.
    for (QWidget* page : SubPages())
        m_grid->addWidget(page, row++, 0);

    connect(m_mainMenu, &MiniMainMenu::signal_btn_tab_clicked, this, &MiniMainMiddle::slot_btn_tab_clicked);
    connect(m_categoryBackButton, &My_button::clicked, this,
            &MiniMainMiddle::slot_btn_back_to_main_menu_clicked);
    connect(m_myCategoriesRefresh, &My_button::clicked, this,
            &MiniMainMiddle::slot_mbtn_reload_my_item_menu_clicked);
    connect(m_collectionsMenu, &MiniMainMyCollectionsMenu::signal_btn_Iclicked, this,
            &MiniMainMiddle::slot_mbtn_my_collections_menu_clicked);
    connect(m_collectionsMenu, &MiniMainMyCollectionsMenu::signal_mbtn_back_clicked, this,
            &MiniMainMiddle::slot_btn_back_to_main_menu_clicked);
    // The manager's signal reloads the category menu alone; the user's own categories are reloaded
    // through RefreshSideMenu.
    connect(manager, &UiDriverManager::Signal_Refresh_MiniMainMiddle_SideBarFilterMenu, this,
            &MiniMainMiddle::slot_refresh_ctg_menu);
    // The side menus and the tag list belong to the browse library; their signals are found by name.
    ConnectByName(m_categoryMenu, "signal_side_bar_filter_menu_item_clicked(int,int,MenuItemDataModel*)",
                  manager, "Slot_SideBarFilterMenuClick(int,int,MenuItemDataModel*)", Qt::QueuedConnection);
    // Tag clicks are handled here first, because the tag id has to be stored before the page is
    // switched.
    ConnectByName(m_tagsList, "signal_btn_Iclicked(int,int)", this,
                  "slot_mbtn_my_collections_tag_clicked(int,int)");
    // Comes last, as it hides and shows pages that must all exist by now.
    ShowMainMenu(true);
}

// Sets both the row order in the grid and the pages that ShowSubPage hides. A new page has to be
// listed here, or it is neither laid out nor hidden with the others.
QList<QWidget*> MiniMainMiddle::SubPages() const {
    return {m_mainMenu, m_categoryHost, m_tasksList, m_myCategoriesHost, m_collectionsHost};
}

void MiniMainMiddle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Stretches the picture over the whole part, whatever height the column gives it.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/kiv/mini/bg_middle.png")));
}

// With false it does not leave the area empty but shows the category list in place of the menu.
// kNone first hides all five pages, so whichever was open is gone.
void MiniMainMiddle::ShowMainMenu(bool showMenu) {
    ShowSubPage(MiniMenuCodes::kNone);
    if (showMenu)
        m_mainMenu->show();
    else
        m_categoryHost->show();
}

// Shows the sub-page of a menu code and refreshes its content. kNone hides everything, while an
// unknown code returns before any page is touched and so keeps the present view.
void MiniMainMiddle::ShowSubPage(int code) {
    QWidget* shown = nullptr;
    switch (code) {
    case MiniMenuCodes::kMyModels:
        shown = m_myCategoriesHost;
        break;
    case MiniMenuCodes::kProjects:
        shown = m_tasksList;
        break;
    case MiniMenuCodes::kCollections:
        shown = m_collectionsHost;
        break;
    case MiniMenuCodes::kNone:
        break;
    default:
        return;
    }
    // The requested page is left out, so one that is already open does not flicker; its refresh
    // below still runs.
    for (QWidget* page : SubPages()) {
        if (page != shown)
            page->hide();
    }
    if (!shown)
        return;
    shown->show();
    // The user's categories and the tasks are refreshed on every showing, the tags only until they
    // have loaded once.
    if (code == MiniMenuCodes::kMyModels)
        ReloadSideMenu(m_myCategoriesMenu);
    else if (code == MiniMenuCodes::kProjects)
        m_tasksList->slot_mbtn_tasks_refresh_clicked();
    else if (!TagsListLoaded(m_tagsList))
        UiDriverManager::Instance()->Slot_refresh_my_tags_list_on_mini_main();
}

void MiniMainMiddle::slot_btn_tab_clicked(int id) {
    changebuttonselect(id);
}

// Acts on a main menu id. For example, 303 replaces the menu with the category list and then
// passes 303 to the manager, whereas 316 has the manager switch to the collections and selects
// their first row.
void MiniMainMiddle::changebuttonselect(int id) {
    LogWriter::Instance()->Write(QStringLiteral("MiniMainMiddle::changebuttonselect(int id=%1)").arg(id), 1);
    UiDriverManager* manager = UiDriverManager::Instance();
    // Catches the forum button's 400. Returning here leaves both the sub-page and the top bar as
    // they were.
    if (id > 390) {
        OpenUrlString(QString::fromStdString(URL_FORUM_SECTION));
        return;
    }
    if (id == 316) {
        manager->Slot_mini_middle_page_switch(316, false);
        m_collectionsMenu->SetSelectedRow(0);
    } else {
        ShowMainMenu(false);
    }
    manager->Slot_TopBar_TabNavigation_Switch(id);
}

void MiniMainMiddle::RefreshSideMenu() {
    ReloadSideMenu(m_myCategoriesMenu);
}

// With false the task list is not refreshed; it is only told to show its selected status.
void MiniMainMiddle::RefreshTasks(bool reload) {
    if (reload)
        m_tasksList->slot_mbtn_tasks_refresh_clicked();
    else
        m_tasksList->ShowSelectedStatus();
}

void MiniMainMiddle::RefreshCollectionsMenu() {
    if (HasMethod(m_tagsList, "ReloadTags()"))
        QMetaObject::invokeMethod(m_tagsList, "ReloadTags");
}

// Serves the back buttons of both the category list and the collections menu, since ShowMainMenu
// closes whichever is open.
void MiniMainMiddle::slot_btn_back_to_main_menu_clicked() {
    ShowMainMenu(true);
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(300);
}

void MiniMainMiddle::slot_mbtn_reload_my_item_menu_clicked() {
    // Goes through the manager, unlike RefreshSideMenu, which reloads the menu directly.
    UiDriverManager::Instance()->RequestMyCategoriesRefresh();
}

// A plain row carries no tag, so the album kind is reset to 0 before the switch. The tag selection
// is cleared afterwards, so a row and a tag are not marked together.
void MiniMainMiddle::slot_mbtn_my_collections_menu_clicked(int, int code) {
    Cache_DataDriver::Instance()->SetAlbumKind(0);
    UiDriverManager::Instance()->Slot_my_collections_page_switch(code);
    if (HasMethod(m_tagsList, "ClearSelection()"))
        QMetaObject::invokeMethod(m_tagsList, "ClearSelection");
}

// Every tag opens the same page, 31601, and only the stored album kind differs: tag 7 stores 7 and
// then switches. The first row is selected because the tags are inserted beneath it.
void MiniMainMiddle::slot_mbtn_my_collections_tag_clicked(int, int tagId) {
    Cache_DataDriver::Instance()->SetAlbumKind(tagId);
    UiDriverManager::Instance()->Slot_my_collections_page_switch(31601);
    m_collectionsMenu->SetSelectedRow(0);
}

void MiniMainMiddle::slot_show_to_no_album() {
    ShowSubPage(MiniMenuCodes::kCollections);
    // The choice goes through the collections menu's own click slot, after its page is on show.
    m_collectionsMenu->slot_this_clicked(0, 2);
}

void MiniMainMiddle::slot_refresh_ctg_menu() {
    ReloadSideMenu(m_categoryMenu);
}
