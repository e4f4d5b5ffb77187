#pragma once

#include "CommonDataDriver.h"
#include "DataDriver.h"
#include "IF_MainWindow.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MemorySecretStore.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "SecretStore.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "ZB_Stting.h"
#include "login/LoginScreen.h"

#include <QFile>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QWidget>

// What the tests of the sign-in window share: the service's login and design roles answering by account,
// a secret store of the test's own, a main window that records what the page manager asks of it, and the live
// user configuration of a common data driver.
namespace loginwindow {

class FakeMainWindow : public QWidget, public IF_MainWindow {
public:
    bool autoStart = false;
    int closes = 0;

    void SwitchEdition(int) override {}
    bool IsAutoStart() const override { return autoStart; }
    void DragPress(QMouseEvent*) override {}
    void DragMove(QMouseEvent*) override {}
    void DragRelease(QMouseEvent*) override {}
    void ApplyGeometry(const QRect&) override {}
    QRect GetCurrentRect() const override { return QRect(); }
    void iconActivated(QSystemTrayIcon::ActivationReason) override {}
    void showSmall() override {}
    void McloseHide() override {}
    void Qclose() override { ++closes; }
    void switch_normal_max_size() override {}
    void Slot_ShowMessageToTrayIconBubble(int, QString, QString, QString) override {}
};

inline QByteArray Fixture(const QString& relative) {
    QFile file(TestService::defaultFixturesDir() + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline TestService::Reply FixtureReply(const QString& relative) {
    return TestService::Reply::json(Fixture(relative));
}

inline LoginScreen* LoginWindow() {
    return qobject_cast<LoginScreen*>(UiDriverManager::Instance()->GetPageMember(4));
}

template <typename T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

class LoginWindowTest : public ServiceTest {
protected:
    MemorySecretStore m_secrets;
    FakeMainWindow* m_mainWindow = nullptr;
    CommonDataDriver* m_common = nullptr;

    static ZB_Stting* Config() { return CommonDataDriver::Registered()->GetSysSetting(); }

    // Stage 1 answers by user name: "refused" is refused, "silent" never answered, any other name
    // accepted with the account name "<user>-account". Stage 2 answers by that account name: a name
    // starting with "design-refused" is refused, "cowork" has no co-work right, any other is accepted.
    void InstallAccountHandlers() {
        service.setHandler("/login/", [](const TestService::Request& r) {
            const QString user = r.formFields().value(QStringLiteral("username"));
            if (user == QLatin1String("refused"))
                return FixtureReply(QStringLiteral("login/refusals/signin.json"));
            if (user == QLatin1String("silent")) {
                TestService::Reply never;
                never.never = true;
                return never;
            }
            return TestService::Reply::json(
                "{\"success\":true,\"data\":{\"id\":1001,\"avatar\":\"head/1001.png\",\"name\":\"" +
                (user + QStringLiteral("-account")).toUtf8() + "\",\"cloudIdentityTag\":1}}");
        });
        service.setHandler("/design/clogin/", [](const TestService::Request& r) {
            const QString name = r.formFields().value(QStringLiteral("name"));
            if (name.startsWith(QLatin1String("design-refused")))
                return FixtureReply(QStringLiteral("design/clogin/refusals/signin.json"));
            if (name.startsWith(QLatin1String("cowork")))
                return FixtureReply(QStringLiteral("design/clogin/refusals/cowork.json"));
            return FixtureReply(QStringLiteral("design/clogin/index.json"));
        });
    }

    // The service, the drivers, the page manager and the live configuration, in start-up order.
    void SetUpClient() {
        // No secret service on the session bus of these tests, whatever the machine runs.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(EnterHomeAndService());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        UiDriverManager::Instance()->Init();
        m_common = new CommonDataDriver;
        QCOMPARE(m_common->InitLanIdentity(), 0);
        m_mainWindow = new FakeMainWindow;
        UiDriverManager::Instance()->SetMainWidget(m_mainWindow);
        Login2_DataDriver::Instance()->SetLoginMode(3);
    }

    // Waits for a running sign-in to end and for its answers to reach the window.
    static void WaitForSignInEnd() {
        QTRY_VERIFY(!Login_DataDriver::Instance()->IsLoggingIn());
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    // Everything a test may have changed goes back to "nobody signed in, nothing stored".
    void ResetClient() {
        WaitForSignInEnd();
        delete LoginWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForgetLastTest();
        InstallAccountHandlers();
        m_secrets.Clear();
        SecretStore::SetInstance(&m_secrets);
        ZB_Stting* config = Config();
        config->SetLastEmail(std::string());
        config->SetLastPassword(std::string());
        config->SetAutoLogin(false);
        config->SetAutoStart(false);
        config->SaveUserConfig();
        Login_DataDriver::Instance()->Reset();
        Login2_DataDriver::Instance()->SetLoginMode(3);
        m_mainWindow->autoStart = false;
        m_mainWindow->closes = 0;
        m_mainWindow->hide();
    }
};

} // namespace loginwindow
