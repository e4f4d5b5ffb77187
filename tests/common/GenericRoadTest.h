#pragma once

#include "AllDataDriverManager.h"
#include "IF_MainPageModelBrowse.h"
#include "Login2_DataDriver.h"
#include "ModelPageService.h"
#include "MyQLineEdit_B.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "NoSecrets.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "rows/BrowseModeSmall_RowItem.h"

#include <QTest>

// The client's own main window against the test service's Generic model page, from the login window on: a
// test registers its page makers, calls SetUpWindow in initTestCase and TearDownWindow in cleanupTestCase,
// and signs in with SignIn.
class GenericRoadTest : public ServiceTest {
protected:
    ModelPageService m_models{service};
    UrlRecordingLauncher m_launcher;
    NoSecrets m_secrets; // no secret service in the test's session
    MainWindow* m_window = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    // The service, the recording launcher and the main window with its login window; the page makers must
    // be registered before.
    void SetUpWindow() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(EnterHomeAndService());
        m_models.Install();
        service.setHandler("/login/", [](const TestService::Request&) {
            return TestService::Reply::json(
                "{\"success\":true,\"data\":{\"id\":1001,\"avatar\":\"\",\"name\":"
                "\"demo-account\",\"cloudIdentityTag\":1}}");
        });
        Launcher::Install(&m_launcher);
        BrowseModeSmall_RowItemBase::SetThumbPollPeriodMs(100);
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        Manager()->Init();
        m_window = new MainWindow(nullptr, false);
        QVERIFY(m_window->Init());
    }

    void TearDownWindow() {
        AllDataDriverManager::Instance()->Stop();
        Launcher::Install(nullptr);
    }

    // Types the account into the login window of the Generic edition and waits for the sign-in to end (the
    // main window shows itself right after).
    void SignIn() {
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        // The Generic edition, as the window's source chooser sets it.
        Login2_DataDriver::Instance()->SetLoginMode(3);
        QTRY_VERIFY(login->isVisible());
        auto* user = login->findChild<MyQLineEdit_B*>(QStringLiteral("userEdit"));
        auto* password = login->findChild<MyQLineEdit_B*>(QStringLiteral("passwordEdit"));
        user->setFocus();
        QTest::keyClicks(user, QStringLiteral("demo"));
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("secret12"));
        QTest::keyClick(password, Qt::Key_Return);
        QTRY_VERIFY(Manager()->GetLoginCount() == 1);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
    }

    // The tile of a model on the first model page (301); null when it is not shown.
    BrowseModeSmall_RowItem* Tile(int modelId) {
        auto* page = qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(301));
        if (!page)
            return nullptr;
        for (auto* row : page->findChildren<BrowseModeSmall_RowItem*>())
            if (row->GetItem().GetId() == modelId)
                return row;
        return nullptr;
    }
};
