/*
 * Runs the start-up version check against a local test service and looks at what it sends, decides
 * and starts. The small builders at the top assemble manifest JSON, a test sets it as the
 * service's reply, and LogoLoad posts its form, reads the first entry and, if that is newer than
 * 333000, starts the updater with one '#'-joined argument. RunVersionCheck gives 1 when the
 * updater was started and 0 otherwise. The service, the temporary application folder and the
 * process environment are shared by the tests, so init puts routes, requests, the updater copy and
 * the launcher back before each row.
 */
#include "EndpointConstants.h"
#include "LogTail.h"
#include "LogWriter.h"
#include "start/LogoLoad.h"
#include "PathGlobals.h"
#include "NoSecrets.h"
#include "RunVersionCheck.h"
#include "StartRecordingLauncher.h"
#include "StringConvert.h"
#include "TestHome.h"
#include "TestService.h"
#include "UpdaterTestFiles.h"
#include "ZB_Stting.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

namespace {

QByteArray ver(int major, int minor, int build, int revision) {
    return QStringLiteral(
               R"({"Major":%1,"Minor":%2,"Build":%3,"Revision":%4,"MajorRevision":0,"MinorRevision":0})")
        .arg(major)
        .arg(minor)
        .arg(build)
        .arg(revision)
        .toUtf8();
}

// Order matters: the hand-over lists the files as they stand here, patch/a.zip before full/b.zip.
const QByteArray kTwoFiles = R"([{"fileRelativePath":"patch/a.zip","url":"http://h/a.zip","MD5":"AAAA"},)"
                             R"({"fileRelativePath":"full/b.zip","url":"http://h/b.zip","MD5":"BBBB"}])";

// Both arguments are spliced in as raw JSON, so a caller may pass a malformed or odd value on
// purpose. The spelling "note":"t" is searched for by manifestIsReadOffTheGuiThread_data, which
// swaps in long notes; change it here and there together.
QByteArray entry(const QByteArray& version, const QByteArray& files = kTwoFiles) {
    return R"({"ver":)" + version + R"(,"pubTime":"2020","name":"n","note":"t","URL":"u","files":)" + files +
           R"(,"installFile":"f","installArgs":[]})";
}

// An empty list gives a well-formed manifest with no entries, which means no update.
QByteArray manifest(const QList<QByteArray>& entries) {
    return R"({"standAloneVersion":[)" + entries.join(',') + "]}";
}

// The eight fields for kTwoFiles without auto-start: the YES/NO flag, then path, URL and MD5 of
// each of the two files, then a closing "v".
const QString kHandOver =
    QStringLiteral("NO#patch/a.zip#http://h/a.zip#AAAA#full/b.zip#http://h/b.zip#BBBB#v");
const QByteArray kManifestPath = "/design/pub/published/";

} // namespace

// The version check against the test service, with the stub program as the updater in a temporary
// application folder.
class TestVersionCheck : public QObject {
    Q_OBJECT

private:
    TemporaryHome m_home;
    QTemporaryDir m_app;
    NoSecrets m_secrets;
    TestService m_service;
    // Owned by the fixture and new for each test row, so its programs list holds the starts of
    // that row alone.
    StartRecordingLauncher* m_launcher = nullptr;

    QString updaterPath() const { return m_app.filePath(QStringLiteral("KIV_Updater_3.3.3.0")); }
    // The stub writes the arguments it received beside itself, under its own name plus ".args".
    QString argsPath() const { return updaterPath() + QStringLiteral(".args"); }

    // Loads the stored settings first, so that saving changes the account alone. The name is
    // stored in the local 8-bit encoding, and these are the bytes the request later
    // percent-encodes.
    static void setAccount(const QString& account) {
        ZB_Stting settings;
        settings.LoadUserConfig();
        const QByteArray bytes = ToLocal8Bit(account);
        settings.SetLastEmail(std::string(bytes.constData(), size_t(bytes.size())));
        settings.SaveUserConfig();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid() && m_app.isValid());
        m_home.Enter();
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(m_service.start());
        m_service.exportHostEnvironment();
        // The endpoints are read again only after the service runs and has exported its hosts;
        // reloaded earlier, they would miss the test service.
        EndpointConstants::Reload();
        // The trailing slash is part of the value; with it, folder plus updater name equals
        // updaterPath().
        g_AppDirPath = m_app.path() + QLatin1Char('/');
        // A limit set in the caller's shell would win over config.ini and the default, and break
        // limitSetting.
        qunsetenv("KIV_VERSION_CHECK_TIMEOUT_MS");
    }

    void init() {
        m_service.clearRoutes();
        m_service.clearRequests();
        // A record left by an earlier row could satisfy decision() before this row's stub has
        // written its own.
        QFile::remove(argsPath());
        // QFile::copy does not overwrite, so the old copy has to go first. The fresh copy also
        // restores what missingUpdater deletes.
        QFile::remove(updaterPath());
        QVERIFY(QFile::copy(QStringLiteral(STUB_BIN), updaterPath()));
        m_launcher = new StartRecordingLauncher;
        Launcher::Install(m_launcher);
    }

    void cleanup() {
        // Uninstalled before it is deleted, so Launcher does not keep a pointer to a freed object.
        Launcher::Install(nullptr);
        delete m_launcher;
        m_launcher = nullptr;
    }

    // The account's GBK bytes are percent-encoded one by one; before any sign-in the name is empty.
    void requestBody_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("before any sign-in") << QString() << QByteArray("name=&ver=333000");
        QTest::newRow("plain") << QStringLiteral("user01") << QByteArray("name=user01&ver=333000");
        // The '&' and '=' typed into the name must arrive as %26 and %3D; left bare, they would
        // add a second ver field of 999999.
        QTest::newRow("field in the name")
            << QStringLiteral("张三&ver=999999") << QByteArray("name=%D5%C5%C8%FD%26ver%3D999999&ver=333000");
        // In a form body a bare '+' reads as a blank, so the plus must become %2B while the blank
        // itself becomes %20.
        QTest::newRow("plus and blank")
            << QStringLiteral("a+b c@d.com") << QByteArray("name=a%2Bb%20c%40d.com&ver=333000");
    }
    void requestBody() {
        QFETCH(QString, account);
        QFETCH(QByteArray, body);
        setAccount(account);
        m_service.setReply(kManifestPath, TestService::Reply::json(manifest({})));
        LogoLoad check(false);
        QCOMPARE(RunVersionCheck(check), 0);
        QCOMPARE(m_service.requestCount(), 1);
        const TestService::Request r = m_service.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, kManifestPath);
        QCOMPARE(r.body, body);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(r.header("Authorization").isEmpty());
        QCOMPARE(check.FormBody().toLatin1(), body);
        setAccount(QString());
    }

    // Only the first entry decides; the updater gets the eight fields.
    void decision_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<QString>("handOver"); // empty: no update
        QTest::newRow("same version 333000") << manifest({entry(ver(3, 3, 3, 0))}) << false << QString();
        QTest::newRow("older") << manifest({entry(ver(3, 3, 2, 9))}) << false << QString();
        QTest::newRow("newer 333100") << manifest({entry(ver(3, 3, 3, 1))}) << false << kHandOver;
        QTest::newRow("newer, auto-start")
            << manifest({entry(ver(3, 3, 3, 1))}) << true << QStringLiteral("YES") + kHandOver.mid(2);
        // A part above 9 carries into the next weight: 300000 + 12 * 10000 = 420000, still newer
        // than 333000.
        QTest::newRow("minor 12") << manifest({entry(ver(3, 12, 0, 0))}) << false << kHandOver;
        // The version is newer, but the hand-over needs two files, so nothing is started.
        QTest::newRow("one file only")
            << manifest({entry(ver(4, 0, 0, 0), R"([{"fileRelativePath":"p","url":"u","MD5":"m"}])")})
            << false << QString();
        QTest::newRow("newer only in the second entry")
            << manifest({entry(ver(3, 3, 3, 0)), entry(ver(9, 0, 0, 0))}) << false << QString();
        // Two empty objects still count as two files, and their six missing texts become empty
        // fields between the separators.
        QTest::newRow("empty fields")
            << manifest({entry(ver(4, 0, 0, 0), "[{},{}]")}) << false << QStringLiteral("NO#######v");
        // The MD5 field holds 39 characters, so the fortieth is cut and the fields after it keep
        // their places.
        QTest::newRow("MD5 of 40 characters")
            << manifest({entry(ver(4, 0, 0, 0), R"([{"fileRelativePath":"p","url":"u","MD5":")" +
                                                    QByteArray(40, 'C') +
                                                    R"("},{"fileRelativePath":"q","url":"w","MD5":"D"}])")})
            << false
            << QStringLiteral("NO#p#u#") + QString(39, QLatin1Char('C')) + QStringLiteral("#q#w#D#v");
        QTest::newRow("no JSON") << QByteArray("<html>busy</html>") << false << QString();
    }
    void decision() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, autoStart);
        QFETCH(QString, handOver);
        m_service.setReply(kManifestPath, TestService::Reply::json(reply));
        LogoLoad check(autoStart);
        QCOMPARE(RunVersionCheck(check), handOver.isEmpty() ? 0 : 1);
        if (handOver.isEmpty()) {
            QVERIFY(m_launcher->programs.isEmpty());
            return;
        }
        QCOMPARE(m_launcher->programs, (QList<QStringList>{{updaterPath(), handOver}}));
        // The stub saw exactly one argument, the eight fields.
        QTRY_COMPARE(ReadAll(argsPath()), "ARGS|" + handOver.toUtf8() + "\n");
    }

    // The manifest is read where it came, off the GUI thread, within the bounds of a record: one of a few
    // values and a text of megabytes is refused unread there, one whose text is longer than its field holds
    // is read with it cut, each said in the log while the GUI thread turns no event; only then does the
    // answer come, to the GUI thread.
    void manifestIsReadOffTheGuiThread_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("updates");
        const QByteArray newer = manifest({entry(ver(3, 3, 3, 1))});
        const QByteArray note = "\"note\":\"t\"";
        QByteArray past = newer;
        // 3 * 1024 * 1024 = 3145728 characters in the note alone, past the limit of 2097152 bytes
        // for the whole reply.
        past.replace(note, "\"note\":\"" + QByteArray(3 * 1024 * 1024, 'n') + '"');
        QByteArray longNote = newer;
        // 100000 characters keep the reply under the size limit but exceed the note's 20000. The
        // note is no part of the hand-over, so the update still goes ahead.
        longNote.replace(note, "\"note\":\"" + QByteArray(100000, 'n') + '"');
        QTest::newRow("a text of megabytes")
            << past
            << QStringLiteral("pub/published/: a reply of %1 bytes, past the 2097152 its call can hold, is "
                              "refused unread")
                   .arg(past.size())
            << false;
        QTest::newRow("a note longer than it holds")
            << longNote
            << QStringLiteral(
                   "pub/published/: 1 texts of a reply, longer than their fields hold, are read cut "
                   "to them; the longest, of \"note\", from 100000 characters to 20000")
            << true;
    }
    void manifestIsReadOffTheGuiThread() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, line);
        QFETCH(bool, updates);
        m_service.setReply(kManifestPath, TestService::Reply::json(reply));
        LogoLoad check(false);
        // Taken before the check starts, so that a matching line from an earlier row is not
        // counted.
        const qint64 from = LogSize();
        int answer = -1;
        check.run([&answer](bool updaterStarted) { answer = updaterStarted ? 1 : 0; });
        // Held as a long step of start-up holds it, the GUI thread turns no event until the reply is read.
        QDeadlineTimer held(StateWaitMs());
        // Sleeps instead of using a QTRY macro, which would turn events and hide a read that
        // depends on the GUI thread.
        while (!LogFrom(from).contains(line) && !held.hasExpired())
            QThread::msleep(5);
        QVERIFY2(LogFrom(from).contains(line), qPrintable(LogFrom(from).left(2000)));
        // Still -1: the reply has been read, but the answer waits for the GUI thread's event loop,
        // which the next line lets run.
        QCOMPARE(answer, -1);
        KIV_TRY_UNTIL(answer >= 0);
        QCOMPARE(answer, updates ? 1 : 0);
        QCOMPARE(m_launcher->programs.size(), updates ? 1 : 0);
        if (updates)
            QCOMPARE(m_launcher->programs.first().last(), kHandOver);
    }

    // A service that never answers: start-up goes on after the check's own limit.
    void silentManifest() {
        TestService::Reply silent;
        silent.never = true;
        m_service.setReply(kManifestPath, silent);
        LogoLoad check(false);
        check.SetTimeoutMs(1000);
        QElapsedTimer t;
        t.start();
        QCOMPARE(RunVersionCheck(check), 0);
        // The bound leaves room for a slow machine yet stays under the default limit of 10000 ms,
        // so a check that ignored SetTimeoutMs would fail here.
        QVERIFY2(t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(m_launcher->programs.isEmpty());
    }

    // A newer version without an updater: logged, and the client runs on.
    void missingUpdater() {
        QVERIFY(QFile::remove(updaterPath()));
        m_service.setReply(kManifestPath, TestService::Reply::json(manifest({entry(ver(3, 3, 3, 1))})));
        LogoLoad check(false);
        QCOMPARE(RunVersionCheck(check), 0);
        QVERIFY(m_launcher->programs.isEmpty());
        const QString log = QString::fromUtf8(ReadAll(LogWriter::LogFilePath()));
        QVERIFY(log.contains(
            QStringLiteral("[Warn]version 333100 is announced, but the updater did not start: ") +
            updaterPath()));
    }

    void limitSetting_data() {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("limit");
        QTest::newRow("default") << QByteArray() << QByteArray() << 10000;
        QTest::newRow("config.ini") << QByteArray()
                                    << QByteArray("[startup]\nversion_check_timeout_ms=2500\n") << 2500;
        QTest::newRow("environment first")
            << QByteArray("3000") << QByteArray("[startup]\nversion_check_timeout_ms=2500\n") << 3000;
    }
    void limitSetting() {
        QFETCH(QByteArray, env);
        QFETCH(QByteArray, ini);
        QFETCH(int, limit);
        if (!ini.isEmpty())
            QVERIFY(WriteFile(m_app.filePath(QStringLiteral("config.ini")), ini));
        if (!env.isEmpty())
            qputenv("KIV_VERSION_CHECK_TIMEOUT_MS", env);
        // The environment and config.ini are restored before the compare, because a failing
        // QCOMPARE returns at once and would leave them to later tests.
        const int got = LogoLoad(false).TimeoutMs();
        qunsetenv("KIV_VERSION_CHECK_TIMEOUT_MS");
        QFile::remove(m_app.filePath(QStringLiteral("config.ini")));
        QCOMPARE(got, limit);
    }

    // What the service sends is parsed without trusting its types or sizes.
    void manifestParsing() {
        LogoLoad check(false);
        QVERIFY(!check.finishedSlot(QStringLiteral("not json")));
        // False is for text that is not JSON; valid JSON of the wrong shape is accepted and leaves
        // no entries.
        QVERIFY(check.finishedSlot(QStringLiteral("[1,2]")));
        QVERIFY(check.Entries().empty());
        QVERIFY(check.finishedSlot(QStringLiteral(R"({"standAloneVersion":{"a":1}})")));
        QVERIFY(check.Entries().empty());

        QVERIFY(check.finishedSlot(QStringLiteral(
            R"({"standAloneVersion":[5,{"ver":"x","files":[1,{"url":5,"MD5":"m"}],"installArgs":["a",1,"b"]},)"
            R"({"ver":{"Major":2147483647,"Minor":2147483647,"Build":-2147483648,"Revision":1e30}}]})")));
        // The bare 5 is not dropped: it takes a place as an entry with version 0, so later entries
        // keep their positions.
        QCOMPARE(check.Entries().size(), size_t(3));
        auto it = check.Entries().begin();
        QCOMPARE(it->Version().Packed(), 0);
        ++it;
        // The same holds inside an entry: the number 1 counts as a file, a numeric url reads as
        // empty, and a non-text argument becomes "" in its place.
        QCOMPARE(it->Files().size(), size_t(2));
        QCOMPARE(QByteArray(it->Files()[1].MD5), QByteArray("m"));
        QCOMPARE(QByteArray(it->Files()[1].url), QByteArray());
        QCOMPARE(it->InstallArgs(), (std::list<std::string>{"a", "", "b"}));
        ++it;
        // Major, minor and build are limited to 9999 either way, and the revision of 1e30, which
        // fits no int, adds nothing. The sum, 1089891000, still fits a 32-bit int, where
        // 2147483647 * 100000 would overflow.
        QCOMPARE(it->Version().Packed(), 9999 * 100000 + 9999 * 10000 - 9999 * 1000);
    }
};

QTEST_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
