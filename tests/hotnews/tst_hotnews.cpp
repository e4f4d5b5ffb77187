#include "ClosedViewRelease.h"
#include "HotNewsWindow.h"
#include "HotNewsWindow_Head.h"
#include "HotNews_DataDriver.h"
#include "My_button.h"
#include "NewsWindowTest.h"
#include "OnWorker.h"
#include "RegisterPopupMakers.h"
#include "WebPageScript.h"
#include "Welcome_Nick.h"

#include <QLabel>
#include <QPointer>
#include <QWebEngineHistory>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// The Generic news window (page 7) over the test service's banners and pages.
class TestHotNews : public NewsWindowTest<HotNewsWindow> {
    Q_OBJECT

    QUrl Page(const char* path) const { return QUrl(Design() + QString::fromLatin1(path)); }

    // Clicks tab n as the user would and, when the tab has a page (not empty), waits until it has loaded.
    bool ClickTab(int n, const QUrl& page) {
        My_button* tab = m_window->GetHead()->GetMenu(n);
        if (page.isEmpty()) {
            QTest::mouseClick(tab, Qt::LeftButton);
            return true;
        }
        return LoadsPage(page, [&] { QTest::mouseClick(tab, Qt::LeftButton); });
    }

    // Waits until the page has loaded in the view that the window has once start() has returned (the
    // window makes one anew after a close). The end of a load the view had under way before, or called off
    // for this one, is not this page's: only a load that ended well with the page shown counts.
    bool LoadsPage(const QUrl& page, const std::function<void()>& start) {
        WebView* before = m_window->GetWebView();
        std::unique_ptr<QSignalSpy> ends(before ? new QSignalSpy(before, &WebView::loadFinished) : nullptr);
        start();
        QPointer<WebView> view = m_window->GetWebView();
        if (!view)
            return false;
        if (view != before)
            ends.reset(new QSignalSpy(view, &WebView::loadFinished));
        bool loaded = false;
        // A view let go meanwhile ends the wait: its page never comes.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                while (view && !loaded && !ends->isEmpty())
                    loaded = ends->takeFirst().first().toBool() &&
                             WebPageScript::PageOf(view)->history()->currentItem().url() == page;
                return loaded || !view;
            },
            60000));
        return loaded;
    }

    // A relative page, absolute ones on the design site and elsewhere, none, and no web page.
    QList<QPair<int, QString>> AllBanners() const {
        return {{1, QStringLiteral("news/page/1")},
                {2, Design() + QStringLiteral("news/page/2")},
                {3, OtherHost() + QStringLiteral("news/page/3")},
                {4, QString()},
                {5, QStringLiteral("file:///etc/hosts")}};
    }

    bool LoadBanners(const QList<QPair<int, QString>>& banners) {
        m_pages.SetBanners(banners);
        return OnWorker([&] { return HotNews_DataDriver::Instance()->ApiGetClientNavBanners(); }) ==
               !banners.isEmpty();
    }

    // The window the page manager makes as page 7 for the first news, once the first tab's page has loaded;
    // the first test to run makes it, so that each test also runs on its own.
    bool EnsureWindow() {
        if (m_window)
            return true;
        Manager()->SetLoginSource(3);
        Manager()->Slot_hot_news_box_show(true);
        m_window = qobject_cast<HotNewsWindow*>(Manager()->GetPageMember(7));
        if (!m_window || !m_window->GetWebView())
            return false;
        QSignalSpy loaded(m_window->GetWebView(), &WebView::loadFinished);
        return QTest::qWaitFor(
            [&] {
                return std::any_of(loaded.cbegin(), loaded.cend(),
                                   [](const QList<QVariant>& load) { return load.first().toBool(); });
            },
            60000);
    }

    int m_releaseDelay = 0;

private slots:
    void initTestCase() {
        m_releaseDelay = ClosedViewRelease::DelayMs();
        SetUpNews(RegisterPopupMakers);
        // A site of its own for the frames inside news pages: another host of the same service.
        WebPopupServiceRole::InstallFrames(service, Page("pay/buy/record").toEncoded());
        m_pages.SetFrameSite(QUrl(OtherHost()).adjusted(QUrl::RemovePath).toEncoded());
        QVERIFY(LoadBanners(AllBanners()));
    }

    void cleanupTestCase() { TearDownNews(); }

    void init() {
        m_launcher.urls.clear();
        QVERIFY(EnsureWindow());
    }
    void cleanup() {
        service.releaseHeld();
        ClosedViewRelease::SetDelayMs(m_releaseDelay);
    }

    // The Generic edition's page manager makes this window as page 7 for the first news; the first tab's
    // page loads at once.
    void pageManagerMakesTheWindow() {
        QVERIFY(m_window);
        QCOMPARE(Manager()->GetPageMember(7), m_window.data());
        QCOMPARE(m_window->size(), QSize(800, 560));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Halvo资讯"));
        QVERIFY(m_window->GetWebView());
        QCOMPARE(ShownUrl(), QUrl(Design() + QStringLiteral("news/page/1")));
    }

    // A relative banner lies on the design site; an absolute one, on the design site or elsewhere, loads as
    // it is; a tab without a page, or with an address that is no web page, leaves the view as it was.
    void bannersPickTheirPage_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("shown"); // empty: the page of the tab before stays
        QTest::newRow("relative") << 1 << Design() + QStringLiteral("news/page/1");
        QTest::newRow("absolute on the design site") << 2 << Design() + QStringLiteral("news/page/2");
        QTest::newRow("absolute elsewhere") << 3 << OtherHost() + "news/page/3";
        QTest::newRow("no address") << 4 << QString();
        QTest::newRow("a local file") << 5 << QString();
        QTest::newRow("relative again") << 1 << Design() + QStringLiteral("news/page/1");
    }
    void bannersPickTheirPage() {
        QFETCH(int, tab);
        QFETCH(QString, shown);
        const QUrl before = ShownUrl();
        // The tab shown last takes no clicks: choose another one first.
        m_window->slot_btn_menus_clicked(tab == 4 ? 6 : 4);
        QVERIFY(ClickTab(tab, QUrl(shown)));
        QCOMPARE(ShownUrl(), shown.isEmpty() ? before : QUrl(shown));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(m_window->GetHead()->GetMenu(n)->GetState(), n == tab ? 3 : 1);
    }

    // The chosen tab ignores clicks until another one is chosen.
    void chosenTabIgnoresClicks() {
        QVERIFY(ClickTab(2, Page("news/page/2")));
        const int loads = service.requestsTo("/design/news/page/2").size();
        QTest::mouseClick(m_window->GetHead()->GetMenu(2), Qt::LeftButton);
        QVERIFY(ClickTab(1, Page("news/page/1")));
        QCOMPARE(service.requestsTo("/design/news/page/2").size(), loads);
    }

    // Nicks of more than six characters show their first five and "...".
    void greetingShortensLongNicks_data() { GreetingRows(); }
    void greetingShortensLongNicks() {
        QFETCH(QString, nick);
        QFETCH(QString, greeting);
        m_window->GetHead()->SetNick(nick);
        CheckGreeting(m_window->GetHead()->GetNick(), greeting);
    }

    // ShowNews brings the window up once its page has loaded; after the close button a late load leaves it
    // closed until the next ShowNews.
    void lateLoadsDoNotReopen() {
        // The closed window keeps its view throughout: letting it go is closedWindowLetsItsViewGo's.
        const int delay = ClosedViewRelease::DelayMs();
        ClosedViewRelease::SetDelayMs(10 * 60 * 1000);
        m_window->slot_btn_window_close_clicked();
        QVERIFY(ClickTab(2, Page("news/page/2")));
        QVERIFY(m_window->isHidden());
        bool loaded = false;
        QVERIFY(LoadsPage(Page("news/page/1"), [&] { loaded = m_window->ShowNews(QStringLiteral("七个字的昵称呀")); }));
        QVERIFY(loaded);
        QTRY_VERIFY(m_window->isVisible());
        QCOMPARE(ShownUrl(), QUrl(Design() + QStringLiteral("news/page/1")));

        m_window->GetHead()->findChild<My_button*>(QStringLiteral("closeButton"))->EmitClicked();
        QVERIFY(m_window->isHidden());
        QVERIFY(ClickTab(2, Page("news/page/2")));
        QCoreApplication::processEvents();
        QVERIFY(m_window->isHidden());

        QVERIFY(LoadsPage(Page("news/page/1"), [&] { m_window->ShowNews(QStringLiteral("甲")); }));
        QTRY_VERIFY(m_window->isVisible());
        m_window->slot_btn_window_close_clicked();
        ClosedViewRelease::SetDelayMs(delay);
    }

    // News asked for right after a close come all the same: the view the close would let go stays for the page
    // that is to bring the window up.
    void newsAskedForRightAfterACloseShow() {
        const int delay = ClosedViewRelease::DelayMs();
        ClosedViewRelease::SetDelayMs(0);
        m_window->slot_btn_menus_clicked(4);
        QVERIFY(ClickTab(2, Page("news/page/2")));
        m_window->showNormal();
        m_window->slot_btn_window_close_clicked();
        QVERIFY(LoadsPage(Page("news/page/1"), [&] { m_window->ShowNews(QStringLiteral("甲")); }));
        QTRY_VERIFY(m_window->isVisible());
        QCOMPARE(ShownUrl(), Page("news/page/1"));
        m_window->slot_btn_window_close_clicked();
        ClosedViewRelease::SetDelayMs(delay);
    }

    // A link in a news page never navigates the view: a web link opens in the browser, anything else
    // nowhere.
    void linksOpenInTheBrowser() {
        // In the window as the user sees it: a closed one lets its view go.
        m_window->showNormal();
        QVERIFY(ClickTab(2, Page("news/page/2")));
        CheckLinksOpenInTheBrowser();
    }

    // A link the user clicks in a frame of another site inside a news page opens in the browser as well,
    // aimed at the whole page or at the frame itself; neither the view nor the frame goes there.
    void frameLinksOpenInTheBrowser_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("aimed at the whole page") << "link";
        QTest::newRow("the frame's own") << "inside";
    }
    void frameLinksOpenInTheBrowser() {
        QFETCH(QString, way);
        m_window->showNormal();
        const QUrl framed(Design() + QStringLiteral("framed/") + way);
        QVERIFY(LoadBanners({{1, framed.toString()}, {2, QStringLiteral("news/page/2")}}));
        // The tab shown last takes no clicks: tab 4, which has no page, first.
        m_window->slot_btn_menus_clicked(4);
        QVERIFY(ClickTab(1, framed));
        QWebEnginePage* page = WebPageScript::PageOf(m_window->GetWebView());
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.frameReady === true")));
        service.clearRequests();
        const auto done = [&] {
            return !m_launcher.urls.isEmpty() || ShownUrl() != framed ||
                   !service.requestsTo("/design/pay/buy/record").isEmpty();
        };
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (!done())
                    WebPageScript::ClickOn(m_window->GetWebView(), QStringLiteral("frame"));
                return QTest::qWaitFor(done, 3000);
            },
            90000));
        QCOMPARE(m_launcher.urls, QList<QUrl>{Page("pay/buy/record")});
        QCOMPARE(ShownUrl(), framed);
        QVERIFY(service.requestsTo("/design/pay/buy/record").isEmpty());
        QVERIFY(LoadBanners(AllBanners()));
    }

    // A closed window lets its view go; shown again while tab 1 has no page to load, it shows the page of the
    // tab chosen last, loaded again: also when the window was closed before that page had come, while the
    // view still showed the page of the tab before.
    void closedWindowLetsItsViewGo_data() {
        QTest::addColumn<bool>("loadedBeforeClose");
        QTest::newRow("closed with the page shown") << true;
        QTest::newRow("closed while the page loads") << false;
    }
    void closedWindowLetsItsViewGo() {
        QFETCH(bool, loadedBeforeClose);
        QVERIFY(LoadBanners(AllBanners()));
        const int delay = ClosedViewRelease::DelayMs();
        ClosedViewRelease::SetDelayMs(0);
        // The tab shown last takes no clicks: tab 4, which has no page, first.
        m_window->slot_btn_menus_clicked(4);
        QVERIFY(ClickTab(2, Page("news/page/2")));
        if (loadedBeforeClose) {
            QVERIFY(ClickTab(1, Page("news/page/1")));
        } else {
            // The service keeps the page back until the view has gone.
            service.holdReplies("/design/news/page/1");
            QTest::mouseClick(m_window->GetHead()->GetMenu(1), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(service.heldCount(), 1, 30000);
        }
        m_window->showNormal();
        m_window->slot_btn_window_close_clicked();
        QTRY_VERIFY(!m_window->GetWebView());
        service.releaseHeld();

        QVERIFY(LoadBanners({{2, QStringLiteral("news/page/2")}}));
        QVERIFY(m_window->ShowNews(QStringLiteral("甲")));
        QVERIFY(WebPageScript::LoadIn([this] { return m_window->GetWebView(); }, [&] { m_window->showNormal(); }));
        QCOMPARE(ShownUrl(), Page("news/page/1"));
        m_window->slot_btn_window_close_clicked();
        ClosedViewRelease::SetDelayMs(delay);
    }

    // Without any banner ShowNews loads nothing, answers false and starts no web engine.
    void noBannersNoPage() {
        QVERIFY(LoadBanners({}));
        HotNewsWindow fresh(0);
        QVERIFY(!fresh.ShowNews(QStringLiteral("甲")));
        QVERIFY(!fresh.GetWebView());
        QVERIFY(fresh.isHidden());
        Manager()->RegisterPage(m_window, 7);
    }
};

QTEST_MAIN(TestHotNews)
#include "tst_hotnews.moc"
