#include "AllDataDriverManager.h"
#include "AppSetting.h"
#include "Cache_DataDriver.h"
#include "CommonDataDriver.h"
#include "DispatcherTestSupport.h"
#include "HotNews_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "Login2_DataDriver.h"
#include "PageManagerFakes.h"
#include "PageRegistry.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"
#include "WidgetTime.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace DispatcherTest;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

const char* const kNoticeTime = "LastTime_PopupNoticeOfChangeVersion";
const char* const kNoticeNever = "isNever_PopupNoticeOfChangeVersion";

void SetTmp(const char* key, const QString& value) {
    AppSetting::Instance()->SetTmpValue(QString::fromLatin1(key), value);
}

} // namespace

// The after-login sequence on the GUI thread and the logout that undoes it: the edition container, the
// periodic request codes, the start page, the version notice and the windows a logout resets.
class TestAfterLogin : public ServiceTest {
    Q_OBJECT

    QStringList m_log;
    QWidget* m_container = nullptr;
    fake::MainWindow* m_mainWindow = nullptr;

    template <typename T, typename... Args> T* Register(int pageId, Args&&... args) {
        auto* widget = new T(std::forward<Args>(args)...);
        Manager()->RegisterPage(widget, pageId);
        return widget;
    }

    // The window parts a sign-in reaches, registered as a container would.
    void RegisterEditionParts() {
        Register<fake::MiniTop>(601, &m_log, m_container);
        Register<fake::MiniMiddle>(602, &m_log, m_container);
        Register<fake::MiniBottom>(603, &m_log, m_container);
    }

    // What the login thread leaves behind, then the GUI thread's part.
    void SignIn(int source) {
        Login2_DataDriver::Instance()->SetLoginMode(source);
        Manager()->BuildPageTitles();
        Manager()->SetLoginSource(source);
        Manager()->slot_call_login_after_succ();
        // The work after the edition's build runs on the next turns of the event loop.
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        Manager()->Init();
        auto* common = new CommonDataDriver;
        QCOMPARE(common->InitLanIdentity(), 0);
    }

    void init() {
        ForgetLastTest();
        Dispatcher()->Stop();
        Drain();
        m_log.clear();
        m_container = new QWidget;
        m_mainWindow = new fake::MainWindow;
        m_mainWindow->show();
        Manager()->SetMainWidget(m_mainWindow);
        RegisterEditionParts();
        SetTmp(kNoticeTime, QString());
        SetTmp(kNoticeNever, QString());
        WidgetTime::SetNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }

    void cleanup() {
        Dispatcher()->Stop();
        Drain();
        Manager()->ClearPages();
        delete m_container;
        Manager()->SetMainWidget(nullptr);
        delete m_mainWindow;
        delete Manager()->GetPageMember(4);
        WidgetTime::SetNow(QDateTime());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- After login ----

    // The Generic container is built, the dispatcher runs with the periodic codes and their "sleep" values,
    // the hot-news code only when its box is due, the start page is current and the model type goes out.
    void signInBuildsTheEditionAndQueuesThePeriodicCodes_data() {
        QTest::addColumn<bool>("hotNewsDue");
        QTest::newRow("hot news due") << true;
        QTest::newRow("hot news shown lately") << false;
    }
    void signInBuildsTheEditionAndQueuesThePeriodicCodes() {
        QFETCH(bool, hotNewsDue);
        QString shownAt = hotNewsDue ? QString() : QStringLiteral("2000-01-01 00:00:00");
        if (hotNewsDue)
            LocalStoreDataDriver::Instance()->LastTimeLoadHotNews(shownAt, false);
        else
            HotNews_DataDriver::Instance()->SaveShowTime();
        QCOMPARE(HotNews_DataDriver::Instance()->IsShowDue(), hotNewsDue);
        Cache_DataDriver::Instance()->SetModelType(2);
        QSignalSpy modelType(Manager(), &UiDriverManager::signal_ModelTypeChooserButtonClick);

        SignIn(3);

        QCOMPARE(m_mainWindow->editions, QList<int>{3});
        QVERIFY(Manager()->IsEditionReady());
        QVERIFY(Dispatcher()->IsRunning());
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
        QCOMPARE(modelType.size(), 1);
        QCOMPARE(modelType.at(0).at(0).toInt(), 2);
        QList<int> expected{101, 300, 501, 801};
        if (hotNewsDue)
            expected.insert(2, 500);
        QCOMPARE(Dispatcher()->PendingCodes(), expected);
        QCOMPARE(Arg(101, QStringLiteral("sleep")), QStringLiteral("1"));
        QCOMPARE(Arg(300, QStringLiteral("sleep")), QStringLiteral("7200"));
        QCOMPARE(Arg(501, QStringLiteral("sleep")), QStringLiteral("3"));
        QCOMPARE(Arg(801, QStringLiteral("sleep")), QStringLiteral("8"));
        if (hotNewsDue)
            QCOMPARE(Arg(500, QStringLiteral("sleep")), QStringLiteral("20"));
        // The first sign-in of the process leaves the mini middle as it is.
        if (Manager()->GetLoginCount() == 1)
            QVERIFY(!m_log.contains(QStringLiteral("middle:menu:1")));
    }

    // The demo brings the first look for pushed messages forward through the environment; anything but a
    // count keeps the usual 7200 turns.
    void firstPushPollCanBeBroughtForward_data() {
        QTest::addColumn<QByteArray>("turns");
        QTest::addColumn<QString>("sleep");
        QTest::newRow("three turns") << QByteArray("3") << QStringLiteral("3");
        QTest::newRow("not a count") << QByteArray("soon") << QStringLiteral("7200");
    }
    void firstPushPollCanBeBroughtForward() {
        QFETCH(QByteArray, turns);
        QFETCH(QString, sleep);
        qputenv("KIV_PUSH_FIRST_POLL_TURNS", turns);
        SignIn(3);
        qunsetenv("KIV_PUSH_FIRST_POLL_TURNS");
        QCOMPARE(Arg(300, QStringLiteral("sleep")), sleep);
    }

    // A second sign-in in the same process rebuilds the container, returns the mini middle to its main menu
    // and finds every periodic code already queued.
    void secondSignInReturnsToTheMainMenuAndQueuesNothingTwice() {
        SignIn(3);
        m_log.clear();
        m_mainWindow->editions.clear();
        const int loginsBefore = Manager()->GetLoginCount();

        SignIn(3);

        QCOMPARE(Manager()->GetLoginCount(), loginsBefore + 1);
        QCOMPARE(m_mainWindow->editions, QList<int>{3});
        QCOMPARE(m_log.count(QStringLiteral("middle:menu:1")), 1);
        const QList<int> pending = Dispatcher()->PendingCodes();
        for (int code : {101, 300, 501, 801})
            QCOMPARE(pending.count(code), 1);
    }

    // The version notice shows at most once in three days in the Generic edition, never after the user
    // declined it for good and never in the Interior edition.
    void versionNoticeEveryThreeDays_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("lastShown");
        QTest::addColumn<QString>("never");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two days ago") << 3 << QStringLiteral("2026-03-08 12:00:00") << QString() << false;
        QTest::newRow("four days ago") << 3 << QStringLiteral("2026-03-06 12:00:00") << QString() << true;
        QTest::newRow("never shown") << 3 << QString() << QString() << true;
        QTest::newRow("unreadable time") << 3 << QStringLiteral("yesterday") << QString() << true;
        QTest::newRow("declined for good")
            << 3 << QStringLiteral("2026-03-01 12:00:00") << QStringLiteral("1") << false;
        QTest::newRow("interior") << 2 << QStringLiteral("2026-03-01 12:00:00") << QString() << false;
    }
    void versionNoticeEveryThreeDays() {
        QFETCH(int, source);
        QFETCH(QString, lastShown);
        QFETCH(QString, never);
        QFETCH(bool, shown);
        SetTmp(kNoticeTime, lastShown);
        SetTmp(kNoticeNever, never);
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);

        SignIn(source);

        QCOMPARE(m_mainWindow->editions.last(), source);
        QList<QList<QVariant>> expected;
        if (shown)
            expected << QList<QVariant>{QStringLiteral("PopupNoticeOfChangeVersion"), QString()};
        QCOMPARE(QList<QList<QVariant>>(forms.begin(), forms.end()), expected);
    }

    // A sign-out, or another sign-in, before the turns after a sign-in's build have run: those turns do
    // nothing for the session that is gone (no model type, no dispatcher started after the sign-out, no
    // periodic code queued twice), and the pages the sign-in held back are made all the same.
    void turnsOfAnOvertakenSignInDoNothing_data() {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("signed out at once") << true;
        QTest::newRow("signed in again at once") << false;
    }
    void turnsOfAnOvertakenSignInDoNothing() {
        QFETCH(bool, signOut);
        QSignalSpy modelType(Manager(), &UiDriverManager::signal_ModelTypeChooserButtonClick);
        Login2_DataDriver::Instance()->SetLoginMode(3);
        Manager()->BuildPageTitles();
        Manager()->SetLoginSource(3);
        const int before = Manager()->GetLoginCount();
        const QList<int> queued = Dispatcher()->PendingCodes();

        Manager()->slot_call_login_after_succ();
        if (signOut)
            Manager()->slot_logout(0);
        else
            Manager()->slot_call_login_after_succ();
        bool made = false;
        Manager()->GetPageRegistry()->MakeLater(990001, nullptr, [&made] { made = true; });
        QTRY_VERIFY(made);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());

        if (signOut) {
            QCOMPARE(Manager()->GetLoginCount(), before + 1);
            QVERIFY(!Dispatcher()->IsRunning());
            QCOMPARE(Dispatcher()->PendingCodes(), queued);
            QCOMPARE(modelType.size(), 0);
        } else {
            QCOMPARE(Manager()->GetLoginCount(), before + 2);
            QCOMPARE(m_mainWindow->editions, (QList<int>{3, 3}));
            QVERIFY(Dispatcher()->IsRunning());
            QCOMPARE(modelType.size(), 1);
            const QList<int> pending = Dispatcher()->PendingCodes();
            for (int code : {101, 300, 501, 801})
                QCOMPARE(pending.count(code), 1);
        }
    }

    // ---- Logout ----

    // The dispatcher stops with its queue kept, the mini top is reset, the login window takes the main
    // window's place (staying hidden when the client sits in the tray), the hot-news window is gone and the
    // pictures still queued for the session's pages are dropped, never asked for.
    void logoutUndoesTheSignIn_data() {
        QTest::addColumn<bool>("mainVisible");
        QTest::newRow("main window shown") << true;
        QTest::newRow("client in the tray") << false;
    }
    void logoutUndoesTheSignIn() {
        QFETCH(bool, mainVisible);
        SignIn(3);
        QPointer<QWidget> hotNews = Register<QWidget>(7);
        int albumRefreshes = 0;
        connect(Manager(), &UiDriverManager::Signal_Refresh_MainPageIndexCollections, this,
                [&albumRefreshes] { ++albumRefreshes; });
        m_mainWindow->setVisible(mainVisible);
        const QList<int> queued = Dispatcher()->PendingCodes();
        UtilityLoopDownloaderRole* pictures = UtilityDownloadManager::Instance()->GetLoopDownloader();
        QVERIFY(pictures);
        for (int i = 1; i <= 5; ++i)
            pictures->AddTaskWithUrl(770000 + i, service.baseUrl() + QStringLiteral("/static/session/p%1.png").arg(i),
                                     false);
        // Model thumbnails of the session's pages, queued on their own loader.
        for (int i = 1; i <= 5; ++i)
            Manager()->Slot_Request_LoadPic_immediately(
                1, 780000 + i, service.baseUrl() + QStringLiteral("/static/session/m%1.png").arg(i), false);

        Manager()->slot_logout(0);

        QVERIFY(!Dispatcher()->IsRunning());
        QCOMPARE(Dispatcher()->PendingCodes(), queued);
        QVERIFY(m_log.contains(QStringLiteral("top:reset")));
        QWidget* login = Manager()->GetPageMember(4);
        QVERIFY(login);
        QCOMPARE(login->isVisible(), mainVisible);
        QVERIFY(m_mainWindow->isHidden());
        QVERIFY(!Manager()->GetPageMember(7));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(hotNews.isNull());
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QCOMPARE(albumRefreshes, 0);
        // Nothing of the old session starts: a picture queued on each loader after the sign-out is fetched, and
        // the loaders take their queues in order.
        UtilityLoopDownloaderRole* after = UtilityDownloadManager::Instance()->GetLoopDownloader();
        QVERIFY(after);
        after->AddTaskWithUrl(779999, service.baseUrl() + QStringLiteral("/static/after/p.png"), false);
        QVERIFY(Manager()->Slot_Request_LoadPic_immediately(
            1, 789999, service.baseUrl() + QStringLiteral("/static/after/m.png"), false));
        QTRY_VERIFY(!service.requestsTo("/static/after/p.png").isEmpty() &&
                    !service.requestsTo("/static/after/m.png").isEmpty());
        for (const TestService::Request& r : service.requests())
            QVERIFY2(!r.path.startsWith("/static/session/"), r.path.constData());
    }

    // ---- Tabs ----

    // A page with a filter reloads its list; the start page asks the album index to refresh; the Interior
    // pages that refresh themselves are told so. The page becomes the current one either way.
    void tabSwitchRefreshesByPage_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<int>("indexRefreshes");
        QTest::addColumn<int>("pageRefreshes");
        QTest::newRow("model page") << 3 << 301 << 1 << 0 << 0;
        QTest::newRow("start page") << 3 << 300 << 0 << 1 << 0;
        QTest::newRow("interior downloads") << 2 << 710 << 0 << 0 << 1;
        QTest::newRow("interior model page") << 2 << 700 << 1 << 0 << 0;
    }
    void tabSwitchRefreshesByPage() {
        QFETCH(int, source);
        QFETCH(int, pageId);
        QFETCH(int, reloads);
        QFETCH(int, indexRefreshes);
        QFETCH(int, pageRefreshes);
        Login2_DataDriver::Instance()->SetLoginMode(source);
        Manager()->BuildPageTitles();
        Manager()->SetLoginSource(source);
        auto* page = Register<fake::BrowsePage>(pageId, m_container, pageId);
        QSignalSpy index(Manager(), &UiDriverManager::Signal_Refresh_MainPageIndexCollections);
        QSignalSpy refresh(Manager(), &UiDriverManager::Signal_Refresh_MainPage);

        Manager()->Slot_TopBar_TabNavigation_Switch(pageId);

        QCOMPARE(Manager()->GetCurrentMainPageId(), pageId);
        // The list reloads once the total, asked for on a worker, has come.
        QTRY_COMPARE(page->view.reloads, reloads);
        QCOMPARE(int(index.size()), indexRefreshes);
        QCOMPARE(int(refresh.size()), pageRefreshes);
        QVERIFY(!page->isHidden());
    }
};

QTEST_MAIN(TestAfterLogin)
#include "tst_afterlogin.moc"
