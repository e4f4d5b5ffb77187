#include "IF_WebPages.h"
#include "LogTail.h"
#include "MessageCapture.h"
#include "TestHome.h"
#include "TestService.h"
#include "WebEngineUse.h"
#include "web/WebView.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <memory>

// The client links nothing of the web engine: the engine comes into the process only when a page makes its
// first web view, through the module the program loads then. The client's web view drives the module's
// view as the client's pages do, in a program that, like the client, does not link the engine.
class TestWebPagesModule : public QObject {
    Q_OBJECT

    TemporaryHome m_home;
    TestService m_service;

    QUrl Page(const QByteArray& path) const { return QUrl(m_service.baseUrl() + QString::fromLatin1(path)); }

    // Loads the address into the view and waits for the end of the load; false when it ended badly.
    static bool LoadWell(WebView& view, const QUrl& url, const WebView::Headers& headers = {}) {
        QSignalSpy loaded(&view, &WebView::loadFinished);
        view.Load(url, headers);
        return loaded.wait(StateWaitMs()) && loaded.first().first().toBool();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        QVERIFY(m_service.start());
        const auto html = [](const QByteArray& body) {
            return TestService::Reply::raw("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>" + body +
                                               "</body></html>",
                                           "text/html; charset=utf-8");
        };
        m_service.setHandler("/pages/links.html", [html](const TestService::Request&) {
            return html("<a id='next' href='/pages/next.html'>next</a>");
        });
        m_service.setHandler("/pages/next.html", [html](const TestService::Request&) { return html("next"); });
    }

    // The engine comes with the first view that needs it, on later turns: making the view, and what its
    // owner asks of it at once, hold up nothing while the engine's libraries load on a worker. What was
    // asked meanwhile is done in order once the engine's view is there, a load announcing its start at once;
    // a view let go before then gets nothing. On the way the engine finds the OpenGL context it shares made before it, so it logs no
    // complaint of being started "from a plugin".
    void engineComesWithTheFirstViewThatNeedsIt() {
        QVERIFY(!IF_WebPages::IsLoaded());
        QVERIFY(!WebEngineUse::Loaded());
        MessageCapture::Install();
        m_service.clearRequests();
        {
            WebView early(nullptr);
            early.Load(Page("/pages/early.html"));
        }

        WebView view(nullptr);
        view.resize(400, 300);
        view.show();
        QVERIFY(!view.HasEngine());
        QVERIFY(view.IsWaitingForEngine());
        QVERIFY(!IF_WebPages::IsLoaded());
        view.DelegateLinks();
        QSignalSpy started(&view, &WebView::loadStarted);
        QSignalSpy loaded(&view, &WebView::loadFinished);
        int startedWithEngine = -1;
        connect(&view, &WebView::loadStarted, this, [&] {
            if (startedWithEngine < 0)
                startedWithEngine = view.HasEngine();
        });
        view.Load(Page("/pages/links.html"));
        QCOMPARE(view.Url(), Page("/pages/links.html"));

        QTRY_VERIFY(view.HasEngine());
        QVERIFY(IF_WebPages::IsLoaded());
        QVERIFY(WebEngineUse::Loaded());
        QVERIFY(view.EngineWidget()->inherits("QWebEngineView"));
        QCOMPARE(view.EngineWidget()->parentWidget(), &view);
        QVERIFY(loaded.wait(StateWaitMs()));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(view.Url(), Page("/pages/links.html"));
        // The load announced its start while the engine came (the owner's waiting animation runs), once.
        QCOMPARE(startedWithEngine, 0);
        QCOMPARE(started.size(), 1);
        // The links were delegated before the engine came.
        QSignalSpy clicked(&view, &WebView::linkClicked);
        view.RunScript(QStringLiteral("document.getElementById('next').click()"));
        QVERIFY(clicked.wait(StateWaitMs()));
        QCOMPARE(view.Url(), Page("/pages/links.html"));
        QVERIFY(m_service.requestsTo("/pages/early.html").isEmpty());

        MessageCapture::Uninstall();
        const QStringList complaints = MessageCapture::Messages().filter(QStringLiteral("AA_ShareOpenGLContexts"));
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
        // A view made now has its engine's view at once.
        WebView later(nullptr);
        QVERIFY(later.HasEngine());
    }

    // A view paints into its window as any widget does: the window stays a surface of the raster engine,
    // whose repaints cost what changed. Drawn through OpenGL, the view turned the whole window into an
    // OpenGL surface, composed whole at every repaint of any part of it.
    void aWindowWithAViewStaysARasterSurface() {
        QWidget window;
        window.resize(600, 400);
        auto* view = new WebView(&window);
        view->setGeometry(20, 20, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
        QVERIFY(LoadWell(*view, Page("/pages/next.html")));
        QTRY_VERIFY(view->EngineWidget()->focusProxy());
        QCoreApplication::processEvents();
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    }

    // A load sends the headers its page gives besides the engine's own, and nothing else of its own.
    void loadSendsItsHeaders() {
        WebView view(nullptr);
        view.resize(400, 300);
        view.show();
        m_service.clearRequests();
        QVERIFY(LoadWell(view, Page("/pages/next.html"), {{"Authorization", "Token  abc"}, {"X-Kiv-Page", "next"}}));
        QCOMPARE(view.Url(), Page("/pages/next.html"));
        const QList<TestService::Request> asked = m_service.requestsTo("/pages/next.html");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().header("Authorization"), QByteArray("Token  abc"));
        QCOMPARE(asked.first().header("X-Kiv-Page"), QByteArray("next"));

        m_service.clearRequests();
        QVERIFY(LoadWell(view, Page("/pages/next.html")));
        QCOMPARE(m_service.requestsTo("/pages/next.html").size(), 1);
        QVERIFY(m_service.requestsTo("/pages/next.html").first().header("Authorization").isEmpty());
    }

    // A view that delegates its links announces a clicked link and stays where it is; one that does not
    // follows it.
    void clickedLinks_data() {
        QTest::addColumn<bool>("delegated");
        QTest::newRow("delegated") << true;
        QTest::newRow("followed") << false;
    }
    void clickedLinks() {
        QFETCH(bool, delegated);
        WebView view(nullptr);
        view.resize(400, 300);
        view.show();
        if (delegated)
            view.DelegateLinks();
        QVERIFY(LoadWell(view, Page("/pages/links.html")));
        m_service.clearRequests();
        QSignalSpy clicked(&view, &WebView::linkClicked);
        QSignalSpy loaded(&view, &WebView::loadFinished);
        view.RunScript(QStringLiteral("document.getElementById('next').click()"));
        if (delegated) {
            QVERIFY(clicked.wait(StateWaitMs()));
            QCOMPARE(clicked.first().first().toUrl(), Page("/pages/next.html"));
            // The click was refused before it left the page.
            QCOMPARE(view.Url(), Page("/pages/links.html"));
            QCOMPARE(loaded.size(), 0);
            QVERIFY(m_service.requestsTo("/pages/next.html").isEmpty());
        } else {
            QVERIFY(loaded.wait(StateWaitMs()));
            QCOMPARE(view.Url(), Page("/pages/next.html"));
            QCOMPARE(clicked.size(), 0);
        }
    }

    // A page that cannot be reached shows the client's own short message, not the engine's English page;
    // the owner hears of the failure once, the view keeps the address, and a reload asks for it again.
    void failedPageShowsTheClientsMessage() {
        TestService later;
        QVERIFY(later.start());
        const quint16 port = later.port();
        later.stop();
        const QUrl address(QStringLiteral("http://127.0.0.1:%1/pages/late.html").arg(port));

        WebView view(nullptr);
        view.resize(400, 300);
        view.show();
        QSignalSpy started(&view, &WebView::loadStarted);
        QSignalSpy loaded(&view, &WebView::loadFinished);
        view.Load(address);
        QVERIFY(loaded.wait(StateWaitMs()));
        QCOMPARE(loaded.first().first().toBool(), false);
        auto text = std::make_shared<QString>();
        QTRY_COMPARE(
            [&] {
                view.RunScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                               [text](const QVariant& value) { *text = value.toString().trimmed(); });
                return *text;
            }(),
            QStringLiteral("页面加载失败，请检查网络后重试。"));
        QCOMPARE(started.size(), 1);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(view.Url(), address);

        QVERIFY(later.start(port));
        later.setHandler("/pages/late.html", [](const TestService::Request&) {
            return TestService::Reply::raw("<!DOCTYPE html><html><body>late</body></html>", "text/html");
        });
        loaded.clear();
        view.Reload();
        QVERIFY(loaded.wait(StateWaitMs()));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(later.requestsTo("/pages/late.html").size(), 1);
        QCOMPARE(view.Url(), address);
    }

    // A page that writes the same console message in a loop adds it to the log a line or two, not a line
    // per message.
    void consoleLoopDoesNotFloodTheLog() {
        m_service.setHandler("/pages/noisy.html", [](const TestService::Request&) {
            return TestService::Reply::raw(
                "<!DOCTYPE html><html><body><script>for (var i = 0; i < 3000; ++i) "
                "console.error('noisy page');document.title = 'done';</script></body></html>",
                "text/html");
        });
        const qint64 start = LogSize();
        {
            WebView view(nullptr);
            QVERIFY(LoadWell(view, Page("/pages/noisy.html")));
            QTRY_VERIFY(LogFrom(start).contains(QLatin1String("js: noisy page")));
        }
        const QStringList lines = LogFrom(start).split(QLatin1Char('\n')).filter(QStringLiteral("noisy page"));
        QVERIFY2(!lines.isEmpty() && lines.size() <= 2, qPrintable(lines.join('\n')));
    }

    // A window keeps its raster surface when it shows a web view, and the view's page is drawn into it. Drawn
    // through OpenGL, the view made the whole window an OpenGL surface, composed whole at every repaint, with
    // copies of the whole window and the software OpenGL's buffers in the client, tens of megabytes.
    void aWindowShowingAWebViewStaysRaster() {
        QWidget window;
        window.resize(400, 300);
        auto* view = new WebView(&window);
        view->resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        m_service.setHandler("/pages/red.html", [](const TestService::Request&) {
            return TestService::Reply::raw(
                "<!DOCTYPE html><html><body style='margin:0;background:rgb(255,0,0)'></body></html>", "text/html");
        });
        QVERIFY(LoadWell(*view, Page("/pages/red.html")));
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
        QTRY_COMPARE(window.grab().toImage().pixelColor(200, 150), QColor(255, 0, 0));
    }

    // Scripts run in the page and hand their value back; a view of the client's own pages shows them.
    void clientPageRunsItsScripts() {
        WebView view(nullptr, WebView::Pages::ClientOnly);
        view.resize(400, 300);
        view.show();
        QVERIFY(LoadWell(view, QUrl(QStringLiteral("qrc:/webui/bridge_test.html"))));
        auto title = std::make_shared<QString>();
        view.RunScript(QStringLiteral("document.title"), [title](const QVariant& value) { *title = value.toString(); });
        QTRY_COMPARE(*title, QStringLiteral("bridge test"));
    }
};

QTEST_MAIN(TestWebPagesModule)
#include "tst_webpages_module.moc"
