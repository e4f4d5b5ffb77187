#include "ScreenShots.h"
#include "Cache_DataDriver.h"
#include "IF_AlbumFormHost.h"
#include "IF_WidgetMaker.h"
#include "KitGallery.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "UiDriverManager.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "login/LoginScreen.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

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

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

// The sample user signed in, as after the sign-in window (once).
void SignInSampleUser() {
    static bool signedIn = false;
    if (signedIn)
        return;
    ShotLogin();
    Login2_DataDriver* account = Login2_DataDriver::Instance();
    account->SetLoginMode(3);
    signedIn = account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")) &&
               Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
}

// Lets lists load on their workers and pictures arrive.
void WaitForLoads(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// An album form host or the tags host as the main middle area makes it, opened on a form.
QWidget* AlbumFormShot(const char* host, int page) {
    SignInSampleUser();
    auto* made = qobject_cast<IF_AlbumFormHost*>(IF_WidgetMaker::Make(QString::fromLatin1(host), nullptr));
    made->ShowSubPage(page);
    WaitForLoads(1500);
    return made;
}

// The my-albums page (316) on its album index, in a window of the main middle area's size.
QWidget* ShotMyAlbums() {
    SignInSampleUser();
    auto* frame = new QWidget();
    frame->resize(1000, 700);
    QWidget* page = IF_WidgetMaker::Make(QStringLiteral("MainPageCollections"), frame, 316);
    page->resize(frame->size());
    frame->show();
    UiDriverManager::Instance()->Slot_CollectionPage_Switch(31601);
    WaitForLoads(3000);
    return frame;
}

// The user's models that are in no album, from the mini window's album menu.
QWidget* ShotAlbumUnfiled() {
    QWidget* frame = ShotMyAlbums();
    UiDriverManager::Instance()->Slot_my_collections_page_switch(31603);
    WaitForLoads(3000);
    return frame;
}

// The create form opened on its own from the "新建相册" tile, a name typed.
QWidget* ShotAlbumCreate() {
    SignInSampleUser();
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"),
                                            QStringLiteral("1"));
    QWidget* host = AlbumFormShot("MainPageCollectionsSubForms", 2);
    Type(host, "nameEdit", QStringLiteral("阳台和花园"));
    return host;
}

// The gather form of a model's collect button: the user's albums to choose from.
QWidget* ShotAlbumGather() {
    return AlbumFormShot("MainPageCollectionsSubForms", 1);
}

// The tags editor opened from an album's tags line.
QWidget* ShotAlbumTags() {
    SignInSampleUser();
    Cache_DataDriver::Instance()->SetTagsTarget(1, QStringLiteral("现代,客厅,北欧风格"), nullptr);
    return AlbumFormShot("TagsForms", 2);
}

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},
        {"register", ShotRegister},
        {"recover", ShotRecover},
        {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
        {"my-albums", ShotMyAlbums},
        {"album-unfiled", ShotAlbumUnfiled},
        {"album-create", ShotAlbumCreate},
        {"album-gather", ShotAlbumGather},
        {"album-tags", ShotAlbumTags},
    };
    return shots;
}
