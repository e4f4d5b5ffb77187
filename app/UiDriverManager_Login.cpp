// Login completion, edition set-up and logout.
#include "UiDriverManager.h"
#include "IF_BottomBar.h"
#include "IF_MainWindow.h"
#include "IF_MiniMainTop.h"
#include "Login2_DataDriver.h"
#include "login/LoginScreen.h"
#include "Login_DataDriver.h"
#include "StringConvert.h"
#include "ZB_Stting.h"

namespace {
LoginScreen* AsLoginScreen(QWidget* window) {
    return qobject_cast<LoginScreen*>(window);
}
} // namespace

void UiDriverManager::showAutoLogin() {
    const bool existed = !m_loginWindow.isNull();
    if (!existed)
        new LoginScreen(); // registers itself as page 4
    LoginScreen* login = AsLoginScreen(m_loginWindow);
    if (!login)
        return;

    std::string account;
    std::string password;
    bool remembered = false;
    if (ZB_Stting* config = GetPathRecord()) {
        account = config->GetLastEmail();
        password = config->GetLastPassword();
        remembered = config->IsAutoLogin();
    }

    // Started with the session: no window until the user asks for one. Otherwise a window that was already
    // there and hidden stays hidden.
    IF_MainWindow* window = MainWindow();
    if (window && window->IsAutoStart())
        login->hide();
    else if (!existed || !login->isHidden())
        login->show();

    if (account.empty() || password.empty()) {
        if (existed)
            login->m_Login(1);
        return;
    }
    // Only a user who chose to be remembered signs in by itself: started with the session, called by the
    // SketchUp plug-in ("/external" in "LastExternalAgrs") or on "remember" alone. A password is kept only
    // while "remember" is on, so every such start finds it.
    if (remembered) {
        login->SetUserAndPassword(account, password);
        login->m_Login(1);
    } else {
        login->SetUserAndPassword(account, std::string());
    }
}

void UiDriverManager::StoreLastLogin(std::string account, std::string password) {
    // The live configuration and the secret store belong to the GUI thread; the login thread's answers
    // are queued behind this, so the account is stored before the window shows the user.
    OnGuiThread([this, account, password] {
        ZB_Stting* config = GetPathRecord();
        if (!config)
            return;
        config->SetLastEmail(account);
        // Without "remember" nothing of the password is kept, and a password kept before is forgotten.
        config->SetLastPassword(config->IsAutoLogin() ? password : std::string());
        config->SaveUserConfig();
    });
}

void UiDriverManager::AfterLoginLoadGoods() {}

void UiDriverManager::slot_call_login_after_succ() {}

void UiDriverManager::AfterLoginInit() {}

void UiDriverManager::ShowLoggedInUser(std::string userName) {
    const QString name = FromLocal8Bit(QByteArray::fromStdString(userName));
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(m_miniTop))
        top->SetUserInfo(name, Login2_DataDriver::Instance()->GetAvatar());
    if (IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar))
        bar->SetUserName(name);
    if (!m_mainWindow)
        return;
    // A sign-in at the start of the session keeps the client in the tray.
    if (m_loginWindow && m_loginWindow->isHidden())
        m_mainWindow->hide();
    else
        m_mainWindow->show();
}

void UiDriverManager::slot_relogin_set(QString userName) {}

void UiDriverManager::slot_logout(int flag) {}

void UiDriverManager::DoLogout(int flag) {}

void UiDriverManager::ShowLoginWindow() {
    if (Login_DataDriver::Instance()->IsLoggingIn())
        return;
    if (!m_loginWindow)
        new LoginScreen(); // registers itself as page 4
    if (m_loginWindow)
        m_loginWindow->showNormal();
    if (m_mainWindow)
        m_mainWindow->hide();
}

bool UiDriverManager::IsTeamworkUser() {
    return Login_DataDriver::Instance()->IsSignedIn() && Login2_DataDriver::Instance()->IsSignedIn();
}

void UiDriverManager::DisconnectUiSignals() {}

void UiDriverManager::SetMiniSetting(bool on) {
    ZB_Stting* config = GetPathRecord();
    if (!config)
        return;
    config->SetAutoLogin(on);
    // Switching "remember" off forgets a remembered password at once.
    if (!on)
        config->SetLastPassword(std::string());
    config->SaveUserConfig();
}

void UiDriverManager::SetMiniSettingFlag(bool on) {
    ZB_Stting* config = GetPathRecord();
    if (!config)
        return;
    config->SetAutoStart(on);
    config->SaveUserConfig();
}

void UiDriverManager::ShowInteriorLoginTip() {}
