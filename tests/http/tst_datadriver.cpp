/*
 * Drives a DataDriver against a TestService inside the same process and checks both ends: the
 * request the service recorded, and the text and status the caller got. The fixture starts the
 * service, exports its addresses to the environment and then reloads the endpoint constants, so
 * that the driver's bases point at it. Before each case the routes, the recorded requests and the
 * time-out are reset, which is what lets a case expect an exact request count. A typical case sets
 * a reply, runs one call through OnWorker and compares; two cases start threads of their own.
 */
#include "DataDriver.h"
#include "EndpointConstants.h"
#include "OnWorker.h"
#include "PathGlobals.h"
#include "TestService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <thread>

namespace {
using Call = std::function<QString(DataDriver&)>;

// Sends the request body back byte for byte, so the caller's text shows what was sent; a request
// without a body gets an empty reply.
TestService::Reply echoBody(const TestService::Request& r) {
    return TestService::Reply::raw(r.body, "text/plain");
}

// Open sockets of this process (client and server side together).
int openSockets() {
    int n = 0;
    // On Linux each entry here is a link for one open descriptor, and a socket's link reads like
    // "socket:[12345]".
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Such links point at no real file, so QDir::System is needed for them to be listed.
    // symLinkTarget() can put the directory in front of a relative target, hence contains() in the
    // first test.
    for (const QString& name : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs))
        if (QFile::symLinkTarget(fds.filePath(name)).contains(QLatin1String("socket:")) ||
            QFileInfo(fds.filePath(name)).symLinkTarget().startsWith(QLatin1String("socket:")))
            ++n;
    return n;
}
} // namespace

// Lets a Call be stored in a QVariant and so serve as a test data column; the macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(Call)

class TestDataDriver : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    TestService m_service;
    DataDriver m_driver;

private slots:
    // The order matters: HOME is set before the user data path is worked out, and the service has
    // to listen before its address can be exported. Reload() then picks the exported values up.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
        QVERIFY(m_service.start());
        m_service.exportHostEnvironment();
        EndpointConstants::Reload();
        // Ends the run here if the design base does not point at the service; the cases below
        // would otherwise talk to another address.
        QCOMPARE(QString::fromStdString(URL_DESIGN_SITE), m_service.roleBase(QStringLiteral("design")));
    }

    // Runs before each data row too, so a request count starts from zero. A time-out of 0 removes
    // the value an earlier case has set.
    void init() {
        m_service.clearRoutes();
        m_service.clearRequests();
        DataDriver::SetRequestTimeoutMs(0);
    }

    // What goes on the wire: "+" in form bodies and in escaped paths becomes "%2B", nothing else changes.
    void wireForm_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // The sample mixes what must change with what must not: "+" between digits, between
        // Chinese characters and doubled, next to a raw blank and a ready-made %20 that stay as
        // they are.
        const QString body = QStringLiteral("a=1+2&b=x y%20z&c=中+文&d=++");
        // Compared as bytes, so the Chinese text has to arrive in UTF-8.
        const QByteArray wireBody = QStringLiteral("a=1%2B2&b=x y%20z&c=中%2B文&d=%2B%2B").toUtf8();
        const QString token = QStringLiteral("t0k");
        // The lambdas run later, in wireForm(), when this function's locals are gone; they
        // therefore capture by value.
        QTest::newRow("PostDesign") << Call([=](DataDriver& d) {
            int st = 0;
            return d.PostDesign(QStringLiteral("model/a+b/"), body, token, &st);
        }) << QByteArray("POST") << QByteArray("/design/model/a%2Bb/")
                                    << QByteArray() << wireBody;
        QTest::newRow("PostDesignArgs") << Call([=](DataDriver& d) {
            return d.PostDesignArgs(QStringLiteral("remote_log/"), body, token);
        }) << QByteArray("POST") << QByteArray("/design/remote_log/")
                                        << QByteArray() << wireBody;
        QTest::newRow("PutDesign") << Call([=](DataDriver& d) {
            return d.PutDesignArgs(QStringLiteral("prj/api/1+1"), body, token);
        }) << QByteArray("PUT") << QByteArray("/design/prj/api/1%2B1")
                                   << QByteArray() << wireBody;
        QTest::newRow("PatchDesign carries its body") << Call([=](DataDriver& d) {
            int st = 0;
            return d.PatchDesign(QStringLiteral("album/api/7"), body, token, &st);
        }) << QByteArray("PATCH") << QByteArray("/design/album/api/7")
                                                      << QByteArray() << wireBody;
        QTest::newRow("PostDesignNoToken path not escaped")
            << Call([=](DataDriver& d) { return d.PostDesignNoToken(QStringLiteral("clogin/x+y"), body); })
            << QByteArray("POST") << QByteArray("/design/clogin/x+y") << QByteArray() << wireBody;
        // An empty path leaves the bare base, whose own slash ends the address.
        QTest::newRow("PostLogin empty path")
            << Call([=](DataDriver& d) { return d.PostLogin(QString(), body); }) << QByteArray("POST")
            << QByteArray("/login/") << QByteArray() << wireBody;
        // The constant ends in a blank, which is part of the address and goes out as %20.
        QTest::newRow("PostLogin path with blank") << Call([=](DataDriver& d) {
            return d.PostLogin(QString::fromStdString(LOGIN_FORGET_PWD), body);
        }) << QByteArray("POST") << QByteArray("/login/forgetPwd%20")
                                                   << QByteArray() << wireBody;
        // The caller names the base here, and the body is escaped as in the other calls.
        QTest::newRow("PostToHost") << Call([=](DataDriver& d) {
            return d.PostToHost(QString::fromStdString(OLD_API_ADD_BUY_COUNT), body, URL_OLD_API);
        }) << QByteArray("POST") << QByteArray("/api/model/addBuyCount")
                                    << QByteArray() << wireBody;
        // The last argument asks for "format=json", which stands alone when the query is empty.
        QTest::newRow("GetDesign json flag") << Call([=](DataDriver& d) {
            int st = 0;
            return d.GetDesign(QString::fromStdString(API_USER_ONLINE), QString(), token, &st, true);
        }) << QByteArray("GET") << QByteArray("/design/user/online")
                                             << QByteArray("format=json") << QByteArray();
        // The "?" in front of the given query is not doubled: the service sees the query from
        // "name=" on.
        QTest::newRow("GetDesign query escaped") << Call([=](DataDriver& d) {
            return d.GetDesignArgs(QStringLiteral("model/api/page"), QStringLiteral("?name=a+b&page=1"),
                                   token, false);
        }) << QByteArray("GET") << QByteArray("/design/model/api/page")
                                                 << QByteArray("name=a%2Bb&page=1") << QByteArray();
        // The flag comes first and the given query follows, its leading "&" serving as the one
        // separator.
        QTest::newRow("GetDesign json flag and query") << Call([=](DataDriver& d) {
            return d.GetDesignArgs(QStringLiteral("ctg/api/list/tree"), QStringLiteral("&id=3"), token, true);
        }) << QByteArray("GET") << QByteArray("/design/ctg/api/list/tree")
                                                       << QByteArray("format=json&id=3") << QByteArray();
        // The second argument is joined to the path and escaped with it: 1+2 ends as 1%2B2.
        QTest::newRow("DeleteDesign") << Call([=](DataDriver& d) {
            int st = 0;
            return d.DeleteDesign(QStringLiteral("album/api/coll/"), QStringLiteral("1+2"), token, &st);
        }) << QByteArray("DELETE") << QByteArray("/design/album/api/coll/1%2B2")
                                      << QByteArray() << QByteArray();
        QTest::newRow("GetApi") << Call([=](DataDriver& d) {
            return d.GetApi(QStringLiteral("model/getModelByName"), QStringLiteral("name=a+b&pageSize=140"));
        }) << QByteArray("GET") << QByteArray("/api/model/getModelByName")
                                << QByteArray("name=a%2Bb&pageSize=140") << QByteArray();
        // The base's "/" and the path's "/" both go out.
        QTest::newRow("leading slash doubles") << Call([=](DataDriver& d) {
            return d.PostDesignArgs(QString::fromStdString(API_ALBUM), QStringLiteral("t=1"), token);
        }) << QByteArray("POST") << QByteArray("/design//album/api")
                                               << QByteArray() << QByteArray("t=1");
    }
    void wireForm() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // The prefix "/" catches whatever path is asked for, so a wrong address shows up in the
        // path comparison and not as a missing route.
        m_service.setPrefixHandler("/", echoBody);
        const QString reply = OnWorker([&] { return call(m_driver); });
        // An exact count also rules out a silent retry.
        QCOMPARE(m_service.requestCount(), 1);
        const TestService::Request r = m_service.lastRequest();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(r.query, query);
        QCOMPARE(r.body, body);
        // The form type is expected on GET and DELETE too, though they carry no body.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The echo makes the reply the escaped body, decoded from UTF-8; the driver does not turn
        // %2B back into "+".
        QCOMPARE(reply, QString::fromUtf8(body));
    }

    void authorizationHeader_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("value");
        // Two blanks stand between the word and the token in the rows that send one.
        QTest::newRow("token") << Call([](DataDriver& d) {
            return d.PostDesignArgs(QStringLiteral("x"), QString(), QStringLiteral("ab12cd"));
        }) << true << QByteArray("Token  ab12cd");
        QTest::newRow("token on get") << Call([](DataDriver& d) {
            return d.GetDesignArgs(QStringLiteral("x"), QString(), QStringLiteral("zz"), true);
        }) << true << QByteArray("Token  zz");
        // The two characters take four bytes here; as UTF-8 they would take six.
        QTest::newRow("token in the local code page") << Call([](DataDriver& d) {
            return d.PostDesignArgs(QStringLiteral("x"), QString(), QStringLiteral("令牌"));
        }) << true << QByteArray("Token  \xc1\xee\xc5\xc6");
        // Without a token the header is left out altogether, not sent with an empty value.
        QTest::newRow("empty token") << Call([](DataDriver& d) {
            return d.PostDesignArgs(QStringLiteral("x"), QString(), QString());
        }) << false << QByteArray();
        QTest::newRow("sign-in sends none") << Call([](DataDriver& d) {
            return d.PostDesignNoToken(QStringLiteral("clogin/"), QStringLiteral("name=a"));
        }) << false << QByteArray();
        QTest::newRow("login service sends none")
            << Call([](DataDriver& d) { return d.PostLogin(QString(), QStringLiteral("username=a")); })
            << false << QByteArray();
        QTest::newRow("api sends none")
            << Call([](DataDriver& d) { return d.GetApi(QStringLiteral("x"), QStringLiteral("a=1")); })
            << false << QByteArray();
    }
    void authorizationHeader() {
        QFETCH(Call, call);
        QFETCH(bool, present);
        QFETCH(QByteArray, value);
        OnWorker([&] { return call(m_driver); });
        QCOMPARE(m_service.requestCount(), 1);
        const TestService::Request r = m_service.lastRequest();
        // An absent header and an empty one look the same through header(), so presence is asked
        // of the map, whose names are in lower case.
        QCOMPARE(r.headers.contains("authorization"), present);
        QCOMPARE(r.header("Authorization"), value);
    }

    // Error statuses bring their body back; a redirect is not followed.
    void statusAndBody_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Among these rows 200 and 201 count as success; 204 does not, although it is a 2xx
        // status.
        QTest::addColumn<bool>("ok");
        QTest::newRow("200 utf-8") << 200 << QStringLiteral("{\"name\":\"中文\"}").toUtf8() << true;
        QTest::newRow("201") << 201 << QByteArray("{}") << true;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("404 with body") << 404 << QByteArray("{\"detail\":\"Not found.\"}") << false;
        QTest::newRow("500") << 500 << QByteArray("server error") << false;
        QTest::newRow("302 not followed") << 302 << QByteArray("moved") << false;
    }
    void statusAndBody() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        TestService::Reply reply = TestService::Reply::raw(body, "application/json", status);
        // The target has a route of its own, so a followed redirect would bring back
        // {"followed":true} and a second request.
        if (status == 302)
            reply.headers.append({"Location", m_service.baseUrl().toUtf8() + "/design/elsewhere"});
        m_service.setReply("/design/thing", reply);
        m_service.setReply("/design/elsewhere", TestService::Reply::json("{\"followed\":true}"));
        // No HTTP status is negative, so a status the driver failed to write is noticed.
        int st = -5;
        const QString result = OnWorker([&] {
            return m_driver.PostDesign(QStringLiteral("thing"), QStringLiteral("a=1"), QString(), &st);
        });
        QCOMPARE(result, QString::fromUtf8(body));
        QCOMPARE(st, status);
        QCOMPARE(DataDriver::IsHttpOk(st), ok);
        QCOMPARE(m_service.requestCount(), 1);
    }

    // A reply of any length up to the limit comes back whole; past it the exchange stops reading and ends as
    // a network failure does, whether the length was announced or the body streams without end. Nor does
    // the network read on without bound while the asking thread is busy elsewhere.
    void replyPastTheLimit_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("askerBusy");
        // The rows sit on both sides of the limit: exactly kMaxReplyBytes is kept and one byte
        // more is refused, each with and without an announced length.
        const qint64 limit = DataDriver::kMaxReplyBytes;
        // The service's own bound for a body "without end": a client that never stops still finishes.
        const qint64 endless = 4 * limit;
        QTest::newRow("at the limit, announced") << limit << true << true << false;
        QTest::newRow("at the limit, not announced") << limit << false << true << false;
        QTest::newRow("one byte past, announced") << limit + 1 << true << false << false;
        QTest::newRow("one byte past, not announced") << limit + 1 << false << false << false;
        QTest::newRow("without end, announced") << endless << true << false << false;
        QTest::newRow("without end, not announced") << endless << false << false << false;
        QTest::newRow("without end, asker busy") << endless << false << false << true;
    }
    void replyPastTheLimit() {
        QFETCH(qint64, bytes);
        QFETCH(bool, announced);
        QFETCH(bool, kept);
        QFETCH(bool, askerBusy);
        TestService::Reply reply = TestService::Reply::raw("[\"abcdefgh\"]", "application/json");
        reply.streamBytes = bytes;
        reply.noContentLength = !announced;
        m_service.setReply("/design/huge", reply);
        // Taken before the call, so that what earlier rows sent does not count.
        const qint64 sentBefore = m_service.piecesWritten();
        int st = -5;
        const QString result = OnWorker([&] {
            // The asking thread's event loop, so that its own events can keep it busy.
            QEventLoop asker;
            // The zero timer cannot fire until the call itself processes events; it then blocks
            // the asking thread for 700 ms while the service can go on sending.
            if (askerBusy)
                QTimer::singleShot(0, [] { QThread::msleep(700); });
            return m_driver.GetDesign(QStringLiteral("huge"), QString(), QString(), &st, false);
        });
        // The body is plain ASCII, so characters and bytes compare one to one. Past the limit
        // nothing is handed over, not even the part already read.
        QCOMPARE(qint64(result.size()), kept ? bytes : 0);
        // A reply cut off at the limit gives status 0, although the same service reply gives 200
        // when it fits. The bound checked below is half of the endless body, which is 4 * limit.
        QCOMPARE(st, kept ? 200 : 0);
        // Reading stopped near the limit, not at the end of the body.
        if (!kept)
            QVERIFY(m_service.piecesWritten() - sentBefore < 2 * DataDriver::kMaxReplyBytes);
    }

    void unreachablePortGivesNothing() {
        QTcpServer probe;
        // Listening without a port number lets the system pick a free one; once the probe is
        // closed, a connection to that port is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        // A time-out far longer than any machine takes to be refused: a call that waited for it shows.
        DataDriver::SetRequestTimeoutMs(120000);
        QElapsedTimer clock;
        clock.start();
        int st = -5;
        const QString result = OnWorker([&] {
            // Request() takes a whole address, so the dead port can be named without touching the
            // bases.
            return m_driver.Request(DataDriver::Post,
                                    QStringLiteral("http://127.0.0.1:%1/design/x").arg(port),
                                    QStringLiteral("a=1"), QStringLiteral("tok"), &st);
        });
        // Put back before the comparisons, since a failing one leaves the function at once.
        DataDriver::SetRequestTimeoutMs(0);
        QCOMPARE(result, QString());
        QCOMPARE(st, 0);
        QVERIFY2(clock.elapsed() < 60000, "a refused connection must not wait for the time-out");
    }

    void silentServerTimesOut_data() {
        QTest::addColumn<int>("stallAfter");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedStatus");
        // -1 means no answer at all and becomes reply.never below.
        QTest::newRow("never answers") << -1 << QString() << 0;
        // The head and 5 bytes of "hello world" arrive before the silence. What came is kept
        // together with its status, unlike a reply past the limit, which is dropped whole.
        QTest::newRow("stalls mid-body") << 5 << QStringLiteral("hello") << 200;
    }
    void silentServerTimesOut() {
        QFETCH(int, stallAfter);
        QFETCH(QString, expected);
        QFETCH(int, expectedStatus);
        TestService::Reply reply = TestService::Reply::raw("hello world", "text/plain");
        if (stallAfter < 0)
            reply.never = true;
        else
            reply.stallAfter = stallAfter;
        m_service.setReply("/design/slow", reply);
        // The window checked below leaves room on both sides of these 1000 ms: 900 allows for a
        // timer that fires slightly early, 40000 for a slow machine while staying under the
        // default.
        DataDriver::SetRequestTimeoutMs(1000);
        QElapsedTimer clock;
        clock.start();
        int st = -5;
        const QString result = OnWorker(
            [&] { return m_driver.GetDesign(QStringLiteral("slow"), QString(), QString(), &st, false); });
        const qint64 took = clock.elapsed();
        QCOMPARE(result, expected);
        QCOMPARE(st, expectedStatus);
        // Ended by the time-out set, not by the default one of 60 s.
        QVERIFY2(took >= 900 && took < 40000, qPrintable(QString::number(took)));
    }

    void timeoutSetting() {
        // Relies on init() having removed the set value and on the variable not being set from
        // outside.
        QCOMPARE(DataDriver::RequestTimeoutMs(), 60000);
        qputenv("KIV_REQUEST_TIMEOUT_MS", "1500");
        // The variable is read when the time-out is asked for, so the change shows without a
        // reload.
        QCOMPARE(DataDriver::RequestTimeoutMs(), 1500);
        // A value set in code wins over the variable: 700, not 1500. Setting 0 gives the variable
        // its say again.
        DataDriver::SetRequestTimeoutMs(700);
        QCOMPARE(DataDriver::RequestTimeoutMs(), 700);
        DataDriver::SetRequestTimeoutMs(0);
        // Text that is no number counts as no setting and leads back to 60000.
        qputenv("KIV_REQUEST_TIMEOUT_MS", "junk");
        QCOMPARE(DataDriver::RequestTimeoutMs(), 60000);
        // The environment belongs to the whole process; left set, the variable would reach the
        // cases that follow.
        qunsetenv("KIV_REQUEST_TIMEOUT_MS");
    }

    void unknownVerbSendsNothing_data() {
        QTest::addColumn<int>("verb");
        QTest::newRow("7") << 7;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }
    void unknownVerbSendsNothing() {
        QFETCH(int, verb);
        m_service.setPrefixHandler("/", echoBody);
        // This value must come back untouched, since an unknown verb returns before a status is
        // written. A refused connection, by contrast, writes 0.
        int st = 4242;
        const QString result = OnWorker([&] {
            return m_driver.Request(verb, m_service.roleBase(QStringLiteral("design")) + QStringLiteral("x"),
                                    QStringLiteral("a=1"), QStringLiteral("t"), &st);
        });
        QCOMPARE(result, QString());
        QCOMPARE(st, 4242);
        QCOMPARE(m_service.requestCount(), 0);
        // Prove the service would have seen a request by making one.
        OnWorker([&] { return m_driver.PostDesignArgs(QStringLiteral("after"), QString(), QString()); });
        QCOMPARE(m_service.requestCount(), 1);
        QCOMPARE(m_service.lastRequest().path, QByteArray("/design/after"));
    }

    // While a call waits, the calling thread keeps handling its other events.
    void callerKeepsProcessingEvents() {
        TestService::Reply slow = TestService::Reply::json("{}");
        // 400 ms gives the 50 ms timer ample time to fire while the reply is still outstanding.
        slow.delayMs = 400;
        m_service.setReply("/design/slow", slow);
        bool fired = false;
        int st = 0;
        OnWorker([&] {
            // The calling thread's event loop, for its own timer.
            QEventLoop caller;
            // Nothing in this lambda runs an event loop by itself, so the timer can fire only
            // during the wait inside PostDesign().
            QTimer::singleShot(50, [&] { fired = true; });
            return m_driver.PostDesign(QStringLiteral("slow"), QString(), QString(), &st);
        });
        QCOMPARE(st, 200);
        QVERIFY(fired);
    }

    // Exchanges on several threads at once each get their own reply.
    void concurrentExchanges() {
        m_service.setHandler("/design/echo", [](const TestService::Request& r) {
            TestService::Reply reply = echoBody(r);
            // The delay keeps exchanges of the six threads overlapping.
            reply.delayMs = 100;
            return reply;
        });
        constexpr int kThreads = 6;
        // Each thread writes its own slot alone, and the slots are read after wait(), so no lock
        // is needed.
        QString results[kThreads];
        int statuses[kThreads] = {};
        QList<QThread*> threads;
        for (int i = 0; i < kThreads; ++i)
            threads << QThread::create([&, i] {
                DataDriver driver;
                for (int round = 0; round < 3; ++round) {
                    // The text is unique to thread and round and free of "+", so the echo must
                    // equal it exactly; a swapped reply would show another thread or round.
                    const QString mine = QStringLiteral("thread=%1&round=%2").arg(i).arg(round);
                    int st = 0;
                    const QString got = driver.PostDesign(QStringLiteral("echo"), mine, QString(), &st);
                    // On a mismatch the wrong text and status become the result, so the comparison
                    // at the end prints them.
                    if (got != mine || st != 200) {
                        results[i] = got;
                        statuses[i] = st;
                        return;
                    }
                }
                results[i] = QStringLiteral("ok");
                statuses[i] = 200;
            });
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            // Three rounds of 100 ms take well under a second in principle, so 30 s is ample.
            QVERIFY(t->wait(30000));
            delete t;
        }
        for (int i = 0; i < kThreads; ++i) {
            QCOMPARE(results[i], QStringLiteral("ok"));
            QCOMPARE(statuses[i], 200);
        }
        // 6 threads by 3 rounds make 18 requests; more would mean that a call was repeated.
        QCOMPARE(m_service.requestCount(), kThreads * 3);
    }

    // A plain worker thread that never runs an event loop after its calls keeps no connection behind,
    // also after a call that timed out with the reply still running.
    void workerThreadLeavesNoConnection() {
        TestService::Reply never;
        never.never = true;
        m_service.setReply("/design/never", never);
        m_service.setReply("/design/ok", TestService::Reply::json("{\"ok\":1}"));
        // Ends the call to /design/never, which would otherwise wait for the default minute.
        DataDriver::SetRequestTimeoutMs(800);
        // The listening service owns a socket, so a count of zero would mean that openSockets()
        // sees nothing and the comparison at the end proves nothing.
        QTRY_VERIFY(openSockets() >= 1);
        // Client and service share the process, so a connection left open would raise the later
        // count at both of its ends.
        const int baseline = openSockets();

        // done tells this thread that both calls are over; release lets the worker end.
        QSemaphore done;
        QSemaphore release;
        QString first;
        QString second;
        int firstStatus = -5;
        int secondStatus = -5;
        // A std::thread runs no Qt event loop of its own, so a clean-up deferred to one would
        // never happen while the worker waits.
        std::thread worker([&] {
            // The driver stays in scope until the worker ends, so the sockets are counted while it
            // is still alive: its destructor cannot be what closes them.
            DataDriver driver;
            first = driver.GetDesign(QStringLiteral("ok"), QString(), QString(), &firstStatus, false);
            second = driver.GetDesign(QStringLiteral("never"), QString(), QString(), &secondStatus, false);
            done.release();
            release.acquire(); // stay alive, without an event loop, while the sockets are counted
        });
        // A failing check returns early, and destroying a joinable std::thread terminates the
        // program. This guard is declared after the thread and the semaphores and so destroyed
        // before them; it wakes the worker and joins it on each way out.
        struct Joiner {
            QSemaphore& release;
            std::thread& worker;
            ~Joiner() {
                release.release();
                worker.join();
            }
        } joiner{release, worker};
        // Acquiring done also makes the worker's results visible to this thread, so they can be
        // read without a lock.
        QVERIFY(done.tryAcquire(1, 30000));
        QCOMPARE(first, QStringLiteral("{\"ok\":1}"));
        QCOMPARE(firstStatus, 200);
        QCOMPARE(second, QString());
        QCOMPARE(secondStatus, 0);
        // The service's end may close a little later than the client's, so the count is polled for
        // up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(openSockets() <= baseline, 5000);
    }

    void helpers() {
        // A ready-made %2b stays as it is, so escaping a text a second time changes nothing.
        QCOMPARE(DataDriver::EscapePlus(QStringLiteral("a+b++c%2b")), QStringLiteral("a%2Bb%2B%2Bc%2b"));
        // The slash is encoded as well, so this suits a single value and not a whole path. The
        // Chinese character becomes its three UTF-8 bytes.
        QCOMPARE(DataDriver::PercentEncode(QStringLiteral("a b/中")), QStringLiteral("a%20b%2F%E4%B8%AD"));
        // Besides letters and digits, the four signs - . _ ~ pass unchanged.
        QCOMPARE(DataDriver::PercentEncode(QStringLiteral("AZaz09-._~")), QStringLiteral("AZaz09-._~"));
        QCOMPARE(DataDriver::PercentEncode(QString()), QString());
        DataDriver d;
        QCOMPARE(d.TakeNeedRefresh(), false);
    }

    // A value encoded on its own reaches the service as that one value: "&", "=" and "+" inside it stay
    // part of it, and the body's "+" escaping finds nothing left to change.
    void percentEncodedValueArrivesWhole() {
        m_service.setPrefixHandler("/", echoBody);
        // Holds the signs that could break a form: a bare "&" would start a new field named
        // "from", and a bare "+" can be read as a blank.
        const QString password = QStringLiteral("x&from=9+1 中");
        OnWorker([&] {
            // The value alone is encoded; the "&" and "=" that build the form have to stay plain.
            return m_driver.PostDesignNoToken(QStringLiteral("clogin/"),
                                              QStringLiteral("name=a&password=") +
                                                  DataDriver::PercentEncode(password));
        });
        QCOMPARE(m_service.requestCount(), 1);
        const TestService::Request r = m_service.lastRequest();
        // The body's escaping touches "+" and not "%", so the ready %2B does not become %252B.
        QCOMPARE(r.body, QByteArray("name=a&password=x%26from%3D9%2B1%20%E4%B8%AD"));
        const QMap<QString, QString> fields = r.formFields();
        // An unencoded "&" in the password would give three fields.
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.value(QStringLiteral("password")), password);
    }

    void cleanupTestCase() {
        DataDriver::SetRequestTimeoutMs(0);
        m_service.stop();
    }
};

QTEST_GUILESS_MAIN(TestDataDriver)
#include "tst_datadriver.moc"
