#pragma once

#include "IF_MiniMainTop.h"

#include <QMap>
#include <QMutex>

class C_TextButton_A;
class Clickable_QLabel;
class My_button;
class QGridLayout;
class QLabel;
class UI_UserAvatar;
class Ui_KeySearcher;

// The top part of the Generic mini column (page 601), 280 x 168: the title strip with the window buttons, the
// signed-in user with the application buttons, points and unread messages, the keyword search and the menu
// row. Entering it shows the logout button; pressing and moving on it drags the window.
class MiniMainTop : public IF_MiniMainTop {
    Q_OBJECT
public:
    explicit MiniMainTop(QWidget* parent);

    void ResetState() override;
    void ClearSearchText() override;
    void SetUserInfo(QString name, QString avatarUrl) override;
    void ClearUserInfo() override;
    void SelectMenuTab(int code) override;
    void SetUnreadCount(int count) override;
    void ResetSearchTime() override;

public slots:
    void slot_open_user_center();
    void slot_clicked_btn_user_logout();
    void slot_btn_menu_clicked(int code);
    void Slot_my_collections_show();
    void slot_mbtn_user_points_clicked();
    void slot_HasNewUserNotice(int);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitThisUI();
    My_button* NewButton(int strip, const QString& picture, const QString& toolTip, const char* name);

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_userGrid = nullptr;
    QGridLayout* m_nameGrid = nullptr;
    QGridLayout* m_appGrid = nullptr;
    QGridLayout* m_menuGrid = nullptr;
    QWidget* m_titleStrip = nullptr;
    QLabel* m_titlePicture = nullptr;
    My_button* m_closeButton = nullptr;
    My_button* m_minimiseButton = nullptr;
    My_button* m_sizeButton = nullptr;
    QLabel* m_separators[3] = {};
    UI_UserAvatar* m_avatar = nullptr;
    C_TextButton_A* m_nameButton = nullptr;
    QLabel* m_roleLabel = nullptr;
    My_button* m_appButtons[5] = {};
    My_button* m_pointsButton = nullptr;
    Clickable_QLabel* m_pointsLabel = nullptr;
    My_button* m_messagesButton = nullptr;
    QLabel* m_unreadLabel = nullptr;
    My_button* m_logoutButton = nullptr;
    Ui_KeySearcher* m_searcher = nullptr;
    My_button* m_menuButtons[6] = {};
    QMutex m_menuMutex;
    QMap<int, My_button*> m_menuByCode;
    QWidget* m_parent = nullptr;
};
