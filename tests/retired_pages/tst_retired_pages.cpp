/*
 * Drives the top bar, placeholder page, news page, tick chooser and main timer through clicks and
 * direct calls, then reads their state back. Two shared objects carry results out of the widgets:
 * the page manager, which holds the current page id, and a recording launcher, which collects the
 * addresses that would otherwise open in a browser. Set-up points the design host at loopback and
 * installs that launcher before any page is built. Both shared objects outlive a single test, so a
 * test resets what it is about to compare.
 */
#include "EndpointConstants.h"
#include "Launcher.h"
#include "MainPageNews.h"
#include "MainPageTemplet.h"
#include "My_button.h"
#include "TestHome.h"
#include "TopBar.h"
#include "Ui_Tick_Chooser.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "WebPageScript.h"
#include "ZB_MainTimer.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

namespace {

// One instance serves the whole run, so a page id left by one test is still there in the next.
UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// Clicks near the top left corner; without a point QTest would click the middle. The widget must
// be at least three pixels wide and high for the point to fall inside it.
void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

// A main timer that counts the ticks of each of its timers.
class CountingTimer : public ZB_MainTimer {
public:
    using ZB_MainTimer::ZB_MainTimer;
    // From timer id to number of ticks. A timer that has not fired has no entry, and value() reads
    // it as 0.
    QMap<int, int> ticks;

protected:
    // Counts first and then hands the event on, so the class under test still does its own work on
    // each tick.
    void timerEvent(QTimerEvent* event) override {
        ++ticks[event->timerId()];
        ZB_MainTimer::timerEvent(event);
    }
};

// The design service of these tests: loopback, on a port where nothing answers.
const char kDesignHost[] = "http://127.0.0.1:9/";

} // namespace

class TestRetiredPages : public QObject {
    Q_OBJECT

    TemporaryHome home;
    // A member, because the installed pointer has to stay valid while the tests run.
    // cleanupTestCase takes it out again before this object is destroyed.
    UrlRecordingLauncher launcher;

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        home.Enter();
        qputenv("KIV_HOST_DESIGN", kDesignHost);
        EndpointConstants::Reload();
        Launcher::Install(&launcher);
    }

    void cleanupTestCase() { Launcher::Install(nullptr); }

    // ---- Early top bar ----

    void topBarTabsFollowTheSelectedPage() {
        auto* bar = new TopBar(nullptr);
        QScopedPointer<TopBar> owner(bar);
        bar->resize(1123, 78);
        bar->show();
        // Building the bar is enough to register it with the page manager as member 1.
        QCOMPARE(Manager()->GetPageMember(1), static_cast<QWidget*>(bar));
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("userMenu"))->size(), QSize(102, 15));
        const QList<int> pages = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311};
        // Lists the tabs that are not in the plain state, which is a hand cursor together with
        // state 1. A selected tab has no hand cursor and state 3. A tab without the hand cursor
        // but in another state makes the result -1, so a half-updated tab cannot pass for a
        // selected one.
        auto activeTabs = [&] {
            QList<int> active;
            for (int page : pages) {
                My_button* tab = bar->GetTab(page);
                const bool clickable = tab->cursor().shape() == Qt::PointingHandCursor;
                if (!clickable || tab->GetState() != 1)
                    active << page;
                if (!clickable && tab->GetState() != 3)
                    return QList<int>{-1};
            }
            return active;
        };

        // No tab has the id -1, so a later 305 can have come from nothing but the click.
        Manager()->SetCurrentMainPageId(-1);
        Click(bar->GetTab(305));
        QCOMPARE(activeTabs(), QList<int>{305});
        QCOMPARE(Manager()->GetCurrentMainPageId(), 305);

        // The active tab takes no click.
        Manager()->SetCurrentMainPageId(-1);
        // The id stays -1 because tab 305 is already selected. Had the click been taken, it would
        // be 305 again.
        Click(bar->GetTab(305));
        QCOMPARE(Manager()->GetCurrentMainPageId(), -1);

        // Selecting 311 must also put 305 back to its plain state, which is why the whole list is
        // compared and not the one tab.
        Click(bar->GetTab(311));
        QCOMPARE(activeTabs(), QList<int>{311});
        QCOMPARE(Manager()->GetCurrentMainPageId(), 311);

        // An id of no tab leaves every tab clickable and still reaches the page manager.
        bar->SelectTab(300);
        QCOMPARE(activeTabs(), QList<int>{});
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
    }

    void topBarForumButtonOpensPartnerForum() {
        QScopedPointer<TopBar> bar(new TopBar(nullptr));
        // The launcher is shared by the tests, so earlier addresses are dropped before the count
        // of one is checked.
        launcher.urls.clear();
        Click(bar->findChild<My_button*>(QStringLiteral("forum")));
        QCOMPARE(launcher.urls.size(), 1);
        QCOMPARE(launcher.urls.at(0).toString(), QString::fromStdString(URL_PARTNER_FORUM));
    }

    // ---- Placeholder pages ----

    void templetCyclesThroughItsTasks() {
        QScopedPointer<MainPageTemplet> page(new MainPageTemplet(313, nullptr));
        // Gives the numbers of the task buttons not hidden, from 1 to 4. The loop below checks
        // that exactly one is left before taking the first.
        auto shown = [&page] {
            QList<int> visible;
            for (int n = 1; n <= 4; ++n) {
                if (!page->findChild<My_button*>(QStringLiteral("task%1").arg(n))->isHidden())
                    visible << n;
            }
            return visible;
        };
        page->show();
        QList<int> order;
        for (int i = 0; i < 5; ++i) {
            const QList<int> visible = shown();
            QCOMPARE(visible.size(), 1);
            order << visible.first();
            Click(page->findChild<My_button*>(QStringLiteral("task%1").arg(visible.first())));
        }
        // The page starts at task 3 and a click moves one on, with 4 going back to 1. Five rounds
        // are needed to see both the wrap and the return to the start.
        QCOMPARE(order, (QList<int>{3, 4, 1, 2, 3}));
        // 0 and 5 lie just outside the tasks 1 to 4. They hide every button instead of keeping the
        // last one or picking the nearest.
        page->ShowTask(0);
        QCOMPARE(shown(), QList<int>{});
        page->ShowTask(5);
        QCOMPARE(shown(), QList<int>{});
    }

    void newsLinksRoute_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("route");
        // The routes travel as int, so the enum needs no registration as a column type.
        const int inPage = int(MainPageNews::LinkRoute::InPage);
        const int browser = int(MainPageNews::LinkRoute::Browser);
        const int refused = int(MainPageNews::LinkRoute::Refused);
        QTest::newRow("forum list") << QString::fromStdString(URL_BBS_LIST_CLIENT) << inPage;
        QTest::newRow("forum list page 2") << "http://127.0.0.1:9/bbs/list/client?page=2" << inPage;
        QTest::newRow("other page of the site") << "http://127.0.0.1:9/bbs/detail/5" << browser;
        QTest::newRow("forum path on another host") << "https://forum.example/bbs/list/client" << browser;
        // This host begins with the same characters as the design host, so comparing the start of
        // the address as text would wrongly keep it in the page. The host must match as a whole,
        // and the next row shows that the port counts too.
        QTest::newRow("design host as a prefix") << "http://127.0.0.1.example:9/bbs/list/client" << browser;
        QTest::newRow("design host on another port") << "http://127.0.0.1:8080/bbs/list/client" << browser;
        // The forum path appears after the question mark, where it is not part of the path, so
        // searching the whole address for it would give the wrong route.
        QTest::newRow("path only in the query") << "http://127.0.0.1:9/x?/bbs/list/client" << browser;
        QTest::newRow("local file") << "file:///etc/passwd" << refused;
        QTest::newRow("script") << "javascript:alert(1)" << refused;
        // Host, port and path all match the forum list, yet the scheme alone decides: ftp is
        // refused before the rest can matter.
        QTest::newRow("ftp on the design host") << "ftp://127.0.0.1:9/bbs/list/client" << refused;
    }

    void newsLinksRoute() {
        QFETCH(QString, link);
        QFETCH(int, route);
        QCOMPARE(int(MainPageNews::RouteOf(QUrl(link))), route);
    }

    // Takes one address through each route: the first reaches the launcher, the file address
    // reaches nothing, and the forum list goes to the web view. The launcher's count therefore
    // stays at 1 after the first.
    void newsPageKeepsOnlyItsForumList() {
        QScopedPointer<MainPageNews> page(new MainPageNews(nullptr));
        QWebEnginePage* web = WebPageScript::PageOf(page->GetWebView());
        launcher.urls.clear();

        const QUrl external(QStringLiteral("https://forum.example/thread/1"));
        page->Slot_OpenNewUrl(external);
        QCOMPARE(launcher.urls, QList<QUrl>{external});

        page->Slot_OpenNewUrl(QUrl(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(launcher.urls.size(), 1);

        const QUrl forum(QStringLiteral("http://127.0.0.1:9/bbs/list/client?page=3"));
        page->Slot_OpenNewUrl(forum);
        // requestedUrl() holds the address asked for, whether or not it loads. That matters
        // because nothing answers on the port used here.
        QCOMPARE(web->requestedUrl(), forum);
        QCOMPARE(launcher.urls.size(), 1);

        // A failed load still takes the waiting animation away.
        auto* waiting = page->findChild<QLabel*>(QStringLiteral("waiting"));
        page->Slot_loadStarted();
        QVERIFY(!waiting->isHidden());
        page->Slot_loadFinished(false);
        QVERIFY(waiting->isHidden());
    }

    // ---- Small widgets ----

    void tickChooserFlipsAndReports() {
        // 7 is the chooser's own id. It comes back as the first argument of the signal, followed
        // by the state after the click: 2, then 1.
        Ui_Tick_Chooser chooser(nullptr, 7);
        chooser.show();
        QSignalSpy clicks(&chooser, &Ui_Tick_Chooser::signal_btn_clicked);
        auto* tick = chooser.findChild<My_button*>(QStringLiteral("tick"));
        QCOMPARE(tick->GetState(), 1);
        Click(tick);
        QCOMPARE(tick->GetState(), 2);
        Click(tick);
        QCOMPARE(tick->GetState(), 1);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0), (QList<QVariant>{7, 2}));
        QCOMPARE(clicks.at(1), (QList<QVariant>{7, 1}));
        // A third click leaves the state at 2, so that Reset has something to undo.
        Click(tick);
        chooser.Reset();
        QCOMPARE(chooser.GetState(), 1);
        QCOMPARE(tick->GetState(), 1);
    }

    // ---- Main timer ----

    void mainTimerKeepsOnlyItsLastTimer() {
        // Made with new because the test deletes it midway to watch the destructor at work.
        auto* timer = new CountingTimer(nullptr, 5);
        const int first = timer->TimerId();
        QVERIFY(first != 0);
        // 0 stands for no new interval: the stored 5 is used and kept. The call starts a second
        // timer without stopping the first, but the object remembers just the newer id.
        const int second = timer->StartTimer(0);
        QVERIFY(second != 0 && second != first);
        QCOMPARE(timer->TimerId(), second);
        QCOMPARE(timer->Interval(), 5);
        // Both run, the second at the stored interval.
        QTRY_VERIFY(timer->ticks.value(first) > 0 && timer->ticks.value(second) > 0);
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();

        // The destructor stops the timer it keeps; Qt takes the other one down after it.
        QList<int> runningWhileDestroyed;
        // QObject emits destroyed after the derived destructors have run and before it removes its
        // remaining timers, so the dispatcher shows exactly what they left behind. The lambda runs
        // inside the delete below, while the locals it refers to still exist.
        connect(timer, &QObject::destroyed, this, [&](QObject* object) {
            for (const auto& info : dispatcher->registeredTimers(object))
                runningWhileDestroyed << info.timerId;
        });
        delete timer;
        // The second id was the one kept, so that timer is already stopped. The first was
        // overwritten by StartTimer and is still registered at this moment.
        QCOMPARE(runningWhileDestroyed, QList<int>{first});
    }

    void mainTimerWithZeroInterval() {
        // An interval of 0 fires whenever the event loop has nothing else to do. Waiting for more
        // than two ticks shows that the timer repeats and was not taken as switched off.
        CountingTimer timer(nullptr, 0);
        QTRY_VERIFY(timer.ticks.value(timer.TimerId()) > 2);
    }
};

QTEST_MAIN(TestRetiredPages)
#include "tst_retired_pages.moc"
