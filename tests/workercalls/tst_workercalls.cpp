#include "CallExecutor.h"
#include "DataDriver.h"
#include "PageRegistry.h"
#include "ServiceCallOnWorker.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr int kBound = CallExecutor::kPoolThreads;

// The threads of this process.
int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// One GET of the address on the calling thread, as the data drivers send it; the HTTP status, 0 when none
// came.
int Get(const QString& address) {
    DataDriver driver;
    int status = 0;
    driver.Request(DataDriver::Get, address, QString(), QString(), &status);
    return status;
}

} // namespace

// Service calls on workers (CallExecutor::Run, RunServiceCallOnWorker) against the test service, which holds
// their replies for as long as a test needs.
class TestWorkerCalls : public ServiceTest {
    Q_OBJECT

    QString Address(const char* path) const { return service.baseUrl() + QLatin1String(path); }

    // Every call has been handed on or dropped, every call the pool took has ended on its worker, and what
    // it handed to this thread has run or has been dropped.
    static void SettlePool() {
        QTRY_COMPARE(CallExecutor::AnswersUnderWay().load(), 0);
        QTRY_COMPARE(CallExecutor::Pool().Threads().activeThreadCount(), 0);
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        service.setReply("/api/held/call", TestService::Reply::json("{}"));
        service.setReply("/api/held/fill", TestService::Reply::json("{}"));
        service.setReply("/api/held/target", TestService::Reply::json("{}"));
    }

    void cleanup() {
        service.releaseHeld();
        SettlePool();
        service.clearRequests();
    }

    // A service that answers nothing holds the pool's threads and no more: the calls after them wait for a
    // free thread, and all of them run and hand on their replies once the service answers.
    void hungCallsHoldNoMoreThreadsThanTheBound() {
        service.holdReplies("/api/held/");
        QObject receiver;
        constexpr int kCalls = 8 * kBound;
        const int before = ThreadCount();
        int answered = 0;
        for (int i = 0; i < kCalls; ++i) {
            CallExecutor::Pool().Run(
                &receiver, [address = Address("/api/held/call")] { return Get(address); },
                [&answered](int status) { answered += status == 200 ? 1 : 0; });
        }
        QTRY_VERIFY(service.heldCount() >= kBound);
        // A waiting call holds its worker and the network thread of its request.
        const int grown = ThreadCount() - before;
        QVERIFY2(grown <= 2 * kBound, qPrintable(QStringLiteral("%1 more threads").arg(grown)));
        QCOMPARE(service.heldCount(), kBound);
        QCOMPARE(answered, 0);

        service.releaseHeld();
        QTRY_COMPARE(answered, kCalls);
        QCOMPARE(service.requestsTo("/api/held/call").size(), kCalls);
        QCOMPARE(CallExecutor::AnswersUnderWay().load(), 0);
    }

    // A call for a page of an edition that is let go (cut off) or deleted: its done() never runs, a call
    // still waiting for a thread never reaches the service, and the loading mask closes once for each
    // start whether the call ran or was dropped.
    void aCallForAReceiverLetGoIsDropped_data() {
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("cutOff");
        QTest::newRow("under way, cut off") << false << true;
        QTest::newRow("under way, deleted") << false << false;
        QTest::newRow("waiting for a thread, cut off") << true << true;
        QTest::newRow("waiting for a thread, deleted") << true << false;
    }
    void aCallForAReceiverLetGoIsDropped() {
        QFETCH(bool, waiting);
        QFETCH(bool, cutOff);
        service.holdReplies("/api/held/");
        QObject keeper;
        int starts = 0;
        int closes = 0;
        // Tallied on this thread: the mask's close comes from the worker.
        connect(UiDriverManager::Instance(), &UiDriverManager::signal_api_start_loading, &keeper,
                [&starts] { ++starts; }, Qt::QueuedConnection);
        connect(UiDriverManager::Instance(), &UiDriverManager::signal_api_close_loading, &keeper,
                [&closes] { ++closes; }, Qt::QueuedConnection);

        int filled = 0;
        if (waiting) {
            for (int i = 0; i < kBound; ++i) {
                RunServiceCallOnWorker(
                    &keeper, [address = Address("/api/held/fill")] { return Get(address); },
                    [&filled](int) { ++filled; });
            }
            QTRY_COMPARE(service.heldCount(), kBound);
        }
        // A page in the container of an edition.
        auto container = std::make_unique<QWidget>();
        QPointer<QWidget> page = new QWidget(container.get());
        bool done = false;
        RunServiceCallOnWorker(
            page, [address = Address("/api/held/target")] { return Get(address); },
            [&done](int) { done = true; });
        if (!waiting)
            QTRY_COMPARE(service.heldCount(), 1);

        if (cutOff)
            PageRegistry::CutOff(container.get(), {});
        else
            delete page;
        service.releaseHeld();
        QTRY_COMPARE(filled, waiting ? kBound : 0);
        SettlePool();

        QVERIFY(!done);
        QCOMPARE(service.requestsTo("/api/held/target").size(), waiting ? 0 : 1);
        QCOMPARE(CallExecutor::AnswersUnderWay().load(), 0);
        QCOMPARE(starts, waiting ? kBound + 1 : 1);
        QCOMPARE(closes, starts);
    }

    // The program ends while its calls wait for a service that does not answer (the request time-out is
    // longer than the test), each with a local store connection on its worker: it ends without waiting for
    // the service, and without a crash; every call that began has ended before the process does, so no
    // worker is left in the middle of the client's work while the program's objects go. A program that
    // waited for the service would not end while the test runs. The service may also go as the program
    // ends, which wakes the calls while it ends.
    // On an ordered executor one call waits and the others never start while the service keeps it waiting.
    void theProgramEndsWhileCallsWait_data() {
        QTest::addColumn<bool>("serviceGoes");
        QTest::addColumn<QString>("kind");
        QTest::newRow("pool, the service never answers") << false << "pool";
        QTest::newRow("pool, the service goes as the program ends") << true << "pool";
        QTest::newRow("ordered, the service never answers") << false << "ordered";
        QTest::newRow("ordered, the service goes as the program ends") << true << "ordered";
    }
    void theProgramEndsWhileCallsWait() {
        QFETCH(bool, serviceGoes);
        QFETCH(QString, kind);
        const int waiting = kind == QLatin1String("ordered") ? 1 : kBound;
        TestService hanging;
        QVERIFY(hanging.start());
        hanging.setReply("/api/never", TestService::Reply::hanging());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KIV_REQUEST_TIMEOUT_MS"), QString::number(24 * 3600 * 1000));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        connect(&child, &QProcess::readyReadStandardOutput, this, [&] { said += child.readAllStandardOutput(); });
        child.start(QStringLiteral(WORKERCALLS_CHILD_BIN),
                    {hanging.baseUrl() + QStringLiteral("/api/never"), QString::number(3 * kBound), kind});
        QVERIFY(child.waitForStarted(StateWaitMs()));
        QTRY_VERIFY(said.contains("started\n"));
        QTRY_VERIFY(hanging.requestsTo("/api/never").size() >= waiting);

        child.write("end\n");
        if (serviceGoes)
            hanging.stop();
        QTRY_COMPARE(child.state(), QProcess::NotRunning);
        said += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(said.count("began\n") >= waiting);
        // A service that goes before the child has read its line fails the waiting call at once, and the
        // ordered executor rightly starts the next one: only a service that never answers shows that the
        // others never start.
        if (kind == QLatin1String("ordered") && !serviceGoes)
            QCOMPARE(said.count("began\n"), 1);
        QCOMPARE(said.count("ended\n"), said.count("began\n"));
    }

    // Every multipart upload's wait passes the one check of a wait on the GUI thread: made there under the
    // tests' fatal setting, it ends the program with the message naming its path instead of waiting.
    void aMultipartWaitOnTheGuiThreadIsFatal_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("album upload") << "album"
                                      << "/design//model/api/album/7";
        QTest::newRow("batch model file") << "batch"
                                          << "/design//model/api/file/create";
        QTest::newRow("component upload") << "component"
                                          << "/design/prj/api/skp/";
        QTest::newRow("item file") << "item"
                                   << "/api/file/fileUpload";
    }
    void aMultipartWaitOnTheGuiThreadIsFatal() {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KIV_GUI_THREAD_CALLS"), QStringLiteral("fatal"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(WORKERCALLS_CHILD_BIN),
                    {QStringLiteral("multipart"), kind, folder.path()});
        QVERIFY(child.waitForStarted(StateWaitMs()));
        QTRY_COMPARE(child.state(), QProcess::NotRunning);
        const QByteArray said = child.readAllStandardOutput();
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(!said.contains("returned"), qPrintable(errors.right(2000)));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(errors.contains(QStringLiteral("a service call waits on the GUI thread: ") + path),
                 qPrintable(errors.right(2000)));
    }
};

QTEST_MAIN(TestWorkerCalls)
#include "tst_workercalls.moc"
