#include "HotNews_DataDriver.h"
#include "IntHotNewsWindow.h"
#include "IntHotNewsWindow_Head.h"
#include "IntWelcome_Nick.h"
#include "LogTail.h"
#include "My_button.h"
#include "NewsWindowTest.h"
#include "OnWorker.h"
#include "RegisterInteriorMakers.h"
#include "WebPageScript.h"

#include <QApplication>
#include <QLabel>
#include <QWebEngineHistory>
#include <QtTest>

// The Interior news window (page 7) over the test service's banners and pages.
class TestIntNews : public NewsWindowTest<IntHotNewsWindow> {
    Q_OBJECT

    // The service's news entry 5, fetched as request code 500 does.
    bool SetNews(const QString& text) {
        m_pages.SetBanners({{5, text}});
        return OnWorker([&] { return HotNews_DataDriver::Instance()->ApiGetClientNavBanners(); });
    }
    // ShowNews, waiting for the page it loads.
    bool ShowAndLoad(const QString& nick = QStringLiteral("甲")) {
        return WebPageScript::LoadIn([this] { return m_window->GetWebView(); }, [&] { m_window->ShowNews(nick); });
    }

private slots:
    void initTestCase() { SetUpNews(RegisterInteriorMakers); }
    void cleanupTestCase() { TearDownNews(); }

    void init() { m_launcher.urls.clear(); }

    // An Interior sign-in's page manager makes this window as page 7 for the first news and loads entry 5,
    // a path on the design site; the loaded page brings the window up.
    void pageManagerMakesTheWindow() {
        QVERIFY(SetNews(QStringLiteral("news/page/5")));
        Manager()->SetLoginSource(2);
        Manager()->Slot_hot_news_box_show(true);
        m_window = qobject_cast<IntHotNewsWindow*>(Manager()->GetPageMember(7));
        QVERIFY(m_window);
        QCOMPARE(m_window->size(), QSize(800, 600));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Halvo资讯"));
        QCOMPARE(m_window->GetHead()->size(), QSize(800, 45));
        QVERIFY(m_window->GetWebView());
        QSignalSpy loaded(m_window->GetWebView(), &WebView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().first().toBool(), 60000);
        QCOMPARE(ShownUrl(), QUrl(Design() + QStringLiteral("news/page/5")));
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(m_window->GetWaitingLabel()->isHidden());
        m_window->slot_btn_window_close_clicked();
    }

    // Asked for again (行业资讯) while another window has the focus, the news window comes up in front with
    // the focus, whether it was open behind that window, minimised or closed.
    void shownAgainComesToTheFront_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("open behind") << "behind";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("closed") << "closed";
    }
    void shownAgainComesToTheFront() {
        QFETCH(QString, before);
        QVERIFY(SetNews(QStringLiteral("news/page/1")));
        QWidget mainWindow;
        mainWindow.setObjectName(QStringLiteral("mainWindowStandIn"));
        mainWindow.resize(400, 300);
        m_window->showNormal();
        if (before == QLatin1String("minimised"))
            m_window->showMinimized();
        else if (before == QLatin1String("closed"))
            m_window->slot_btn_window_close_clicked();
        mainWindow.show();
        mainWindow.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);

        Manager()->SetLoginSource(2);
        QVERIFY(WebPageScript::LoadIn([this] { return m_window->GetWebView(); }, [] { Manager()->Slot_hot_news_box_show(false); }));
        QVERIFY(m_window->isVisible() && !m_window->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_window));
        m_window->slot_btn_window_close_clicked();
    }

    // A path gets the design base in front; an address on the design site loads as it is.
    void designSitePagesLoad_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("relative") << "news/page/1" << Design() + "news/page/1";
        QTest::newRow("absolute on the design site") << Design() + "news/page/2" << Design() + "news/page/2";
    }
    void designSitePagesLoad() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QVERIFY(SetNews(text));
        QVERIFY(ShowAndLoad());
        QCOMPARE(ShownUrl(), QUrl(shown));
        m_window->slot_btn_window_close_clicked();
    }

    // An address off the design site loads nothing, also one that names the design site in its text; the
    // window keeps its page and the refusal is logged without the address.
    void pagesOffTheDesignSiteAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("another host") << OtherHost() + "news/page/3";
        QTest::newRow("another host naming the site") << OtherHost() + "news/page/3?u=" + Design();
        QTest::newRow("another scheme")
            << QString(Design()).replace(QStringLiteral("http:"), QStringLiteral("https:")) + "news/page/3";
        QTest::newRow("another port") << QStringLiteral("http://127.0.0.1:9/design/news/page/3");
        QTest::newRow("a local file") << "file:///etc/hosts";
        QTest::newRow("a script") << "javascript:alert(1)";
    }
    void pagesOffTheDesignSiteAreRefused() {
        QFETCH(QString, text);
        // Open, showing a page of the site (a closed window has let its view go).
        QVERIFY(SetNews(QStringLiteral("news/page/2")));
        QVERIFY(ShowAndLoad());
        QWebEngineHistory* history = WebPageScript::EngineOf(m_window->GetWebView())->history();
        const int pages = history->count();
        const QUrl before = ShownUrl();
        const qint64 logged = LogSize();
        QVERIFY(SetNews(text));
        QVERIFY(m_window->ShowNews(QStringLiteral("甲"))); // an earlier page was asked for
        QVERIFY(m_window->GetWaitingLabel()->isHidden());
        QVERIFY(
            LogFrom(logged).contains(QStringLiteral("IntHotNewsWindow: news 5 lies off the design site")));
        QVERIFY(!LogFrom(logged).contains(QStringLiteral("news/page/3")));
        QCOMPARE(ShownUrl(), before);

        // The next page the window loads is the only one added to its history.
        const QString next = QStringLiteral("news/page/1?after=%1").arg(QTest::currentDataTag());
        QVERIFY(SetNews(next));
        QVERIFY(ShowAndLoad());
        QCOMPARE(ShownUrl(), QUrl(Design() + next));
        QCOMPARE(history->count(), pages + 1);
        QVERIFY(service.requestsTo("/design/news/page/3").isEmpty());
        m_window->slot_btn_window_close_clicked();
    }

    // A link in the page opens the system browser, a web link only; the window keeps its page.
    void linksOpenInTheBrowser() {
        QVERIFY(SetNews(QStringLiteral("news/page/2")));
        QVERIFY(ShowAndLoad());
        CheckLinksOpenInTheBrowser();
        m_window->slot_btn_window_close_clicked();
    }

    // ShowNews brings the window up when its page has loaded, unless the user closed or minimised it
    // during the load.
    void closingDuringALoadKeepsTheWindowDown_data() {
        QTest::addColumn<QString>("button"); // empty: the user does nothing
        QTest::newRow("closed") << "closeButton";
        QTest::newRow("minimised") << "minimizeButton";
        QTest::newRow("left alone") << "";
    }
    void closingDuringALoadKeepsTheWindowDown() {
        QFETCH(QString, button);
        TestService::Reply slow = TestService::Reply::raw("<html><body>slow news</body></html>", "text/html");
        slow.delayMs = 1500;
        service.setReply("/design/news/slow", slow);
        QVERIFY(SetNews(QStringLiteral("news/slow")));
        m_window->showNormal();
        m_window->hide();
        QVERIFY(WebPageScript::LoadIn([this] { return m_window->GetWebView(); }, [&] {
            m_window->ShowNews(QStringLiteral("甲"));
            if (!button.isEmpty())
                m_window->GetHead()->findChild<My_button*>(button)->EmitClicked();
        }));
        QCoreApplication::processEvents();
        if (button.isEmpty())
            QTRY_VERIFY(m_window->isVisible() && !m_window->isMinimized());
        else
            QVERIFY(m_window->isHidden() || m_window->isMinimized());
        m_window->slot_btn_window_close_clicked();
    }

    // The greeting shortens nicks of more than six characters to five and "...", and stays plain text; its
    // strip fits it.
    void greetingShortensLongNicks_data() { GreetingRows(); }
    void greetingShortensLongNicks() {
        QFETCH(QString, nick);
        QFETCH(QString, greeting);
        m_window->GetHead()->SetNickName(nick);
        QLabel* label = CheckGreeting(m_window->GetHead()->GetNick(), greeting);
        QVERIFY(label);
        auto* strip = m_window->GetHead()->GetNick()->findChild<QWidget*>(QStringLiteral("nickBack"));
        QCOMPARE(strip->minimumWidth(), label->width() + 16);
    }

    // Without news entry 5 ShowNews loads nothing, answers false and starts no web engine.
    void noNewsNoPage() {
        QVERIFY(SetNews(QString()));
        IntHotNewsWindow fresh;
        QVERIFY(!fresh.ShowNews(QStringLiteral("甲")));
        QVERIFY(!fresh.GetWebView());
        QVERIFY(fresh.isHidden());
        Manager()->RegisterPage(m_window, 7);
    }
};

QTEST_MAIN(TestIntNews)
#include "tst_intnews.moc"
