#include "LoopbackUdpOwner.h"
#include "NamedMutex.h"
#include "TestFiles.h"
#include "TestService.h"
#include "Twins_Process_Caller.h"
#include "WebEngineUse.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLockFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A client process with its own HOME and runtime folder, or those of another client of the same user; its
// output is collected as it comes.
struct Client {
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcess process;
    QByteArray output;

    bool start(const QString& program, const QStringList& args, const QString& homePath = QString(),
               const QString& runtimePath = QString()) {
        if (!home.isValid() || !runtime.isValid())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), homePath.isEmpty() ? home.path() : homePath);
        // "-": no runtime folder at all.
        if (runtimePath == QLatin1String("-")) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        } else {
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       runtimePath.isEmpty() ? runtime.path() : runtimePath);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, [this] { output += process.readAll(); });
        process.start(program, args);
        return process.waitForStarted(StateWaitMs());
    }
    bool finished() const { return process.state() == QProcess::NotRunning; }
    void stop() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(StateWaitMs());
        }
    }
    ~Client() { stop(); }
};

// The process that holds the client's lock (or the lock of that name) in the runtime folder; 0 when none
// does.
qint64 NamedMutexHolder(const QString& runtime, const QString& name = QStringLiteral("KIV_Mutex")) {
    QLockFile lock(QDir(runtime).filePath(name + QStringLiteral(".lock")));
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

constexpr int kRoundsAtOnce = 8;

} // namespace

// The client program from a temporary application folder against the test service. The test stands on
// port 8833, as another program would, so the first client listens on 8838; what later starts send also
// goes to 8833, where the test reads it.
class TestProgram : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_app;
    QString m_client;
    TestService m_service;
    QUdpSocket m_holder;
    std::unique_ptr<Client> m_first;
    // The HOME and runtime folder the rounds of twoStartsAtOnce share.
    std::unique_ptr<QTemporaryDir> m_atOnceHome;
    std::unique_ptr<QTemporaryDir> m_atOnceRuntime;

    QList<QByteArray> received() {
        QList<QByteArray> got;
        while (m_holder.hasPendingDatagrams())
            got << m_holder.receiveDatagram().data();
        return got;
    }

    QString firstOutput() const { return QString::fromUtf8(m_first->output); }

private slots:
    void initTestCase() {
        QVERIFY(m_app.isValid());
        // The program's name decides what counts as a running client: a name of its own, so that a client
        // running elsewhere on the machine is not taken for the first one.
        m_client = m_app.filePath(QStringLiteral("KIVt%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::copy(QStringLiteral(KIV_BIN), m_client));
        QFile::setPermissions(m_client, QFile::permissions(QStringLiteral(KIV_BIN)));

        QVERIFY(m_service.start());
        m_service.setReply("/design/pub/published/", TestService::Reply::json(R"({"standAloneVersion":[]})"));
        m_service.exportHostEnvironment();

        if (!m_holder.bind(QHostAddress::LocalHost, Twins_Process_Caller::kFirstPort,
                           QAbstractSocket::DontShareAddress))
            QSKIP("port 8833 is in use by another program on this machine");

        m_first = std::make_unique<Client>();
        QVERIFY(m_first->start(m_client, {}));
        // Listening comes after the version check; the login window after that.
        QTRY_VERIFY(LoopbackUdpOwner::HeldOnlyByThisUser(Twins_Process_Caller::kSecondPort) ||
                    m_first->finished());
        QVERIFY2(!m_first->finished(), qPrintable(firstOutput()));
        QCOMPARE(m_service.requestsTo("/design/pub/published/").size(), 1);
        QVERIFY(QFileInfo(m_first->home.filePath(QStringLiteral("KIV_Data/LOG_TEXT"))).isDir());
    }

    void init() { received(); }

    // A second start of the same user (the runtime folder is the user's) hands its command line to the
    // running client, on the port that client listens on alone, and ends with 1 before it has made a data
    // folder or taken the lock. Started with "/autoStart", it sends nothing.
    void secondStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no arguments") << QStringList() << QStringLiteral("show cmd from twins call|");
        QTest::newRow("plug-in request")
            << QStringList{"/external", "su", "1#getLocalModelList"}
            << QStringLiteral("show cmd from twins call|/external|su|1#getLocalModelList");
        QTest::newRow("/autoStart") << QStringList{"/autoStart"} << QString();
        QTest::newRow("/autoStart not first") << QStringList{"x", "/autoStart"} << QString();
        QTest::newRow("other letter case")
            << QStringList{"/autostart"} << QStringLiteral("show cmd from twins call|/autostart");
    }
    void secondStart() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sent);
        const int seenBefore = firstOutput().count(QStringLiteral("taken:"));

        Client second;
        QVERIFY(second.start(m_client, arguments, QString(), m_first->runtime.path()));
        QTRY_VERIFY(second.finished());
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(second.home.filePath(QStringLiteral("KIV_Data"))));
        QCOMPARE(NamedMutexHolder(m_first->runtime.path()), m_first->process.processId());

        // The port the test stands on, as another program would, never gets the command line: it goes only
        // to the port the running client was found on.
        QCOMPARE(received(), QList<QByteArray>());
        if (sent.isEmpty())
            return;
        QTRY_VERIFY2(firstOutput().count(QStringLiteral("taken:")) == seenBefore + 1,
                     qPrintable(firstOutput().right(1500)));
        QVERIFY2(firstOutput().contains(QStringLiteral("taken: \"") + sent + QLatin1Char('"')),
                 qPrintable(firstOutput().right(600)));
        QVERIFY(!m_first->finished());
    }

    // Loopback reaches every user of the machine; the client acts only on its own user's datagrams.
    void anotherUsersDatagramIsIgnored() {
        if (::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is not installed");
        const int ignoredBefore = firstOutput().count(QStringLiteral("ignored: not sent by this user"));
        const int takenBefore = firstOutput().count(QStringLiteral("taken:"));
        QProcess stranger;
        stranger.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QStringLiteral(TWINS_SENDER_BIN),
                        QStringLiteral("hold"),
                        QStringLiteral("show cmd from twins call|/external|su|1#getLocalModelList")});
        QVERIFY(stranger.waitForStarted(StateWaitMs()));
        QTRY_COMPARE(firstOutput().count(QStringLiteral("ignored: not sent by this user")),
                     ignoredBefore + 1);
        QCOMPARE(firstOutput().count(QStringLiteral("taken:")), takenBefore);
        stranger.closeWriteChannel();
        QVERIFY(stranger.waitForFinished(StateWaitMs()));
        QCOMPARE(stranger.exitCode(), 0);
    }

    // The running client holds the lock of its runtime folder for its whole life.
    void firstClientHoldsTheLock() {
        QVERIFY(QFileInfo::exists(QDir(m_first->runtime.path()).filePath(QStringLiteral("KIV_Mutex.lock"))));
    }

    // The client starts the web engine as it starts, before any page asks for it: the engine's libraries are
    // in the process and its helper process runs, though no window has shown web content.
    void engineStartsWithTheClient() {
        const qint64 pid = m_first->process.processId();
        QTRY_VERIFY(WebEngineUse::LoadedIn(pid));
        QTRY_VERIFY(WebEngineUse::HelpersOf(pid) > 0);
    }

    // Two clients of one user started at the same moment, round after round on one HOME: exactly one runs,
    // and the other ends with 1 once it has handed its command line to that one, which takes it. Each round
    // ends the client that ran with a kill, so the next one finds its lock left behind. Its first round ends
    // the first client, whose listener would take the port the winner needs. A round is a row of its own:
    // each starts a client with the web engine, and on a busy machine eight of them in one row outlasted
    // the test function's watchdog.
    void twoStartsAtOnce_data() {
        QTest::addColumn<int>("round");
        for (int round = 1; round <= kRoundsAtOnce; ++round)
            QTest::addRow("round %d", round) << round;
    }
    void twoStartsAtOnce() {
        QFETCH(int, round);
        if (round == 1) {
            m_first->stop();
            m_atOnceHome = std::make_unique<QTemporaryDir>();
            m_atOnceRuntime = std::make_unique<QTemporaryDir>();
        }
        QVERIFY(m_atOnceHome && m_atOnceRuntime);
        QVERIFY(m_atOnceHome->isValid() && m_atOnceRuntime->isValid());
        const QTemporaryDir& home = *m_atOnceHome;
        const QTemporaryDir& runtime = *m_atOnceRuntime;
        received();
        const QString tag = QStringLiteral("round%1-").arg(round);
        std::unique_ptr<Client> clients[2] = {std::make_unique<Client>(), std::make_unique<Client>()};
        QVERIFY(clients[0]->start(m_client, {tag + QLatin1Char('a')}, home.path(), runtime.path()));
        QVERIFY(clients[1]->start(m_client, {tag + QLatin1Char('b')}, home.path(), runtime.path()));
        QTRY_VERIFY(clients[0]->finished() || clients[1]->finished());
        const int loser = clients[0]->finished() ? 0 : 1;
        Client& ended = *clients[loser];
        Client& running = *clients[1 - loser];
        const QString output = QString::fromUtf8(running.output);
        QVERIFY2(!running.finished(),
                 qPrintable(tag + QString::fromUtf8(ended.output).right(800) + output.right(800)));
        QCOMPARE(ended.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.process.exitCode(), 1);
        const QString sent =
            QStringLiteral("show cmd from twins call|") + tag + QLatin1Char(loser ? 'b' : 'a');
        QCOMPARE(received(), QList<QByteArray>());
        QTRY_VERIFY2(
            QString::fromUtf8(running.output).contains(QStringLiteral("taken: \"") + sent + QLatin1Char('"')),
            qPrintable(QString::fromUtf8(running.output).right(1500)));
        QVERIFY(!running.finished());
        QCOMPARE(NamedMutexHolder(runtime.path()), running.process.processId());
        running.stop();
    }

    // A client that runs on the lock's second name because a folder stands where the first one's file would
    // be is the one client of its user: a second start hands its command line to it, and so does one started
    // once the folder has gone, which gets the first name but not the second and lets go of the first.
    void clientBesideSomethingThatIsNoLockStaysTheOnlyOne() {
        QTemporaryDir home;
        QTemporaryDir runtime;
        QVERIFY(home.isValid() && runtime.isValid());
        const QString place = QDir(runtime.path()).filePath(QStringLiteral("KIV_Mutex.lock"));
        QVERIFY(QDir().mkpath(place));
        Client running;
        QVERIFY(running.start(m_client, {QStringLiteral("first")}, home.path(), runtime.path()));
        QTRY_VERIFY(
            LoopbackUdpOwner::HeldByProcess(Twins_Process_Caller::kSecondPort, running.process.processId()) ||
            running.finished());
        QVERIFY2(!running.finished(), qPrintable(QString::fromUtf8(running.output).right(1500)));
        QCOMPARE(NamedMutexHolder(runtime.path(), QStringLiteral("KIV_Mutex_2")),
                 running.process.processId());
        QVERIFY(QString::fromUtf8(running.output)
                    .contains(QStringLiteral("[Warn]start: not a lock, left as it is: ") + place +
                              QStringLiteral(" is a folder of this user's")));

        for (const QString& step : {QStringLiteral("beside the folder"), QStringLiteral("the folder gone")}) {
            if (step == QLatin1String("the folder gone"))
                QVERIFY(QDir().rmdir(place));
            Client second;
            QVERIFY(second.start(m_client, {step}, home.path(), runtime.path()));
            QTRY_VERIFY(second.finished());
            QCOMPARE(second.process.exitCode(), 1);
            const QString sent = QStringLiteral("show cmd from twins call|") + step;
            QTRY_VERIFY2(QString::fromUtf8(running.output)
                             .contains(QStringLiteral("taken: \"") + sent + QLatin1Char('"')),
                         qPrintable(step + QString::fromUtf8(second.output).right(800)));
            QVERIFY(!running.finished());
        }
        // The start that ended let go of the first name, which no one holds now.
        QVERIFY(!QFileInfo::exists(place));
        QCOMPARE(NamedMutexHolder(runtime.path(), QStringLiteral("KIV_Mutex_2")),
                 running.process.processId());
        QCOMPARE(received(), QList<QByteArray>());
    }

    // With something that is no lock where each of the lock's files would be, a start ends and names both,
    // and leaves them as they are.
    void startWithNoPlaceForItsLockSaysWhy() {
        Client client;
        QVERIFY(client.runtime.isValid());
        const QDir runtime(client.runtime.path());
        const QStringList places = {runtime.filePath(QStringLiteral("KIV_Mutex.lock")),
                                    runtime.filePath(QStringLiteral("KIV_Mutex_2.lock"))};
        for (const QString& place : places)
            QVERIFY(QDir().mkpath(place));
        QVERIFY(client.start(m_client, {}));
        QTRY_VERIFY(client.finished());
        QCOMPARE(client.process.exitCode(), 1);
        const QString output = QString::fromUtf8(client.output);
        QVERIFY2(
            output.contains(QStringLiteral("[Warn]start ended: what stands where the lock KIV_Mutex would "
                                           "be is no lock, and is left as it is: ") +
                            places.at(0) + QStringLiteral(" is a folder of this user's; ") + places.at(1) +
                            QStringLiteral(" is a folder of this user's")),
            qPrintable(output.right(1500)));
        for (const QString& place : places)
            QVERIFY(QFileInfo(place).isDir());
    }

    // A fresh lock file that names no holder (no process has it as its lock) is taken over within seconds,
    // and the start runs and says so; a start without a runtime folder of its own keeps its lock in a
    // folder of its user's alone, not in the shared temporary folder. What is no lock where the lock's file
    // would be (as another user could have put there while the lock folder was open to all) is left as it
    // is and named in the log, and the lock is held by its second name alone. All run beside the first
    // client, so they listen on no port; the lock shows that they run ("{folder}" in what is said stands for
    // the lock folder).
    void startTakesItsLock_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("said");
        const QString leftAlone =
            QStringLiteral("[Warn]start: not a lock, left as it is: {folder}/KIV_Mutex.lock is ");
        const QString heldBy = QStringLiteral("; the lock KIV_Mutex is held by {folder}/KIV_Mutex_2.lock");
        QTest::newRow("a folder where the lock would be")
            << "folder" << leftAlone + QStringLiteral("a folder of this user's") + heldBy;
        QTest::newRow("a link where the lock would be") << "link" << leftAlone + QStringLiteral("a link to ");
        QTest::newRow("another user's file where the lock would be")
            << "foreign file" << leftAlone + QStringLiteral("a file of another user's (65534)") + heldBy;
        QTest::newRow("a lock file that names no holder")
            << "garbage"
            << "the lock KIV_Mutex is taken over: the lock file has named no holder";
        QTest::newRow("an empty lock file") << "empty"
                                            << "the lock KIV_Mutex is taken over";
        QTest::newRow("no runtime folder") << "no runtime"
                                           << "";
        // The user's own lock folder that others may write is made the user's alone again.
        QTest::newRow("no runtime folder, a lock folder others may write") << "no runtime, open lock folder"
                                                                           << "";
    }
    void startTakesItsLock() {
        QFETCH(QString, fixture);
        QFETCH(QString, said);
        if (fixture == QLatin1String("foreign file") && ::geteuid() != 0)
            QSKIP("a file of another user needs root to make");
        Client client;
        QVERIFY(client.runtime.isValid());
        QString lockFolder = client.runtime.path();
        const QString place = QDir(lockFolder).filePath(QStringLiteral("KIV_Mutex.lock"));
        const QString elsewhere = client.home.filePath(QStringLiteral("elsewhere"));
        const bool noLock = fixture == QLatin1String("folder") || fixture == QLatin1String("link") ||
                            fixture == QLatin1String("foreign file");
        if (noLock) {
            QVERIFY(WriteFile(elsewhere, "the user's own\n"));
            if (fixture == QLatin1String("folder"))
                QVERIFY(QDir().mkpath(place));
            else if (fixture == QLatin1String("link"))
                QVERIFY(QFile::link(elsewhere, place));
            else
                QVERIFY(QFile::copy(elsewhere, place) &&
                        ::chown(QFile::encodeName(place).constData(), 65534, 65534) == 0);
            QVERIFY(client.start(m_client, {}));
        } else if (fixture.startsWith(QLatin1String("no runtime"))) {
            lockFolder = client.home.filePath(QStringLiteral(".config/KIV/lock"));
            if (fixture.endsWith(QLatin1String("open lock folder")))
                QVERIFY(QDir().mkpath(lockFolder) &&
                        ::chmod(QFile::encodeName(lockFolder).constData(), 0777) == 0);
            QVERIFY(client.start(m_client, {}, QString(), QStringLiteral("-")));
        } else {
            QFile lock(QDir(lockFolder).filePath(QStringLiteral("KIV_Mutex.lock")));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            if (fixture == QLatin1String("garbage"))
                lock.write("written by no client\n");
            lock.close();
            QVERIFY(client.start(m_client, {}));
        }
        // The second name is taken last.
        QTRY_VERIFY(NamedMutexHolder(lockFolder, QStringLiteral("KIV_Mutex_2")) ==
                        client.process.processId() ||
                    client.finished());
        QVERIFY2(!client.finished(), qPrintable(QString::fromUtf8(client.output).right(1500)));
        if (!noLock)
            QCOMPARE(NamedMutexHolder(lockFolder), client.process.processId());
        said.replace(QStringLiteral("{folder}"), lockFolder);
        if (!said.isEmpty())
            QTRY_VERIFY2(QString::fromUtf8(client.output).contains(said),
                         qPrintable(QString::fromUtf8(client.output).right(1500)));
        if (noLock) {
            QFileInfo left(place);
            QCOMPARE(left.isDir(), fixture == QLatin1String("folder"));
            QCOMPARE(left.isSymLink(), fixture == QLatin1String("link"));
            if (fixture == QLatin1String("foreign file")) {
                QCOMPARE(left.ownerId(), 65534u);
                QCOMPARE(ReadAll(place), QByteArray("the user's own\n"));
            }
            QCOMPARE(ReadAll(elsewhere), QByteArray("the user's own\n"));
        }
        QFileInfo folder(lockFolder);
        QVERIFY(folder.isDir());
        QCOMPARE(folder.ownerId(), uint(::geteuid()));
        QCOMPARE(int(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther)), 0);
        client.stop();
    }

    // A start that finds no folder of its user's alone for its lock (here a link where its own would be)
    // ends, saying why and naming the folder, in the log: in its file when the data folder is there, else
    // in the log's echo on the console. It makes no data folder of its own.
    void startWithoutALockFolderSaysWhy_data() {
        QTest::addColumn<bool>("dataFolder");
        QTest::newRow("a data folder") << true;
        QTest::newRow("no data folder") << false;
    }
    void startWithoutALockFolderSaysWhy() {
        QFETCH(bool, dataFolder);
        Client client;
        QVERIFY(client.home.isValid());
        const QString lockFolder = client.home.filePath(QStringLiteral(".config/KIV/lock"));
        const QString elsewhere = client.home.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(QFileInfo(lockFolder).path()));
        QVERIFY(QFile::link(elsewhere, lockFolder));
        const QString data = client.home.filePath(QStringLiteral("KIV_Data"));
        if (dataFolder)
            QVERIFY(QDir().mkpath(data));
        QVERIFY(client.start(m_client, {}, QString(), QStringLiteral("-")));
        QTRY_VERIFY(client.finished());
        QCOMPARE(client.process.exitCode(), 1);
        const QString output = QString::fromUtf8(client.output);
        const QString said =
            QStringLiteral("[Warn]start ended: no folder of this user's alone holds the lock "
                           "KIV_Mutex");
        QVERIFY2(output.contains(said) && output.contains(lockFolder + QStringLiteral(" is a link")),
                 qPrintable(output.right(1500)));
        if (dataFolder)
            QVERIFY(QString::fromLocal8Bit(ReadAll(data + QStringLiteral("/LOG_TEXT/test_log.zb")))
                        .contains(lockFolder + QStringLiteral(" is a link")));
        else
            QVERIFY(!QFileInfo::exists(data));
        QVERIFY(QFileInfo(lockFolder).isSymLink());
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void cleanupTestCase() {
        if (m_first)
            m_first->stop();
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
