/*
 * Builds a 78-pixel bar of nested grids and passes its clicks and drags on to the page manager and
 * the main window. The constructor lays out the widgets, connects them and fills the page-id map
 * of tabs before the bar is registered as page 1. A tab click goes through slot_btn_tab_clicked to
 * SelectTab, which redraws the tabs and then asks the manager to switch. The map is shared by
 * GetTab and SetActiveTab, and tabMutex guards it wherever it is used here.
 */
#include "TopBar.h"

#include "CallByName.h"
#include "EndpointConstants.h"
#include "IF_WidgetMaker.h"
#include "mainwindow/MainWindow.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "ShellHelpers.h"
#include "Ui_KeySearcher.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>

namespace {
const QString kTop = QStringLiteral(":/images/kiv/main/top/");
} // namespace

// The manager is set in the initialiser list because InitThisUI already connects signals to it;
// registration comes last, when the tabs can be looked up.
TopBar::TopBar(MainWindow* owner) : QWidget(nullptr), owner(owner), manager(UiDriverManager::Instance()) {
    InitThisUI();
    manager->RegisterPage(this, 1);
}

// The button has no parent until a grid takes it. Tabs need three states, since SetActiveTab uses
// state 3; the other buttons are made with two.
My_button* TopBar::MakeButton(int states, const QString& name, const QString& picture) {
    auto* button = new My_button(states);
    button->setObjectName(name);
    button->SetImageFile(picture);
    return button;
}

QWidget* TopBar::MakePicture(const QString& name, const QString& picture) {
    auto* widget = new QWidget;
    widget->setObjectName(name);
    SetBackgroundImage(widget, picture, 0, true);
    return widget;
}

void TopBar::InitThisUI() {
    InitRetiredImages();
    setAutoFillBackground(true);
    leftCorner = new QWidget;
    leftCorner->setObjectName(QStringLiteral("leftCorner"));
    leftCorner->setFixedSize(3, 78);
    SetBackgroundImage(leftCorner, kTop + QStringLiteral("bg_top_left.png"), 0, false);
    rightCorner = new QWidget;
    rightCorner->setObjectName(QStringLiteral("rightCorner"));
    rightCorner->setFixedSize(1, 78);
    SetBackgroundImage(rightCorner, kTop + QStringLiteral("bg_top_right.png"), 0, false);
    middle = new QWidget;
    middle->setObjectName(QStringLiteral("middle"));
    middle->setFixedHeight(78);
    SetBackgroundImage(middle, kTop + QStringLiteral("bg_top_middle.png"), 0, false);

    namePicture = new QLabel;
    namePicture->setObjectName(QStringLiteral("namePicture"));
    namePicture->setFixedSize(114, 16);
    namePicture->setStyleSheet(QStringLiteral("background:url(:/images/kiv/main/bg_soft_name.png);"));
    userMenu = IF_WidgetMaker::MakePart(QStringLiteral("UserAvatarMenu"), nullptr, 0);
    userMenu->setObjectName(QStringLiteral("userMenu"));
    userMenu->setFixedSize(102, 15);
    divider1 = MakePicture(QStringLiteral("divider1"), kTop + QStringLiteral("bg_login_divide_line.png"));
    divider2 = MakePicture(QStringLiteral("divider2"), kTop + QStringLiteral("bg_login_divide_line.png"));
    forumButton = MakeButton(2, QStringLiteral("forum"), kTop + QStringLiteral("btn_bbs.png"));
    minimiseButton =
        MakeButton(2, QStringLiteral("minimise"), QStringLiteral(":/images/kiv/btn_window_minimize.png"));
    closeButton = MakeButton(2, QStringLiteral("close"), QStringLiteral(":/images/kiv/btn_window_close.png"));

    struct Tab {
        My_button** field;
        const char* name;
        int pageId;
    };
    // Pairs each tab with its page id; the order here is not the order on screen, which tabOrder
    // sets.
    const Tab tabTable[] = {
        {&tabGoods, "goods", 301},
        {&tabTexture, "texture", 302},
        {&tabArchitecture, "architecture", 303},
        {&tabPlan, "plan", 304},
        {&tabPark, "park", 305},
        {&tabExhibition, "exhibition", 306},
        {&tabIndustry, "industry", 307},
        {&tabInterior, "interior", 308},
        {&tabOther, "other", 309},
        {&tabNode, "node", 310},
        {&tabNews, "news", 311},
    };
    for (const Tab& tab : tabTable) {
        // The name builds both the object name and the picture: "goods" gives tab_goods and
        // btn_page_goods.png.
        const QString name = QString::fromLatin1(tab.name);
        *tab.field =
            MakeButton(3, QStringLiteral("tab_") + name, kTop + QStringLiteral("btn_page_%1.png").arg(name));
    }
    for (int i = 0; i < 10; ++i)
        tabDividers[i] = MakePicture(QStringLiteral("tabDivider%1").arg(i),
                                     kTop + QStringLiteral("bg_page_tab_divide_line.png"));

    keySearcher = new Ui_KeySearcher(this);
    keySearcher->setObjectName(QStringLiteral("keySearcher"));
    // Placed by hand and added to no grid: it spans x 516 to 771 whatever the bar's width.
    keySearcher->setGeometry(516, 6, 255, 24);
    keySearcher->raise();

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->addWidget(leftCorner, 0, 0);
    outerGrid->setColumnStretch(0, 0);
    outerGrid->addWidget(middle, 0, 1);
    outerGrid->setColumnStretch(1, 1);
    outerGrid->addWidget(rightCorner, 0, 2);
    outerGrid->setColumnStretch(2, 0);

    topRowGrid = new QGridLayout;
    tabRowGrid = new QGridLayout;
    tabGrid = new QGridLayout;
    for (QGridLayout* grid : {topRowGrid, tabRowGrid, tabGrid})
        ZeroGridLayoutSpacing(grid);

    middleGrid = new QGridLayout(middle);
    ZeroGridLayoutSpacing(middleGrid);
    middleGrid->setRowStretch(0, 0);
    middleGrid->setRowMinimumHeight(0, 20);
    middleGrid->addLayout(topRowGrid, 0, 0);
    middleGrid->setRowStretch(1, 1);
    middleGrid->addLayout(tabRowGrid, 1, 0);
    middleGrid->setRowStretch(2, 0);
    middleGrid->setRowMinimumHeight(2, 8);

    // This outweighs the 20 set for row 0 of middleGrid: of the 78 pixels, 36 go here and 8 to the
    // bottom row, so the tab row gets at most 34.
    topRowGrid->setRowMinimumHeight(0, 36);
    // Only the empty column 2 stretches, so spare width opens between the name picture and the
    // menu and keeps the buttons at the right.
    for (int column = 0; column <= 10; ++column)
        topRowGrid->setColumnStretch(column, column == 2 ? 1 : 0);
    topRowGrid->setColumnMinimumWidth(0, 5);
    topRowGrid->addWidget(namePicture, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    topRowGrid->addWidget(userMenu, 0, 4, Qt::AlignTop);
    topRowGrid->setColumnMinimumWidth(5, 18);
    topRowGrid->addWidget(divider1, 0, 5, Qt::AlignTop | Qt::AlignHCenter);
    topRowGrid->addWidget(forumButton, 0, 6, Qt::AlignTop);
    topRowGrid->setColumnMinimumWidth(7, 18);
    topRowGrid->addWidget(divider2, 0, 7, Qt::AlignTop | Qt::AlignHCenter);
    topRowGrid->setColumnMinimumWidth(8, 5);
    topRowGrid->setColumnMinimumWidth(9, 23);
    topRowGrid->addWidget(minimiseButton, 0, 9, Qt::AlignTop);
    topRowGrid->setColumnMinimumWidth(10, 23);
    topRowGrid->addWidget(closeButton, 0, 10, Qt::AlignTop);

    tabRowGrid->setColumnMinimumWidth(0, 5);
    tabRowGrid->setColumnStretch(1, 1);
    tabRowGrid->addLayout(tabGrid, 0, 1);
    tabRowGrid->setColumnStretch(2, 0);
    tabRowGrid->setColumnStretch(3, 0);
    tabRowGrid->setColumnMinimumWidth(4, 10);

    My_button* const tabOrder[] = {tabArchitecture, tabPlan,     tabPark,  tabExhibition,
                                   tabIndustry,     tabInterior, tabGoods, tabOther,
                                   tabNode,         tabTexture,  tabNews};
    // Tabs take the even columns and dividers the odd ones between them: the fourth tab is in
    // column 6, the last in 20, and the last divider in 19. Column 22 takes the spare width.
    for (int i = 0; i < 11; ++i)
        tabGrid->addWidget(tabOrder[i], 1, 2 * i, Qt::AlignBottom | Qt::AlignLeft);
    for (int i = 0; i < 10; ++i) {
        tabGrid->setColumnMinimumWidth(2 * i + 1, 16);
        tabGrid->addWidget(tabDividers[i], 1, 2 * i + 1, Qt::AlignBottom | Qt::AlignHCenter);
    }
    tabGrid->setColumnStretch(22, 1);

    connect(minimiseButton, &My_button::clicked, manager, &UiDriverManager::WindowShowSmall);
    connect(closeButton, &My_button::clicked, manager, &UiDriverManager::WindowCloseHide);
    ConnectByName(userMenu, "signal_click_logout(int)", manager, "slot_logout(int)");
    connect(keySearcher, &Ui_KeySearcher::signal_search_key_changed, manager,
            &UiDriverManager::Slot_key_search_changed);
    connect(keySearcher, &Ui_KeySearcher::signal_click_btn_ok, manager, &UiDriverManager::Slot_do_key_search);
    connect(forumButton, &My_button::clicked, this, &TopBar::Slot_btn_bbs_clicked);

    QMutexLocker lock(&tabMutex);
    for (const Tab& tab : tabTable) {
        tabs.insert(tab.pageId, *tab.field);
        (*tab.field)->SetId(tab.pageId);
    }
    // The int that Iclicked carries is used as the page id, so one slot serves all eleven tabs.
    for (My_button* tab : tabs)
        connect(tab, &My_button::Iclicked, this, &TopBar::slot_btn_tab_clicked);
}

// Null for an id that has no tab, such as 312, so the caller must check.
My_button* TopBar::GetTab(int pageId) {
    QMutexLocker lock(&tabMutex);
    return tabs.value(pageId, nullptr);
}

// SetActiveTab has released tabMutex by the time the manager is called, so the manager may call
// back into GetTab or SetActiveTab.
void TopBar::SelectTab(int pageId) {
    SetActiveTab(pageId);
    manager->Slot_TopBar_TabNavigation_Switch(pageId);
}

void TopBar::SetActiveTab(int pageId) {
    // Held for the whole loop. QMutex is not recursive, so nothing run from the loop may call
    // GetTab or SetActiveTab on the same thread, or it would wait forever.
    QMutexLocker lock(&tabMutex);
    bool focusGiven = false;
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
        My_button* tab = it.value();
        if (it.key() == pageId) {
            tab->SetClickable(false);
            tab->SetState(3);
            continue;
        }
        tab->SetClickable(true);
        tab->SetState(1);
        // Focus goes to the lowest id that is not selected, as QMap iterates in key order: page
        // 305 leaves it on 301, page 301 on 302.
        if (!focusGiven) {
            tab->setFocus();
            focusGiven = true;
        }
    }
}

void TopBar::ClearSearchKeyword() {
    keySearcher->ClearKeyword();
}

void TopBar::SetUserName(std::string name, std::string second) {
    // The signature text and the Q_ARG types must match the menu's slot exactly, since the
    // compiler checks neither; a widget without the slot is skipped.
    if (HasMethod(userMenu, "SetUserName(std::string,std::string)"))
        QMetaObject::invokeMethod(userMenu, "SetUserName", Q_ARG(std::string, name),
                                  Q_ARG(std::string, second));
}

void TopBar::SetLoggedOut() {
    if (HasMethod(userMenu, "SetLoggedOut()"))
        QMetaObject::invokeMethod(userMenu, "SetLoggedOut");
}

void TopBar::slot_btn_tab_clicked(int pageId) {
    SelectTab(pageId);
}

void TopBar::Slot_btn_bbs_clicked() {
    OpenUrlString(QString::fromStdString(URL_PARTNER_FORUM));
}

// The corners, the middle and the pictures leave mouse events unhandled, so these climb to the bar
// and a drag may start there too. Without an owner nothing moves.
void TopBar::mousePressEvent(QMouseEvent* event) {
    if (owner)
        owner->DragPress(event);
}

void TopBar::mouseMoveEvent(QMouseEvent* event) {
    if (owner)
        owner->DragMove(event);
}

void TopBar::mouseReleaseEvent(QMouseEvent* event) {
    if (owner)
        owner->DragRelease(event);
}
