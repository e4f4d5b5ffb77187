/*
 * Builds the settings window from fixed positions and connects its buttons to slots that write
 * each change at once; there is no save step. LoadSettings fills the controls from two sources:
 * UserSetting_DataDriver holds the download folder and the desktop switch, while the page
 * manager's path record holds the auto-start and remember-password flags. Changing the folder is
 * the long path: choose, check, confirm, move the files on a worker, and only then store the new
 * folder. During that move m_moving is set and the content area is disabled.
 */
#include "WindowUserSetting.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "IF_FileChooser.h"
#include "LogWriter.h"
#include "MyButtonAlphaBack.h"
#include "My_button_Style_B.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "FolderPaths.h"
#include "UploadWorker.h"
#include "UserSetting_DataDriver.h"
#include "WindowUserSetting_Head.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kSectionStyle = QStringLiteral("color:rgb(68,68,68);font:bold 12px;");
const QString kTextStyle = QStringLiteral("color:rgb(68,68,68);font:12px;");
const QString kCheckCaptionStyle = QStringLiteral("color: rgb(51,51,51);");
const QString kCheckPicture = QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png");
const QString kVersion = QStringLiteral("3.3.3.0");

// The other state of a two-state check.
int Toggled(int state) {
    // Anything other than 2 counts as the first state, so 1 becomes 2, 2 becomes 1, and an
    // unexpected 0 also becomes 2.
    return state == 2 ? 1 : 2;
}

// The result can be null, so callers test it before use, as LoadSettings does.
ZB_Stting* Config() {
    return UiDriverManager::Instance()->GetPathRecord();
}

} // namespace

WindowUserSetting::WindowUserSetting(QWidget* parent) : MoveWidget_Base(parent) {
    setObjectName(QStringLiteral("WindowUserSetting"));
    InitThisUI();
    // Registered last, when the controls exist, so the page manager never gets a half-built page
    // from here.
    UiDriverManager::Instance()->RegisterPage(this, 9);
}

My_button_Style_B* WindowUserSetting::Check(const char* name, int x, int y) {
    auto* check = new My_button_Style_B(2, m_content);
    check->setObjectName(QLatin1String(name));
    check->SetImageFile(kCheckPicture);
    // Starts in state 1, which means off for the login checks, until LoadSettings puts in the
    // stored value.
    check->SetState(1);
    check->setGeometry(x, y, 16, 16);
    return check;
}

QLabel* WindowUserSetting::Caption(const QString& text, const char* name, const QString& style,
                                   const QRect& geometry) {
    auto* label = new QLabel(text, m_content);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(style);
    label->setGeometry(geometry);
    return label;
}

void WindowUserSetting::InitThisUI() {
    UploadFormParts::FrameSideWindow(this, m_width, m_height, QStringLiteral("用户设置"));

    const UploadFormParts::SideWindowFrame frame =
        UploadFormParts::BuildSideWindowFrame(this, QStringLiteral("settingBody"));
    m_head = frame.head;
    m_body = frame.body;
    m_bottomBar = frame.bottomBar;
    // Check and Caption create their widgets as children of m_content, so it has to exist before
    // the first call to either.
    m_content = new QWidget(m_body);
    m_content->setObjectName(QStringLiteral("settingContent"));
    frame.bodyLayout->addWidget(m_content, 0, 1);

    m_modelSection =
        Caption(QStringLiteral("模型管理："), "modelSection", kSectionStyle, QRect(30, 24, 65, 26));
    m_folderCaption = Caption(QStringLiteral("默认把下载的模型保存到此文件夹中："), "folderCaption",
                              kTextStyle, QRect(110, 24, 200, 26));
    m_folderField = new QLineEdit(m_content);
    m_folderField->setObjectName(QStringLiteral("folderField"));
    // The field doubles as the record of the current folder: the change and open slots read their
    // path from its text. It stays disabled so that typing cannot make it differ from the stored
    // setting.
    m_folderField->setEnabled(false);
    m_folderField->setGeometry(110, 55, 415, 26);
    m_changeButton =
        UploadFormParts::Button(m_content, QStringLiteral("更改目录"), QStringLiteral("changeButton"));
    m_changeButton->move(110, 95);
    m_openButton =
        UploadFormParts::Button(m_content, QStringLiteral("打开文件夹"), QStringLiteral("openButton"));
    m_openButton->setFixedSize(80, 26);
    m_openButton->move(189, 95);

    m_loginSection =
        Caption(QStringLiteral("登录设置："), "loginSection", kSectionStyle, QRect(30, 184, 65, 26));
    m_autoStartCheck = Check("autoStartCheck", 110, 189);
    m_autoStartCaption =
        Caption(QStringLiteral("开机启动"), "autoStartCaption", kCheckCaptionStyle, QRect(135, 189, 50, 15));
    m_rememberCheck = Check("rememberCheck", 258, 189);
    m_rememberCaption =
        Caption(QStringLiteral("记住密码"), "rememberCaption", kCheckCaptionStyle, QRect(280, 189, 50, 15));

    // The thumbnail viewer and designer desktop sections stay hidden; they keep a place of their own.
    m_thumbHeading =
        Caption(QStringLiteral("缩略图显示："), "thumbHeading", kSectionStyle, QRect(30, 220, 75, 26));
    m_thumbCheck = Check("thumbCheck", 110, 225);
    m_thumbCaption = Caption(QStringLiteral("启用(不适用SK2015)"), "thumbCaption", kCheckCaptionStyle,
                             QRect(135, 225, 120, 15));
    m_revertButton =
        new QPushButton(QStringLiteral("恢复64位系统缩略图显示(适用SketchUp 2015 64bit)"), m_content);
    m_revertButton->setObjectName(QStringLiteral("revertButton"));
    m_revertButton->setGeometry(260, 220, 270, 26);
    m_desktopHeading =
        Caption(QStringLiteral("设计师桌面功能"), "desktopHeading", kSectionStyle, QRect(30, 245, 90, 26));
    m_desktopCheck = Check("desktopCheck", 135, 250);
    m_desktopCaption = Caption(QStringLiteral("跟随客户端软件启动"), "desktopCaption", kCheckCaptionStyle,
                               QRect(160, 250, 120, 15));

    m_separator = UploadFormParts::EngravedLine(m_content, QStringLiteral("settingSeparator"));
    // The lower block is placed from the window height: with m_height at 400 the line is at y =
    // 275, the version text at 280 and the download button at 285.
    m_separator->setGeometry(30, m_height - 125, 500, 2);
    m_versionLabel = Caption(QStringLiteral("当前软件版本：") + kVersion, "versionLabel", kTextStyle,
                             QRect(30, m_height - 120, 150, 40));
    m_downloadButton =
        UploadFormParts::Button(m_content, QStringLiteral("下载最新版本"), QStringLiteral("downloadButton"));
    m_downloadButton->setFixedSize(100, 40);
    m_downloadButton->move(180, m_height - 115);

    m_closeButton =
        UploadFormParts::Button(m_bottomBar, QStringLiteral("关闭"), QStringLiteral("closeButton"));
    m_closeButton->move(490, 8);

    connect(m_closeButton, &MyButtonAlphaBack::clicked, this,
            &WindowUserSetting::slot_btn_window_close_clicked);
    connect(m_changeButton, &MyButtonAlphaBack::clicked, this, &WindowUserSetting::slot_btn_change_dir);
    connect(m_openButton, &MyButtonAlphaBack::clicked, this, &WindowUserSetting::slot_btn_open_dir);
    connect(m_autoStartCheck, &My_button::clicked, this, &WindowUserSetting::slot_click_auto_start);
    connect(m_rememberCheck, &My_button::clicked, this, &WindowUserSetting::slot_click_remember_password);
    connect(m_desktopCheck, &My_button::clicked, this,
            &WindowUserSetting::slot_click_btn_kiv_active_desktop_on_off);
    connect(m_downloadButton, &MyButtonAlphaBack::clicked, this,
            &WindowUserSetting::slot_click_mbtn_down_latest_version);
    // The casts give the braced list a single element type; with mixed pointer types the loop's
    // list could not be deduced.
    for (QWidget* hidden : {static_cast<QWidget*>(m_thumbHeading), static_cast<QWidget*>(m_thumbCheck),
                            static_cast<QWidget*>(m_thumbCaption), static_cast<QWidget*>(m_revertButton),
                            static_cast<QWidget*>(m_desktopHeading), static_cast<QWidget*>(m_desktopCheck),
                            static_cast<QWidget*>(m_desktopCaption)})
        hidden->hide();
}

void WindowUserSetting::LoadSettings() {
    UserSetting_DataDriver* settings = UserSetting_DataDriver::Instance();
    m_folderField->setText(settings->GetModelDownloadDir());
    // Only a stored 1 shows state 1; any other value, such as 0, shows state 2.
    m_desktopCheck->SetState(settings->GetDesktopSwitch() == 1 ? 1 : 2);
    const ZB_Stting* config = Config();
    // Without a path record both login checks show off (state 1) instead of failing.
    m_rememberCheck->SetState(config && config->IsAutoLogin() ? 2 : 1);
    m_autoStartCheck->SetState(config && config->IsAutoStart() ? 2 : 1);
}

void WindowUserSetting::slot_btn_window_minimize_clicked() {
    showMinimized();
}

void WindowUserSetting::slot_btn_window_close_clicked() {
    // The window is only hidden, so its object stays alive and a running folder move can still
    // finish and report back.
    hide();
}

QString WindowUserSetting::DownloadFolderOf(QString chosen) {
    // Separators are unified first because the tests below look only for "/". Examples: "/"
    // becomes "/KIV_Store/", "/data" becomes "/data/", and "/data/" stays as it is.
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A root folder (there are no drive letters) gets a folder of its own.
    if (QDir(chosen).isRoot()) {
        if (!chosen.endsWith(QLatin1Char('/')))
            chosen += QLatin1Char('/');
        chosen += QStringLiteral("KIV_Store");
    }
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    return chosen;
}

void WindowUserSetting::slot_btn_change_dir() {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    // Without a registered chooser there is no way to pick a folder, and a second move must not
    // start while one is running.
    if (!chooser || m_moving)
        return;
    const QString oldFolder = m_folderField->text();
    const QString chosen = chooser->ChooseFolder(QStringLiteral("选择默认下载目录"), oldFolder, this);
    // An empty result means that no folder was chosen; nothing has been changed yet.
    if (chosen.isEmpty())
        return;
    // Normalised before the checks, so they compare the folder that will really be used: choosing
    // "/" is tested as "/KIV_Store/".
    const QString newFolder = DownloadFolderOf(chosen);
    // Moving into the folder's own tree, or the reverse, would walk what the move has just written.
    if (IsFolderOrInside(newFolder, oldFolder) ||
        IsFolderOrInside(oldFolder, newFolder)) {
        QMessageBox::warning(nullptr, QStringLiteral("提示"),
                             QStringLiteral("新目录与旧目录不能互相包含，请重新选择"), QMessageBox::Ok);
        return;
    }
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(nullptr, QStringLiteral("提示"),
                             QStringLiteral("旧目录下的模型文件将被迁移到新目录下，该操作不可逆，是否继续？"),
                             QMessageBox::Ok | QMessageBox::Cancel);
    // The last point at which nothing has been touched; any answer but OK leaves files and
    // settings as they are.
    if (answer != QMessageBox::Ok)
        return;
    // The models move off the GUI thread; meanwhile the window takes no other change.
    m_moving = true;
    m_content->setEnabled(false);
    UploadWorker::Run<bool>(
        this,
        [newFolder, oldFolder] {
            // Both paths are captured by value, because this slot's local strings may be gone by
            // the time the worker reads them. No widget is touched here, since this part runs off
            // the GUI thread.
            return UserSetting_DataDriver::Instance()->MoveDownloadDir(newFolder, oldFolder);
        },
        [this, newFolder](const bool& moved) {
            m_moving = false;
            m_content->setEnabled(true);
            // On failure the stored folder is not replaced and the field keeps the old path. The
            // window is already unlocked, so the user can try again.
            if (!moved) {
                QMessageBox::warning(nullptr, QStringLiteral("错误"),
                                     QStringLiteral("变更默认下载目录失败！文件复制失败！"), QMessageBox::Ok);
                return;
            }
            // The setting is written only after the files have moved. It also has to come before
            // LoadSettings, which reads it back into the field; the other order would show the old
            // folder again.
            UserSetting_DataDriver::Instance()->SetModelDownloadDir(newFolder);
            UiDriverManager::Instance()->ChangeSkpDownloaderSavePath();
            LoadSettings();
        });
}

void WindowUserSetting::slot_btn_open_dir() {
    const QString folder = m_folderField->text();
    if (!folder.isEmpty())
        OpenLocalFile(folder);
}

void WindowUserSetting::slot_click_auto_start() {
    // The check and the stored flag follow what the desktop session really got.
    const bool turnOn = m_autoStartCheck->GetState() == 1;
    // The system entry is written or deleted first. If that fails, the slot returns with the check
    // and the stored flag unchanged, so neither claims something that did not happen.
    if (!(turnOn ? WriteAutoStartRunKey() : DeleteAutoStartRunKey())) {
        QMessageBox::warning(nullptr, QStringLiteral("错误"),
                             turnOn ? QStringLiteral("无法设置开机启动，请检查用户配置目录的写入权限")
                                    : QStringLiteral("无法取消开机启动，请检查用户配置目录的写入权限"),
                             QMessageBox::Ok);
        return;
    }
    m_autoStartCheck->SetState(turnOn ? 2 : 1);
    UiDriverManager::Instance()->SetMiniSettingFlag(turnOn);
}

void WindowUserSetting::slot_click_remember_password() {
    const int state = Toggled(m_rememberCheck->GetState());
    m_rememberCheck->SetState(state);
    // The check works with 1 and 2 but the page manager takes a bool: a click on an unset check
    // goes from 1 to 2 and passes true.
    UiDriverManager::Instance()->SetMiniSetting(state == 2);
}

void WindowUserSetting::slot_click_btn_thumb_func_on_off() {
    const int state = Toggled(m_thumbCheck->GetState());
    m_thumbCheck->SetState(state);
    UserSetting_DataDriver::Instance()->SetTbHelperSwitch(state);
    UiDriverManager::Instance()->SetTbHelperOnOff(state == 2);
}

void WindowUserSetting::slot_click_btn_kiv_active_desktop_on_off() {
    const int state = Toggled(m_desktopCheck->GetState());
    m_desktopCheck->SetState(state);
    // This switch is stored as the check's own 1 or 2, not as a bool, which matches how
    // LoadSettings reads it back.
    UserSetting_DataDriver::Instance()->SetDesktopSwitch(state);
}

void WindowUserSetting::slot_click_mbtn_down_latest_version() {
    // The path is appended with no separator, so URL_HOME_SITE has to end in "/".
    OpenUrlString(QString::fromStdString(URL_HOME_SITE) + QStringLiteral("download/"));
}

void WindowUserSetting::slot_click_qpb_revert_thumb_func() {
    // The viewer it would remove is a Windows shell extension; there is nothing to revert here.
    LogWriter::Instance()->Write(
        QStringLiteral("WindowUserSetting: thumbnail revert is not needed on this system"), 1);
}
