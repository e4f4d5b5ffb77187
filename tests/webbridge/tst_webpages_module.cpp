#include "IF_WebPages.h"
#include "TestHome.h"
#include "WebEngineUse.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <memory>

// The client links nothing of the web engine: the engine comes into the process only when a page asks for
// web content, through the module the program loads then.
class TestWebPagesModule : public QObject {
    Q_OBJECT

    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
    }

    void engineComesWithTheFirstPageThatNeedsIt() {
        QVERIFY(!IF_WebPages::IsLoaded());
        QVERIFY(!WebEngineUse::Loaded());

        IF_WebPages* pages = IF_WebPages::Get();
        QVERIFY(pages);
        QVERIFY(IF_WebPages::IsLoaded());
        QVERIFY(WebEngineUse::Loaded());
        QCOMPARE(IF_WebPages::Get(), pages);

        // A view of the module shows one of the client's own pages.
        std::unique_ptr<QWidget> view(pages->CreateClientPageView(nullptr));
        QVERIFY(view);
        QVERIFY(view->inherits("QWebEngineView"));
        QSignalSpy loaded(view.get(), SIGNAL(loadFinished(bool)));
        view->show();
        pages->Load(view.get(), QUrl(QStringLiteral("qrc:/webui/bridge_test.html")));
        QVERIFY(loaded.wait(60000));
        QCOMPARE(loaded.first().first().toBool(), true);
    }
};

QTEST_MAIN(TestWebPagesModule)
#include "tst_webpages_module.moc"
