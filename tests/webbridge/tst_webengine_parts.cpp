#include "ConsoleLog.h"
#include "OwnOrigins.h"
#include "WebUI_BridgePage.h"

#include <QObject>
#include <QStringList>
#include <QTest>
#include <QUrl>

// The web engine module's own parts that need no engine page: the origins a view trusts, the console's log
// and the client's page addresses. No page is made or deleted here, so the sanitizer build keeps its check
// of the size an object is freed with on for the module's code (the engine itself fails it when a page goes;
// see cmake/Sanitize.cmake).
class TestWebEngineParts : public QObject {
    Q_OBJECT

private slots:
    // An origin is scheme, host and port, the scheme's own port written out: two ports of one host are two
    // origins; only http and https pages have one.
    void originsOfAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("origin");
        QTest::newRow("port given") << "http://127.0.0.1:8080/design/x?y=1" << "http://127.0.0.1:8080";
        QTest::newRow("http's own port") << "http://Design.Example/a" << "http://design.example:80";
        QTest::newRow("https's own port") << "HTTPS://design.example:443/" << "https://design.example:443";
        QTest::newRow("user info") << "http://u:p@design.example/" << "http://design.example:80";
        QTest::newRow("file") << "file:///etc/hosts" << "";
        QTest::newRow("client page") << "qrc:/webui/uploadToMyAlbum.html" << "";
        QTest::newRow("data") << "data:text/html,x" << "";
    }
    void originsOfAddresses() {
        QFETCH(QString, url);
        QFETCH(QString, origin);
        QCOMPARE(OwnOrigins::Of(QUrl(url)), origin);
    }

    // The own origins: the same host on another port or scheme is not one of them, and pages' scripts are
    // given the origins as the engine writes them. Without origins of its own a view trusts the origin of
    // the address it loaded.
    void ownOriginsOfAView() {
        QObject view;
        OwnOrigins& origins = *new OwnOrigins(&view);
        origins.SetHeaders({{"Authorization", "Token  t"}}, QUrl(QStringLiteral("http://127.0.0.1:7000/x")));
        QVERIFY(origins.IsOwn(QUrl(QStringLiteral("http://127.0.0.1:7000/other"))));
        QVERIFY(!origins.IsOwn(QUrl(QStringLiteral("http://127.0.0.1:7001/x"))));
        origins.SetOrigins({QUrl(QStringLiteral("http://127.0.0.1:7001/design/")), QUrl(QStringLiteral("https://d.example"))});
        QVERIFY(origins.IsOwn(QUrl(QStringLiteral("http://127.0.0.1:7001/login/redirect?url=x"))));
        QVERIFY(!origins.IsOwn(QUrl(QStringLiteral("http://127.0.0.1:7000/x"))));
        QVERIFY(!origins.IsOwn(QUrl(QStringLiteral("https://127.0.0.1:7001/x"))));
        QVERIFY(!origins.IsOwn(QUrl(QStringLiteral("http://d.example/"))));
        QVERIFY(origins.IsOwn(QUrl(QStringLiteral("https://d.example:443/p"))));
        QCOMPARE(origins.PageOrigins(),
                 (QStringList{QStringLiteral("http://127.0.0.1:7001"), QStringLiteral("https://d.example")}));
        QCOMPARE(origins.IncludePatterns(),
                 (QStringList{QStringLiteral("http://127.0.0.1:7001/*"), QStringLiteral("https://d.example/*")}));
    }

    // A message repeated in a loop is written once and its count once later; beyond the bound of different
    // messages the rest are only counted.
    void consoleRepeatsAreCounted() {
        QStringList lines;
        {
            // A child of its view, as the view makes it.
            QObject view;
            ConsoleLog& console = *new ConsoleLog([&lines](const QString& line) { lines << line; }, &view);
            for (int i = 0; i < 100000; ++i)
                console.Add(QStringLiteral("Uncaught ReferenceError: $ is not defined"));
            console.Add(QStringLiteral("two\nlines"));
            QCOMPARE(lines, (QStringList{QStringLiteral("js: Uncaught ReferenceError: $ is not defined"),
                                         QStringLiteral("js: two lines")}));
            console.WriteCounts();
            console.WriteCounts();
            QCOMPARE(lines.mid(2),
                     QStringList{QStringLiteral("js: Uncaught ReferenceError: $ is not defined (99999 more times)")});
            lines.clear();
            for (int i = 0; i < 3 * ConsoleLog::kMaxMessages; ++i)
                console.Add(QString::number(i));
            QCOMPARE(lines.size(), ConsoleLog::kMaxMessages - 2);
            console.Add(QStringLiteral("two\nlines"));
        }
        // The view went: what was still counted is written.
        QCOMPARE(lines.mid(ConsoleLog::kMaxMessages - 2),
                 (QStringList{QStringLiteral("js: two lines (1 more times)"),
                              QStringLiteral("js: %1 more console messages not written")
                                  .arg(2 * ConsoleLog::kMaxMessages + 2)}));
    }

    void pageAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("own");
        QTest::newRow("webui page") << QStringLiteral("qrc:/webui/uploadToMyAlbum.html") << true;
        QTest::newRow("three slashes") << QStringLiteral("qrc:///webui/collectToBizAlbum.html") << true;
        QTest::newRow("climbing out") << QStringLiteral("qrc:/webui/../images/x.html") << false;
        QTest::newRow("other resource") << QStringLiteral("qrc:/images/x.html") << false;
        QTest::newRow("with a host") << QStringLiteral("qrc://evil/webui/x.html") << false;
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1/webui/x.html") << false;
        QTest::newRow("file") << QStringLiteral("file:///webui/x.html") << false;
    }
    void pageAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, own);
        QCOMPARE(WebUI_BridgePage::IsWebUiUrl(QUrl(url)), own);
    }
};

QTEST_GUILESS_MAIN(TestWebEngineParts)
#include "tst_webengine_parts.moc"
