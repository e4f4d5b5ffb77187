/*
 * Switches the middle section between icon menu, category panel and mine menu, and turns their
 * clicks into page changes. Icon and mine-row clicks both end in changebuttonselect, which opens
 * an outside destination or has the page manager switch the main page. A choice in the category
 * tree bypasses it and goes straight to the manager over a queued connection, so it is handled
 * after the tree's own click code has returned. The top section's tabs come in through
 * slot_mini_top_main_menu_changed.
 */
#include "IntMiniMainMiddle.h"
#include "EndpointConstants.h"
#include "IntMiniMainMenu.h"
#include "IntMiniMainMineMenu.h"
#include "IntSideBarFilterMenu.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "My_button.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QPainter>

namespace {

// Ids of the icon menu that are no model page.
constexpr int kTeamManagement = 380;
constexpr int kForumBoard = 397;
constexpr int kNewsWindow = 7;
// The first of the mine pages; below it lie the model pages.
constexpr int kFirstMinePage = 708;
constexpr int kGenericAlbumsPage = 316;
// Also the page of the mine menu's first row, which the second tab opens.
constexpr int kMyAlbumsPage = 713;
constexpr int kCoworkSource = 4;

QString MenuPicture(int n) {
    return QStringLiteral(":images/kiv_interior/mini/btn_menu%1.png").arg(n);
}

// The icons in menu order: the model pages, co-work's extras, the forum board and the news.
QList<IntMiniMainMenu::Entry> IconEntries() {
    QList<IntMiniMainMenu::Entry> entries;
    // Picture numbers by position: page 700 takes picture 1, and page 706, the seventh, takes
    // picture 9.
    const int pictures[] = {1, 2, 3, 4, 5, 6, 9};
    for (int i = 0; i < 7; ++i)
        entries << IntMiniMainMenu::Entry{700 + i, MenuPicture(pictures[i])};
    // The menu thus has 9 icons as a rule, 10 with the co-work source and 11 when that user is
    // also an owner. It is not rebuilt later, so a change of login needs a new widget.
    if (Login2_DataDriver::Instance()->GetLoginSource() == kCoworkSource) {
        entries << IntMiniMainMenu::Entry{707, MenuPicture(10)};
        if (Login_DataDriver::Instance()->IsBizOwner())
            entries << IntMiniMainMenu::Entry{kTeamManagement, MenuPicture(11)};
    }
    entries << IntMiniMainMenu::Entry{kForumBoard, MenuPicture(7)};
    entries << IntMiniMainMenu::Entry{kNewsWindow, MenuPicture(8)};
    return entries;
}

} // namespace

IntMiniMainMiddle::IntMiniMainMiddle(QWidget* parent) : IF_MiniMainMiddle(parent) {
    setObjectName(QStringLiteral("IntMiniMainMiddle"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 602);
}

void IntMiniMainMiddle::InitThisUI() {
    UiDriverManager* manager = UiDriverManager::Instance();
    setFixedWidth(280);
    m_background.load(QStringLiteral(":/images/kiv_interior/mini/bg_middle.png"));
    SetBackgroundImage(this, QStringLiteral(":/images/kiv_interior/mini/bg_middle.png"), 0, false);

    m_iconMenu = new IntMiniMainMenu(IconEntries(), this);

    m_categoryPanel = new QWidget(this);
    m_categoryPanel->setObjectName(QStringLiteral("categoryPanel"));
    m_panelGrid = new QGridLayout(m_categoryPanel);
    ZeroGridLayoutSpacing(m_panelGrid);
    m_panelGrid->setRowMinimumHeight(0, 30);
    m_panelGrid->setRowStretch(2, 1);
    m_backButton = new My_button(1, m_categoryPanel);
    m_backButton->setObjectName(QStringLiteral("btnBack"));
    m_backButton->SetImageFile(QStringLiteral(":images/kiv_interior/mini/btn_back.png"));
    m_backButton->setFixedWidth(88);
    m_backButton->setContentsMargins(5, 0, 0, 0);
    m_panelLine = new QWidget(m_categoryPanel);
    m_panelLine->setObjectName(QStringLiteral("panelLine"));
    m_panelLine->setFixedHeight(1);
    SetBackgroundColor(m_panelLine, 64, 75, 93, 0);
    m_categoryTree = new IntSideBarFilterMenu(301, m_categoryPanel, true);
    m_panelGrid->addWidget(m_backButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_panelGrid->addWidget(m_panelLine, 1, 0);
    m_panelGrid->addWidget(m_categoryTree, 2, 0);

    m_mineMenu = new IntMiniMainMineMenu(this);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // The three sections have a row each, but only one is visible at a time; a hidden widget takes
    // no room in the layout.
    m_grid->addWidget(m_iconMenu, 0, 0);
    m_grid->addWidget(m_categoryPanel, 1, 0);
    m_grid->addWidget(m_mineMenu, 2, 0);

    connect(m_iconMenu, &IntMiniMainMenu::signal_btn_tab_clicked, this,
            &IntMiniMainMiddle::slot_btn_tab_clicked);
    connect(m_mineMenu, &IntMiniMainMineMenu::signal_btn_tab_clicked, this,
            &IntMiniMainMiddle::slot_btn_tab_clicked);
    connect(m_backButton, &My_button::clicked, this, &IntMiniMainMiddle::slot_btn_back_to_main_menu_clicked);
    // The tree rebuilds itself on the page manager's refresh; only its choice is connected here.
    connect(m_categoryTree, &IntSideBarFilterMenu::signal_side_bar_filter_menu_item_clicked, manager,
            &UiDriverManager::Slot_SideBarFilterMenuClick, Qt::QueuedConnection);

    // Sets the starting state; until then none of the three sections has been hidden.
    ShowMainMenu(true);
}

void IntMiniMainMiddle::paintEvent(QPaintEvent* event) {
    IF_MiniMainMiddle::paintEvent(event);
    QPainter painter(this);
    // Stretches the picture over the whole section, on top of whatever the base class painted.
    // Child widgets are painted afterwards and stay in front.
    painter.drawPixmap(rect(), m_background);
}

void IntMiniMainMiddle::ShowMainMenu(bool showMenu) {
    // Hides the mine menu whatever was shown before. The two lines below then choose between the
    // icon menu and the category panel.
    ShowSubPage(1);
    m_iconMenu->setVisible(showMenu);
    m_categoryPanel->setVisible(!showMenu);
}

void IntMiniMainMiddle::ShowSubPage(int tab) {
    if (tab == 1) {
        m_iconMenu->show();
        m_categoryPanel->hide();
        m_mineMenu->hide();
    } else if (tab == 2) {
        m_iconMenu->hide();
        m_categoryPanel->hide();
        m_mineMenu->show();
        // Asked on each opening of the mine menu, so that its red dot follows the current state;
        // Slot_IsMySalesHintOn there takes the answer.
        UiDriverManager::Instance()->RequestCompletedModelsRefresh();
    }
}

void IntMiniMainMiddle::changebuttonselect(int id) {
    UiDriverManager* manager = UiDriverManager::Instance();
    // Written before any id is replaced, so the log shows 316 where the page opened is 713.
    LogWriter::Instance()->Write(QStringLiteral("IntMiniMainMiddle::changebuttonselect(int id=%1)").arg(id),
                                 0);
    // These three destinations return early: they leave both the visible section and the main
    // page's tab as they are.
    switch (id) {
    case kForumBoard:
        OpenUrlString(QString::fromStdString(URL_FORUM_SECTION));
        return;
    case kNewsWindow:
        manager->Slot_hot_news_box_show_no_delay();
        return;
    case kTeamManagement:
        manager->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupCommonWebUi"),
                                                    QStringLiteral("团队管理|user/biz/members/mine"));
        return;
    default:
        break;
    }
    // 316 names the Generic edition's album page, which this edition does not build: one's own albums
    // are on 713 here.
    if (id == kGenericAlbumsPage)
        id = kMyAlbumsPage;
    // A model page such as 703 needs its category tree, so the panel replaces the icons; a mine
    // page such as 713 keeps the current section. The test must follow the replacement of 316,
    // which is itself below 708 and would open the panel.
    if (id < kFirstMinePage)
        ShowMainMenu(false);
    manager->Slot_TopBar_TabNavigation_Switch(id);
}

void IntMiniMainMiddle::RefreshSideMenu() {}

void IntMiniMainMiddle::RefreshTasks(bool) {}

void IntMiniMainMiddle::RefreshCollectionsMenu() {}

void IntMiniMainMiddle::slot_btn_back_to_main_menu_clicked() {
    // Going back changes both sides: the icons return here and the main page goes to 300, just as
    // for the top's first tab.
    ShowMainMenu(true);
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(300);
}

void IntMiniMainMiddle::slot_show_to_no_album() {}

void IntMiniMainMiddle::slot_refresh_ctg_menu() {
    m_categoryTree->RefreshCategoryMenu();
}

void IntMiniMainMiddle::slot_btn_tab_clicked(int id) {
    changebuttonselect(id);
}

void IntMiniMainMiddle::slot_mini_top_main_menu_changed(int tab) {
    ShowSubPage(tab);
    if (tab == 1) {
        ShowMainMenu(true);
        UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(300);
    } else if (tab == 2) {
        // Marks the first row, whose page is 713, but emits nothing; the next call is what
        // switches the main page. The two must keep naming the same page.
        m_mineMenu->ResetSelection();
        changebuttonselect(713);
    }
}

void IntMiniMainMiddle::slot_mbtn_reload_my_item_menu_clicked() {}

void IntMiniMainMiddle::slot_mbtn_my_collections_menu_clicked(int, int) {}

void IntMiniMainMiddle::slot_mbtn_my_collections_tag_clicked(int, int) {}
