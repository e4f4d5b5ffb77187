// Login completion, edition set-up and logout.
#include "UiDriverManager.h"

void UiDriverManager::showAutoLogin() {}

void UiDriverManager::StoreLastLogin(std::string account, std::string password) {}

void UiDriverManager::AfterLoginLoadGoods() {}

void UiDriverManager::slot_call_login_after_succ() {}

void UiDriverManager::AfterLoginInit() {}

void UiDriverManager::ShowLoggedInUser(std::string userName) {}

void UiDriverManager::slot_relogin_set(QString userName) {}

void UiDriverManager::slot_logout(int flag) {}

void UiDriverManager::DoLogout(int flag) {}

void UiDriverManager::ShowLoginWindow() {}

bool UiDriverManager::IsTeamworkUser() {
    return false;
}

void UiDriverManager::DisconnectUiSignals() {}

void UiDriverManager::SetMiniSetting(bool on) {}

void UiDriverManager::SetMiniSettingFlag(bool on) {}

void UiDriverManager::ShowInteriorLoginTip() {}
