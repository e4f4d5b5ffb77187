#include "ScreenShots.h"
#include "IF_Ui_FilterBar.h"
#include "filters/IF_ShopItemFilterMenu.h"
#include "filters/ListMenu_ViewTable_RowItem.h"
#include "filters/MyUiDropChooser.h"
#include "filters/MyUiDropChooserListMenu.h"
#include "KitGallery.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "UiDriverManager.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainMiddle.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

namespace {

MainWindow* g_mainWindow = nullptr;

// The start of the client up to its first window: the login window (page 4).
QWidget* ShotLogin() {
    if (!g_mainWindow) {
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        g_mainWindow = CreateClientWindows(false);
    }
    return UiDriverManager::Instance()->GetPageMember(4);
}

// The Generic edition's window after the sample account's sign-in, in normal (false) or mini mode (true).
MainWindow* GenericWindow(bool miniMode) {
    static bool signedIn = false;
    if (!signedIn) {
        signedIn = true;
        ShotLogin()->hide();
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        account->SetLoginMode(3);
        if (account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")))
            Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
        UiDriverManager::Instance()->SetLoginSource(3);
        g_mainWindow->SwitchEdition(3);
        UiDriverManager::Instance()->ShowLoggedInUser(account->GetNickName().toStdString());
        g_mainWindow->show();
    }
    if (UiDriverManager::Instance()->IsMiniMode() != miniMode)
        UiDriverManager::Instance()->Slot_switch_normal_mini_mode();
    return g_mainWindow;
}

QWidget* ShotGeneric() {
    return GenericWindow(false);
}

QWidget* ShotGenericMini() {
    return GenericWindow(true);
}

// The mini column with one of its sub-pages: a menu code, or 0 for the category list.
QWidget* MiniColumnWith(int subPage) {
    auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(GenericWindow(false)->GetContainer());
    MiniMainMiddle* middle = container->GetMiniMain()->GetMiddle();
    if (subPage == 0)
        middle->ShowMainMenu(false);
    else
        middle->ShowSubPage(subPage);
    return container->GetMiniMain();
}

QWidget* ShotMiniCategories() {
    return MiniColumnWith(0);
}

QWidget* ShotMiniProjects() {
    return MiniColumnWith(1000005);
}

QWidget* ShotMiniCollections() {
    return MiniColumnWith(1000006);
}

// Page 301 of the Generic window as its menu button shows it, its filter bar's menus loaded.
IF_Ui_FilterBar* GenericPage301Bar() {
    GenericWindow(false);
    UiDriverManager* manager = UiDriverManager::Instance();
    // The titles and filters the after-login sequence builds.
    if (!manager->GetPageDataFilter(301))
        manager->BuildPageTitles();
    manager->Slot_TopBar_TabNavigation_Switch(301);
    return manager->GetFilterBar(301);
}

// The popup of page 301's first attribute menu, opened by a click, with its values.
QWidget* ShotFilterMenuOpen() {
    IF_Ui_FilterBar* bar = GenericPage301Bar();
    auto* menu = bar ? bar->findChild<IF_ShopItemFilterMenu*>(QStringLiteral("filterMenu1")) : nullptr;
    if (!menu)
        return nullptr;
    menu->slot_clicked_btn_drop_down();
    QElapsedTimer waited;
    waited.start();
    // The values arrive with the list's next rebuild tick.
    while (waited.elapsed() < 5000 && !menu->GetPopup()->findChild<QWidget*>(QStringLiteral("value0")))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return menu->GetPopup();
}

// Page 301 after a value, the ".max" model type and the free models were chosen in its bar.
QWidget* ShotFilterBarChosen() {
    QWidget* popup = ShotFilterMenuOpen();
    if (auto* first = popup ? popup->findChild<ListMenu_ViewTable_RowItem*>(QStringLiteral("value3101")) : nullptr)
        first->slot_this_clicked();
    IF_Ui_FilterBar* bar = UiDriverManager::Instance()->GetFilterBar(301);
    // ".max" (id 2) and "免费" (id 0), as the popups' entries send them.
    bar->findChild<MyUiDropChooser*>(QStringLiteral("modelTypeChooser"))->ListMenu()->slot_cbtn_clicked(2);
    bar->findChild<MyUiDropChooser*>(QStringLiteral("feeChooser"))->ListMenu()->slot_cbtn_clicked(0);
    return GenericWindow(false);
}

// Types into a field of a form as the user would.
void Type(QWidget* form, const char* field, const QString& text) {
    if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(field)))
        edit->insert(text);
}

// The registration form from the sign-in window's link, with a wrong picture code sent and the agreement
// not ticked at confirm.
QWidget* ShotRegister() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Register();
    auto* form = login->findChild<LoginRegister*>(QStringLiteral("registerForm"));
    Type(form, "phoneEdit", QStringLiteral("13900002222"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("123456"));
    Type(form, "passwordEdit", QStringLiteral("Pass&word1"));
    form->AfterBtnOkClicked();
    return login;
}

// The password-recovery form from the sign-in window's link, with a wrong picture code sent and two
// passwords that differ.
QWidget* ShotRecover() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Back_password();
    auto* form = login->findChild<LoginFindPsw*>(QStringLiteral("recoveryForm"));
    Type(form, "phoneEdit", QStringLiteral("13800001111"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("654321"));
    Type(form, "passwordEdit", QStringLiteral("NewPass12"));
    Type(form, "repeatEdit", QStringLiteral("newPass12"));
    form->AfterBtnOkClicked();
    return login;
}

// A start that finds another client of the same user running.
QWidget* ShotAlreadyRunning() {
    ShowAlreadyRunningDialog();
    return nullptr;
}

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},
        {"register", ShotRegister},
        {"recover", ShotRecover},
        {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
        {"generic", ShotGeneric},
        {"generic-mini", ShotGenericMini},
        {"mini-categories", ShotMiniCategories},
        {"mini-projects", ShotMiniProjects},
        {"mini-collections", ShotMiniCollections},
        {"filter-menu-open", ShotFilterMenuOpen},
        {"filter-bar-chosen", ShotFilterBarChosen},
    };
    return shots;
}
