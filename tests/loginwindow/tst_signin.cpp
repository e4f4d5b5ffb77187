/*
 * Drives the sign-in window with simulated keys and clicks against a test service, then checks the
 * requests sent, the texts shown and what is kept in the settings, the secret store and the log.
 * init() resets the client and opens a window before a test; cleanup() waits for a running
 * sign-in, so that one test does not run into the next. Tests find the widgets by name under
 * m_window, mostly start with SignInAs() and call WaitForSignInEnd() before judging the outcome.
 * The configuration and the page manager outlive a window, so a test can delete it and open
 * another to play a later start.
 */
#include "AppSetting.h"
#include "AutoStart.h"
#include "IF_BottomBar.h"
#include "IF_MiniMainTop.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "LoginWindowTestSupport.h"
#include "login/LoginRegister.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "StringConvert.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextCodec>
#include <QThread>

using namespace loginwindow;

namespace {

// QLabel::text() hands back rich text with its tags, so the expected value must repeat the
// window's markup character for character, down to the blanks inside the style attribute.
QString RedLine(const QString& text) {
    return QStringLiteral("<font color='#ff0000' style=' font-weight:600; font-size:12px; '>") + text +
           QStringLiteral("</font>");
}

// Reads the whole log and decodes it from GBK, so that it can be searched as a QString. A file
// that cannot be opened gives an empty string.
QString LogFileText() {
    QFile file(LogWriter::LogFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QTextCodec::codecForName("GBK")->toUnicode(file.readAll());
}

// The order in which the after-login signal and the window's hiding reach the GUI thread.
class OrderRecorder : public QObject {
public:
    QStringList events;
    // Starts as false, so the check on it also fails when the slot was never called.
    bool afterLoginOnGuiThread = false;

    // Compares the running thread with the one the application object lives in, which is the GUI
    // thread.
    void AfterLogin() {
        afterLoginOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        events << QStringLiteral("after-login");
    }

protected:
    // Only notes the Hide event. The base class's answer lets the event go on to the window, so
    // watching does not change how it hides.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            events << QStringLiteral("hidden");
        return QObject::eventFilter(watched, event);
    }
};

// The edition windows that show the signed-in user.
class UserTop : public IF_MiniMainTop {
public:
    // One entry per call, name and avatar joined by '|'. Comparing the whole list therefore checks
    // both values and that the user was set exactly once.
    QStringList shown;
    void ResetState() override {}
    void ClearSearchText() override {}
    void SetUserInfo(QString name, QString avatarUrl) override {
        shown << name + QLatin1Char('|') + avatarUrl;
    }
    void ClearUserInfo() override {}
    void SelectMenuTab(int) override {}
    void SetUnreadCount(int) override {}
    void ResetSearchTime() override {}
};

// Stands in for the bottom bar: the overrides other than SetUserName() exist to make the class
// concrete and do nothing, or return null.
class UserBar : public IF_BottomBar {
public:
    QStringList shown;
    void InitThisUI() override {}
    void SetState(int) override {}
    void ClearUserName() override {}
    void SetUserName(QString name) override { shown << name; }
    void StartDownloadSkpFile(int) override {}
    void FinishDownloadSkpFile(int) override {}
    Ui_RollMessageDisplay* GetRollMessageDisplay() override { return nullptr; }
    void slot_set_counts_txt(int, int) override {}
    void slot_btn_test_clicked() override {}
};

} // namespace

// Signing in through the window: the two stages on the login thread, the busy panel, the error texts, the
// stored account and password, the switches and the automatic sign-in at start-up.
class TestSignIn : public LoginWindowTest {
    Q_OBJECT

    LoginScreen* m_window = nullptr;

    // The three lookups search under the current m_window at each call. Tests delete and replace
    // the window, so a widget pointer kept across that would dangle.
    MyQLineEdit_B* UserEdit() { return Child<MyQLineEdit_B>(m_window, "userEdit"); }
    MyQLineEdit_B* PasswordEdit() { return Child<MyQLineEdit_B>(m_window, "passwordEdit"); }
    QLabel* ErrorLine() { return Child<QLabel>(m_window, "errorLine"); }

    // Overwrites m_window without deleting the former window; a test that opens a second one
    // deletes the first itself beforehand.
    LoginScreen* NewWindow() {
        m_window = new LoginScreen;
        m_window->show();
        return m_window;
    }

    // Sends real key events, so the field reacts as it does to a user, which setText() would not
    // fully do (it emits no textEdited). An empty text leaves the field cleared.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // The user name must be typed first: a change to it empties the password field. Return in the
    // password field then starts the sign-in.
    void SignInAs(const QString& user, const QString& password) {
        Type(UserEdit(), user);
        Type(PasswordEdit(), password);
        QTest::keyClick(PasswordEdit(), Qt::Key_Return);
    }

    // Reads from the local store and not from Config(), so checks on the result cover what was
    // saved, not just what is held in memory.
    QMap<QString, QString> StoredSettings() {
        StringMap map;
        LocalStoreDataDriver::Instance()->LoadUserSettings(map);
        return map;
    }

private slots:
    void initTestCase() { SetUpClient(); }

    // The reset comes before the window is built, because a new window fills its fields and
    // switches from the configuration.
    void init() {
        ResetClient();
        NewWindow();
    }

    // Sets the request time-out back, which refusalsShowTheirText() shortens to one second, then
    // lets a sign-in still under way finish before the next test resets the client.
    void cleanup() {
        DataDriver::SetRequestTimeoutMs(60000);
        WaitForSignInEnd();
    }

    // ---- Signing in ----

    // The typed name, trimmed with one blank between its words, goes out in lower case; stage 2 gets the
    // account name stage 1 returned; the password with form characters arrives whole at both stages. The
    // page manager's after-login slot runs on the GUI thread before the window hides.
    void signInRunsBothStagesInOrder() {
        OrderRecorder order;
        // The queued call waits for the event loop of order's thread, while a Hide event reaches
        // the filter directly. A window hidden in the same GUI turn as the signal would thus be
        // recorded first and fail the order check.
        connect(
            m_window, &LoginScreen::signal_call_login_after_succ, &order, [&order] { order.AfterLogin(); },
            Qt::QueuedConnection);
        m_window->installEventFilter(&order);
        UserTop top;
        UserBar bar;
        UiDriverManager::Instance()->RegisterPage(&top, 601);
        UiDriverManager::Instance()->RegisterPage(&bar, 2);
        // Each special character would change the value if it were sent unescaped: '&' ends a form
        // field, '=' separates name from value, '+' decodes to a blank and "%25" decodes to "%".
        const QString password = QStringLiteral("p&a=s+s%25 1");
        service.setReply(
            "/login/",
            [] {
                // The name differs both from the typed "Ab Cd" and from the user name shown at the
                // end, so the checks below can tell which of the three was used where.
                auto reply = TestService::Reply::json(
                    "{\"success\":true,\"data\":{\"id\":7,\"avatar\":\"head/7.png\",\"name\":\"Stage "
                    "One Name\",\"cloudIdentityTag\":1}}");
                reply.delayMs = 600; // long enough to watch the busy panel
                return reply;
            }(),
            "POST");

        // The blanks around and between the words test the clean-up: " Ab  Cd " becomes "Ab Cd" in
        // the greeting, which keeps the case, and "ab cd" in the request.
        SignInAs(QStringLiteral(" Ab  Cd "), password);

        auto* busy = Child<QWidget>(m_window, "busyPanel");
        QTRY_VERIFY(busy->isVisible());
        QVERIFY(!Child<QWidget>(m_window, "inputArea")->isVisible());
        // The '<' right after the name is the start of the next tag; a trailing blank left on the
        // name would break the match.
        QVERIFY(Child<QLabel>(m_window, "greetingLine")->text().contains(QStringLiteral("Hi,Ab Cd<")));
        // The full list is compared, so a signal or a hiding that came twice would fail as well as
        // a wrong order.
        QTRY_COMPARE(order.events, (QStringList{QStringLiteral("after-login"), QStringLiteral("hidden")}));
        QVERIFY(order.afterLoginOnGuiThread);
        WaitForSignInEnd();
        QTRY_VERIFY(!busy->isVisible());

        const auto stage1 = service.requestsTo("/login/");
        // QCOMPARE leaves the test function on failure, so the size check also keeps stage1[0]
        // below from reading an empty list.
        QCOMPARE(stage1.size(), 1);
        QCOMPARE(stage1[0].formFields().value(QStringLiteral("username")), QStringLiteral("ab cd"));
        QCOMPARE(stage1[0].formFields().value(QStringLiteral("password")), password);
        const auto stage2 = service.requestsTo("/design/clogin/");
        QCOMPARE(stage2.size(), 1);
        QCOMPARE(stage2[0].formFields().value(QStringLiteral("name")), QStringLiteral("Stage One Name"));
        QCOMPARE(stage2[0].formFields().value(QStringLiteral("password")), password);

        QVERIFY(m_window->isHidden());
        QTRY_VERIFY(UiDriverManager::Instance()->IsAfterLoginDone());
        QVERIFY(m_mainWindow->isVisible());
        // The window top gets name and avatar, the bottom bar the name alone, and each is told
        // once. The name is neither the typed one nor the one from the stage 1 reply.
        QCOMPARE(top.shown, QStringList{QStringLiteral("演示用户|head/7.png")});
        QCOMPARE(bar.shown, QStringList{QStringLiteral("演示用户")});
        // The account is remembered in the cleaned, lower-case form that was sent, both in memory
        // and in the local store.
        QCOMPARE(QString::fromStdString(Config()->GetLastEmail()), QStringLiteral("ab cd"));
        QCOMPARE(StoredSettings().value(QStringLiteral("s_lasteml")), QStringLiteral("ab cd"));
        QVERIFY(UiDriverManager::Instance()->IsTeamworkUser());
    }

    // A second click while the first sign-in runs starts nothing; the close button does nothing meanwhile,
    // and closes the client once the sign-in is over.
    void secondClickAndCloseIgnoredWhileSigningIn() {
        TestService::Reply refused = FixtureReply(QStringLiteral("login/refusals/signin.json"));
        // Keeps the sign-in running while the clicks and the Return key below are sent; with an
        // instant answer they could arrive after its end and count as new attempts.
        refused.delayMs = 800;
        service.setReply("/login/", refused, "POST");
        Type(UserEdit(), QStringLiteral("someone"));
        Type(PasswordEdit(), QStringLiteral("secret12"));
        auto* button = Child<My_button>(m_window, "loginButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(PasswordEdit(), Qt::Key_Return);
        QTest::mouseClick(Child<My_button>(m_window, "closeButton"), Qt::LeftButton);
        // Looked at while the refusal is still held back, so it shows that the close click was
        // ignored during the sign-in. The same click after the end counts as one.
        QCOMPARE(m_mainWindow->closes, 0);
        WaitForSignInEnd();
        QTRY_COMPARE(ErrorLine()->text(), RedLine(QStringLiteral("用户名或密码错误")));
        // One request in all covers both repeats, the second click and the Return key.
        QCOMPARE(service.requestsTo("/login/").size(), 1);
        QVERIFY(m_window->isVisible());
        QTest::mouseClick(Child<My_button>(m_window, "closeButton"), Qt::LeftButton);
        QCOMPARE(m_mainWindow->closes, 1);
    }

    void emptyFieldsStartNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user") << QString() << QStringLiteral("secret12") << QStringLiteral("请输入用户名");
        QTest::newRow("blanks for a user")
            << QStringLiteral("   ") << QStringLiteral("secret12") << QStringLiteral("请输入用户名");
        QTest::newRow("no password") << QStringLiteral("someone") << QString()
                                     << QStringLiteral("请输入密码");
        // A password of blanks alone counts as missing, although a blank inside a password is
        // kept, as the "p&a=s+s%25 1" of the first test shows.
        QTest::newRow("blanks for a password")
            << QStringLiteral("someone") << QStringLiteral("  ") << QStringLiteral("请输入密码");
    }
    void emptyFieldsStartNothing() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        SignInAs(user, password);
        // Compared without waiting: the message has to be there when the key press returns, since
        // no request is involved.
        QCOMPARE(ErrorLine()->text(), RedLine(message));
        QVERIFY(!Login_DataDriver::Instance()->IsLoggingIn());
        // Gives a request sent by mistake time to arrive; a count taken at once could be zero too
        // early.
        QTest::qWait(50);
        QCOMPARE(service.requestCount(), 0);
    }

    void refusalsShowTheirText_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("message");
        // Tells how far the sign-in got: 0 when it ended at stage 1, 1 when the design service was
        // asked as well.
        QTest::addColumn<int>("designRequests");
        QTest::newRow("stage 1 refused, its errMsg")
            << QStringLiteral("refused") << 3 << QStringLiteral("用户名或密码错误") << 0;
        QTest::newRow("stage 2 refused, the design info")
            << QStringLiteral("design-refused") << 3 << QStringLiteral("该账号已停用，请联系管理员") << 1;
        QTest::newRow("co-work without the right")
            << QStringLiteral("cowork") << 4 << QStringLiteral("您未开通协同设计权限") << 1;
        QTest::newRow("no answer") << QStringLiteral("silent") << 3 << QStringLiteral("连接登录服务器失败")
                                   << 0;
    }
    void refusalsShowTheirText() {
        QFETCH(QString, user);
        QFETCH(int, source);
        QFETCH(QString, message);
        QFETCH(int, designRequests);
        Login2_DataDriver::Instance()->SetLoginMode(source);
        // Needed for the "silent" row, whose sign-in ends only when the request times out; the
        // other rows are answered before that.
        DataDriver::SetRequestTimeoutMs(1000);
        SignInAs(user, QStringLiteral("secret12"));
        WaitForSignInEnd();
        QTRY_COMPARE(ErrorLine()->text(), RedLine(message));
        QCOMPARE(service.requestsTo("/design/clogin/").size(), designRequests);
        QVERIFY(m_window->isVisible());
        QTRY_VERIFY(Child<QWidget>(m_window, "inputArea")->isVisible());
        QVERIFY(!m_mainWindow->isVisible());
        // A refused sign-in leaves no trace: neither the account name nor a password is stored.
        QVERIFY(Config()->GetLastEmail().empty());
        QVERIFY(m_secrets.Values().isEmpty());
        QVERIFY(!UiDriverManager::Instance()->IsTeamworkUser());
    }

    // Editing the user name empties the password, also when the program sets it; a phone number handed back
    // by a form becomes the user name, a shorter text does not.
    void switchToLoginTakesOnlyLongTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        // Eleven characters are taken and the ten of the next row are not, so the two rows pin the
        // limit from both sides.
        QTest::newRow("a phone number") << QStringLiteral("13800001111") << QStringLiteral("13800001111");
        QTest::newRow("ten characters") << QStringLiteral("1380000111") << QStringLiteral("typed");
        QTest::newRow("empty") << QString() << QStringLiteral("typed");
    }
    void switchToLoginTakesOnlyLongTexts() {
        QFETCH(QString, text);
        QFETCH(QString, user);
        Type(UserEdit(), QStringLiteral("typed"));
        Type(PasswordEdit(), QStringLiteral("secret12"));
        // One key is enough: "typed" becomes "type" and the password is gone. Both fields are then
        // filled again for the second half of the test.
        QTest::keyClick(UserEdit(), Qt::Key_Backspace);
        QCOMPARE(PasswordEdit()->text(), QString());
        Type(UserEdit(), QStringLiteral("typed"));
        Type(PasswordEdit(), QStringLiteral("secret12"));
        m_window->ShowForm(1);
        m_window->Slot_SwitchToLogin(text);
        QVERIFY(Child<QWidget>(m_window, "signInPanel")->isVisible());
        QVERIFY(!m_window->RegisterForm()->isVisible());
        QCOMPARE(UserEdit()->text(), user);
        // The password must be empty exactly when the name was replaced. For the phone number both
        // sides are true; for the ten characters the name stays "typed" and both are false, so the
        // password survives.
        QCOMPARE(PasswordEdit()->text().isEmpty(), user != QLatin1String("typed"));
    }

    // ---- Remember password and auto-start ----

    // Off: nothing of the password is kept anywhere. On: only the secret store holds it, and the next
    // window shows it. Switched off again: it is gone. The log never holds it.
    void rememberKeepsThePasswordOnlyInTheSecretStore() {
        // Contains '&' and '=', so its form-encoded spelling differs from the plain one, and the
        // log is searched for both at the end.
        const QString password = QStringLiteral("Remember&Me=1");
        const QString key = QString::fromLatin1(ZB_Stting::PasswordKey());
        SignInAs(QStringLiteral("keeper"), password);
        WaitForSignInEnd();
        QTRY_VERIFY(m_window->isHidden());
        QVERIFY(m_secrets.Values().isEmpty());
        QVERIFY(Config()->GetLastPassword().empty());
        QCOMPARE(StoredSettings().value(key), QString());

        // Deleting the window and opening another plays the next start as far as the window goes;
        // Config() lives on and supplies the account.
        delete m_window;
        NewWindow();
        QCOMPARE(UserEdit()->text(), QStringLiteral("keeper"));
        QCOMPARE(PasswordEdit()->text(), QString());
        auto* remember = Child<My_button>(m_window, "rememberSwitch");
        QTest::mouseClick(remember, Qt::LeftButton);
        QCOMPARE(remember->GetState(), 2);
        // The remember switch and the automatic sign-in are one setting: state 2 of the button
        // means on, state 1 off.
        QVERIFY(Config()->IsAutoLogin());
        SignInAs(QStringLiteral("keeper"), password);
        WaitForSignInEnd();
        QTRY_VERIFY(m_window->isHidden());
        // The whole map is compared, so the store may hold this one entry and nothing else, while
        // the settings read below stay empty under the same key.
        QCOMPARE(m_secrets.Values(), (QMap<QString, QString>{{key, password}}));
        QCOMPARE(StoredSettings().value(key), QString());
        QCOMPARE(StoredSettings().value(QStringLiteral("isAutoLogin")), QStringLiteral("1"));

        delete m_window;
        NewWindow();
        QCOMPARE(PasswordEdit()->text(), password);
        remember = Child<My_button>(m_window, "rememberSwitch");
        QCOMPARE(remember->GetState(), 2);
        // Switching off wipes the stored password at once, without another sign-in.
        QTest::mouseClick(remember, Qt::LeftButton);
        QCOMPARE(remember->GetState(), 1);
        QVERIFY(m_secrets.Values().isEmpty());
        QVERIFY(Config()->GetLastPassword().empty());
        QCOMPARE(StoredSettings().value(QStringLiteral("isAutoLogin")), QStringLiteral("0"));

        const QString log = LogFileText();
        QVERIFY2(!log.contains(password), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("Remember%26Me%3D1")));
    }

    // After a sign-out the window shows the account again, and the password only when "remember" is on.
    void signOutKeepsOnlyARememberedPassword_data() {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("remember off") << false;
        QTest::newRow("remember on") << true;
    }
    void signOutKeepsOnlyARememberedPassword() {
        QFETCH(bool, remembered);
        const QString password = QStringLiteral("Leave&Me9");
        if (remembered)
            QTest::mouseClick(Child<My_button>(m_window, "rememberSwitch"), Qt::LeftButton);
        // A new window starts with the switch off after the reset, so the single click above turns
        // it on; this confirms the starting point of both rows.
        QCOMPARE(Config()->IsAutoLogin(), remembered);
        SignInAs(QStringLiteral("leaver"), password);
        WaitForSignInEnd();
        QTRY_VERIFY(m_window->isHidden());
        // The main window shows on a turn after the sign-in's build.
        QTRY_VERIFY(UiDriverManager::Instance()->IsAfterLoginDone());
        QVERIFY(m_mainWindow->isVisible());

        UiDriverManager::Instance()->DoLogout(0);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_mainWindow->isHidden());
        QCOMPARE(UserEdit()->text(), QStringLiteral("leaver"));
        QCOMPARE(PasswordEdit()->text(), remembered ? password : QString());
    }

    // Without a secret service the password is not remembered, and signing in works all the same.
    void noSecretServiceRemembersNothing() {
        SecretStore::SetInstance(nullptr);
        SecretStore::SetTimeLimitMs(1000);
        // Remember is switched on so that there is a password to keep; otherwise the empty results
        // below would prove nothing.
        QTest::mouseClick(Child<My_button>(m_window, "rememberSwitch"), Qt::LeftButton);
        SignInAs(QStringLiteral("nobus"), QStringLiteral("secret12"));
        WaitForSignInEnd();
        QTRY_VERIFY(m_window->isHidden());
        // The main window shows on a turn after the sign-in's build.
        QTRY_VERIFY(UiDriverManager::Instance()->IsAfterLoginDone());
        QVERIFY(m_mainWindow->isVisible());
        // A second settings object loads what was saved, so the checks show what a next start
        // would find and not what Config() still has in memory.
        ZB_Stting reloaded;
        reloaded.LoadUserConfig();
        QCOMPARE(QString::fromStdString(reloaded.GetLastEmail()), QStringLiteral("nobus"));
        QVERIFY(reloaded.GetLastPassword().empty());
        QCOMPARE(StoredSettings().value(QString::fromLatin1(ZB_Stting::PasswordKey())), QString());
        // The limit is static and would otherwise stay at one second for the tests that follow.
        SecretStore::SetTimeLimitMs(3000);
    }

    void autoStartSwitchWritesTheEntry() {
        auto* autoStart = Child<My_button>(m_window, "autoStartSwitch");
        QCOMPARE(autoStart->GetState(), 1);
        QTest::mouseClick(autoStart, Qt::LeftButton);
        QCOMPARE(autoStart->GetState(), 2);
        QVERIFY(AutoStart::Exists(QStringLiteral("KIV")));
        QFile entry(AutoStart::EntryPath(QStringLiteral("KIV")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The entry must name the program and end its line with the /autoStart argument.
        QVERIFY2(text.contains("/KIV") && text.contains(" /autoStart\n"), text.constData());
        QVERIFY(Config()->IsAutoStart());
        QCOMPARE(StoredSettings().value(QStringLiteral("isAutoStart")), QStringLiteral("1"));
        // The new window has to take the switch's state from the configuration, so it opens as on,
        // and one click turns it off and removes the entry.
        delete m_window;
        NewWindow();
        autoStart = Child<My_button>(m_window, "autoStartSwitch");
        QCOMPARE(autoStart->GetState(), 2);
        QTest::mouseClick(autoStart, Qt::LeftButton);
        QVERIFY(!AutoStart::Exists(QStringLiteral("KIV")));
        QVERIFY(!Config()->IsAutoStart());
    }

    // ---- Start-up ----

    void showAutoLogin_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<QString>("external");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<bool>("loginShown");
        // Compared only in rows that sign in; the other rows never reach that check.
        QTest::addColumn<bool>("mainShownAfter");
        const QString none;
        const QString account = QStringLiteral("stored");
        const QString password = QStringLiteral("stored-pw");
        const QString external = QStringLiteral("C:/KIV.exe|/external|su|1#getLocalModelList");
        QTest::newRow("first start") << false << none << none << false << false << none << false << true
                                     << false;
        QTest::newRow("account only")
            << false << account << none << false << false << none << false << true << false;
        QTest::newRow("account only, plug-in call")
            << false << account << none << false << false << external << false << true << false;
        QTest::newRow("remembered") << false << account << password << true << false << none << true << true
                                    << true;
        // With the session start the sign-in goes through, yet neither the login window nor the
        // main window comes up.
        QTest::newRow("remembered, started with the session")
            << false << account << password << true << true << none << true << false << false;
        QTest::newRow("remembered, plug-in call")
            << false << account << password << true << false << external << true << true << true;
        // A password that is stored while remember is off must not be used: no request goes out
        // and the password field stays empty.
        QTest::newRow("old password not remembered, started with the session")
            << false << account << password << false << true << none << false << false << false;
        QTest::newRow("old password not remembered, plug-in call")
            << false << account << password << false << false << external << false << true << false;
        QTest::newRow("started with the session, nothing stored")
            << false << none << none << false << true << none << false << false << false;
        QTest::newRow("window already there, nothing stored")
            << true << none << none << false << false << none << false << true << false;
    }
    void showAutoLogin() {
        QFETCH(bool, existing);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(bool, remembered);
        QFETCH(bool, autoStart);
        QFETCH(QString, external);
        QFETCH(bool, signsIn);
        QFETCH(bool, loginShown);
        QFETCH(bool, mainShownAfter);
        // Removes the window init() opened, so that showAutoLogin() has to create one; only the
        // last row keeps it.
        if (!existing) {
            delete m_window;
            m_window = nullptr;
        }
        ZB_Stting* config = Config();
        config->SetAutoLogin(remembered);
        // The configuration holds text as local 8-bit bytes, so the account and password are
        // converted before they are stored.
        config->SetLastEmail(ToLocal8Bit(account).toStdString());
        config->SetLastPassword(ToLocal8Bit(password).toStdString());
        AppSetting::Instance()->SetTmpValue(QStringLiteral("LastExternalAgrs"), external);
        m_mainWindow->autoStart = autoStart;

        UiDriverManager::Instance()->showAutoLogin();
        m_window = LoginWindow();
        QVERIFY(m_window);
        // Read before waiting for the sign-in: in the "remembered" row the window is visible here
        // and hidden only once the sign-in has succeeded.
        QCOMPARE(m_window->isVisible(), loginShown);
        WaitForSignInEnd();
        if (signsIn) {
            QTRY_VERIFY(m_window->isHidden());
            QTRY_VERIFY(UiDriverManager::Instance()->IsAfterLoginDone());
            QCOMPARE(m_mainWindow->isVisible(), mainShownAfter);
            const auto stage1 = service.requestsTo("/login/");
            QCOMPARE(stage1.size(), 1);
            QCOMPARE(stage1[0].formFields().value(QStringLiteral("password")), password);
        } else {
            QTest::qWait(50);
            QCOMPARE(service.requestCount(), 0);
            QCOMPARE(m_window->isVisible(), loginShown);
            QCOMPARE(UserEdit()->text(), account);
            QCOMPARE(PasswordEdit()->text(), QString());
            // A window made by the call opens without an error text, while one that was already
            // there gets a message when nothing is stored.
            QCOMPARE(ErrorLine()->text().isEmpty(), !existing);
        }
        // The value lives in a singleton and would make later starts look like plug-in calls.
        AppSetting::Instance()->SetTmpValue(QStringLiteral("LastExternalAgrs"), QString());
    }

    // A start whose secret store answers late (a slow or locked keyring): the configuration loads and the
    // login window shows the account at once, with the store's read still unanswered; its answer, when it
    // comes, signs in with the remembered password, unless the user went on meanwhile.
    void lateSecretStoreSignsInWhenItAnswers_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QString();
        QTest::newRow("signed in by hand") << QStringLiteral("sign in");
        QTest::newRow("remember switched off") << QStringLiteral("forget");
        QTest::newRow("typed a password") << QStringLiteral("type");
    }
    void lateSecretStoreSignsInWhenItAnswers() {
        QFETCH(QString, meanwhile);
        const QString password = QStringLiteral("Late&Pw=1");
        const QString key = QString::fromLatin1(ZB_Stting::PasswordKey());
        ZB_Stting* config = Config();
        config->SetAutoLogin(true);
        config->SetLastEmail("waiter");
        config->SetLastPassword(ToLocal8Bit(password).toStdString());
        // Saving is what puts the password into the secret store, which the next line confirms. It
        // has to happen before the store is told to hold its calls.
        config->SaveUserConfig();
        QCOMPARE(m_secrets.Values().value(key), password);
        delete m_window;
        m_window = nullptr;

        // The next start: nothing of the store known, which now holds every call.
        m_secrets.Hold();
        SecretStore::SetInstance(&m_secrets);
        // Must follow the hold, so that the read of the password is the call left unanswered.
        config->LoadUserConfig();
        UiDriverManager::Instance()->showAutoLogin();
        m_window = LoginWindow();
        QVERIFY(m_window && m_window->isVisible());
        // One call is pending and the window is already up, so neither loading nor showing waited
        // for the store.
        QCOMPARE(m_secrets.Held(), 1);
        QCOMPARE(UserEdit()->text(), QStringLiteral("waiter"));
        QCOMPARE(PasswordEdit()->text(), QString());
        // Runs whatever is already queued, so that a sign-in started too early would have its
        // chance to show.
        QCoreApplication::sendPostedEvents();
        QVERIFY(service.requestsTo("/login/").isEmpty());
        QVERIFY(ErrorLine()->text().isEmpty());

        // Stays empty unless the user signs in by hand, and so decides below whether one request
        // or none is expected.
        QString typed;
        if (meanwhile == QLatin1String("sign in")) {
            // Differs from the stored password, so the request itself shows which of the two was
            // sent.
            typed = QStringLiteral("ByHand&2");
            SignInAs(QStringLiteral("waiter"), typed);
            WaitForSignInEnd();
            QTRY_VERIFY(m_window->isHidden());
        } else if (meanwhile == QLatin1String("forget")) {
            QTest::mouseClick(Child<My_button>(m_window, "rememberSwitch"), Qt::LeftButton);
            QVERIFY(!config->IsAutoLogin());
        } else if (meanwhile == QLatin1String("type")) {
            Type(PasswordEdit(), QStringLiteral("half"));
        }

        // Lets the held read answer, after the user's action, which is the order this test is
        // about.
        m_secrets.Release();
        if (meanwhile.isEmpty()) {
            QTRY_COMPARE(service.requestsTo("/login/").size(), 1);
            QCOMPARE(service.requestsTo("/login/")[0].formFields().value(QStringLiteral("password")), password);
            WaitForSignInEnd();
            QTRY_VERIFY(m_window->isHidden());
            // The late answer also fills the configuration in memory, not just the request.
            QCOMPARE(config->GetLastPassword(), ToLocal8Bit(password).toStdString());
            return;
        }
        // The answer is taken and does nothing more.
        QCoreApplication::sendPostedEvents();
        // A second pass takes what was posted since the first, before the absence of a further
        // sign-in is checked.
        QCoreApplication::sendPostedEvents();
        WaitForSignInEnd();
        const auto stage1 = service.requestsTo("/login/");
        QCOMPARE(stage1.size(), typed.isEmpty() ? 0 : 1);
        if (!typed.isEmpty())
            QCOMPARE(stage1[0].formFields().value(QStringLiteral("password")), typed);
        // The password must not come back into the store through the late answer after the user
        // has switched remember off.
        if (meanwhile == QLatin1String("forget"))
            QVERIFY(!m_secrets.Values().contains(key));
        if (meanwhile == QLatin1String("type"))
            QCOMPARE(PasswordEdit()->text(), QStringLiteral("half"));
    }
};

// QTEST_MAIN supplies main() with an application object, which the widgets need. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
