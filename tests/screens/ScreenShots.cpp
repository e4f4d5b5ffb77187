#include "ScreenShots.h"
#include "KitGallery.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "UiDriverManager.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "login/LoginScreen.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"

#include <QLineEdit>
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

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},     {"register", ShotRegister},
        {"recover", ShotRecover}, {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
    };
    return shots;
}
