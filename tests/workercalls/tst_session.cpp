#include "AccountSession.h"
#include "AllDataDriverManager.h"
#include "CallExecutor.h"
#include "DataDriver.h"
#include "DispatcherTestSupport.h"
#include "IF_UiNotifier.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "RecordingUiNotifier.h"
#include "ReloginTick.h"
#include "OnWorker.h"
#include "ServiceTest.h"
#include "UploadWorker.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// One GET of the address with the design token of whoever is signed in when it is made, as the data
// drivers send their calls; the HTTP status, 0 when none came.
int GetWithToken(const QString& address) {
    DataDriver driver;
    int status = 0;
    driver.Request(DataDriver::Get, address, QString(), Login_DataDriver::Instance()->GetToken(), &status);
    return status;
}

void SignOut() {
    Login_DataDriver::Instance()->Reset();
}

QByteArray Auth(const char* token) {
    return QByteArrayLiteral("Token  ") + token;
}

// Holds every thread of an executor until opened. A QSemaphore of this Qt released once for six waiters now
// and then woke five: the sixth thread stayed blocked past the test, on a semaphore that was gone by then, and
// the next test waited minutes for the pool to drain. A condition variable wakes them all; the calls share the
// gate, so a test that ends early leaves none of them waiting on freed memory.
class Gate {
public:
    void Pass() {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    int Waiting() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waiting;
    }
    void Open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_open = false;
};

// Opens the gate when the test ends, however it ends.
struct OpenAtEnd {
    std::shared_ptr<Gate> gate;
    ~OpenAtEnd() { gate->Open(); }
};

} // namespace

// The account's session as the executor, the waits, the relogin and the dispatcher keep it: work an account
// started stays that account's, whenever its turn comes.
class TestSession : public ServiceTest {
    Q_OBJECT

    QString Address(const char* path) const { return service.baseUrl() + QLatin1String(path); }

    // Both sign-in stages at the test service, which answers them as the account of the user id with the
    // design token given; false when one fails.
    bool SignIn(int userId, const QString& token) {
        const QJsonObject data{{QStringLiteral("id"), userId},
                               {QStringLiteral("name"), QStringLiteral("user%1").arg(userId)}};
        service.setReply("/login/",
                         TestService::Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                                                            {QStringLiteral("data"), data}})
                                                      .toJson()),
                         "POST");
        SetDesignToken(token);
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        return OnWorker([account] {
            return account->DoLogin(QStringLiteral("user"), QStringLiteral("pw")) &&
                   Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("pw"));
        }) && Login_DataDriver::Instance()->GetToken() == token && account->GetUserId() == userId;
    }

    // The design sign-in's answer from now on gives the token.
    void SetDesignToken(const QString& token) {
        const QJsonObject design{{QStringLiteral("status"), 1},
                                 {QStringLiteral("token"), token},
                                 {QStringLiteral("nickname"), QStringLiteral("user")},
                                 {QStringLiteral("is_teamwork"), true}};
        service.setReply("/design/clogin/", TestService::Reply::json(QJsonDocument(design).toJson()));
    }

    static void Settle() {
        QTRY_COMPARE(CallExecutor::AnswersUnderWay().load(), 0);
        QTRY_COMPARE(CallExecutor::Pool().Threads().activeThreadCount(), 0);
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        Login2_DataDriver::Instance()->SetLoginMode(3);
        service.setReply("/api/session/call", TestService::Reply::json("{}"));
        service.setReply("/api/session/held", TestService::Reply::json("{}"));
    }

    void cleanup() {
        service.releaseHeld();
        Settle();
        SignOut();
        service.clearRequests();
    }

    // A call an account queued whose turn comes only after that account signed out and another signed in
    // (every thread of its executor busy until then) sends nothing, with anyone's token: on the pool, and on
    // an ordered executor through Run, through Send, which runs its call whatever becomes of the page, and
    // through Post, which hands nothing back.
    void queuedCallsOfASignedOutAccountSendNothing_data() {
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("how");
        QTest::newRow("pool, Run") << false << QStringLiteral("Run");
        QTest::newRow("pool, Post") << false << QStringLiteral("Post");
        QTest::newRow("ordered, Run") << true << QStringLiteral("Run");
        QTest::newRow("ordered, Send") << true << QStringLiteral("Send");
        QTest::newRow("ordered, Post") << true << QStringLiteral("Post");
    }
    void queuedCallsOfASignedOutAccountSendNothing() {
        QFETCH(bool, ordered);
        QFETCH(QString, how);
        static CallExecutor* const queue = CallExecutor::Ordered(QStringLiteral("SessionTestQueue"));
        CallExecutor& executor = ordered ? *queue : CallExecutor::Pool();
        const int threads = ordered ? 1 : CallExecutor::kPoolThreads;

        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        const auto gate = std::make_shared<Gate>();
        const OpenAtEnd openAtEnd{gate};
        for (int i = 0; i < threads; ++i)
            QVERIFY(executor.Post([gate] { gate->Pass(); }));
        QTRY_COMPARE(gate->Waiting(), threads);

        QObject receiver;
        const auto status = std::make_shared<std::atomic<int>>(-1);
        const auto call = [address = Address("/api/session/call")] { return GetWithToken(address); };
        const auto done = [status](int answer) { *status = answer; };
        if (how == QLatin1String("Post"))
            QVERIFY(executor.Post([call, done] { done(call()); }));
        else
            QVERIFY(how == QLatin1String("Send") ? executor.Send(&receiver, call, done)
                                                 : executor.Run(&receiver, call, done));

        SignOut();
        QVERIFY(SignIn(2, QStringLiteral("token-B")));
        gate->Open();
        QTRY_VERIFY(status->load() != -1);
        QCOMPARE(status->load(), 0);
        const QList<TestService::Request> sent = service.requestsTo("/api/session/call");
        QVERIFY2(sent.isEmpty(), sent.isEmpty() ? "" : sent.first().header("authorization").constData());
    }

    // Work posted while nobody is signed in is nobody's: when its turn comes only after an account signed in
    // (every thread of the pool busy until then), its request carries nothing of that account, neither the
    // design token in its header nor the API token and user id in its form.
    void workOfNobodyCarriesNoAccountsToken_data() {
        QTest::addColumn<bool>("form");
        QTest::newRow("design token in the header") << false;
        QTest::newRow("API token and user id in the form") << true;
    }
    void workOfNobodyCarriesNoAccountsToken() {
        QFETCH(bool, form);
        const QByteArray classify = "/api/model/getModelClassify";
        service.setReply(classify, TestService::Reply::json(R"({"success":true,"data":[]})"));
        Kiv_Item_DataDriver::Instance(); // made on this thread, as the client makes its drivers
        const auto gate = std::make_shared<Gate>();
        const OpenAtEnd openAtEnd{gate};
        for (int i = 0; i < CallExecutor::kPoolThreads; ++i)
            QVERIFY(CallExecutor::Pool().Post([gate] { gate->Pass(); }));
        QTRY_COMPARE(gate->Waiting(), CallExecutor::kPoolThreads);

        QObject receiver;
        bool done = false;
        CallExecutor::Pool().Run(
            &receiver,
            [form, address = Address("/api/session/call")] {
                Kiv_Item_DataDriver::CategoryMap categories;
                return form ? Kiv_Item_DataDriver::Instance()->ApiGetMyModelClassify(categories)
                            : GetWithToken(address) == 200;
            },
            [&done](bool) { done = true; });
        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        gate->Open();
        QTRY_VERIFY(done);

        const QList<TestService::Request> sent = service.requestsTo(form ? classify : "/api/session/call");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), QByteArray());
        if (form) {
            const QMap<QString, QString> fields = sent.first().formFields();
            QCOMPARE(fields.value(QStringLiteral("token")), QString());
            QCOMPARE(fields.value(QStringLiteral("userId")), QStringLiteral("0"));
        }
    }

    // The copies an upload window makes on its own thread, and the service calls its result starts, are the
    // account's of the click: once that account has signed out they send nothing, whoever signed in while the
    // copies went on.
    void uploadWindowWorkStaysWithItsClick() {
        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        QSemaphore copied;
        QObject window;
        int status = -1;
        UploadWorker::Run<bool>(
            &window,
            [&copied] {
                copied.acquire();
                return true;
            },
            [&window, &status, address = Address("/api/session/call")](const bool&) {
                CallExecutor::Pool().Run(
                    &window, [address] { return GetWithToken(address); }, [&status](int answer) { status = answer; });
            });
        SignOut();
        QVERIFY(SignIn(2, QStringLiteral("token-B")));
        copied.release();
        QTRY_COMPARE(status, 0);
        const QList<TestService::Request> sent = service.requestsTo("/api/session/call");
        QVERIFY2(sent.isEmpty(), sent.isEmpty() ? "" : sent.first().header("authorization").constData());
    }

    // Each wait listens for its session's end only while it waits: many calls, answered and cut short by a
    // sign-out, leave no listener behind.
    void waitsLeaveNoListenerBehind() {
        const int before = AccountSession::Listeners();
        QObject receiver;
        int answered = 0;
        for (int round = 0; round < 5; ++round) {
            QVERIFY(SignIn(1 + round % 2, QStringLiteral("token-%1").arg(round)));
            service.holdReplies("/api/session/held");
            for (int i = 0; i < CallExecutor::kPoolThreads; ++i) {
                CallExecutor::Pool().Run(
                    &receiver, [address = Address("/api/session/call")] { return GetWithToken(address); },
                    [&answered](int) { ++answered; });
                CallExecutor::Pool().Run(
                    &receiver, [address = Address("/api/session/held")] { return GetWithToken(address); },
                    [&answered](int) { ++answered; });
            }
            QTRY_VERIFY(service.heldCount() > 0);
            SignOut();
            QTRY_COMPARE(answered, 2 * CallExecutor::kPoolThreads * (round + 1));
            service.releaseHeld();
        }
        Settle();
        QCOMPARE(AccountSession::Listeners(), before);
    }

    // A relogin refreshes the token of the signed-in account and keeps its session, so its work goes on;
    // a relogin that comes back after its account signed out changes nothing of the account signed in by
    // then.
    void aReloginIsItsOwnAccounts() {
        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        const quint64 serial = AccountSession::Current().serial;
        QObject owner;
        ReloginTick relogin(QStringLiteral("SessionTestRelogin"));
        bool signedIn = false;
        const auto attempt = [] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        };
        SetDesignToken(QStringLiteral("token-A2"));
        relogin.Tick(&owner, attempt, [&signedIn] { signedIn = true; });
        QTRY_VERIFY(signedIn);
        QCOMPARE(AccountSession::Current().serial, serial);
        QCOMPARE(AccountSession::Current().token, QStringLiteral("token-A2"));
        QCOMPARE(Login_DataDriver::Instance()->GetToken(), QStringLiteral("token-A2"));

        // The next attempt's answer comes only once the account has signed out and another signed in.
        QSemaphore answer;
        signedIn = false;
        relogin.Tick(
            &owner,
            [&answer, attempt] {
                answer.acquire();
                return attempt();
            },
            [&signedIn] { signedIn = true; });
        QVERIFY(relogin.UnderWay());
        SignOut();
        QVERIFY(SignIn(2, QStringLiteral("token-B")));
        const quint64 next = AccountSession::Current().serial;
        // The service would answer the late attempt with a token of the signed-out account.
        SetDesignToken(QStringLiteral("token-A3"));
        answer.release();
        QTRY_VERIFY(!relogin.UnderWay());
        QVERIFY(!signedIn);
        QCOMPARE(AccountSession::Current().serial, next);
        QCOMPARE(AccountSession::Current().token, QStringLiteral("token-B"));
        QCOMPARE(Login_DataDriver::Instance()->GetToken(), QStringLiteral("token-B"));

        // The account's own calls go with its own token.
        QCOMPARE(OnWorkerCall(Address("/api/session/call")), 200);
        QCOMPARE(service.requestsTo("/api/session/call").last().header("authorization"), Auth("token-B"));
    }

    // What an account's work tells its user reaches nobody once that account has signed out: a tip its
    // worker raises after the sign-out, and one raised just before it that the GUI thread had not shown yet.
    void tipsOfAnAccountNeverReachTheNext_data() {
        QTest::addColumn<bool>("beforeTheEnd");
        QTest::newRow("raised before the sign-out, shown after") << true;
        QTest::newRow("raised after the sign-out") << false;
    }
    void tipsOfAnAccountNeverReachTheNext() {
        QFETCH(bool, beforeTheEnd);
        RecordingUiNotifier notifier;
        IF_UiNotifier::Register(&notifier);
        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        QSemaphore raised;
        QSemaphore signedOut;
        QObject receiver;
        bool done = false;
        CallExecutor::Pool().Run(
            &receiver,
            [&raised, &signedOut, beforeTheEnd] {
                if (!beforeTheEnd)
                    signedOut.acquire();
                UiNotify::ShowTaskTip(QStringLiteral("我的模型上传:椅子,成功"));
                raised.release();
                return true;
            },
            [&done](bool) { done = true; });
        if (beforeTheEnd)
            raised.acquire(); // the GUI thread turns no event meanwhile
        SignOut();
        QVERIFY(SignIn(2, QStringLiteral("token-B")));
        signedOut.release();
        QTRY_VERIFY(done);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(notifier.Calls(), QStringList());

        // The next account's own work is told as ever.
        UiNotify::ShowTaskTip(QStringLiteral("我的模型上传:桌子,成功"));
        QCOMPARE(notifier.Calls(), QStringList{QStringLiteral("task:我的模型上传:桌子,成功")});
        IF_UiNotifier::Register(nullptr);
    }

    // Across many sign-ins of two accounts, each posting the same codes, the dispatcher's queue holds each
    // code once, as the account's that posted it last: the next account's own post of a code the last one
    // left queued is kept at its Start, and nothing of the other account is.
    void dispatcherQueueHoldsEachCodeOnceForItsLastPoster() {
        AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
        const QList<int> codes{301, 302, 303};
        for (int round = 0; round < 40; ++round) {
            const int user = 1 + round % 2;
            AccountSession::Begin(user, QStringLiteral("token-of-%1").arg(user));
            for (int code : codes) {
                dispatcher->slot_setRequestArgs(code, {{QStringLiteral("id"), QString::number(user)}});
                dispatcher->slot_data_refresh_request_from_ui(code, false);
            }
            dispatcher->Start();
            dispatcher->Stop();
            const QList<int> pending = dispatcher->PendingCodes();
            QCOMPARE(pending.size(), codes.size());
            for (int code : codes) {
                QCOMPARE(pending.count(code), 1);
                QString id;
                dispatcher->AccessRequestArg(code, QStringLiteral("id"), id, true);
                QCOMPARE(id, QString::number(user));
            }
            AccountSession::End();
        }
        for (int code : codes) {
            AllDataDriverManager::Args args;
            dispatcher->TakeRequestArgs(code, args);
        }
    }

    // A turn that the dispatcher's tick started for one account and that begins only after that account
    // signed out and another signed in (its thread busy until then) takes nothing from the queue: the code
    // the next account queued meanwhile is served on that account's own turn, with its own token, and
    // nothing goes out with the first account's.
    void aTurnBegunAfterItsAccountSignedOutTakesNothing() {
        AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
        const QByteArray record = "/design/soft/api/model/record";
        service.setReply(record, TestService::Reply::json(R"({"status":1})"));
        QVERIFY(DispatcherTest::Drain());
        QVERIFY(SignIn(1, QStringLiteral("token-A")));
        const auto gate = std::make_shared<Gate>();
        const OpenAtEnd openAtEnd{gate};
        QVERIFY(dispatcher->TurnWorker()->Post([gate] { gate->Pass(); }));
        QTRY_COMPARE(gate->Waiting(), 1);
        QSignalSpy ended(dispatcher, &AllDataDriverManager::signal_turn_ended);
        QVERIFY(dispatcher->StartTurn());

        SignOut();
        QVERIFY(SignIn(2, QStringLiteral("token-B")));
        // The next account's download, recorded at the service on the dispatcher's turn.
        dispatcher->slot_setRequestArgs(301, {{QStringLiteral("id"), QStringLiteral("10003")},
                                              {QStringLiteral("flag"), QStringLiteral("1")}});
        dispatcher->slot_data_refresh_request_from_ui(301, false);
        gate->Open();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(dispatcher->PendingCodes(), QList<int>{301});

        QVERIFY(dispatcher->StartTurn());
        QTRY_COMPARE(ended.count(), 2);
        const QList<TestService::Request> sent = service.requestsTo(record);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), Auth("token-B"));
        QCOMPARE(sent.first().formFields().value(QStringLiteral("model")), QStringLiteral("10003"));
    }

private:
    int OnWorkerCall(const QString& address) {
        int status = -1;
        QObject receiver;
        CallExecutor::Pool().Run(
            &receiver, [address] { return GetWithToken(address); }, [&status](int answer) { status = answer; });
        if (!QTest::qWaitFor([&status] { return status >= 0; }, StateWaitMs()))
            return -1;
        return status;
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
