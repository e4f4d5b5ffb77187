#pragma once

#include "IF_WindowUserSetting.h"
#include "MoveWidget_Base.h"

class MyButtonAlphaBack;
class My_button_Style_B;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowUserSetting_Head;

// The user settings side window (page 9, "用户设置"): the folder downloaded models go into, with the move
// of its models to a new folder, start with the desktop session and remember the password. The thumbnail
// viewer and designer desktop sections are built hidden.
class WindowUserSetting : public MoveWidget_Base, public IF_WindowUserSetting {
    Q_OBJECT
public:
    explicit WindowUserSetting(QWidget* parent = nullptr);

    // Refreshes the folder and the checks from the stored settings.
    void LoadSettings() override;

    // The "< 4 characters" root rule of the folder change: a root folder gets "KIV_Store"; every result ends
    // in one "/".
    static QString DownloadFolderOf(QString chosen);
    // True while the models move to a new folder.
    bool IsMoving() const { return m_moving; }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    void slot_btn_change_dir();
    void slot_btn_open_dir();
    void slot_click_auto_start();
    void slot_click_remember_password();
    void slot_click_btn_thumb_func_on_off();
    void slot_click_btn_kiv_active_desktop_on_off();
    void slot_click_mbtn_down_latest_version();
    void slot_click_qpb_revert_thumb_func();

private:
    void InitThisUI();
    My_button_Style_B* Check(const char* name, int x, int y);
    QLabel* Caption(const QString& text, const char* name, const QString& style, const QRect& geometry);

    WindowUserSetting_Head* m_head = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_modelSection = nullptr;
    QLabel* m_folderCaption = nullptr;
    QLineEdit* m_folderField = nullptr;
    MyButtonAlphaBack* m_changeButton = nullptr;
    MyButtonAlphaBack* m_openButton = nullptr;
    QLabel* m_loginSection = nullptr;
    QLabel* m_autoStartCaption = nullptr;
    QLabel* m_rememberCaption = nullptr;
    My_button_Style_B* m_autoStartCheck = nullptr;
    My_button_Style_B* m_rememberCheck = nullptr;
    QWidget* m_separator = nullptr;
    QLabel* m_thumbHeading = nullptr;
    My_button_Style_B* m_thumbCheck = nullptr;
    QLabel* m_thumbCaption = nullptr;
    QPushButton* m_revertButton = nullptr;
    QLabel* m_desktopHeading = nullptr;
    My_button_Style_B* m_desktopCheck = nullptr;
    QLabel* m_desktopCaption = nullptr;
    QLabel* m_versionLabel = nullptr;
    MyButtonAlphaBack* m_downloadButton = nullptr;
    QWidget* m_bottomBar = nullptr;
    MyButtonAlphaBack* m_closeButton = nullptr;
    int m_width = 567;
    int m_height = 400;
    bool m_moving = false;
};
