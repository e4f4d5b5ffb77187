#pragma once

#include "IF_MiniMainTop.h"

#include <QMap>
#include <QString>

class Clickable_QLabel;
class IntMiniMain_TopAvatar;
class IntUi_KeySearcher;
class My_button;
class My_button_Style_B;
class QGridLayout;

// The user box at the top of the Interior left column (page 601), 280 x 220: the avatar box, the upload
// button, the points and unread-notice badges, the search box and the two tabs "云素材库" (1) and "我的素材"
// (2) that choose what the column's middle section shows. Pressing and moving on it drags the main window.
//
// The badges follow each answer of the general poll (request code 101): the points and the unread count
// come from the item driver's cache. The notice sound plays when the count rises above the count last
// announced, which is kept in the same cache and written only while the count is above 0.
class IntMiniMainTop : public IF_MiniMainTop {
    Q_OBJECT
public:
    explicit IntMiniMainTop(QWidget* parent);

    // Search box emptied, the library tab marked.
    void ResetState() override;
    void ClearSearchText() override;
    void SetUserInfo(QString name, QString headPicUrl) override;
    // The default head picture and the name "用户名".
    void ClearUserInfo() override;
    // The page manager marks its menu code here as it does in the Generic edition: the tab of that id.
    void SelectMenuTab(int code) override;
    void SetUnreadCount(int count) override;
    void ResetSearchTime() override;
    // 1 marks the library tab, any other id the materials tab; the marked tab takes no clicks.
    void SelectAppButton(int id) override;

    IntMiniMain_TopAvatar* GetAvatarBox() const { return m_avatar; }
    IntUi_KeySearcher* GetSearchBox() const { return m_searcher; }

signals:
    // The tab just chosen (1 or 2).
    void signal_btn_menu_changed(int id);

public slots:
    void slot_btn_menu_clicked(int id);
    void slot_open_user_center();
    void slot_clicked_btn_user_logout();
    void slot_btn_upload_model_clicked();
    void slot_mbtn_user_notice_clicked();
    void slot_mbtn_user_points_clicked();
    void slot_HasNewUserNotice(int count);
    void Slot_my_collections_show();

private:
    void InitThisUI();
    My_button* NewTab(int id, const QString& picture, const QString& toolTip, const char* name);
    Clickable_QLabel* NewBadgeNumber(const char* name, int x);

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_tabGrid = nullptr;
    IntMiniMain_TopAvatar* m_avatar = nullptr;
    IntUi_KeySearcher* m_searcher = nullptr;
    My_button* m_libraryTab = nullptr;
    My_button* m_materialsTab = nullptr;
    My_button* m_uploadButton = nullptr;
    My_button* m_pointsIcon = nullptr;
    Clickable_QLabel* m_pointsNumber = nullptr;
    My_button_Style_B* m_noticeButton = nullptr;
    Clickable_QLabel* m_unreadNumber = nullptr;
    QWidget* m_parent = nullptr;
    QMap<QString, QString> m_styles;
};
