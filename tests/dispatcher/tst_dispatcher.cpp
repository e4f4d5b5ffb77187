#include "AllDataDriverManager.h"
#include "DataDriver.h"
#include "DispatcherTestSupport.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "Kiv_Item_DataDriver.h"
#include "LoadingRecorder.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "SkPluginProjectRole.h"
#include "StringMap.h"
#include "ServiceTest.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace DispatcherTest;

namespace {

// The project driver of the transfer library, as far as the dispatcher reaches it.
class RecordingProjects : public SkPluginProjectRole {
public:
    int obtained = 0;
    bool result = true;
    QStringList paths;
    bool CreateMyProjectFromSkPlugin(const QString& mainModelPath) override {
        paths << mainModelPath;
        return result;
    }
};

int TimersOf(QObject* object) {
    return QAbstractEventDispatcher::instance()->registeredTimers(object).size();
}

QList<int> Answers(const QSignalSpy& spy) {
    QList<int> codes;
    for (const QList<QVariant>& call : spy)
        codes << call.first().toInt();
    return codes;
}

} // namespace

class TestDispatcher : public ServiceTest {
    Q_OBJECT
    RecordingUiNotifier m_notifier;

    // The replies every driver call of the table gets.
    void InstallServiceReplies() {
        service.setReply("/design/user/online", TestService::Reply::json("{\"status\":1,\"users\":12}"));
        service.setReply("/design/banner/api/client/nav",
                         TestService::Reply::json("[{\"order\":1,\"url\":\"http://b/1\"}]"));
        service.setReply("/design/adlink/api/list/client",
                         TestService::Reply::json("[{\"id\":1,\"title\":\"t\",\"url\":\"u\"}]"));
        // No newer pushed message: the call reports nothing new.
        service.setReply("/design/news/api/list", TestService::Reply::json("[]"));
        service.setReply("/design/soft/api/model/record", TestService::Reply::json("{\"status\":1}"));
        service.setReply("/design/soft/api/maps/record", TestService::Reply::json("{\"status\":201}"));
        service.setPrefixHandler("/design/remote_log/",
                                 [](const TestService::Request&) { return TestService::Reply::json("{}"); });
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        DataDriver::SetRequestTimeoutMs(10000);
        IF_UiNotifier::Register(&m_notifier);
        RegisterTransferRoles();
    }

    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    void init() {
        Dispatcher()->Stop();
        Drain();
        service.clearRoutes();
        InstallServiceReplies();
        service.clearRequests();
    }

    void cleanup() {
        Dispatcher()->Stop();
        Drain();
        SkPluginProjectRole::RegisterProvider(nullptr);
    }

    // ---- Posting ----

    void postingQueuesEachCodeOnce() {
        Post(801);
        Post(300);
        Post(801);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>({801, 300}));
        Post(300, {}, true); // already queued: keeps its place
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>({801, 300}));
        Post(500, {}, true);
        Post(802);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>({500, 801, 300, 802}));

        // New arguments replace the old ones as a whole.
        Post(801, {"sleep=4", "id=9"});
        Post(801, {"sleep=2"});
        QCOMPARE(Arg(801, "sleep"), QStringLiteral("2"));
        QCOMPARE(Arg(801, "id"), QString());
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>({500, 801, 300, 802}));
    }

    // ---- One code, turn by turn ----

    void turns_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("path");    // where its calls arrive
        QTest::addColumn<QStringList>("sleeps"); // "sleep" after each turn
        QTest::addColumn<QList<int>>("calls");   // calls at the service after each turn
        QTest::addColumn<QList<bool>>("queued"); // still queued after each turn
        QTest::addColumn<int>("answers");

        const QByteArray banners = "/design/banner/api/client/nav";
        const QByteArray online = "/design/user/online";
        QTest::newRow("500 sleep 2: two turns count down, the third calls and drops it")
            << 500 << QStringList{"sleep=2"} << banners << QStringList{"1", "0", "0"} << QList<int>{0, 0, 1}
            << QList<bool>{true, true, false} << 1;
        QTest::newRow("801 sleep 0: calls, resets to 3600, stays")
            << 801 << QStringList{"sleep=0"} << online << QStringList{"3600"} << QList<int>{1}
            << QList<bool>{true} << 1;
        QTest::newRow("801 sleep 2: counts down, then calls and resets")
            << 801 << QStringList{"sleep=2"} << online << QStringList{"1", "0", "3600", "3599"}
            << QList<int>{0, 0, 1, 1} << QList<bool>{true, true, true, true} << 1;
        QTest::newRow("801 sleep not a number: calls at once")
            << 801 << QStringList{"sleep=x"} << online << QStringList{"3600"} << QList<int>{1}
            << QList<bool>{true} << 1;
        QTest::newRow("801 sleep below 0: calls at once")
            << 801 << QStringList{"sleep=-3"} << online << QStringList{"3600"} << QList<int>{1}
            << QList<bool>{true} << 1;
        QTest::newRow("500 sleep not a number: calls at once and is gone")
            << 500 << QStringList{"sleep=x"} << banners << QStringList{"x"} << QList<int>{1}
            << QList<bool>{false} << 1;
        QTest::newRow("501 sleep 0: rolling messages once")
            << 501 << QStringList{"sleep=0"} << QByteArray("/design/adlink/api/list/client")
            << QStringList{"0"} << QList<int>{1} << QList<bool>{false} << 1;
        QTest::newRow("300 without arguments: dropped")
            << 300 << QStringList() << QByteArray() << QStringList{""} << QList<int>{0} << QList<bool>{false}
            << 0;
        QTest::newRow("300 with an empty sleep: dropped")
            << 300 << QStringList{"sleep="} << QByteArray() << QStringList{""} << QList<int>{0}
            << QList<bool>{false} << 0;
        QTest::newRow("300 sleep 0, nothing new: no answer, queued again")
            << 300 << QStringList{"sleep=0"} << QByteArray("/design/news/api/list") << QStringList{"3600"}
            << QList<int>{1} << QList<bool>{true} << 0;
        QTest::newRow("100 sends its text, never answers")
            << 100 << QStringList{"log=hello world"} << QByteArray("/design/remote_log/hello%20world")
            << QStringList{""} << QList<int>{1} << QList<bool>{false} << 0;
        QTest::newRow("100 without text: no call")
            << 100 << QStringList{"log="} << QByteArray() << QStringList{""} << QList<int>{0}
            << QList<bool>{false} << 0;
        QTest::newRow("301 with id and flag")
            << 301 << QStringList{"id=7", "flag=1"} << QByteArray("/design/soft/api/model/record")
            << QStringList{""} << QList<int>{1} << QList<bool>{false} << 1;
        QTest::newRow("301 without flag: no call")
            << 301 << QStringList{"id=7"} << QByteArray() << QStringList{""} << QList<int>{0}
            << QList<bool>{false} << 0;
        QTest::newRow("302 with id and flag")
            << 302 << QStringList{"id=8", "flag=2"} << QByteArray("/design/soft/api/maps/record")
            << QStringList{""} << QList<int>{1} << QList<bool>{false} << 1;
        QTest::newRow("302 without id: no call")
            << 302 << QStringList{"flag=2"} << QByteArray() << QStringList{""} << QList<int>{0}
            << QList<bool>{false} << 0;
        QTest::newRow("900 without a project driver: dropped unanswered")
            << 900 << QStringList{"main_skp_path=/home/a/m/m.skp"} << QByteArray() << QStringList{""}
            << QList<int>{0} << QList<bool>{false} << 0;
        QTest::newRow("0: dropped") << 0 << QStringList{"sleep=0"} << QByteArray() << QStringList{"0"}
                                    << QList<int>{0} << QList<bool>{false} << 0;
        QTest::newRow("-5: dropped") << -5 << QStringList() << QByteArray() << QStringList{""}
                                     << QList<int>{0} << QList<bool>{false} << 0;
        QTest::newRow("a code without a row: dropped")
            << 777 << QStringList{"sleep=0"} << QByteArray() << QStringList{"0"} << QList<int>{0}
            << QList<bool>{false} << 0;
    }
    void turns() {
        QFETCH(int, code);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, sleeps);
        QFETCH(QList<int>, calls);
        QFETCH(QList<bool>, queued);
        QFETCH(int, answers);
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(code, args);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{code});

        for (int turn = 0; turn < sleeps.size(); ++turn) {
            QVERIFY(Turn());
            const QByteArray where = "turn " + QByteArray::number(turn + 1);
            QVERIFY2(Arg(code, "sleep") == sleeps.at(turn), where);
            QVERIFY2(service.requestCount() == calls.at(turn), where);
            QVERIFY2(Dispatcher()->PendingCodes().contains(code) == queued.at(turn), where);
        }
        for (const TestService::Request& r : service.requests())
            QCOMPARE(r.path, path);
        QCOMPARE(answered.size(), answers);
        for (const QList<QVariant>& answer : answered)
            QCOMPARE(answer.first().toInt(), code);
    }

    void usageRecordReachesTheService() {
        Post(302, {"id=8", "flag=2"});
        QVERIFY(Turn());
        QCOMPARE(service.requestsTo("/design/soft/api/maps/record").size(), 1);
        QCOMPARE(service.lastRequest().formFields(), (QMap<QString, QString>{{"maps", "8"}, {"flag", "2"}}));
    }

    // ---- The project driver of the transfer library ----

    void projectFromSketchUpPlugin() {
        RecordingProjects projects;
        SkPluginProjectRole::RegisterProvider([&projects] { return &projects; });
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);

        Post(900, {"main_skp_path=/home/anna/proj/main/main.skp"});
        QVERIFY(Turn());
        QCOMPARE(projects.paths, QStringList{"/home/anna/proj/main/main.skp"});
        QCOMPARE(Answers(answered), QList<int>{900});

        projects.result = false;
        Post(900, {"main_skp_path=/home/anna/proj/other.skp"});
        QVERIFY(Turn());
        Post(900, {"main_skp_path="});
        QVERIFY(Turn());
        QCOMPARE(projects.paths.size(), 2);
        QCOMPARE(Answers(answered), QList<int>{900});
        QVERIFY(Dispatcher()->PendingCodes().isEmpty());
    }

    // ---- The timer ----

    void stopKeepsTheQueueStartServesIt() {
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(301, {"id=7", "flag=1"});
        Post(302, {"id=8", "flag=2"});
        Dispatcher()->Stop();
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>({301, 302}));

        Dispatcher()->Start();
        Dispatcher()->Start(); // the running timer is kept
        QVERIFY(Dispatcher()->IsRunning());
        QCOMPARE(TimersOf(Dispatcher()), 1);
        QTRY_COMPARE(answered.size(), 2);
        QCOMPARE(Answers(answered), QList<int>({301, 302}));

        // A recurring code keeps circulating until the dispatcher stops; then it waits in the queue.
        Post(801, {"sleep=3"});
        QTRY_COMPARE(Arg(801, "sleep"), QStringLiteral("2"));
        Dispatcher()->Stop();
        QVERIFY(!Dispatcher()->IsRunning());
        QCOMPARE(TimersOf(Dispatcher()), 0);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{801});
        const QString left = Arg(801, "sleep");
        QVERIFY(Turn()); // turns still work by hand
        QCOMPARE(Arg(801, "sleep").toInt(), left.toInt() - 1);
    }

    // A call waiting for the service holds no wait of the window: with every reply held and the dispatcher
    // ticking, a modal dialog accepted 100 ms after the tick's call has reached the service returns from
    // exec() while the call still waits. The call was for the session that stops meanwhile: it answers
    // nothing when it comes back.
    void modalDialogReturnsWhileTheTickWaits() {
        // Far longer than the test holds the call: only the release ends it.
        DataDriver::SetRequestTimeoutMs(60000);
        service.holdReplies("/");
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(801, {"sleep=0"});
        Dispatcher()->Start();

        QDialog dialog;
        QTimer held;
        connect(&held, &QTimer::timeout, &dialog, [&] {
            if (service.heldCount() == 0)
                return;
            held.stop();
            QTimer::singleShot(100, &dialog, &QDialog::accept);
        });
        held.start(10);
        const int result = dialog.exec();
        const bool callStillWaits = service.heldCount() == 1 && Arg(801, "sleep") == QLatin1String("0");

        Dispatcher()->Stop();
        service.releaseHeld();
        QVERIFY(TurnsEnded());
        DataDriver::SetRequestTimeoutMs(10000);
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY2(callStillWaits, "exec() returned only after the tick's call had ended");
        QCOMPARE(service.requestsTo("/design/user/online").size(), 1);
        QCOMPARE(Arg(801, "sleep"), QStringLiteral("3600"));
        QVERIFY(answered.isEmpty());
    }

    // The program ends while the dispatcher's call waits for a service that never answers (the request
    // time-out is longer than the test), with a local store connection on the dispatcher's worker: it ends
    // without waiting for the service and without a crash, and the call has come back, as one the service
    // never answered, before the process ends. A program that waited would not end while the test runs; one
    // that left the call behind would end in the middle of it.
    void theProgramEndsWhileTheTickWaits() {
        TestService hanging;
        QVERIFY(hanging.start());
        hanging.setReply("/api/never", TestService::Reply::hanging());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KIV_REQUEST_TIMEOUT_MS"), QString::number(24 * 3600 * 1000));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        connect(&child, &QProcess::readyReadStandardOutput, this,
                [&] { said += child.readAllStandardOutput(); });
        child.start(QStringLiteral(DISPATCHER_CHILD_BIN), {hanging.baseUrl() + QStringLiteral("/api/never")});
        QVERIFY(child.waitForStarted(StateWaitMs()));
        QTRY_VERIFY(said.contains("began\n"));
        QTRY_COMPARE(hanging.requestsTo("/api/never").size(), 1);

        child.write("end\n");
        QTRY_COMPARE(child.state(), QProcess::NotRunning);
        said += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(said.count("ended\n"), 1);
    }

    // What the page manager posts after a sign-in, served on the timer from the shipped fixtures. Run this
    // test alone to watch the polling: each request the service saw is printed as it arrives.
    void pollsTheServiceAfterSignIn() {
        service.clearRoutes();
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(300, {"sleep=0"});
        Post(500, {"sleep=0"});
        Post(501, {"sleep=1"});
        Post(801, {"sleep=0"});
        Dispatcher()->Start();
        int printed = 0;
        auto seen = [&] {
            const QList<TestService::Request> requests = service.requests();
            for (; printed < requests.size(); ++printed)
                qInfo("service saw %s %s?%s", requests.at(printed).method.constData(),
                      requests.at(printed).path.constData(), requests.at(printed).query.constData());
            return answered.size();
        };
        QTRY_COMPARE(seen(), 4);
        Dispatcher()->Stop();
        // 501 waited one turn, so it answers after the others' first round.
        QCOMPARE(Answers(answered), QList<int>({300, 500, 801, 501}));
        QCOMPARE(m_notifier.Count(QStringLiteral("push box")), 1);
        // The recurring codes stay for the next sign-in; the once codes are gone.
        QList<int> pending = Dispatcher()->PendingCodes();
        std::sort(pending.begin(), pending.end());
        QCOMPARE(pending, QList<int>({300, 801}));
    }

    // ---- Start-up ----

    void createAllDrivers() {
        RecordingProjects projects;
        SkPluginProjectRole::RegisterProvider([&projects] {
            ++projects.obtained;
            return &projects;
        });
        LoadingRecorder pageManager;
        Dispatcher()->CreateAllDrivers(&pageManager);
        QCOMPARE(projects.obtained, 1); // the project driver is constructed with the others

        emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(301);
        StringMap status;
        status.insert(QStringLiteral("code"), QStringLiteral("-1"));
        emit Kiv_Item_DataDriver::Instance()->signal_api_finish_loading(status, 301);
        QCOMPARE(pageManager.started, 0); // queued: they arrive on the page manager's turn
        QTRY_COMPARE(pageManager.started, 1);
        QTRY_COMPARE(pageManager.finished.size(), 1);
        QCOMPARE(pageManager.finished.first().value(QStringLiteral("code")), QStringLiteral("-1"));
    }
};

QTEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
