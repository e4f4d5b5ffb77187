#include "ScreenShots.h"
#include "IF_WidgetMaker.h"
#include "KitGallery.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "SkItem_DataDriver.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/SideBarFilterMenu.h"
#include "UI_DataFilter.h"
#include "UiDriverManager.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "login/LoginScreen.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

// The start of the client up to its first window: the login window (page 4).
QWidget* ShotLogin() {
    static bool started = false;
    if (!started) {
        started = true;
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        CreateClientWindows(false);
    }
    return UiDriverManager::Instance()->GetPageMember(4);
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

// The demo user signed in at the sample service with the Generic catalogue loaded, as after a sign-in.
void SignInWithCatalogue() {
    static bool done = false;
    if (done)
        return;
    done = true;
    ShotLogin();
    Login2_DataDriver* account = Login2_DataDriver::Instance();
    account->SetLoginMode(3);
    if (account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")))
        Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
    SkItem_DataDriver::Instance()->LoadCatalogue();
    UiDriverManager::Instance()->BuildPageTitles();
    if (UI_DataFilter* filter = UiDriverManager::Instance()->GetPageDataFilter(301))
        filter->Refresh();
}

// Lets the widget's worker loads end and their rows be built.
void WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The mini window's category side bar of page 301 with the user's album tags below it, on the mini
// window's dark column, the first category chosen and the second tag selected.
QWidget* ShotSideBar() {
    SignInWithCatalogue();
    // The user is on the first category page, as after a click on its tab.
    UiDriverManager::Instance()->SetCurrentMainPageId(301);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("miniColumn"));
    column->setFixedSize(280, 560);
    column->setStyleSheet(QStringLiteral("#miniColumn{background:rgb(47,55,68);}"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* menu = qobject_cast<SideBarFilterMenu*>(
        IF_WidgetMaker::Make(QStringLiteral("SideBarFilterMenu"), column, 301));
    auto* tags =
        qobject_cast<MyUiMyTagsList*>(IF_WidgetMaker::Make(QStringLiteral("MyUiMyTagsList"), column, 0));
    if (!menu || !tags)
        return column;
    layout->addWidget(menu, 1);
    layout->addWidget(tags, 0);
    menu->ReloadAsync();
    tags->ReloadTags();
    column->show();
    WaitFor([menu] { return menu->findChild<QWidget*>(QStringLiteral("sideBarRow_1001")) != nullptr; });
    if (QWidget* first = menu->findChild<QWidget*>(QStringLiteral("sideBarRow_1001")))
        QMetaObject::invokeMethod(first, "slot_this_clicked");
    tags->slot_this_clicked(1, 0);
    return column;
}

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},     {"register", ShotRegister},
        {"recover", ShotRecover}, {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},         {"side-bar", ShotSideBar},
    };
    return shots;
}
