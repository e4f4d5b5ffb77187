/*
 * Builds the fixed-size user box at the head of the left column and turns clicks in it into calls
 * on the page manager. The constructor makes the children once, and the other methods rely on them
 * being there. Tab clicks come in through slot_btn_menu_clicked, which marks the tab and then
 * announces it, while marks set from outside go straight to SelectAppButton and announce nothing.
 * Poll answers enter through slot_HasNewUserNotice, which gets the unread count as its argument
 * but reads the points and the count last announced from the item driver's cache.
 */
#include "IntMiniMainTop.h"
#include "C_TextButton_A.h"
#include "Clickable_QLabel.h"
#include "EndpointConstants.h"
#include "IF_MiniMainMiddle.h"
#include "IntMiniMain_TopAvatar.h"
#include "IntUi_KeySearcher.h"
#include "Kiv_Item_DataDriver.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "NoticeSound.h"
#include "PathGlobals.h"
#include "UI_UserAvatar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WindowDragForwarder.h"

#include <QGridLayout>

namespace {

const char kNoticeGroup[] = "ClientApiGetUnreadMessage";

// A number of the general poll's cache; empty or not a number counts as 0.
int CachedNumber(const char* key) {
    // toInt also gives 0 for a number outside the range of int, so callers cannot tell a missing
    // entry from a stored 0.
    return Kiv_Item_DataDriver::Instance()
        ->GetString(QString::fromLatin1(kNoticeGroup), QString::fromLatin1(key))
        .toInt();
}

} // namespace

IntMiniMainTop::IntMiniMainTop(QWidget* parent) : IF_MiniMainTop(parent), m_parent(parent) {
    setObjectName(QStringLiteral("IntMiniMainTop"));
    WindowDragForwarder::Install(this);
    // Runs before RegisterPage, so the page manager gets the box only once the child pointers used
    // by the overrides are set.
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 601);
}

// The id has to fit SelectAppButton, which compares with 1 only. The tab is a child of this box
// and dies with it; the caller still has to put it into the tab grid.
My_button* IntMiniMainTop::NewTab(int id, const QString& picture, const QString& toolTip, const char* name) {
    auto* tab = new My_button(2, this);
    tab->setObjectName(QString::fromLatin1(name));
    tab->SetImageFile(picture);
    tab->SetId(id);
    tab->SetToolTipText(toolTip);
    return tab;
}

// The number is placed by hand, outside the grids, so no layout resizes it when its text changes:
// slot_HasNewUserNotice calls adjustSize after setting a text. The dash stands until the first
// count arrives.
Clickable_QLabel* IntMiniMainTop::NewBadgeNumber(const char* name, int x) {
    auto* number = new Clickable_QLabel(this);
    number->setObjectName(QString::fromLatin1(name));
    number->setFixedHeight(12);
    number->setStyleSheet(m_styles.value(QStringLiteral("userPointNumber")));
    number->setText(QStringLiteral("-"));
    number->move(x, 80);
    return number;
}

void IntMiniMainTop::InitThisUI() {
    UiDriverManager* manager = UiDriverManager::Instance();
    // Must come before the NewBadgeNumber calls below: they read this entry, and without it
    // QMap::value would give them an empty style.
    m_styles.insert(QStringLiteral("userPointNumber"), QStringLiteral("color:rgb(160,165,176);font:11px;"));
    setFixedSize(280, 220);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv_interior/mini/bg_top.png"), 0, false);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    // Row 1 holds the avatar box, row 3 the search box, row 4 the tabs, and row 5 keeps 1 pixel
    // free at the bottom. Row 2 alone stretches and takes the height left over: the minimums come
    // to 67 + 39 + 1 = 107 of 220, which leaves at most 113 for the search box and the gap.
    m_grid->setRowMinimumHeight(1, 67);
    m_grid->setRowStretch(2, 1);
    m_grid->setRowMinimumHeight(4, 39);
    m_grid->setRowMinimumHeight(5, 1);
    m_tabGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_tabGrid);
    // Columns 1 and 3 share the width evenly around a gap of 1 pixel, so each tab's cell gets
    // about 139 of the 280.
    m_tabGrid->setColumnStretch(0, 0);
    m_tabGrid->setColumnStretch(1, 1);
    m_tabGrid->setColumnMinimumWidth(2, 1);
    m_tabGrid->setColumnStretch(3, 1);
    m_tabGrid->setColumnStretch(4, 0);

    m_avatar = new IntMiniMain_TopAvatar(this);
    m_searcher = new IntUi_KeySearcher(this);
    m_searcher->setObjectName(QStringLiteral("searchBox"));
    m_libraryTab = NewTab(1, QStringLiteral(":images/kiv_interior/mini/btn_cloud_mat_lib.png"),
                          QStringLiteral("云素材库"), "tabLibrary");
    m_materialsTab = NewTab(2, QStringLiteral(":images/kiv_interior/mini/btn_my_mat_lib.png"),
                            QStringLiteral("我的素材"), "tabMaterials");
    m_grid->addWidget(m_avatar, 1, 0);
    m_grid->addWidget(m_searcher, 3, 0, Qt::AlignCenter);
    m_grid->addLayout(m_tabGrid, 4, 0);
    m_tabGrid->addWidget(m_libraryTab, 0, 1, Qt::AlignBottom);
    m_tabGrid->addWidget(m_materialsTab, 0, 3, Qt::AlignBottom);

    // The widgets from here on are placed by coordinates, which hold because the box has a fixed
    // size. Each number sits to the right of its icon: x 189 and 207 for the points, 239 and 258
    // for the notices.
    m_uploadButton = new My_button(2, this);
    m_uploadButton->setObjectName(QStringLiteral("btnUploadModel"));
    m_uploadButton->SetImageFile(QStringLiteral(":images/kiv_interior/mini/btn_upload_model.png"));
    m_uploadButton->move(9, 102);
    m_pointsIcon = new My_button(1, this);
    m_pointsIcon->setObjectName(QStringLiteral("btnUserPoints"));
    m_pointsIcon->SetImageFile(QStringLiteral(":images/kiv_interior/mini/ic_user_points.png"));
    m_pointsIcon->move(189, 80);
    m_pointsNumber = NewBadgeNumber("userPoints", 207);
    m_noticeButton = new My_button_Style_B(2, this);
    m_noticeButton->setObjectName(QStringLiteral("btnUserNotice"));
    m_noticeButton->SetImageFile(QStringLiteral(":images/kiv_interior/mini/ic_user_notice.png"));
    m_noticeButton->SetState(1);
    m_noticeButton->move(239, 78);
    m_unreadNumber = NewBadgeNumber("unreadNotices", 258);
    // The casts give the braced list one element type, without which the loop would not compile.
    // Raising puts these widgets above those of the grid, which fills the same area.
    for (QWidget* placed : {static_cast<QWidget*>(m_uploadButton), static_cast<QWidget*>(m_pointsIcon),
                            static_cast<QWidget*>(m_pointsNumber), static_cast<QWidget*>(m_noticeButton),
                            static_cast<QWidget*>(m_unreadNumber)})
        placed->raise();

    connect(m_searcher, &IntUi_KeySearcher::signal_go_search, manager, &UiDriverManager::Slot_do_search);
    for (My_button* tab : {m_libraryTab, m_materialsTab})
        connect(tab, &My_button::Iclicked, this, &IntMiniMainTop::slot_btn_menu_clicked);
    connect(m_uploadButton, &My_button::clicked, this, &IntMiniMainTop::slot_btn_upload_model_clicked);
    // Icon and number lead to the same slot, so a click on either part of the badge does the same;
    // the points badge below works alike.
    connect(m_noticeButton, &My_button::clicked, this, &IntMiniMainTop::slot_mbtn_user_notice_clicked);
    connect(m_unreadNumber, &Clickable_QLabel::clicked, this, &IntMiniMainTop::slot_mbtn_user_notice_clicked);
    connect(m_pointsIcon, &My_button::clicked, this, &IntMiniMainTop::slot_mbtn_user_points_clicked);
    connect(m_pointsNumber, &Clickable_QLabel::clicked, this, &IntMiniMainTop::slot_mbtn_user_points_clicked);
    connect(m_avatar->GetName(), &C_TextButton::clicked, this, &IntMiniMainTop::slot_open_user_center);
    connect(m_avatar->GetHeadPicture(), &UI_UserAvatar::Signal_head_pic_clicked, this,
            &IntMiniMainTop::slot_open_user_center);
    connect(m_avatar->GetLogoutButton(), &My_button::clicked, this,
            &IntMiniMainTop::slot_clicked_btn_user_logout);

    // Only marks the tab. No signal goes out, and during construction nobody outside could be
    // connected to it yet.
    SelectAppButton(1);
}

void IntMiniMainTop::ResetState() {
    ClearSearchText();
    // The mark changes without signal_btn_menu_changed, so listeners hear nothing of the reset.
    SelectAppButton(1);
}

void IntMiniMainTop::ClearSearchText() {
    m_searcher->ClearText();
}

void IntMiniMainTop::SetUserInfo(QString name, QString headPicUrl) {
    m_avatar->GetName()->SetPlainText(name);
    m_avatar->GetHeadPicture()->SetHeadPic(headPicUrl);
}

void IntMiniMainTop::ClearUserInfo() {
    m_avatar->GetHeadPicture()->ClearHeadPic();
    m_avatar->GetName()->SetText(QStringLiteral("用户名"));
}

void IntMiniMainTop::SelectMenuTab(int code) {
    SelectAppButton(code);
}

void IntMiniMainTop::SetUnreadCount(int count) {
    slot_HasNewUserNotice(count);
}

void IntMiniMainTop::ResetSearchTime() {
    m_searcher->ResetLastSearchTime();
}

void IntMiniMainTop::SelectAppButton(int id) {
    // Both tabs are set on every call, so exactly one is marked whatever was marked before. With
    // id 2, library is false: the library tab gets state 1 and takes clicks, the materials tab
    // gets state 2 and takes none.
    const bool library = id == 1;
    m_libraryTab->SetState(library ? 2 : 1);
    m_libraryTab->SetClickable(!library);
    m_materialsTab->SetState(library ? 1 : 2);
    m_materialsTab->SetClickable(library);
}

void IntMiniMainTop::slot_btn_menu_clicked(int id) {
    // Marked before the signal, so a listener finds the box already showing the new tab. A
    // listener that answers with SelectMenuTab starts no loop, since that path emits nothing.
    SelectAppButton(id);
    emit signal_btn_menu_changed(id);
}

void IntMiniMainTop::slot_open_user_center() {
    UiDriverManager::Instance()->OpenWebLogin(QString::fromStdString(URL_USER_CENTRE));
}

void IntMiniMainTop::slot_clicked_btn_user_logout() {
    UiDriverManager::Instance()->DoLogout(0);
}

void IntMiniMainTop::slot_btn_upload_model_clicked() {
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGroupModelsUpload"),
                                                                    QString());
}

// Only the display is reset: the next poll answer passes through slot_HasNewUserNotice and lights
// the badge again if its count is still above 0.
void IntMiniMainTop::slot_mbtn_user_notice_clicked() {
    // The badge clears at once; the count last announced stays, so the same count brings no new sound.
    m_noticeButton->SetState(1);
    m_unreadNumber->setText(QStringLiteral("0"));
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupUserNoticeMsg"),
                                                                    QString());
}

void IntMiniMainTop::slot_mbtn_user_points_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->SetGeneralPollInterval(0);
    manager->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupTraderCenter"),
                                                QStringLiteral("pay/buy/points"));
}

void IntMiniMainTop::slot_HasNewUserNotice(int count) {
    // The points come first because the branch without unread messages returns early, and they
    // have to be refreshed in that case too. A negative cached value shows as 0.
    const int points = qMax(0, CachedNumber("RemainPoints"));
    // 9999 is shown in full and 10000 as "9999+"; the tooltips keep the exact number.
    m_pointsNumber->setText(points > 9999 ? QStringLiteral("9999+") : QString::number(points));
    m_pointsNumber->adjustSize();
    m_pointsIcon->SetToolTipText(QStringLiteral("剩余积分: %1,点击刷新").arg(points));
    m_pointsNumber->setToolTip(QStringLiteral("剩余积分:") + QString::number(points));

    const QString countTip = QString::number(count) + QStringLiteral(" 条未读消息");
    // Returns before the cache is touched, so the count last announced outlasts a spell without
    // unread messages: after 3 and then 0, a new 3 stays silent and a 4 sounds.
    if (count <= 0) {
        m_noticeButton->SetState(1);
        m_unreadNumber->setText(QStringLiteral("0"));
        m_unreadNumber->adjustSize();
        m_noticeButton->SetToolTipText(countTip);
        return;
    }
    // Compared before the new count is stored below; the other way round the two would be equal
    // and no sound would play. A fall is stored too: after 5, a 2 is silent, and a 3 following it
    // sounds.
    if (count > CachedNumber("BeforeUnreadMsgNum"))
        NoticeSound::Play(g_AppDirPath + QStringLiteral("sound_notice.wav"));
    Kiv_Item_DataDriver::Instance()->SetString(QString::fromLatin1(kNoticeGroup),
                                               QStringLiteral("BeforeUnreadMsgNum"), QString::number(count));
    m_noticeButton->SetState(2);
    // 99 is shown in full and 100 as "99+"; the tooltips keep the exact count.
    m_unreadNumber->setText(count > 99 ? QStringLiteral("99+") : QString::number(count));
    m_unreadNumber->adjustSize();
    m_noticeButton->SetToolTipText(countTip);
    m_unreadNumber->setToolTip(countTip);
}

void IntMiniMainTop::Slot_my_collections_show() {
    // qobject_cast gives null when the manager returns null for page 602 or a page of another
    // type, and then nothing happens.
    if (auto* middle = qobject_cast<IF_MiniMainMiddle*>(UiDriverManager::Instance()->GetPageMember(602)))
        middle->changebuttonselect(316);
}
