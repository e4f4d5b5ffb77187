#pragma once

#include "AllDataDriverManager.h"
#include "AppSetting.h"
#include "Login2_DataDriver.h"
#include "MyQLineEdit_B.h"
#include "PathGlobals.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterTransferRoles.h"
#include "RegisterUploadMakers.h"
#include "SampleData.h"
#include "NoSecrets.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowTray.h"

#include <QTest>

// The client's own main window with the makers of every library, signed in through its login window
// against the test service's fixtures; a test calls SetUpWindow in initTestCase, TearDownWindow in
// cleanupTestCase and SignIn with the login source it needs.
class InteriorRoadTest : public ServiceTest {
protected:
    // The tray as the window drives it: hiding the window then keeps the client running.
    class QuietTray : public MainWindowTray {
    public:
        void SetIcon(const QIcon&) override {}
        void SetContextMenu(QMenu*) override {}
        void Show() override {}
        void Hide() override {}
        void ShowMessage(const QString&, const QString&, int) override {}
    };

    // The window on a 1920 x 1040 screen area, signed in whenever the test says so.
    class Window : public MainWindow {
    public:
        Window() : MainWindow(nullptr, false) {}

    protected:
        QRect AvailableScreenArea() const override { return QRect(0, 0, 1920, 1040); }
    };

    UrlRecordingLauncher m_launcher;
    NoSecrets m_secrets;
    Window* m_window = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    void SetUpWindow() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(EnterHomeAndService());
        Launcher::Install(&m_launcher);
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        RegisterUploadMakers();
        RegisterPopupMakers();
        RegisterInteriorMakers();
        MainWindowTray::SetFactory([] { return new QuietTray; });
        Manager()->Init();
        m_window = new Window;
        QVERIFY(m_window->Init());
    }

    // The window over the sample data, with the Generic sign-in's version notice kept away as after the
    // user's "never": it would stand over the window.
    void SetUpWindowOverSample(SampleData& sample) {
        SetUpWindow();
        sample.Install(service);
        AppSetting::Instance()->SetTmpValue(QStringLiteral("isNever_PopupNoticeOfChangeVersion"), QStringLiteral("1"));
    }

    void TearDownWindow() {
        AllDataDriverManager::Instance()->Stop();
        Launcher::Install(nullptr);
        MainWindowTray::SetFactory({});
    }

    // The design service's sign-in answers with these enterprise flags from now on.
    void UseDesignSignIn(bool bizUser, bool bizOwner) {
        service.setReply("/design/clogin/",
                         TestService::Reply::json(
                             QStringLiteral("{\"status\":1,\"token\":\"demo-design-token\",\"nickname\":\"演示用户\","
                                            "\"is_biz\":%1,\"is_biz_user\":%2,\"is_teamwork\":true}")
                                 .arg(bizOwner ? "true" : "false", bizUser ? "true" : "false")
                                 .toUtf8()));
    }

    // Chooses the login source as the login window's chooser does, types the account (the fixture account
    // unless given) and waits until the sign-in has built the edition.
    void SignIn(int source, const QString& account = QStringLiteral("demo"),
                const QString& passwordText = QStringLiteral("secret12")) {
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        const int before = Manager()->GetLoginCount();
        // A user signed in signs out first; the login window then stands where the main window was.
        if (before > 0) {
            m_window->show();
            Manager()->DoLogout(0);
        }
        login->show();
        login->ChooseLoginSource(source);
        QCOMPARE(Login2_DataDriver::Instance()->GetLoginMode(), source);
        auto* user = login->findChild<MyQLineEdit_B*>(QStringLiteral("userEdit"));
        auto* password = login->findChild<MyQLineEdit_B*>(QStringLiteral("passwordEdit"));
        user->setText(account);
        password->setText(passwordText);
        login->m_Login(1);
        QTRY_VERIFY(Manager()->GetLoginCount() == before + 1);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
    }
};
