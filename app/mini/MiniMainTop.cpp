/*
 * Builds the fixed-size top part of the mini column and connects its controls, largely straight to
 * UiDriverManager. Two constant tables describe the application row and the menu row, so pictures,
 * tooltips and clickability are changed there. A menu click passes through slot_btn_menu_clicked,
 * which marks the tab and then has the manager switch the main page and the middle part together.
 * The marking relies on m_menuByCode, which InitThisUI fills under m_menuMutex. The user's name,
 * picture and unread count are pushed in through setters, while the points are read from the item
 * driver's cache.
 */
#include "MiniMainTop.h"
#include "C_TextButton_A.h"
#include "Clickable_QLabel.h"
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "MiniMain.h"
#include "MiniMainMiddle.h"
#include "MiniMenuCodes.h"
#include "My_button.h"
#include "UI_UserAvatar.h"
#include "UiDriverManager.h"
#include "WindowDragForwarder.h"
#include "UiHelpers.h"
#include "Ui_KeySearcher.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>

namespace {

const char* const kLightText = "color:rgb(228,232,255);font:12px;";
const int kMenuColumnWidth = 43;

// The position in the table is also the grid column and the number in the object name. The click
// connections in InitThisUI use positions 0 and 4, so reordering the entries means changing those
// too.
struct AppButton {
    const char* picture;
    int strip;
    const char* toolTip;
    bool clickable;
};

// The application row, in column order.
const AppButton kAppButtons[5] = {
    {":images/kiv/mini/btn_app_1.png", 2, "我的收藏", true},
    {":images/kiv/bogus/gray/application2.png", 1, "客户管理", false},
    {":images/kiv/bogus/gray/application3.png", 1, "模型上传", false},
    {":images/kiv/bogus/gray/application4.png", 1, "我的相册", false},
    {":images/kiv/mini/btn_app_5.png", 2, "行业资讯", true},
};

// An entry at position i goes to grid column i + 1 and is named with the same number, since column
// 0 is the left margin.
struct MenuButton {
    const char* picture;
    // Entries that carry a code use 3 here, in step with SelectMenuTab, which puts the chosen
    // button into state 3.
    int strip;
    const char* toolTip;
    // A button that is to work needs a code other than 0, because 0 also keeps it out of the code
    // map and without a click connection.
    int code; // 0: not clickable
};

// The menu row, columns 1 to 6.
const MenuButton kMenuButtons[6] = {
    {":images/kiv/mini/btn_menu1.png", 3, "云模型库", MiniMenuCodes::kNone},
    {":images/kiv/mini/btn_menu6.png", 3, "协同设计", MiniMenuCodes::kProjects},
    {":images/kiv/bogus/gray/top_menu2.png", 1, "项目组", 0},
    {":images/kiv/bogus/gray/top_menu3.png", 1, "我的方案", 0},
    {":images/kiv/mini/btn_menu4.png", 3, "我的模型", MiniMenuCodes::kMyModels},
    {":images/kiv/bogus/gray/top_menu5.png", 1, "任务大厅", 0},
};

} // namespace

// Registration comes last, so the manager gets a page whose children exist. The setters use those
// children without a null check.
MiniMainTop::MiniMainTop(QWidget* parent) : IF_MiniMainTop(parent), m_parent(parent) {
    setObjectName(QStringLiteral("MiniMainTop"));
    WindowDragForwarder::Install(this);
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 601);
}

// The button becomes a child of this widget, so Qt deletes it with the page. An empty tooltip
// leaves the button without one. The loops pass an empty name and set a numbered one afterwards.
My_button* MiniMainTop::NewButton(int strip, const QString& picture, const QString& toolTip,
                                  const char* name) {
    auto* button = new My_button(strip, this);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(picture);
    if (!toolTip.isEmpty())
        button->SetToolTipText(toolTip);
    return button;
}

// The order matters: the pieces are created, laid out and stacked, then connected, and the code
// map is filled before the first SelectMenuTab call, which walks it.
void MiniMainTop::InitThisUI() {
    UiDriverManager* manager = UiDriverManager::Instance();
    setFixedSize(280, 168);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/mini/bg_top.png"), 0, false);

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    // The fixed rows take 28 + 67 + 39 + 1 = 135 of the 168 pixels, which leaves 33 for the search
    // box in row 3 and the stretching row 2 above it.
    m_grid->setRowMinimumHeight(0, 28);
    m_grid->setRowMinimumHeight(1, 67);
    m_grid->setRowStretch(2, 1);
    m_grid->setRowMinimumHeight(4, 39);
    m_grid->setRowMinimumHeight(5, 1);

    // Title strip with the window buttons, measured from the right edge.
    m_titleStrip = new QWidget(this);
    m_titleStrip->setObjectName(QStringLiteral("miniTitleStrip"));
    m_titleStrip->setFixedHeight(28);
    m_titlePicture = new QLabel(this);
    m_titlePicture->setObjectName(QStringLiteral("miniTitlePicture"));
    SetLabelPicture(m_titlePicture, 99, 16, QStringLiteral(":/images/kiv/common/bg_title.png"), false);
    m_titlePicture->setGeometry(8, 8, 99, 16);
    // setFixedSize has already run, so this is 280 and the buttons land at x 247, 214 and 181.
    // Taken before that call, the width would put them in the wrong place.
    const int w = width();
    m_closeButton = NewButton(2, QStringLiteral(":/images/kiv/common/btn_close_window_2.png"),
                              QStringLiteral("最小化到系统托盘"), "btnCloseToTray");
    m_closeButton->move(w - 33, 2);
    m_minimiseButton = NewButton(2, QStringLiteral(":images/kiv/common/btn_mini_window_2.png"),
                                 QStringLiteral("最小化到任务栏"), "btnMinimise");
    m_minimiseButton->move(w - 66, 2);
    m_sizeButton = NewButton(2, QStringLiteral(":images/kiv/common/btn_withdraw.png"),
                             QStringLiteral("切换迷你界面"), "btnSizeSwitch");
    m_sizeButton->move(w - 99, 2);
    // With a width of 280 these are 245, 212 and 179, so each 2-pixel separator ends exactly where
    // a button begins.
    const int separatorX[3] = {w - 35, w - 68, w - 101};
    for (int i = 0; i < 3; ++i) {
        m_separators[i] = new QLabel(this);
        m_separators[i]->setObjectName(QStringLiteral("miniTitleSeparator%1").arg(i));
        SetLabelPicture(m_separators[i], 2, 27, QStringLiteral(":images/kiv/common/bg_separated.png"), true);
        m_separators[i]->move(separatorX[i], 1);
    }

    // User row: avatar, then the name column.
    m_userGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_userGrid);
    m_userGrid->setColumnMinimumWidth(0, 4);
    m_userGrid->setColumnMinimumWidth(1, 77);
    m_userGrid->setColumnStretch(2, 1);
    m_userGrid->setColumnMinimumWidth(3, 12);
    m_avatar = new UI_UserAvatar(this);
    m_avatar->setObjectName(QStringLiteral("miniAvatar"));
    m_userGrid->addWidget(m_avatar, 0, 1, Qt::AlignVCenter);
    m_nameGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_nameGrid);
    // The fixed rows add up to 4 + 24 + 23 + 4 = 55 of the user row's 67 pixels. The remaining 12
    // go to the stretching row 2, which is about where the points are placed by position further
    // down.
    m_nameGrid->setRowMinimumHeight(0, 4);
    m_nameGrid->setRowMinimumHeight(1, 24);
    m_nameGrid->setRowStretch(2, 1);
    m_nameGrid->setRowMinimumHeight(3, 23);
    m_nameGrid->setRowMinimumHeight(4, 4);
    m_userGrid->addLayout(m_nameGrid, 0, 2);
    m_nameButton = new C_TextButton_A(this);
    m_nameButton->setObjectName(QStringLiteral("miniUserName"));
    m_nameButton->setStyleSheet(QStringLiteral("color:rgb(228,232,255);font:bold 14px;"));
    m_nameButton->SetText(QStringLiteral("会员名"));
    m_nameGrid->addWidget(m_nameButton, 1, 0, Qt::AlignVCenter);
    m_roleLabel = new QLabel(QStringLiteral("建筑设计师"), this);
    m_roleLabel->setObjectName(QStringLiteral("miniUserRole"));
    m_roleLabel->setStyleSheet(QString::fromLatin1(kLightText));
    m_roleLabel->hide();
    m_nameGrid->addWidget(m_roleLabel, 2, 0, Qt::AlignTop);

    // Application row.
    m_appGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_appGrid);
    for (int column = 0; column < 5; ++column)
        m_appGrid->setColumnMinimumWidth(column, 25);
    // The stretching column 5 separates the five application buttons from the message button and
    // its count, which are pushed to the right.
    m_appGrid->setColumnStretch(5, 1);
    m_nameGrid->addLayout(m_appGrid, 3, 0);
    for (int i = 0; i < 5; ++i) {
        const AppButton& button = kAppButtons[i];
        m_appButtons[i] =
            NewButton(button.strip, QString::fromLatin1(button.picture), QString::fromUtf8(button.toolTip), "");
        m_appButtons[i]->setObjectName(QStringLiteral("miniAppButton%1").arg(i));
        m_appButtons[i]->SetClickable(button.clickable);
        m_appGrid->addWidget(m_appButtons[i], 0, i, Qt::AlignVCenter);
    }
    m_messagesButton = NewButton(2, QStringLiteral(":images/kiv/mini/btn_comments.png"),
                                 QStringLiteral("消息盒子"), "btnMessages");
    m_appGrid->addWidget(m_messagesButton, 0, 6);
    m_unreadLabel = new QLabel(QStringLiteral("0"), this);
    m_unreadLabel->setObjectName(QStringLiteral("miniUnreadCount"));
    m_unreadLabel->setStyleSheet(QString::fromLatin1(kLightText));
    m_appGrid->addWidget(m_unreadLabel, 0, 7, Qt::AlignBottom);

    // Points.
    m_pointsButton = NewButton(1, QStringLiteral(":images/kiv_interior/mini/ic_user_points.png"), QString(),
                               "btnUserPoints");
    // The points icon and its number are placed by fixed coordinates and belong to no layout, so a
    // change to the row heights or the avatar column has to be matched here by hand.
    m_pointsButton->move(86, 55);
    m_pointsLabel = new Clickable_QLabel(this);
    m_pointsLabel->setObjectName(QStringLiteral("miniUserPoints"));
    m_pointsLabel->setFixedHeight(12);
    m_pointsLabel->setStyleSheet(QStringLiteral("color:rgb(160,165,176);font:11px;"));
    m_pointsLabel->setText(QStringLiteral("-"));
    m_pointsLabel->move(106, 55);

    m_logoutButton = NewButton(2, QStringLiteral(":images/kiv/mini/btn_user_logout.png"),
                               QStringLiteral("退出登录"), "btnUserLogout");
    // This button is also placed by coordinates: it ends at x 269, 11 pixels before the right
    // edge.
    m_logoutButton->setGeometry(243, 35, 26, 26);

    m_searcher = new Ui_KeySearcher(this);
    m_searcher->setObjectName(QStringLiteral("miniKeySearcher"));

    // Menu row.
    m_menuGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_menuGrid);
    // Six 50-pixel columns and the two margins would need 322 of the column's 280 pixels: squeezed, the
    // buttons overlapped and the last one was cut at the right edge. The six pictures are 43 pixels a frame
    // and each column holds one, so the row fits exactly.
    m_menuGrid->setColumnMinimumWidth(0, 10);
    // The margins and columns add up to 10 + 6 x 43 + 12 = 280, the full width, so widening any of
    // them squeezes the row again.
    for (int column = 1; column <= 6; ++column)
        m_menuGrid->setColumnMinimumWidth(column, kMenuColumnWidth);
    m_menuGrid->setColumnStretch(6, 1);
    m_menuGrid->setColumnMinimumWidth(7, 12);
    for (int i = 0; i < 6; ++i) {
        const MenuButton& button = kMenuButtons[i];
        m_menuButtons[i] =
            NewButton(button.strip, QString::fromLatin1(button.picture), QString::fromUtf8(button.toolTip), "");
        m_menuButtons[i]->setObjectName(QStringLiteral("miniMenuButton%1").arg(i + 1));
        if (button.code == 0)
            m_menuButtons[i]->SetClickable(false);
        m_menuGrid->addWidget(m_menuButtons[i], 0, i + 1, Qt::AlignBottom);
    }

    setLayout(m_grid);
    m_grid->addWidget(m_titleStrip, 0, 0);
    m_grid->addLayout(m_userGrid, 1, 0);
    m_grid->addWidget(m_searcher, 3, 0, Qt::AlignCenter);
    m_grid->addLayout(m_menuGrid, 4, 0);
    // The strip is laid out under the pieces placed on it by position.
    m_titleStrip->lower();
    for (QWidget* piece : {static_cast<QWidget*>(m_titlePicture), static_cast<QWidget*>(m_closeButton),
                           static_cast<QWidget*>(m_minimiseButton), static_cast<QWidget*>(m_sizeButton)})
        piece->raise();
    for (QLabel* separator : m_separators)
        separator->raise();
    // These three lie over the area that the grid gives to the user row, so they must be on top to
    // be visible and to receive their clicks.
    m_pointsButton->raise();
    m_pointsLabel->raise();
    m_logoutButton->raise();

    connect(m_appButtons[0], &My_button::clicked, this, &MiniMainTop::Slot_my_collections_show);
    // Queued, so the box opens from the event loop after the button has finished handling its
    // click. The message button below does the same.
    connect(m_appButtons[4], &My_button::clicked, manager, &UiDriverManager::Slot_hot_news_box_show_no_delay,
            Qt::QueuedConnection);
    connect(m_messagesButton, &My_button::clicked, manager, &UiDriverManager::Slot_user_news_box_show,
            Qt::QueuedConnection);
    connect(m_pointsButton, &My_button::clicked, this, &MiniMainTop::slot_mbtn_user_points_clicked);
    connect(m_pointsLabel, &Clickable_QLabel::clicked, this, &MiniMainTop::slot_mbtn_user_points_clicked);
    connect(m_minimiseButton, &My_button::clicked, manager, &UiDriverManager::WindowShowSmall);
    connect(m_closeButton, &My_button::clicked, manager, &UiDriverManager::WindowCloseHide);
    connect(m_sizeButton, &My_button::clicked, manager, &UiDriverManager::Slot_switch_normal_max_size);
    connect(m_nameButton, &C_TextButton::clicked, this, &MiniMainTop::slot_open_user_center);
    connect(m_avatar, &UI_UserAvatar::Signal_head_pic_clicked, this, &MiniMainTop::slot_open_user_center);
    connect(m_logoutButton, &My_button::clicked, this, &MiniMainTop::slot_clicked_btn_user_logout);
    connect(m_searcher, &Ui_KeySearcher::signal_search_key_changed, manager,
            &UiDriverManager::Slot_key_search_changed);
    connect(m_searcher, &Ui_KeySearcher::signal_click_btn_ok, manager, &UiDriverManager::Slot_do_key_search);
    connect(m_searcher, &Ui_KeySearcher::signal_result_btn_clicked, manager,
            [manager](int pageId) { manager->SwitchPage(pageId); });
    // A queued connection runs the slot in the searcher's own thread, whichever thread emits the
    // count.
    connect(manager, &UiDriverManager::signal_show_search_result_count, m_searcher,
            &Ui_KeySearcher::slot_show_result_list, Qt::QueuedConnection);

    {
        // The inner scope releases the mutex before SelectMenuTab is called below. That method
        // locks the same non-recursive mutex, so holding it any longer would deadlock.
        QMutexLocker lock(&m_menuMutex);
        for (int i = 0; i < 6; ++i) {
            const int code = kMenuButtons[i].code;
            // Entries without a code stay out of the map, so SelectMenuTab cannot make them
            // clickable again.
            if (code == 0)
                continue;
            m_menuByCode.insert(code, m_menuButtons[i]);
            // This id is what Iclicked passes on, which is how slot_btn_menu_clicked receives a
            // menu code.
            m_menuButtons[i]->SetId(code);
            connect(m_menuButtons[i], &My_button::Iclicked, this, &MiniMainTop::slot_btn_menu_clicked);
        }
    }
    SelectMenuTab(MiniMenuCodes::kNone);
    m_logoutButton->hide();
}

// The chosen button is made unclickable, so a second click cannot repeat the page switch, and the
// other buttons in the map are released. For kProjects that button gets state 3 and the rest get
// 1; kNone puts them all back to 1.
void MiniMainTop::SelectMenuTab(int code) {
    QMutexLocker lock(&m_menuMutex);
    for (auto it = m_menuByCode.constBegin(); it != m_menuByCode.constEnd(); ++it) {
        // "No selection" is also the model library button's code: it marks none.
        const bool chosen = code != MiniMenuCodes::kNone && it.key() == code;
        it.value()->SetClickable(!chosen);
        it.value()->SetState(chosen ? 3 : 1);
    }
}

// The tab is marked before the pages switch. The manager receives the same page number twice, once
// for the main navigation and once for the middle part, and the two must agree: 314 for the user's
// models, 315 for the projects. The last branch handles the model library and any other code with
// 301, and is the one that passes true.
void MiniMainTop::slot_btn_menu_clicked(int code) {
    UiDriverManager* manager = UiDriverManager::Instance();
    SelectMenuTab(code);
    if (code == MiniMenuCodes::kMyModels) {
        manager->Slot_TopBar_TabNavigation_Switch(314);
        manager->Slot_mini_middle_page_switch(314, false);
    } else if (code == MiniMenuCodes::kProjects) {
        manager->Slot_TopBar_TabNavigation_Switch(315);
        manager->Slot_mini_middle_page_switch(315, false);
        // The projects need this third step besides the two switches that the branches share.
        manager->Slot_main_tmp_page_switch(3);
    } else {
        manager->Slot_TopBar_TabNavigation_Switch(301);
        manager->Slot_mini_middle_page_switch(301, true);
    }
}

// Only the search text and the menu mark are reset; the user's name, picture and counts stay.
void MiniMainTop::ResetState() {
    ClearSearchText();
    SelectMenuTab(MiniMenuCodes::kNone);
}

void MiniMainTop::ClearSearchText() {
    m_searcher->ClearKeyword();
}

void MiniMainTop::SetUserInfo(QString name, QString avatarUrl) {
    m_avatar->SetHeadPic(avatarUrl);
    m_nameButton->SetPlainText(name);
}

void MiniMainTop::ClearUserInfo() {
    m_avatar->ClearHeadPic();
    m_nameButton->SetText(QStringLiteral("用户名"));
}

// A count of -1 is not a number to display: it refreshes the points and leaves the unread label
// alone. Otherwise 5 shows "5", while 0 and other negative values empty the label.
void MiniMainTop::SetUnreadCount(int count) {
    if (count == -1)
        slot_HasNewUserNotice(-1);
    else if (count > 0)
        m_unreadLabel->setText(QString::number(count));
    else
        m_unreadLabel->clear();
}

void MiniMainTop::ResetSearchTime() {
    m_searcher->ResetSearchTime();
}

void MiniMainTop::slot_open_user_center() {
    UiDriverManager::Instance()->OpenWebLogin(QString::fromStdString(URL_USER_CENTRE));
}

void MiniMainTop::slot_clicked_btn_user_logout() {
    UiDriverManager::Instance()->DoLogout(0);
}

// The frame is taken from the pointer saved at construction, since parentWidget() may change when
// a layout adopts this widget. With a parent that is not a MiniMain the click does nothing. The
// middle part must exist by the time of the click.
void MiniMainTop::Slot_my_collections_show() {
    if (auto* frame = qobject_cast<MiniMain*>(m_parent))
        frame->GetMiddle()->changebuttonselect(316);
}

// Both the points icon and the number beside it lead here.
void MiniMainTop::slot_mbtn_user_points_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->SetGeneralPollInterval(0);
    manager->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGenericTraderCenter"),
                                                QStringLiteral("pay/buy/points"));
}

// The argument is ignored: the points come from the driver's cached reply, without a request from
// here. Missing or non-numeric text converts to 0, and qMax raises a negative value to 0.
void MiniMainTop::slot_HasNewUserNotice(int) {
    const QString cached = Kiv_Item_DataDriver::Instance()->GetString(
        QStringLiteral("ClientApiGetUnreadMessage"), QStringLiteral("RemainPoints"));
    const int points = qMax(0, cached.toInt());
    // The label is capped to stay short: 9999 is shown as it is and 10000 becomes "9999+". The
    // tooltips below carry the exact number.
    m_pointsLabel->setText(points < 10000 ? QString::number(points) : QStringLiteral("9999+"));
    m_pointsButton->SetToolTipText(QStringLiteral("剩余积分: %1,点击刷新").arg(points));
    m_pointsLabel->setToolTip(QStringLiteral("剩余积分:") + QString::number(points));
}

// The logout button is visible only while the pointer is over this part; leaveEvent hides it
// again, and InitThisUI starts with it hidden.
void MiniMainTop::enterEvent(QEnterEvent*) {
    m_logoutButton->show();
}

void MiniMainTop::leaveEvent(QEvent*) {
    m_logoutButton->hide();
}
