// Login completion, edition set-up and logout.
#include "UiDriverManager.h"
#include "IF_MainWindow.h"
#include "IF_WidgetMaker.h"
#include "Login_DataDriver.h"
#include "mainwindow/LoginWindow_StandIn.h"

namespace {

// The login window registers itself as page 4.
void createLoginWindow() {
    if (IF_WidgetMaker::Has(QStringLiteral("LoginScreen")))
        IF_WidgetMaker::Make(QStringLiteral("LoginScreen"), nullptr, 4);
    else
        new LoginWindow_StandIn();
}

} // namespace

void UiDriverManager::showAutoLogin() {
    const bool existed = !m_loginWindow.isNull();
    if (!existed)
        createLoginWindow();
    if (!m_loginWindow)
        return;
    // Started with the session: no window until the user asks for one.
    IF_MainWindow* window = MainWindow();
    if (window && window->IsAutoStart())
        m_loginWindow->hide();
    else if (!existed || !m_loginWindow->isHidden())
        m_loginWindow->show();
}

void UiDriverManager::StoreLastLogin(std::string account, std::string password) {}

void UiDriverManager::AfterLoginLoadGoods() {}

void UiDriverManager::slot_call_login_after_succ() {}

void UiDriverManager::AfterLoginInit() {}

void UiDriverManager::ShowLoggedInUser(std::string userName) {}

void UiDriverManager::slot_relogin_set(QString userName) {}

void UiDriverManager::slot_logout(int flag) {}

void UiDriverManager::DoLogout(int flag) {}

void UiDriverManager::ShowLoginWindow() {
    if (Login_DataDriver::Instance()->IsLoggingIn())
        return;
    if (!m_loginWindow)
        createLoginWindow();
    if (m_loginWindow)
        m_loginWindow->showNormal();
    if (m_mainWindow)
        m_mainWindow->hide();
}

bool UiDriverManager::IsTeamworkUser() {
    return false;
}

void UiDriverManager::DisconnectUiSignals() {}

void UiDriverManager::SetMiniSetting(bool on) {}

void UiDriverManager::SetMiniSettingFlag(bool on) {}

void UiDriverManager::ShowInteriorLoginTip() {}
