/*
 * Runs the two sign-in drivers and the usage-record driver against a local TestService, then
 * compares the requests it received with the state, tips, signals and log text left behind. Stage
 * one posts the account to /login/, and stage two posts a name, which is stage one's display name
 * in the full sign-in, to /design/clogin/. The drivers are shared instances that outlive a test,
 * so init() resets the routes, recordings and part of the driver state, and a test sets the login
 * source it depends on. Driver calls that reach the service mostly go through OnWorker, which is
 * why the recorders that may be filled from there hold a mutex.
 */
#include "OnWorker.h"
#include "SignedInUser.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "Launcher.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "PathGlobals.h"
#include "ReplyText.h"
#include "SkRecord_DataDriver.h"
#include "TestService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>
#include <QTextCodec>
#include <QUrl>
#include <QUrlQuery>

#include <thread>

namespace {
// Client suffixes of the test's own config.ini, so the tokens prove the setting is read.
const QString kSuffixGeneric = QStringLiteral("TestSuffixA1"); // 12 characters
// The two suffixes differ in text and length, so a token built with the wrong one cannot match.
// Their lengths equal those clientWordsSetting() expects of the shipped file.
const QString kSuffixOther = QStringLiteral("TestSuffix-B14"); // 14 characters

// Works out the expected tokens independently of the drivers: the UTF-8 bytes are hashed and
// written as 32 lowercase hex digits. Callers join name and suffix with no separator, so "alice"
// with the Generic suffix is hashed as "aliceTestSuffixA1".
QString md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The kind records which of the three notifier methods was called, so the right text shown through
// the wrong method still fails a test.
struct Tip {
    QString kind;
    QString text;
};

// Keeps tips in a list instead of showing them. Drivers may report from a worker thread while the
// test thread reads, so the list is touched only under m_mutex.
class RecordingNotifier : public IF_UiNotifier {
public:
    void ShowTip(const QString& m) override { add(QStringLiteral("tip"), m); }
    void ShowTaskTip(const QString& t) override { add(QStringLiteral("task"), t); }
    void ShowCollectionTip(const QString& t) override { add(QStringLiteral("collection"), t); }
    // Hands over the tips gathered so far and empties the list in one locked step, so no tip is
    // lost or returned twice. init() calls it just to drop what an earlier test left.
    QList<Tip> take() {
        QMutexLocker l(&m_mutex);
        QList<Tip> out;
        out.swap(m_tips);
        return out;
    }

private:
    // The three overrides all end here, which keeps the locking in one place and the tips in order
    // of arrival.
    void add(const QString& kind, const QString& text) {
        QMutexLocker l(&m_mutex);
        m_tips.append({kind, text});
    }
    // Guards m_tips. It is not recursive, so add() and take() must not call each other while
    // holding it.
    QMutex m_mutex;
    QList<Tip> m_tips;
};

// Records the address and reports success, so no browser opens during a run. StartDetached()
// reports failure because nothing is started.
class RecordingLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return false; }
    // Has no lock, because webLogin() calls OpenWebLogin() directly on the test thread and reads
    // the list there afterwards. A test that opens addresses from a worker would need one.
    QList<QUrl> urls;
};

// Everything written to the Qt debug output while installed.
QMutex s_debugMutex;
// Read and written under s_debugMutex. It keeps growing while the handler is installed, so a test
// clears it before installing the handler.
QString s_debugText;
// Qt may call this from whichever thread logs, hence the lock. The text is not passed on to the
// earlier handler, so captured messages do not reach the test output; the caller has to put the
// earlier handler back.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker l(&s_debugMutex);
    s_debugText += text + QLatin1Char('\n');
}

// The log file from a byte offset on (its size before the step under test), decoded from GBK.
QString logText(qint64 from = 0) {
    // A log that cannot be opened gives an empty string, just as an empty log does. Checks that
    // some text is absent therefore need a companion check that expected text is present.
    QFile f(LogWriter::LogFilePath());
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
        return QString();
    // GBK uses two bytes for a Chinese character, so decoding has to start on a character
    // boundary. An offset taken from logSize() between steps is the end of what was written
    // before, which meets that.
    return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
}

// QFileInfo gives 0 for a file that does not exist, so an offset taken before the first log entry
// makes logText() read from the start.
qint64 logSize() {
    return QFileInfo(LogWriter::LogFilePath()).size();
}

// Builds an accepted stage-one reply. The name is inserted as it is, so it must not hold quotes or
// backslashes, which would break the JSON. The id lets a test tell two sessions apart, such as 5
// for an earlier one and 42 for the default.
TestService::Reply loginOk(const QByteArray& name = "Alice Display", int id = 42) {
    return TestService::Reply::json("{\"success\":true,\"data\":{\"id\":" + QByteArray::number(id) +
                                    ",\"avatar\":\"head/a.png\",\"name\":\"" + name +
                                    "\",\"cloudIdentityTag\":3}}");
}

// The extra text goes in after the nickname, so it has to begin with a comma to keep the JSON
// valid. By default the reply carries no enterprise or co-work members.
TestService::Reply designOk(const QByteArray& extra = QByteArray()) {
    return TestService::Reply::json("{\"status\":1,\"token\":\"design-token-0123\",\"nickname\":\"小明\"" +
                                    extra + "}");
}

// A reply nested far deeper than the JSON reader's stack limit.
const QByteArray kDeepReply(5000, '[');

// Names the driver call a data row is meant for, so that one test body can serve four methods;
// accountOperations() maps each value to its call.
enum class AccountOp { ForgetCode, ForgetPwd, RegisterCode, Register };
} // namespace

// addColumn() and QFETCH carry values in a QVariant, which needs these declarations for custom
// types. The macro specialises a global Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(AccountOp)
Q_DECLARE_METATYPE(TestService::Reply)

class TestLogin : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Acts as the application directory that holds config.ini and, for some rows, mode_config.ini.
    // It is separate from the home directory and is deleted with the test object.
    QTemporaryDir m_appDir;
    TestService m_service;
    RecordingNotifier m_notifier;
    RecordingLauncher m_launcher;

    // These three return the shared instances, so whatever a test changes in them is still there
    // for the next one.
    Login2_DataDriver* login2() { return Login2_DataDriver::Instance(); }
    Login_DataDriver* login() { return Login_DataDriver::Instance(); }
    LocalStoreDataDriver* store() { return LocalStoreDataDriver::Instance(); }

    // With false as the second argument the source is written to the store; with true, as in
    // loginMode(), it is read back into the first argument. Stage-one tests call just this and not
    // SetLoginMode(), so they rely on DoLogin() picking up the stored value.
    void setStoredSource(int source) { store()->LastLoginSourceType(source, false); }

private slots:
    // The order matters here. HOME and the application directory are set first, config.ini is
    // written and the service started next, and Reload() follows once both the file and the
    // service's environment are in place.
    void initTestCase() {
        QVERIFY(m_home.isValid() && m_appDir.isValid());
        // Set before InitUserDataPath(), so that paths derived from HOME fall inside the temporary
        // directory and not in the real user's data.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
        // The closing slash is needed because file names are appended directly, as with config.ini
        // on the next line.
        g_AppDirPath = m_appDir.path() + QLatin1Char('/');
        QFile config(g_AppDirPath + QStringLiteral("config.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[client]\nsuffix_generic=" + kSuffixGeneric.toUtf8() +
                     "\nsuffix_other=" + kSuffixOther.toUtf8() + "\n");
        // Closing flushes the buffered text to disk. Without it, Reload() could read an empty or
        // partial file while config is still in scope.
        config.close();

        QVERIFY(m_service.start());
        m_service.exportHostEnvironment();
        EndpointConstants::Reload();
        // Stops the run at the cause if the settings were not read. Otherwise the same problem
        // would show up later as token mismatches in many tests.
        QCOMPARE(QString::fromStdString(EndpointConstants::ClientSuffixGeneric()), kSuffixGeneric);
        QCOMPARE(QString::fromStdString(EndpointConstants::ClientSuffixOther()), kSuffixOther);

        IF_UiNotifier::Register(&m_notifier);
        Launcher::Install(&m_launcher);
        // The usual limit for these tests is two seconds; stageOneReplies() lowers it for its own
        // call and sets it back to this value.
        DataDriver::SetRequestTimeoutMs(2000);
    }

    // The notifier and launcher are members of this object. They are unregistered so that no
    // global pointer to them remains once it is destroyed.
    void cleanupTestCase() {
        IF_UiNotifier::Register(nullptr);
        Launcher::Install(nullptr);
    }

    // QtTest calls this before each test function and each data row. With the routes cleared,
    // requests are answered from the shipped fixtures, which fixturesSession() relies on.
    void init() {
        m_service.clearRoutes();
        m_service.clearRequests();
        m_notifier.take();
        m_launcher.urls.clear();
        // Login2_DataDriver just has its error text cleared here, so an earlier stage-one session
        // can still be signed in. Tests must not assume a signed-out start for it, whereas login()
        // is reset.
        login2()->SetErrorText(QString());
        login()->Reset();
    }

    // The client words come from config.ini only: the shipped file carries them, with the lengths the login
    // service checks, and without the file they are unset (the code holds no default).
    void clientWordsSetting() {
        // Kept because the lambda below redirects the global application directory, and the tests
        // that follow need the original one.
        const QString saved = g_AppDirPath;
        QTemporaryDir shippedDir;
        QTemporaryDir empty;
        QVERIFY(QFile::copy(QStringLiteral(KIV_SHIPPED_CONFIG),
                            shippedDir.filePath(QStringLiteral("config.ini"))));
        // Points the application directory at the given folder and reloads, so each call reads the
        // words from that folder alone. It leaves both the path and the loaded settings changed.
        auto words = [](const QString& dir) {
            g_AppDirPath = dir + QLatin1Char('/');
            EndpointConstants::Reload();
            return QStringList{QString::fromStdString(EndpointConstants::ClientSuffixGeneric()),
                               QString::fromStdString(EndpointConstants::ClientSuffixOther()),
                               QString::fromStdString(EndpointConstants::DownloadSignatureWord())};
        };
        const QStringList shipped = words(shippedDir.path());
        const QStringList unset = words(empty.path());
        // The original directory is restored before any comparison. A failed QCOMPARE returns at
        // once, and the later tests would otherwise run with the wrong suffixes.
        g_AppDirPath = saved;
        EndpointConstants::Reload();
        // The second directory holds no config.ini, so a word left over from the previous load
        // would show here as a non-empty string.
        QCOMPARE(unset, QStringList({QString(), QString(), QString()}));
        QCOMPARE(shipped[0].size(), 12);
        QCOMPARE(shipped[1].size(), 14);
        QVERIFY(!shipped[2].isEmpty());
        // Confirms that the last Reload() really brought the test's own suffix back for the tests
        // that follow.
        QCOMPARE(QString::fromStdString(EndpointConstants::ClientSuffixGeneric()), kSuffixGeneric);
    }

    // ---- Login source ----

    void loginMode_data() {
        // The rows set out the order of precedence. A stored source other than 0 wins; with 0
        // stored, an earlier local sign-in or the presence of mode_config.ini gives 3; with
        // neither, the result is 2.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("localLogins");
        QTest::addColumn<bool>("modeFile");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing known: Interior") << 0 << 0 << false << 2;
        QTest::newRow("an earlier local sign-in: Generic") << 0 << 1 << false << 3;
        QTest::newRow("mode_config.ini: Generic") << 0 << 0 << true << 3;
        // Both the sign-in count and the file would give 3 on their own, so the expected 4 can
        // come only from the stored value.
        QTest::newRow("stored co-work wins over count and file") << 4 << 2 << true << 4;
        QTest::newRow("stored Interior wins over count and file") << 2 << 1 << true << 2;
        QTest::newRow("stored Generic") << 3 << 0 << false << 3;
    }
    void loginMode() {
        QFETCH(int, stored);
        QFETCH(int, localLogins);
        QFETCH(bool, modeFile);
        QFETCH(int, expected);
        // Other tests save local sign-ins too, and a leftover row would turn the expected 2 of the
        // first case into 3.
        QVERIFY(store()->ClearTable(QStringLiteral("local_login")));
        for (int i = 0; i < localLogins; ++i)
            QVERIFY(store()->SaveLocalLogin(QStringLiteral("user%1").arg(i), QStringLiteral("pw"),
                                            QStringLiteral("nick")));
        const QString modeFilePath = g_AppDirPath + QStringLiteral("mode_config.ini");
        // Also clears up after a row that stopped at a failed check before it reached its own
        // clean-up.
        QFile::remove(modeFilePath);
        if (modeFile) {
            // The file is created empty, so its mere presence has to be enough to select Generic.
            QFile f(modeFilePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        setStoredSource(stored);

        QCOMPARE(login2()->GetLoginMode(), expected);
        QCOMPARE(login2()->GetLoginSource(), expected);
        // Starts from a value that is no login source, so a read that fills in nothing cannot pass
        // by accident.
        int after = -1;
        store()->LastLoginSourceType(after, true);
        QCOMPARE(after, expected); // the chosen source holds for the next start

        // Removes the file and the rows so that the source chosen in later tests depends on what
        // they store themselves.
        QFile::remove(modeFilePath);
        QVERIFY(store()->ClearTable(QStringLiteral("local_login")));
    }

    // ---- Stage one: the login service ----

    void stageOneBody_data() {
        // Each tail is the part of the body after username and password. Sources 2 and 4 share
        // from=9 and the other suffix, so co-work expects md5("aliceTestSuffix-B14"); source 3
        // sends from=2, adds loginType=3 and uses the Generic suffix.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("tail");
        const QString account = QStringLiteral("alice");
        QTest::newRow("Interior") << 2 << QStringLiteral("&from=9&token=") + md5(account + kSuffixOther);
        QTest::newRow("Generic") << 3
                                 << QStringLiteral("&from=2&loginType=3&token=") +
                                        md5(account + kSuffixGeneric);
        QTest::newRow("co-work") << 4 << QStringLiteral("&from=9&token=") + md5(account + kSuffixOther);
    }
    // Checks one successful stage-one sign-in from the request sent to the values the getters
    // return. The expected id, avatar, name and tag are the defaults built into loginOk().
    void stageOneBody() {
        QFETCH(int, source);
        QFETCH(QString, tail);
        setStoredSource(source);
        m_service.setReply("/login/", loginOk(), "POST");

        QVERIFY(
            OnWorker([&] { return login2()->DoLogin(QStringLiteral("alice"), QStringLiteral("secret")); }));

        const auto reqs = m_service.requestsTo("/login/");
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, QByteArray("POST"));
        QCOMPARE(reqs[0].header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // The sign-in request must go out without an authorization header, even if an earlier test
        // left a token in the driver.
        QVERIFY(reqs[0].header("authorization").isEmpty());
        // The body is compared as one string, so field order counts as well as the values.
        // specialCharacters() covers the encoding, where order is ignored.
        QCOMPARE(QString::fromUtf8(reqs[0].body), QStringLiteral("username=alice&password=secret") + tail);

        QVERIFY(login2()->IsSignedIn());
        QCOMPARE(login2()->GetAccount(), QStringLiteral("alice"));
        QCOMPARE(login2()->GetUserId(), 42);
        // The local store files per-user rows under the same account.
        QCOMPARE(SignedInUser::UserId(), 42);
        // SignedInUser is a separate access point to the same identity. If it lagged behind the
        // driver, rows would be stored under another user.
        QCOMPARE(SignedInUser::Account(), QStringLiteral("alice"));
        QCOMPARE(login2()->GetAvatar(), QStringLiteral("head/a.png"));
        QCOMPARE(login2()->GetNickName(), QStringLiteral("Alice Display"));
        QCOMPARE(login2()->GetCloudIdentityTag(), 3);
        // The API token comes from the display name and the Generic suffix, whatever the source.
        QCOMPARE(login2()->GetToken(), md5(QStringLiteral("Alice Display") + kSuffixGeneric));
    }

    void stageOneReplies_data() {
        // The columns give the reply, the result, and the nickname and error text expected
        // afterwards. The last one, a piece of log text, is compared only in the failing rows.
        QTest::addColumn<TestService::Reply>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QString>("logged");
        // This is the error text the test sets before the call. Rows that expect it show that the
        // driver writes a new one only when the service supplies a message.
        const QString kept = QStringLiteral("kept");
        // The reply stops inside the name, so the closing quote and both braces are absent. The
        // sign-in must still succeed, with id 7 and the name Bob, and must leave the earlier error
        // text alone.
        QTest::newRow("reply without its final brace")
            << TestService::Reply::json("{\"success\":true,\"data\":{\"id\":7,\"name\":\"Bob") << true
            << QStringLiteral("Bob") << kept << QString();
        // The line break directly after "error:" shows that an empty reply is logged as nothing at
        // all. The row without an answer looks the same in the log.
        QTest::newRow("empty reply") << TestService::Reply::json("") << false << QString() << kept
                                     << QStringLiteral("@Login2_DataDriver::DoLogin error:\r\n");
        QTest::newRow("not JSON") << TestService::Reply::raw("<html>busy</html>", "text/html", 502) << false
                                  << QString() << kept
                                  << QStringLiteral("@Login2_DataDriver::DoLogin error:<html>busy</html>");
        // The service's message serves as the error text and is also what gets logged, instead of
        // the raw JSON.
        QTest::newRow("refused") << TestService::Reply::json(
                                        "{\"success\":false,\"errMsg\":\"账号或密码错误\"}")
                                 << false << QString() << QStringLiteral("账号或密码错误")
                                 << QStringLiteral("@Login2_DataDriver::DoLogin error:账号或密码错误");
        // Four opening brackets are enough to show that the raw reply was logged. The point of the
        // row is that excessive nesting ends as an ordinary failure.
        QTest::newRow("nested deeper than the reader allows")
            << TestService::Reply::json(kDeepReply) << false << QString() << kept
            << QStringLiteral("@Login2_DataDriver::DoLogin error:[[[[");
        TestService::Reply never;
        // The service accepts the request but sends nothing back, so this row ends through the
        // driver's timeout.
        never.never = true;
        QTest::newRow("no answer") << never << false << QString() << kept
                                   << QStringLiteral("@Login2_DataDriver::DoLogin error:\r\n");
    }
    // Makes two sign-ins in a row: a good one as "earlier", then one with the reply under test.
    // Comparing the state afterwards shows whether the second replaced the first or left it
    // untouched.
    void stageOneReplies() {
        QFETCH(TestService::Reply, reply);
        QFETCH(bool, ok);
        QFETCH(QString, nick);
        QFETCH(QString, errorText);
        QFETCH(QString, logged);
        setStoredSource(3);
        // Shortens the wait in the row without an answer from two seconds to half a second. The
        // usual limit is set again right after the call, ahead of the comparisons that could end
        // the test.
        DataDriver::SetRequestTimeoutMs(500);

        // An earlier successful sign-in, which a failed one must leave as it was.
        m_service.setReply("/login/", loginOk("Earlier", 5), "POST");
        QVERIFY(OnWorker([&] { return login2()->DoLogin(QStringLiteral("earlier"), QStringLiteral("pw")); }));
        const QString earlierToken = login2()->GetToken();
        login2()->SetErrorText(QStringLiteral("kept"));

        m_service.setReply("/login/", reply, "POST");
        // Taken after the first sign-in, so the log check looks only at what the second attempt
        // wrote.
        const qint64 logStart = logSize();
        QCOMPARE(OnWorker([&] { return login2()->DoLogin(QStringLiteral("bob"), QStringLiteral("pw")); }),
                 ok);
        DataDriver::SetRequestTimeoutMs(2000);
        QCOMPARE(login2()->GetErrorText(), errorText);
        // True in both cases: a success replaces the session and a failure keeps the earlier one.
        // This differs from stage two, where a refusal ends the session.
        QVERIFY(login2()->IsSignedIn());
        if (ok) {
            QCOMPARE(login2()->GetNickName(), nick);
            QCOMPARE(login2()->GetUserId(), 7);
        } else {
            QCOMPARE(login2()->GetUserId(), 5);
            QCOMPARE(login2()->GetToken(), earlierToken);
            QCOMPARE(login2()->GetNickName(), QStringLiteral("Earlier"));
            // The log excerpt is passed as the failure message, so a mismatch shows what was
            // written instead.
            QVERIFY2(logText(logStart).contains(logged), qPrintable(logText(logStart)));
        }
    }

    // A password or account holding form characters arrives intact and adds no field.
    void specialCharacters_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        // If the password went out unencoded, its "&from=3" would become a field of its own and
        // clash with the real from=9. The "%x" is not a valid escape and has to survive as plain
        // text.
        QTest::newRow("form characters") << QStringLiteral("a&b=c") << QStringLiteral("p&w=d+%x y&from=3");
        // Text that already looks encoded has to be encoded once more, so "%26" travels as
        // "%2526". Otherwise the service would decode it to "&" and see another password.
        QTest::newRow("percent sequences") << QStringLiteral("bob") << QStringLiteral("%26%3D%2B%20");
        // The blanks at both ends of the password belong to it, so trimming it anywhere on the way
        // would fail this row.
        QTest::newRow("Chinese and blanks") << QStringLiteral("张 三") << QStringLiteral(" 密码 ");
    }
    void specialCharacters() {
        QFETCH(QString, account);
        QFETCH(QString, password);
        setStoredSource(2);
        m_service.setReply("/login/", loginOk(), "POST");
        m_service.setReply("/design/clogin/", designOk(), "POST");

        QVERIFY(OnWorker([&] { return login2()->DoLogin(account, password); }));
        QVERIFY(OnWorker([&] { return login()->DoLogin(account, password); }));

        // value(0) gives an empty request if none arrived, so the test fails at the comparison
        // below instead of reading outside the list.
        const auto one = m_service.requestsTo("/login/").value(0).formFields();
        // The names are listed alphabetically, not in the order sent. Comparing the whole list
        // shows that no part of a value has turned into an extra field.
        QCOMPARE(one.keys(), (QStringList{"from", "password", "token", "username"}));
        QCOMPARE(one.value("username"), account);
        QCOMPARE(one.value("password"), password);
        QCOMPARE(one.value("from"), QStringLiteral("9"));
        const auto two = m_service.requestsTo("/design/clogin/").value(0).formFields();
        QCOMPARE(two.keys(), (QStringList{"name", "password"}));
        QCOMPARE(two.value("name"), account);
        QCOMPARE(two.value("password"), password);
    }

    // ---- Stage two: the design service ----

    void stageTwoWire() {
        // Compares the raw bytes of the body, which the decoded comparison in specialCharacters()
        // cannot show.
        setStoredSource(3);
        m_service.setReply("/design/clogin/", designOk(), "POST");
        QVERIFY(OnWorker([&] { return login()->DoLogin(QStringLiteral("张 三"), QStringLiteral("a&b")); }));
        const auto req = m_service.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QByteArray("/design/clogin/"));
        // Text is encoded as UTF-8 and then as percent escapes: the first character becomes the
        // three bytes E5 BC A0. A blank is sent as %20 and not as a plus sign, and "&" as %26.
        QCOMPARE(req.body, QByteArray("name=%E5%BC%A0%20%E4%B8%89&password=a%26b"));
        QVERIFY(req.header("authorization").isEmpty());
        QCOMPARE(req.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    }

    // Each row pairs a login source and a raw reply with the complete state expected afterwards.
    // The last column tells whether the nickname can be looked up locally after the call.
    void stageTwo_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<bool>("bizOwner");
        QTest::addColumn<bool>("bizUser");
        QTest::addColumn<bool>("saved");
        const QString tok = QStringLiteral("design-token-0123");
        const QString nick = QStringLiteral("小明");
        const QString noRight = QStringLiteral("您未开通协同设计权限");
        // Left without its closing brace so that a row can append its own members before adding
        // one.
        const QByteArray base = "{\"status\":1,\"token\":\"design-token-0123\",\"nickname\":\"小明\"";
        QTest::newRow("accepted, no enterprise flags")
            << 3 << base + "}" << true << true << tok << nick << QString() << false << false << true;
        // is_biz alone makes both flags true, although is_biz_user is not in the reply: an owner
        // counts as an enterprise user too. The next row shows that the reverse does not hold.
        QTest::newRow("enterprise owner") << 2 << base + ",\"is_biz\":true}" << true << true << tok << nick
                                          << QString() << true << true << true;
        QTest::newRow("enterprise member") << 2 << base + ",\"is_biz\":false,\"is_biz_user\":true}" << true
                                           << true << tok << nick << QString() << false << true << true;
        // A status sent as the string "1" has to be accepted like the number 1.
        QTest::newRow("status as text")
            << 3 << QByteArray("{\"status\":\"1\",\"token\":\"design-token-0123\",\"nickname\":\"小明\"}")
            << true << true << tok << nick << QString() << false << false << true;
        QTest::newRow("co-work with the right") << 4 << base + ",\"is_teamwork\":true}" << true << true << tok
                                                << nick << QString() << false << false << true;
        // The service accepted the sign-in, but source 4 also needs is_teamwork to be true. The
        // token is dropped and an error text set, while the nickname is kept and still saved
        // locally.
        QTest::newRow("co-work refused") << 4 << base + ",\"is_teamwork\":false}" << false << false
                                         << QString() << nick << noRight << false << false << true;
        // An absent is_teamwork counts as false for source 4, so the outcome is the same as in the
        // row above.
        QTest::newRow("co-work without the member")
            << 4 << base + "}" << false << false << QString() << nick << noRight << false << false << true;
        QTest::newRow("Generic ignores is_teamwork") << 3 << base + ",\"is_teamwork\":false}" << true << true
                                                     << tok << nick << QString() << false << false << true;
        // Here the service itself refuses, so its info becomes the error text, and neither a
        // nickname nor a local sign-in is kept.
        QTest::newRow("refused with info")
            << 3 << QByteArray("{\"status\":0,\"info\":\"密码错误\"}") << false << false << QString()
            << QString() << QStringLiteral("密码错误") << false << false << false;
        // A reply that cannot be read gives no message, so the error text stays empty. Callers
        // cannot take an empty error text as a sign of success.
        QTest::newRow("not JSON") << 3 << QByteArray("oops") << false << false << QString() << QString()
                                  << QString() << false << false << false;
        QTest::newRow("nested deeper than the reader allows")
            << 3 << kDeepReply << false << false << QString() << QString() << QString() << false << false
            << false;
    }
    // Sets the mode in the driver with SetLoginMode(), because these rows run stage two without a
    // stage-one sign-in.
    void stageTwo() {
        QFETCH(int, source);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(bool, signedIn);
        QFETCH(QString, token);
        QFETCH(QString, nickname);
        QFETCH(QString, errorText);
        QFETCH(bool, bizOwner);
        QFETCH(bool, bizUser);
        QFETCH(bool, saved);
        // The same account name is used in each row, so a record saved by an earlier row would
        // make the rows that expect none fail.
        QVERIFY(store()->ClearTable(QStringLiteral("local_login")));
        login2()->SetLoginMode(source);
        m_service.setReply("/design/clogin/", TestService::Reply::json(reply), "POST");

        QCOMPARE(
            OnWorker([&] { return login()->DoLogin(QStringLiteral("Alice Display"), QStringLiteral("pw")); }),
            ok);
        QCOMPARE(login()->IsSignedIn(), signedIn);
        QCOMPARE(login()->IsOnline(), signedIn);
        QCOMPARE(login()->GetToken(), token);
        QCOMPARE(login()->GetUserName(), nickname);
        QCOMPARE(login()->GetErrorText(), errorText);
        QCOMPARE(login()->IsBizOwner(), bizOwner);
        QCOMPARE(login()->IsBizUser(), bizUser);
        QString localNick;
        // The lookup uses the name given to DoLogin(), not the nickname in the reply, and the
        // result tells whether a record exists.
        QCOMPARE(login()->GetLocalNickname(QStringLiteral("Alice Display"), localNick), saved);
        if (saved)
            QCOMPARE(localNick, nickname);
    }

    // A refusal after a successful sign-in takes the token and the signed-in flag away.
    void stageTwoRefusalClearsSession() {
        // Uses source 3, so the second reply's status is the only reason to refuse. The first
        // sign-in is checked to have left a token, since otherwise an empty one at the end would
        // prove nothing.
        login2()->SetLoginMode(3);
        m_service.setReply("/design/clogin/", designOk(), "POST");
        QVERIFY(OnWorker([&] { return login()->DoLogin(QStringLiteral("a"), QStringLiteral("b")); }));
        QVERIFY(!login()->GetToken().isEmpty());
        m_service.setReply("/design/clogin/", TestService::Reply::json("{\"status\":-1,\"info\":\"x\"}"),
                           "POST");
        // The account and password are the same as before and only the reply differs. A status of
        // -1 must be refused just like the 0 used in the data rows.
        QVERIFY(!OnWorker([&] { return login()->DoLogin(QStringLiteral("a"), QStringLiteral("b")); }));
        QVERIFY(!login()->IsSignedIn());
        QVERIFY(login()->GetToken().isEmpty());
    }

    // The whole sign-in as the login window's detached thread runs it.
    void twoStagesOnWorkerThread() {
        setStoredSource(2);
        m_service.setReply("/login/", loginOk("Worker Name"), "POST");
        m_service.setReply("/design/clogin/", designOk(), "POST");
        bool ok = false;
        // A plain std::thread is used here, not the OnWorker helper. The main thread is blocked in
        // join() meanwhile, so neither the drivers nor the service can depend on its event loop.
        std::thread worker([&] {
            // Stage two runs only if stage one succeeded, and it signs in with the display name
            // that stage one received. The join below comes before ok is read, so the flag needs
            // no lock.
            ok = login2()->DoLogin(QStringLiteral("worker"), QStringLiteral("pw")) &&
                 login()->DoLogin(login2()->GetNickName(), QStringLiteral("pw"));
        });
        worker.join();
        QVERIFY(ok);
        QCOMPARE(m_service.requestsTo("/design/clogin/").value(0).formFields().value("name"),
                 QStringLiteral("Worker Name"));
        QCOMPARE(login()->GetToken(), QStringLiteral("design-token-0123"));
        QString nick;
        QVERIFY(login()->GetLocalNickname(QStringLiteral("Worker Name"), nick));
    }

    // A re-login timer tick signs in again with the kept account and password; only success is announced.
    void reloginTick() {
        // Goes through three rounds: a normal sign-in that stores the credentials, a tick that is
        // refused, and a tick that succeeds while further ticks arrive.
        setStoredSource(3);
        m_service.setReply("/login/", loginOk(), "POST");
        m_service.setReply("/design/clogin/", designOk(), "POST");
        QVERIFY(
            OnWorker([&] { return login2()->DoLogin(QStringLiteral("kept"), QStringLiteral("kept-pw")); }));
        QVERIFY(OnWorker(
            [&] { return login()->DoLogin(QStringLiteral("Alice Display"), QStringLiteral("kept-pw")); }));
        // The spies are set up after the first sign-ins and so count only what the ticks cause.
        QSignalSpy spy2(login2(), &Login2_DataDriver::signal_relogin_succ);
        QSignalSpy spy(login(), &Login_DataDriver::signal_relogin_succ);
        m_service.clearRequests();

        // Both services refuse in this round, so the attempts have to end without either success
        // signal.
        m_service.setReply("/login/", TestService::Reply::json("{\"success\":false,\"errMsg\":\"x\"}"),
                           "POST");
        m_service.setReply("/design/clogin/", TestService::Reply::json("{\"status\":0,\"info\":\"x\"}"),
                           "POST");
        // Sending the event by hand runs the timer handler at once on this thread, so the test
        // need not wait for a real interval to pass.
        QTimerEvent tick(1);
        const auto attemptsEnded = [&] {
            return !login2()->IsReloginUnderWay() && !login()->IsReloginUnderWay();
        };
        QCoreApplication::sendEvent(login2(), &tick);
        QCoreApplication::sendEvent(login(), &tick);
        // Runs the event loop until both attempts are over. Counting signals before that could
        // give 0 simply because an attempt was still running.
        QTRY_VERIFY(attemptsEnded());
        QCOMPARE(spy2.count(), 0);
        QCOMPARE(spy.count(), 0);

        // A tick returns while its attempt waits for the service, and a tick meanwhile sends nothing more.
        m_service.setReply("/login/", loginOk(), "POST");
        // The credentials have to outlast the refused round, as this tick has nothing else to sign
        // in with.
        m_service.setReply("/design/clogin/", designOk(), "POST");
        // The "/" prefix covers both services. Holding the replies keeps the two attempts waiting
        // at a known point, so the check does not depend on timing.
        m_service.holdReplies("/");
        QCoreApplication::sendEvent(login2(), &tick);
        QCoreApplication::sendEvent(login(), &tick);
        // Both requests must have reached the service before the extra ticks are sent; only then
        // do those ticks meet an attempt in progress.
        QTRY_COMPARE(m_service.heldCount(), 2);
        // The result is stored and checked after the replies are released. A check that failed
        // here would leave the test with the requests still held.
        const bool bothWait = login2()->IsReloginUnderWay() && login()->IsReloginUnderWay();
        QCoreApplication::sendEvent(login2(), &tick);
        QCoreApplication::sendEvent(login(), &tick);
        m_service.releaseHeld();
        QTRY_VERIFY(attemptsEnded());
        QVERIFY2(bothWait, "a tick returned only after its attempt had come back");
        QCOMPARE(spy2.count(), 1);
        QCOMPARE(spy2[0][0].toString(), QString()); // the local nickname, never filled in this client
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("小明"));

        const auto one = m_service.requestsTo("/login/");
        // One request from the refused round and one from the held round. The extra tick added
        // none, or there would be three.
        QCOMPARE(one.size(), 2);
        QCOMPARE(one[1].formFields().value("username"), QStringLiteral("kept"));
        QCOMPARE(one[1].formFields().value("password"), QStringLiteral("kept-pw"));
        const auto two = m_service.requestsTo("/design/clogin/");
        QCOMPARE(two.size(), 2);
        // Stage two repeats the name it was first given, the display name, and not the account
        // "kept" that stage one uses.
        QCOMPARE(two[1].formFields().value("name"), QStringLiteral("Alice Display"));
    }

    // ---- Online users and the remote log ----

    void onlineUsers() {
        // The online-user request carries the design token, so a stage-two sign-in has to come
        // first.
        login2()->SetLoginMode(3);
        m_service.setReply("/design/clogin/", designOk(), "POST");
        QVERIFY(OnWorker([&] { return login()->DoLogin(QStringLiteral("a"), QStringLiteral("b")); }));

        m_service.setReply("/design/user/online", TestService::Reply::json("{\"status\":1,\"users\":17}"));
        QVERIFY(OnWorker([&] { return login()->ApiGetOnlineUsers(); }));
        QCOMPARE(login()->GetOnlineUserCount(), 17);
        const auto req = m_service.lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.query, QByteArray("format=json"));
        // The expected header has two blanks after "Token", and the comparison is exact, so
        // dropping one would fail here.
        QCOMPARE(req.header("authorization"), QByteArray("Token  design-token-0123"));

        // The body is well formed and has status 1, so only the HTTP code 500 can make this call
        // fail. The failing replies carry 99 and 98 so that a count wrongly taken from either
        // would show; the last good value, 17, must remain.
        m_service.setReply("/design/user/online",
                           TestService::Reply::json("{\"status\":1,\"users\":99}", 500));
        QVERIFY(!OnWorker([&] { return login()->ApiGetOnlineUsers(); }));
        m_service.setReply("/design/user/online", TestService::Reply::json("{\"status\":0,\"users\":98}"));
        QVERIFY(!OnWorker([&] { return login()->ApiGetOnlineUsers(); }));
        m_service.setReply("/design/user/online", TestService::Reply::json("not json"));
        QVERIFY(!OnWorker([&] { return login()->ApiGetOnlineUsers(); }));
        QCOMPARE(login()->GetOnlineUserCount(), 17);
    }

    void remoteLog() {
        // The log text becomes part of the path, so the route is matched by its prefix.
        m_service.setPrefixHandler("/design/remote_log/", [](const TestService::Request&) {
            return TestService::Reply::json("{\"status\":1}");
        });
        QVERIFY(!OnWorker([&] { return login()->ApiUploadRemoteLog(QStringLiteral("crash a+b c/d?e&f")); }));
        const auto req = m_service.lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        // The slash and the question mark inside the text must be sent as %2F and %3F. Unencoded,
        // the first would split the text into two path segments and the second would begin a
        // query.
        QCOMPARE(req.path, QByteArray("/design/remote_log/crash%20a%2Bb%20c%2Fd%3Fe%26f"));
        QVERIFY(req.query.isEmpty());
    }

    // ---- Account operations on the login service ----

    void accountOperations_data() {
        // The signal column holds the first two arguments expected of signal_send_result, and an
        // empty list means the signal must not be sent. An empty logged column skips the check for
        // log text.
        QTest::addColumn<AccountOp>("op");
        QTest::addColumn<TestService::Reply>("reply");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QStringList>("signal");
        QTest::addColumn<QString>("logged");

        const auto ok = TestService::Reply::json("{\"success\":true}");
        const auto refused = TestService::Reply::json("{\"success\":false,\"errMsg\":\"验证码错误\"}");
        // An HTML page with code 500 has no errMsg, so these rows show which text the driver falls
        // back on.
        const auto broken = TestService::Reply::raw("<html>", "text/html", 500);
        const QString sending = QStringLiteral("系统正在发送验证码，请关注手机短消息");
        const QString untouched = QStringLiteral("untouched");
        // The expected bodies are written out already encoded. The "&" and "=" in the new password
        // appear as %26 and %3D, and the password is sent twice, as pwd1 and pwd2.
        const QByteArray forgetCodeBody = "account=13800001111&source=1";
        const QByteArray forgetBody =
            "account=13800001111&pwd1=N3w%26pw%3D1&pwd2=N3w%26pw%3D1&code=123456&source=1";
        const QByteArray regCodeBody = "mobile=13900002222&regType=1&source=1";
        const QByteArray regBody =
            "mobile=13900002222&pwd1=N3w%26pw%3D1&pwd2=N3w%26pw%3D1&code=123456&regType=1&source=1";

        // The two forgetPwd paths end in an encoded blank, while the register paths do not. The
        // comparison is exact, so a path tidied up in the driver would no longer be found.
        QTest::newRow("forgetPwd/sendCode ok")
            << AccountOp::ForgetCode << ok << QByteArray("/login/forgetPwd/sendCode%20") << forgetCodeBody
            << true << sending << untouched << QStringList() << QString();
        // The tip keeps its fixed wording, and the service's reason goes into the error text. With
        // no reason given, as in the next row, the fixed wording is used for both.
        QTest::newRow("forgetPwd/sendCode refused")
            << AccountOp::ForgetCode << refused << QByteArray("/login/forgetPwd/sendCode%20")
            << forgetCodeBody << false << QStringLiteral("系统发送验证码失败") << QStringLiteral("验证码错误")
            << QStringList()
            << QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode:bad ret={\"success\":false");
        QTest::newRow("forgetPwd/sendCode broken")
            << AccountOp::ForgetCode << broken << QByteArray("/login/forgetPwd/sendCode%20") << forgetCodeBody
            << false << QStringLiteral("系统发送验证码失败") << QStringLiteral("系统发送验证码失败")
            << QStringList() << QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode:bad ret=<html>");
        QTest::newRow("forgetPwd/sendCode nested too deep")
            << AccountOp::ForgetCode << TestService::Reply::json(kDeepReply)
            << QByteArray("/login/forgetPwd/sendCode%20") << forgetCodeBody << false
            << QStringLiteral("系统发送验证码失败") << QStringLiteral("系统发送验证码失败") << QStringList()
            << QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode:bad ret=[[[[");
        QTest::newRow("forgetPwd ok")
            << AccountOp::ForgetPwd << ok << QByteArray("/login/forgetPwd%20") << forgetBody << true
            << QStringLiteral("恭喜，找回密码成功，将转换到登录界面") << untouched
            << QStringList{"finsPSW", "SetForgetPwd"} << QString();
        // Here the reason is appended to the tip and the error text is left alone, the reverse of
        // the sendCode rows above.
        QTest::newRow("forgetPwd refused")
            << AccountOp::ForgetPwd << refused << QByteArray("/login/forgetPwd%20") << forgetBody << false
            << QStringLiteral("找回密码失败，验证码错误") << untouched
            << QStringList{"finsPSW", "SetForgetPwd"}
            << QStringLiteral("Login2_DataDriver::APISetForgetPwd:bad ret=");
        // Without a reason nothing follows the comma, so the tip is expected to end in it.
        QTest::newRow("forgetPwd broken")
            << AccountOp::ForgetPwd << broken << QByteArray("/login/forgetPwd%20") << forgetBody << false
            << QStringLiteral("找回密码失败，") << untouched << QStringList{"finsPSW", "SetForgetPwd"}
            << QStringLiteral("Login2_DataDriver::APISetForgetPwd:bad ret=<html>");
        QTest::newRow("register/sendCode ok")
            << AccountOp::RegisterCode << ok << QByteArray("/login/register/sendCode") << regCodeBody << true
            << sending << untouched << QStringList{"Register", "RequestIdentifyingCode"} << QString();
        // Requesting a registration code does both: the reason is appended to the tip and also
        // stored as the error text.
        QTest::newRow("register/sendCode refused")
            << AccountOp::RegisterCode << refused << QByteArray("/login/register/sendCode") << regCodeBody
            << false << QStringLiteral("系统发送注册验证码失败，验证码错误") << QStringLiteral("验证码错误")
            << QStringList{"Register", "RequestIdentifyingCode"}
            << QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode:bad ret=");
        QTest::newRow("register/sendCode broken")
            << AccountOp::RegisterCode << broken << QByteArray("/login/register/sendCode") << regCodeBody
            << false << QStringLiteral("系统发送注册验证码失败，") << QStringLiteral("系统发送注册验证码失败")
            << QStringList{"Register", "RequestIdentifyingCode"}
            << QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode:bad ret=<html>");
        QTest::newRow("register ok") << AccountOp::Register << ok << QByteArray("/login/register") << regBody
                                     << true << QStringLiteral("注册成功，将转换到登录界面") << untouched
                                     << QStringList{"Register", "Register"} << QString();
        QTest::newRow("register refused")
            << AccountOp::Register << refused << QByteArray("/login/register") << regBody << false
            << QStringLiteral("注册失败，验证码错误") << untouched << QStringList{"Register", "Register"}
            << QStringLiteral("Login2_DataDriver::API_WR_Register:bad ret=");
    }
    // Runs the call chosen by the row and checks all its effects together: the request, a single
    // tip, the error text, the signal and the log. The error text starts as "untouched", so rows
    // can show that it was not written.
    void accountOperations() {
        QFETCH(AccountOp, op);
        QFETCH(TestService::Reply, reply);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, tip);
        QFETCH(QString, errorText);
        QFETCH(QStringList, signal);
        QFETCH(QString, logged);
        m_service.setReply(path, reply, "POST");
        login2()->SetErrorText(QStringLiteral("untouched"));
        QSignalSpy spy(login2(), &Login2_DataDriver::signal_send_result);
        const qint64 logStart = logSize();
        {
            QMutexLocker l(&s_debugMutex);
            s_debugText.clear();
        }
        // Installed just for the driver call. The result is kept in a variable and checked after
        // the earlier handler is back, so a failing comparison cannot leave the capture running.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);

        // Contains "&" and "=", so its plain and encoded forms differ and both can be searched for
        // below.
        const QString password = QStringLiteral("N3w&pw=1");
        const QString code = QStringLiteral("123456");
        bool result = false;
        switch (op) {
        case AccountOp::ForgetCode:
            result =
                OnWorker([&] { return login2()->APIRequestIdentifyingCode(QStringLiteral("13800001111")); });
            break;
        case AccountOp::ForgetPwd:
            result = OnWorker([&] {
                return login2()->APISetForgetPwd(QStringLiteral("13800001111"), code, password, password);
            });
            break;
        case AccountOp::RegisterCode:
            result = OnWorker([&] {
                return login2()->API_RequestIdentifyingCodeForRegister(QStringLiteral("13900002222"));
            });
            break;
        case AccountOp::Register:
            result = OnWorker([&] {
                return login2()->API_WR_Register(QStringLiteral("13900002222"), code, password, password);
            });
            break;
        }
        qInstallMessageHandler(previous);

        QCOMPARE(result, ok);
        const auto reqs = m_service.requestsTo(path);
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, QByteArray("POST"));
        QCOMPARE(reqs[0].body, body);
        const auto tips = m_notifier.take();
        // Exactly one tip is allowed, so a progress tip followed by a failure tip would not pass.
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips[0].kind, QStringLiteral("tip"));
        QCOMPARE(tips[0].text, tip);
        QCOMPARE(login2()->GetErrorText(), errorText);
        if (signal.isEmpty()) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy[0][0].toString(), signal[0]);
            QCOMPARE(spy[0][1].toString(), signal[1]);
            // The third argument is the reply body as the service sent it, even when it is not
            // JSON.
            QCOMPARE(spy[0][2].toString(), QString::fromUtf8(reply.body));
        }
        const QString newLog = logText(logStart);
        if (!logged.isEmpty())
            QVERIFY2(newLog.contains(logged), qPrintable(newLog));
        // Neither the new password nor the SMS code shows in the log or the debug output.
        QString debug;
        {
            QMutexLocker l(&s_debugMutex);
            debug = s_debugText;
        }
        // The request body holds the password in encoded form, so searching for the plain form
        // alone would not notice a logged body.
        for (const QString& secret :
             {password, QString::fromLatin1(::QUrl::toPercentEncoding(password)), code}) {
            QVERIFY2(!newLog.contains(secret), qPrintable(secret));
            QVERIFY2(!debug.contains(secret), qPrintable(debug));
        }
    }

    // ---- Web sign-in page ----

    void webLogin() {
        // The display name has a blank and Chinese characters, so the query has to be encoded
        // correctly for it to come back unchanged.
        setStoredSource(3);
        m_service.setReply("/login/", loginOk("Web 用户"), "POST");
        QVERIFY(OnWorker([&] { return login2()->DoLogin(QStringLiteral("web"), QStringLiteral("pw")); }));
        login2()->OpenWebLogin(QStringLiteral("http://127.0.0.1/after?a=1&b=2"));
        QCOMPARE(m_launcher.urls.size(), 1);
        const QUrl url = m_launcher.urls[0];
        QCOMPARE(url.adjusted(QUrl::RemoveQuery).toString(), m_service.roleBase(QStringLiteral("login")));
        const QUrlQuery query(url);
        // Exactly five parameters are expected. The return address has an "&" of its own, and if
        // that were not encoded, its "b=2" would appear as a sixth.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 5);
        QCOMPARE(query.queryItemValue("username", QUrl::FullyDecoded), QStringLiteral("Web 用户"));
        QCOMPARE(query.queryItemValue("loginType"), QStringLiteral("11"));
        QCOMPARE(query.queryItemValue("from"), QStringLiteral("2"));
        QCOMPARE(query.queryItemValue("redirectURL", QUrl::FullyDecoded),
                 QStringLiteral("http://127.0.0.1/after?a=1&b=2"));
        // As with the API token, the hash covers the display name and the Generic suffix, not the
        // account "web".
        QCOMPARE(query.queryItemValue("token"), md5(QStringLiteral("Web 用户") + kSuffixGeneric));
    }

    // ---- Usage records ----

    void usageRecords_data() {
        // Statuses 1 and 201 count as success and 200 does not, for both kinds of record. A reply
        // with no status fails too, even when it is valid JSON.
        QTest::addColumn<bool>("model");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::newRow("texture, status 1") << false << QByteArray("{\"status\":1}") << true;
        QTest::newRow("texture, status 201") << false << QByteArray("{\"status\":201}") << true;
        QTest::newRow("texture, status 200") << false << QByteArray("{\"status\":200}") << false;
        QTest::newRow("model, status 1") << true << QByteArray("{\"status\":1}") << true;
        QTest::newRow("model, status 201") << true << QByteArray("{\"status\":201}") << true;
        QTest::newRow("model, status 200") << true << QByteArray("{\"status\":200}") << false;
        QTest::newRow("model, no status") << true << QByteArray("{\"ok\":1}") << false;
        QTest::newRow("model, not JSON") << true << QByteArray("busy") << false;
        QTest::newRow("model, nested too deep") << true << kDeepReply << false;
    }
    // Signs in to the design service first, because the record request is expected to carry that
    // token.
    void usageRecords() {
        QFETCH(bool, model);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        login2()->SetLoginMode(3);
        m_service.setReply("/design/clogin/", designOk(), "POST");
        QVERIFY(OnWorker([&] { return login()->DoLogin(QStringLiteral("a"), QStringLiteral("b")); }));
        const QByteArray path = model ? "/design/soft/api/model/record" : "/design/soft/api/maps/record";
        m_service.setReply(path, TestService::Reply::json(reply), "POST");

        SkRecord_DataDriver* rec = SkRecord_DataDriver::Instance();
        const bool result =
            model
                ? OnWorker([&] { return rec->PostModelRecord(QStringLiteral("1024"), QStringLiteral("1")); })
                : OnWorker([&] { return rec->PostMapsRecord(QStringLiteral("1024"), QStringLiteral("1")); });
        QCOMPARE(result, ok);
        const auto reqs = m_service.requestsTo(path);
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, QByteArray("POST"));
        // The field holding the id is named "model" or "maps" after the kind of record, while the
        // flag field is the same for both.
        QCOMPARE(reqs[0].body, model ? QByteArray("model=1024&flag=1") : QByteArray("maps=1024&flag=1"));
        QCOMPARE(reqs[0].header("authorization"), QByteArray("Token  design-token-0123"));
    }

    // Unencoded, the id would bring in a second flag field and the plus sign would be read as a
    // blank. No sign-in comes first, so this also shows that the post succeeds after init() has
    // reset the design session.
    void usageRecordValuesEncoded() {
        m_service.setReply("/design/soft/api/model/record", TestService::Reply::json("{\"status\":1}"),
                           "POST");
        QVERIFY(OnWorker([&] {
            return SkRecord_DataDriver::Instance()->PostModelRecord(QStringLiteral("7&flag=9"),
                                                                    QStringLiteral("1+"));
        }));
        const auto fields = m_service.lastRequest().formFields();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.value("model"), QStringLiteral("7&flag=9"));
        QCOMPARE(fields.value("flag"), QStringLiteral("1+"));
    }

    // The shipped fixtures carry a whole session, as the demo runs it.
    void fixturesSession() {
        // Source 4 is the strictest choice: as the rows of stageTwo() show, it succeeds only if
        // the design reply grants is_teamwork. No replies are set here, so the answers come from
        // the fixtures.
        setStoredSource(4);
        QVERIFY(OnWorker([&] { return login2()->DoLogin(QStringLiteral("demo"), QStringLiteral("demo")); }));
        // Stage two takes its name from the stage-one fixture, so the two fixtures are used as a
        // pair, as in a real sign-in.
        QVERIFY(OnWorker([&] { return login()->DoLogin(login2()->GetNickName(), QStringLiteral("demo")); }));
        QCOMPARE(login()->GetUserName(), QStringLiteral("演示用户"));
        QVERIFY(OnWorker([&] { return login()->ApiGetOnlineUsers(); }));
        QCOMPARE(login()->GetOnlineUserCount(), 128);
        QVERIFY(OnWorker([&] {
            return SkRecord_DataDriver::Instance()->PostModelRecord(QStringLiteral("1"), QStringLiteral("1"));
        }));
        QVERIFY(OnWorker([&] {
            return SkRecord_DataDriver::Instance()->PostMapsRecord(QStringLiteral("1"), QStringLiteral("1"));
        }));
        QVERIFY(OnWorker([&] { return login2()->APIRequestIdentifyingCode(QStringLiteral("13800001111")); }));
        QVERIFY(OnWorker([&] {
            return login2()->APISetForgetPwd(QStringLiteral("13800001111"), QStringLiteral("1"),
                                             QStringLiteral("p"), QStringLiteral("p"));
        }));
        QVERIFY(OnWorker(
            [&] { return login2()->API_RequestIdentifyingCodeForRegister(QStringLiteral("13800001111")); }));
        QVERIFY(OnWorker([&] {
            return login2()->API_WR_Register(QStringLiteral("13800001111"), QStringLiteral("1"),
                                             QStringLiteral("p"), QStringLiteral("p"));
        }));
    }

    // ---- No secret in the log ----

    void noSecretInLog() {
        // Holds form characters so that its plain and encoded forms differ; both are searched for
        // at the end.
        const QString password = QStringLiteral("Sup3r&Secret=pw");
        const QString designToken = QStringLiteral("dtok-5f2a9c");
        {
            QMutexLocker l(&s_debugMutex);
            s_debugText.clear();
        }
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);

        setStoredSource(2);
        m_service.setReply("/login/", loginOk(), "POST");
        m_service.setReply("/design/clogin/",
                           TestService::Reply::json("{\"status\":1,\"token\":\"" + designToken.toUtf8() +
                                                    "\",\"nickname\":\"n\"}"),
                           "POST");
        QVERIFY(OnWorker([&] { return login2()->DoLogin(QStringLiteral("alice"), password); }));
        QVERIFY(OnWorker([&] { return login()->DoLogin(login2()->GetNickName(), password); }));
        // Read while the session is good, so the value is known before it is echoed back in a
        // failing reply.
        const QString apiToken = login2()->GetToken();
        // Failures log raw replies: a design reply cut inside the token, a login reply that echoes a field.
        m_service.setReply(
            "/design/clogin/",
            TestService::Reply::json("{\"status\":1,\"token\":\"" + designToken.toUtf8() + "x"), "POST");
        // The reply breaks off after the full token plus one more character. A logged copy would
        // therefore still contain the token that is searched for below.
        QVERIFY(!OnWorker([&] { return login()->DoLogin(QStringLiteral("n"), password); }));
        // Answers with plain text in form style, which checks that redaction does not depend on
        // the reply being JSON.
        m_service.setReply("/login/",
                           TestService::Reply::raw("password=" + QUrl::toPercentEncoding(password) +
                                                       "&token=" + apiToken.toUtf8() + " rejected",
                                                   "text/plain", 400),
                           "POST");
        QVERIFY(!OnWorker([&] { return login2()->DoLogin(QStringLiteral("alice"), password); }));
        m_service.setReply(
            "/login/register",
            TestService::Reply::json("{\"success\":false,\"pwd1\":\"" + password.toUtf8() + "\"}"), "POST");
        // The service echoes the password inside a JSON refusal, a third shape of text the log has
        // to cover.
        QVERIFY(!OnWorker([&] {
            return login2()->API_WR_Register(QStringLiteral("13900002222"), QStringLiteral("654321"),
                                             password, password);
        }));
        qInstallMessageHandler(previous);

        const QString log = logText();
        // These two checks show that the log could be read and that failures were written to it.
        // Without them, an empty log would pass the search for secrets.
        QVERIFY(log.contains(QStringLiteral("@Login_DataDriver::DoLogin error:")));
        QVERIFY(log.contains(QStringLiteral("@Login2_DataDriver::DoLogin error:")));
        QString debug;
        {
            QMutexLocker l(&s_debugMutex);
            debug = s_debugText;
        }
        const QStringList secrets{password, QString::fromLatin1(QUrl::toPercentEncoding(password)),
                                  designToken, apiToken, QStringLiteral("654321")};
        // The whole log is searched from its start, so text written before this test counts as
        // well.
        for (const QString& secret : secrets) {
            QVERIFY2(!log.contains(secret), qPrintable(secret));
            QVERIFY2(!debug.contains(secret), qPrintable(secret));
        }
    }

    // Secrets are found by their name, whatever the value and wherever the name stands.
    void redactSecrets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("secrets"); // must be gone
        QTest::addColumn<QStringList>("kept");    // must still be there

        // A number is replaced by bare asterisks. The name stays, so a reader of the log can still
        // see that the field was there.
        QTest::newRow("numeric token and code")
            << "{\"token\":123456789,\"code\":987654,\"name\":\"bob\"}" << QStringList{"123456789", "987654"}
            << QStringList{"\"name\":\"bob\"", "\"token\":***"};
        // For a text value the quotes stay around the asterisks, so the logged line keeps its JSON
        // shape.
        QTest::newRow("access token in both spellings")
            << "{\"access_token\":\"at-one\",\"accessToken\":\"at-two\",\"user\":\"u1\"}"
            << QStringList{"at-one", "at-two"} << QStringList{"\"user\":\"u1\"", "\"access_token\":\"***\""};
        // The numeric value is searched for as ":7" with its colon, which ties the check to the
        // value's place after a name.
        QTest::newRow("verification code and new passwords")
            << "{\"verifyCode\":\"vc-4321\",\"password2\":\"p2-secret\",\"new_password\":\"np-secret\","
               "\"pwd1\":7}"
            << QStringList{"vc-4321", "p2-secret", "np-secret", ":7"} << QStringList{"verifyCode"};
        QTest::newRow("names written with escapes")
            << "{\"\\u0074oken\":\"esc-secret\",\"p\\u0077d2\":\"esc-pw\",\"\\u006eame\":\"visible\"}"
            << QStringList{"esc-secret", "esc-pw"} << QStringList{"visible"};
        // A secret name hides its whole value, including nested objects and arrays, and redaction
        // must resume normal copying afterwards so that the "ok" member survives.
        QTest::newRow("object, array and literal values")
            << "{\"token\":{\"v\":\"obj-secret\"},\"password\":[\"arr-secret\"],\"code\":true,\"ok\":1}"
            << QStringList{"obj-secret", "arr-secret", "true"} << QStringList{"\"ok\":1}"};
        // The value has no closing quote, so it has to be hidden up to the end of the text.
        QTest::newRow("reply cut inside a value") << "{\"status\":1,\"token\":\"cut-secret"
                                                  << QStringList{"cut-secret"} << QStringList{"\"status\":1"};
        QTest::newRow("form body")
            << "username=bob&password=fb-pw&access_token=fb-tok&verifyCode=fb-code&new_password=fb-np&from=2"
            << QStringList{"fb-pw", "fb-tok", "fb-code", "fb-np"} << QStringList{"username=bob", "&from=2"};
        // %65 is the letter e, which makes the name access_token; a comparison with the raw
        // spelling would overlook it.
        QTest::newRow("percent-encoded field name")
            << "acc%65ss_token=pe-secret&x=1" << QStringList{"pe-secret"} << QStringList{"x=1"};
        // The hidden part has to end at the next "&", so the following parameter, the closing
        // quote and the rest of the JSON remain.
        QTest::newRow("query string inside a JSON text")
            << "{\"url\":\"http://h/p?a=1&token=q-secret&b=2\",\"t\":\"x\"}" << QStringList{"q-secret"}
            << QStringList{"?a=1&token=***&b=2\"", "\"t\":\"x\""};
        QTest::newRow("query string in a plain line")
            << "GET /x?code=qc-secret&page=2" << QStringList{"qc-secret"} << QStringList{"page=2"};
        // The value has a blank in it, so it must be hidden up to the line break and not just to
        // the first blank. The header on the next line stays.
        QTest::newRow("authorization header")
            << "Authorization: Token  hdr-secret\r\nHost: h" << QStringList{"hdr-secret"}
            << QStringList{"Host: h", "Authorization: ***"};
        QTest::newRow("authorization member") << "{\"Authorization\":\"Token  am-secret\"}"
                                              << QStringList{"am-secret"} << QStringList{"Authorization"};
        // The entire input is listed as text to keep, so it has to come through unchanged.
        QTest::newRow("nothing secret")
            << "{\"name\":\"x\",\"count\":3,\"url\":\"http://h/?page=2\"}" << QStringList()
            << QStringList{"{\"name\":\"x\",\"count\":3,\"url\":\"http://h/?page=2\"}"};
    }
    // Looks for parts of the result and does not compare the whole, so a row fixes only what has
    // to vanish and what has to stay.
    void redactSecrets() {
        QFETCH(QString, text);
        QFETCH(QStringList, secrets);
        QFETCH(QStringList, kept);
        const QString out = ReplyText::RedactSecrets(text);
        for (const QString& secret : secrets)
            QVERIFY2(!out.contains(secret), qPrintable(out));
        for (const QString& k : kept)
            QVERIFY2(out.contains(k), qPrintable(out));
    }

    // A logged reply keeps its first 2 KB and says how long it was; what it shows is redacted.
    void redactedTextIsCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        // 5 << 20 is 5,242,880 filler characters. One secret lies at the very start, inside the
        // part that is shown, and the other far behind the cut.
        const QString big = QStringLiteral("{\"token\":\"head-secret\",\"data\":\"") +
                            QString(5 << 20, QLatin1Char('x')) +
                            QStringLiteral("\",\"password\":\"tail-secret\"}");
        QTest::newRow("5 MB reply") << big
                                    << QStringLiteral("...[cut: reply of %1 bytes]").arg(big.toUtf8().size());
        // Each character takes three bytes and 2048 is not a multiple of three. The most that fits
        // is 682 characters, or 2046 bytes, which is within the limits checked below.
        const QString chinese = QString(1000, QChar(0x6C99)); // 3000 bytes of UTF-8
        QTest::newRow("characters are never split")
            << chinese << QStringLiteral("...[cut: reply of 3000 bytes]");
        QTest::newRow("short text stays whole") << QStringLiteral("short") << QString();
    }
    void redactedTextIsCut() {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        const QString out = ReplyText::RedactSecrets(text);
        if (marker.isEmpty()) {
            QCOMPARE(out, text);
            return;
        }
        // Only the last 80 characters are printed on failure, since the result could be megabytes
        // long if the cut did not happen.
        QVERIFY2(out.endsWith(marker), qPrintable(out.right(80)));
        const QString shown = out.left(out.size() - marker.size());
        QVERIFY(shown.toUtf8().size() <= 2048);
        // The lower bound is tight enough to fix the order of work. Cutting the large reply to
        // 2048 bytes first and then replacing the 11 characters of its first secret with three
        // asterisks would leave 2040, which fails.
        QVERIFY(shown.toUtf8().size() > 2040);
        // The Chinese text has nothing to hide, so what is shown must be an exact beginning of it;
        // a split character would break that. The large reply differs from its input because of
        // the asterisks.
        QVERIFY(text.startsWith(shown) || shown.contains(QStringLiteral("***")));
        QVERIFY(!out.contains(QStringLiteral("head-secret")));
        QVERIFY(!out.contains(QStringLiteral("tail-secret")));
    }
};

// Provides a main() with a QCoreApplication and no GUI, which is enough for the event loop the
// QTRY checks use. The moc output is included below because the class with Q_OBJECT is declared in
// a source file.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
