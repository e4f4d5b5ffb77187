// Runs the real updater as a child process from a temporary program folder, against the test service's
// static role serving zip archives built here, with a stub that stands in for the client and the installer.
#include "ProcessTable.h"
#include "TestService.h"
#include "UpdaterTestFiles.h"
#include "ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The updater and the client stand-in under names of their own, so that an updater or a client running
// elsewhere on the machine neither holds up nor is taken for the ones under test.
const QString kProcessName = QStringLiteral(UPDATER_PROCESS_NAME "_t%1").arg(QCoreApplication::applicationPid());
// The process id keeps parallel test runs apart as well: with id 4242 the client file is called
// KIVc4242. The id is available before main, so a namespace constant can use it.
const QString kClient = QStringLiteral("KIVc%1").arg(QCoreApplication::applicationPid());

// Every entry below a folder, hidden ones included: relative path -> kind and content.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    // A sorted map makes two snapshots comparable whatever order the file system lists entries in.
    // Apart from the executable bit, modes and times are not recorded, so a test that cares about
    // them has to check them itself.
    QMap<QString, QByteArray> out;
    // Hidden brings in names such as .settings, and System brings in entries such as dangling
    // links. Links to folders are listed but not entered, because FollowSymlinks is not given.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString rel = QDir(root).relativeFilePath(path);
        // The link test has to come first: isDir() follows a link, so a link to a folder would
        // otherwise be recorded as a plain folder.
        if (info.isSymLink())
            out.insert(rel, "link:" + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            out.insert(rel, "dir");
        else
            out.insert(rel, QByteArray(info.isExecutable() ? "exe:" : "file:") + ReadAll(path));
    }
    return out;
}

// Looks only at the top level of the folder, where the updater keeps its unpacked archive (*_zip)
// and its back-up (*_old) while it works. An empty list means it tidied up after itself.
QStringList WorkFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*_zip"), QStringLiteral("*_old")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Result of one updater run. The exit code stays -1 when the updater did not finish in time and is
// -2 when it crashed, so neither can be taken for the 0 or 1 the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    // Counts whole lines equal to the given one; a line that merely contains the text does not
    // count.
    int count(const QString& line) const { return out.split(QLatin1Char('\n')).count(line); }
};

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its data, so
// every case starts from a fresh home and program folder. Only the service, the stub's bytes and
// the archive counter live on from case to case.
class TestUpdaterProgram : public QObject {
    Q_OBJECT

private:
    // Owned from init to cleanup; deleting it removes everything a case wrote below m_root.
    QTemporaryDir* m_tmp = nullptr;
    // RunUpdater blocks in waitForFinished without running this thread's event loop, so the
    // service has to be able to answer requests independently of it.
    TestService m_service;
    QString m_root, m_home, m_prog, m_updater, m_stubBytesPath;
    // The stub's bytes, read once and packed into archives both as the new client and as the
    // installer's Setup.
    QByteArray m_stub;
    // Owned processes started by StartNamed. RunUpdater consults the list to tell them from
    // left-over forks, and cleanup kills and deletes them.
    QList<QProcess*> m_running;

    // The name is appended as it is, and the result has to lead to the "/static/" path under which
    // Serve registers the reply.
    QString Url(const QString& name) const { return m_service.roleBase(QStringLiteral("static")) + name; }
    QString Downloads() const { return m_home + QStringLiteral("/KIV_Data/updates"); }

    // The program folder before an update: the updater under its process name, the old client and a few
    // files and folders, hidden ones among them.
    void MakeProgramFolder() {
        // A failing QVERIFY returns from this helper only, not from its caller. It is the last
        // step of init, and Qt Test skips the test function when init has failed.
        QVERIFY(QDir().mkpath(m_prog));
        QVERIFY(QFile::copy(QStringLiteral(UPDATER_BIN), m_updater));
        QVERIFY(QFile::copy(QStringLiteral(STUB_BIN), m_prog + "/" + kClient));
        QFile client(m_prog + "/" + kClient);
        // setFileTime needs an open file. ReadWrite keeps the contents, whereas WriteOnly alone
        // would truncate the client.
        QVERIFY(client.open(QIODevice::ReadWrite));
        // An old time, so that a replaced client is told apart by its modification time.
        QVERIFY(client.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        client.close();
        QVERIFY(WriteFile(m_prog + "/readme.txt", "old readme"));
        // The folders data, data/sub and plugins are not created beforehand; WriteFile is relied
        // on to make missing parents.
        QVERIFY(WriteFile(m_prog + "/data/a.txt", "old a"));
        QVERIFY(WriteFile(m_prog + "/data/.hidden", "old hidden"));
        // This file and data/sub have no counterpart in PatchItems. They must vanish after a
        // successful patch, which shows that data is replaced whole and not merged.
        QVERIFY(WriteFile(m_prog + "/data/only_old.txt", "only in the old folder"));
        QVERIFY(WriteFile(m_prog + "/data/sub/deep.txt", "old deep"));
        // Neither this file nor plugins is named in PatchItems, so a patch has to leave both
        // alone.
        QVERIFY(WriteFile(m_prog + "/.settings", "hidden top-level file"));
        QVERIFY(WriteFile(m_prog + "/plugins/p.txt", "plugin"));
    }

    // The patch replaces one file and one folder and adds newfile.txt, so a roll-back has to
    // restore as well as delete. The plain readme.txt must stay first, because
    // updateLeavesSafeModes removes the first item to put its own in place.
    QList<ZipItem> PatchItems(bool withClient) const {
        QList<ZipItem> items{
            ZipFile("readme.txt", "new readme"),
            ZipFolder("data/"),
            ZipFile("data/a.txt", "new a"),
            ZipFile("data/b.txt", "new b"),
            ZipFile("data/.hidden", "new hidden"),
            ZipFile("newfile.txt", "new file"),
        };
        // Bytes after the end of an executable image do not stop it from running. The new client
        // therefore still records its start, yet differs from the old one byte for byte.
        if (withClient)
            items.append(ZipFile(kClient, m_stub + "\nnew client build\n", 0755));
        return items;
    }

    // Returns the bytes of a freshly built archive, or an empty array when building failed, which
    // most callers check before serving it. The running number gives build-0.zip, build-1.zip and
    // so on, so a patch and an installer built in one case do not overwrite each other.
    QByteArray Archive(const QList<ZipItem>& items) {
        const QString path = m_root + "/build-" + QString::number(m_archiveCount++) + ".zip";
        if (!BuildZip(path, items))
            return QByteArray();
        return ReadAll(path);
    }
    int m_archiveCount = 0;

    // Sets the reply for one file until init clears the routes. The body is sent with an error
    // status too, so a 404 case still delivers bytes that the updater must not keep as an archive.
    void Serve(const QString& name, const QByteArray& body, int status = 200) {
        m_service.setReply(("/static/" + name).toUtf8(),
                           TestService::Reply::raw(body, "application/zip", status));
    }

    // Without Setup the archive is still valid and its MD5 can match, so the only thing wrong with
    // it is that there is nothing to start.
    QByteArray InstallerArchive(bool withSetup) {
        QList<ZipItem> items{ZipFile("readme.txt", "installer readme")};
        if (withSetup)
            items.append(ZipFile("Setup", m_stub, 0755));
        return Archive(items);
    }

    // Builds the single argument the updater takes: eight fields joined by "#", in fixed order.
    // HandOver("YES", A, "0") gives YES#patch.zip#url#A#setup.zip#url#0#v. An MD5 of "0" can equal
    // no 32-digit digest, so tests pass it where that archive must not be accepted or plays no
    // part.
    QString HandOver(const QString& silent, const QString& patchMd5, const QString& installerMd5,
                     const QString& code = QStringLiteral("v")) const {
        return QStringList{silent,       "patch.zip", Url("patch.zip"), patchMd5, "setup.zip", Url("setup.zip"),
                           installerMd5, code}
            .join(QLatin1Char('#'));
    }

    // Builds on the system environment, then pins what the updater and the stub depend on. HOME
    // points into the temporary folder, which keeps downloads out of the real home.
    QProcessEnvironment Environment(const QStringList& extra = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KIV_UPDATER_PROMPT_CLOSE_MS", "20");
        env.insert("KIV_UPDATER_CLIENT_NAME", kClient);
        // The stand-in client of an earlier case may still be ending; the updater waits that out.
        env.insert("KIV_UPDATER_CLIENT_EXIT_WAIT_MS", "30000");
        // Values from the calling shell must not leak in. An inherited KIV_STUB_LIVE_MS, for one,
        // would make the started client sleep and record nothing.
        env.remove("KIV_UPDATER_FAULTS");
        env.remove("KIV_STUB_LIVE_MS");
        // Applied last, so a test can override a default such as the 30000 ms exit wait, or set
        // again what was just removed. Only the first "=" splits an item; later ones stay in the
        // value.
        for (const QString& item : extra)
            env.insert(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
        return env;
    }

    // openUmask: the updater runs with umask 0, so only its own choice of modes protects the program folder.
    Run RunUpdater(const QStringList& arguments, const QStringList& extraEnv = {}, bool openUmask = false) {
        // A run that started a program detached leaves a short-lived fork of itself behind; the next run
        // would count it as a second updater. A process the test started under that name stays.
        (void)QTest::qWaitFor(
            [this] {
                const QList<qint64> named = ProcessTable::Find(kProcessName);
                return std::all_of(named.cbegin(), named.cend(), [this](qint64 pid) {
                    return std::any_of(m_running.cbegin(), m_running.cend(),
                                       [pid](const QProcess* p) { return p->processId() == pid; });
                });
            },
            StateWaitMs());
        QProcess p;
        p.setProcessEnvironment(Environment(extraEnv));
        // The parent of the program folder, on purpose different from it: an updater that took its
        // working folder for the program folder would change the wrong files and fail the checks.
        p.setWorkingDirectory(m_root);
        // Both output streams end up in Run::out, so tests need not know which one a message was
        // written to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The modifier runs in the child between fork and exec, so the umask of the test process
        // itself is unchanged.
        if (openUmask)
            p.setChildProcessModifier([] { ::umask(0); });
        p.start(m_updater, arguments);
        Run run;
        // Also false when the updater could not be started. The second wait collects the killed
        // process, and the output so far is returned with exitCode still -1, for the failure
        // message.
        if (!p.waitForFinished(StateWaitMs())) {
            p.kill();
            p.waitForFinished(StateWaitMs());
            run.out = QString::fromUtf8(p.readAll());
            return run;
        }
        run.out = QString::fromUtf8(p.readAll());
        // exitCode() has no meaning after a crash, hence the separate value.
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return run;
    }

    // Starts the stub under a file name in a folder of its own; it lives for the given time.
    QProcess* StartNamed(const QString& name, int liveMs) {
        // A folder outside m_prog, so the running program appears in the process table under the
        // wanted name but never in a snapshot of the program folder.
        const QString folder = m_root + "/running-" + name;
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        // QFile::copy refuses to overwrite an existing file.
        QFile::remove(path);
        if (!QFile::copy(QStringLiteral(STUB_BIN), path))
            return nullptr;
        auto* p = new QProcess;
        QProcessEnvironment env = Environment({QStringLiteral("KIV_STUB_LIVE_MS=%1").arg(liveMs)});
        p->setProcessEnvironment(env);
        p->start(path, {});
        // Added before the wait, so that cleanup frees the object even when the start fails and
        // the caller gets null. The caller must not delete the result.
        m_running.append(p);
        return p->waitForStarted(StateWaitMs()) ? p : nullptr;
    }

    // The stub appends one line per start to a file named after its own path. A client started
    // twice therefore gives two entries, and comparing the whole list also catches a surplus
    // start.
    QStringList ClientStarts() const {
        const QByteArray text = ReadAll(m_prog + "/" + kClient + ".args");
        QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines;
    }

    // The "ARGS..." lines of every installer that was started from the download folder.
    QStringList InstallerStarts() const {
        // Setup runs from an unpacked folder below the downloads whose name the test does not
        // know, so the records are searched for recursively.
        QStringList lines;
        QDirIterator it(Downloads(), {QStringLiteral("Setup.args")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            lines += QString::fromUtf8(ReadAll(it.next())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines;
    }

private slots:
    void initTestCase() {
        // Started once for all cases; init only clears its routes and its request log.
        QVERIFY(m_service.start());
        m_stub = ReadAll(QStringLiteral(STUB_BIN));
        QVERIFY(!m_stub.isEmpty());
    }

    void init() {
        m_tmp = new QTemporaryDir;
        QVERIFY(m_tmp->isValid());
        m_root = m_tmp->path();
        m_home = m_root + "/home";
        m_prog = m_root + "/prog";
        m_updater = m_prog + "/" + kProcessName;
        QVERIFY(QDir().mkpath(m_home));
        // The test process gets the same HOME as the updater, so code running in it that looks up
        // the home folder also lands in the temporary one.
        qputenv("HOME", m_home.toUtf8());
        // Tests assert exact request counts, among them zero, so neither replies nor logged
        // requests of an earlier case may remain.
        m_service.clearRoutes();
        m_service.clearRequests();
        MakeProgramFolder();
    }

    // Runs after a failed test as well. The processes are ended and waited for before the folder
    // goes, since their executables lie in it and their names must not be found by the next case.
    void cleanup() {
        for (QProcess* p : m_running) {
            p->kill();
            p->waitForFinished(StateWaitMs());
            delete p;
        }
        m_running.clear();
        delete m_tmp;
        m_tmp = nullptr;
    }

    // Every row must start the same client file, whether the name code is "v", "s", the client's
    // name or that name with ".exe". Only the exact field "YES" counts as silent. A "NO" row still
    // expects /autoStart when the archive has no client; note that it differs from the other "NO"
    // row in its name code too.
    void patchSucceeds_data() {
        QTest::addColumn<QString>("silentField");
        QTest::addColumn<QString>("nameCode");
        QTest::addColumn<bool>("archiveHasClient");
        QTest::addColumn<bool>("lowerCaseMd5");
        QTest::addColumn<QString>("expectedStart");

        QTest::newRow("silent, client replaced") << "YES" << "v" << true << false << "ARGS|/autoStart";
        QTest::newRow("interactive, client replaced") << "NO" << "s" << true << false << "ARGS";
        QTest::newRow("lower-case yes is interactive") << "yes" << kClient << true << false << "ARGS";
        QTest::newRow("client not in the archive") << "NO" << "v" << false << false << "ARGS|/autoStart";
        QTest::newRow("lower-case MD5 in the hand-over") << "YES" << kClient + ".exe" << true << true << "ARGS|/autoStart";
    }

    void patchSucceeds() {
        QFETCH(QString, silentField);
        QFETCH(QString, nameCode);
        QFETCH(bool, archiveHasClient);
        QFETCH(bool, lowerCaseMd5);
        QFETCH(QString, expectedStart);

        const QByteArray patch = Archive(PatchItems(archiveHasClient));
        QVERIFY(!patch.isEmpty());
        Serve("patch.zip", patch);
        // Md5Hex gives upper case, so the lower-case row shows that the comparison ignores case.
        const QString md5 = lowerCaseMd5 ? Md5Hex(patch).toLower() : Md5Hex(patch);
        const QByteArray oldClient = ReadAll(m_prog + "/" + kClient);

        // No reply is set for setup.zip and its MD5 is "0", so a run that fell back to the
        // installer could not pass as a success.
        const Run run = RunUpdater({HandOver(silentField, md5, "0", nameCode)});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("增量更新成功")), qPrintable(run.out));
        QVERIFY(!run.out.contains(QStringLiteral("开启下载完整安装")));
        QCOMPARE(m_service.requestsTo("/static/patch.zip").size(), 1);

        // Replaced entries: files and whole folders, hidden files included; others stay.
        QCOMPARE(ReadAll(m_prog + "/readme.txt"), QByteArray("new readme"));
        QCOMPARE(ReadAll(m_prog + "/data/a.txt"), QByteArray("new a"));
        QCOMPARE(ReadAll(m_prog + "/data/b.txt"), QByteArray("new b"));
        QCOMPARE(ReadAll(m_prog + "/data/.hidden"), QByteArray("new hidden"));
        // Absent from the archive's data folder: a merge would have left both this file and
        // data/sub behind.
        QVERIFY(!QFile::exists(m_prog + "/data/only_old.txt"));
        QVERIFY(!QFile::exists(m_prog + "/data/sub"));
        QCOMPARE(ReadAll(m_prog + "/newfile.txt"), QByteArray("new file"));
        QCOMPARE(ReadAll(m_prog + "/plugins/p.txt"), QByteArray("plugin"));
        QCOMPARE(ReadAll(m_prog + "/.settings"), QByteArray("hidden top-level file"));
        if (archiveHasClient) {
            QCOMPARE(ReadAll(m_prog + "/" + kClient), m_stub + "\nnew client build\n");
            QVERIFY(QFileInfo(m_prog + "/" + kClient).isExecutable());
        } else {
            QCOMPARE(ReadAll(m_prog + "/" + kClient), oldClient);
        }
        QCOMPARE(WorkFolders(m_prog), QStringList());

        // The archive stays in the updater's own download folder, not loose in the home folder.
        QCOMPARE(ReadAll(Downloads() + "/patch.zip"), patch);
        QCOMPARE(QDir(m_home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"KIV_Data"});

        // The client outlives or overlaps the updater's end and writes its record in its own time,
        // so the comparison is retried.
        QTRY_COMPARE(ClientStarts(), QStringList{expectedStart});
        QCOMPARE(InstallerStarts(), QStringList());
    }

    // Whatever modes the archive carries, nothing of the update is group- or world-writable.
    void updateLeavesSafeModes() {
        // The items cover files and a folder with too generous modes, and RunUpdater gets umask 0
        // so that the system does not tighten them unasked.
        QList<ZipItem> items = PatchItems(true);
        items << ZipFile("readme.txt", "new readme", 0666) << ZipFile("tool.sh", "#!/bin/sh\n", 0777)
              << ZipItem{"open/", QByteArray(), S_IFDIR | 0777} << ZipFile("open/inner.txt", "inner", 0662);
        items.removeFirst(); // the plain readme.txt of PatchItems
        const QByteArray patch = Archive(items);
        QVERIFY(!patch.isEmpty());
        Serve("patch.zip", patch);

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), "0")}, {}, true);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("增量更新成功")), qPrintable(run.out));
        QCOMPARE(ReadAll(m_prog + "/readme.txt"), QByteArray("new readme"));
        // The expected modes are 0644 or 0755, not the archive's modes with write bits masked off:
        // 0662 without group and world write would be 0640, but open/inner.txt must be 0644. The
        // executable 0777 of tool.sh becomes 0755.
        const QMap<QString, unsigned> expected{{"readme.txt", 0644}, {"tool.sh", 0755},        {kClient, 0755},
                                               {"open", 0755},       {"open/inner.txt", 0644}, {"data", 0755},
                                               {"data/a.txt", 0644}, {"newfile.txt", 0644}};
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            struct stat st;
            // lstat looks at the entry itself, so a link left in its place would not pass with the
            // mode of its target.
            QVERIFY(::lstat(QFile::encodeName(m_prog + "/" + it.key()).constData(), &st) == 0);
            // The mask 07777 includes the set-user-ID, set-group-ID and sticky bits, so those must
            // be clear as well.
            QVERIFY2((st.st_mode & 07777) == it.value(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(st.st_mode & 07777, 0, 8)));
        }
    }

    void reusesDownloadedArchive() {
        const QByteArray patch = Archive(PatchItems(true));
        // The archive already lies where the updater would save it, under the name from the
        // hand-over and with the right MD5. No reply is registered, and the zero request count
        // below shows that nothing was fetched.
        QVERIFY(WriteFile(Downloads() + "/patch.zip", patch));

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), "0")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("增量更新成功")), qPrintable(run.out));
        QCOMPARE(m_service.requestCount(), 0);
        QCOMPARE(ReadAll(m_prog + "/readme.txt"), QByteArray("new readme"));
        QTRY_COMPARE(ClientStarts(), QStringList{"ARGS|/autoStart"});
    }

    void fallsBackToInstaller_data() {
        QTest::addColumn<QString>("patchCase");
        QTest::newRow("patch 404") << "404";
        QTest::newRow("patch with a wrong MD5") << "wrong md5";
        QTest::newRow("patch with a ../ entry") << "dotdot";
        QTest::newRow("patch with an absolute entry") << "absolute";
        QTest::newRow("patch with a link entry") << "link";
    }

    void fallsBackToInstaller() {
        QFETCH(QString, patchCase);
        const QMap<QString, QByteArray> before = Snapshot(m_prog);

        QList<ZipItem> items = PatchItems(true);
        // The bad entry is added to an otherwise good patch, and the MD5 is computed afterwards.
        // The digest thus matches, and the archive must be refused as a whole because of that one
        // entry, not unpacked without it.
        if (patchCase == "dotdot")
            items.append(ZipFile("../escaped.txt", "outside"));
        else if (patchCase == "absolute")
            items.append(ZipFile(m_root + "/absolute.txt", "outside"));
        else if (patchCase == "link")
            items.append(ZipLink("plugins", m_root.toUtf8()));
        const QByteArray patch = Archive(items);
        QVERIFY(!patch.isEmpty());
        QString patchMd5 = Md5Hex(patch);
        if (patchCase == "404")
            Serve("patch.zip", "not here", 404);
        else
            Serve("patch.zip", patch);
        if (patchCase == "wrong md5")
            patchMd5 = Md5Hex("something else");

        const QByteArray installer = InstallerArchive(true);
        Serve("setup.zip", installer);

        const Run run = RunUpdater({HandOver("YES", patchMd5, Md5Hex(installer))});
        // The exit code is 0 even though the patch failed, so the outcome has to be read from the
        // printed messages.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("开启下载完整安装")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("重新安装成功")), qPrintable(run.out));
        QVERIFY(!run.out.contains(QStringLiteral("增量更新成功")));

        // Nothing was unpacked over the program folder or outside the work folder, and no client started.
        QCOMPARE(Snapshot(m_prog), before);
        // This is where "../escaped.txt" leads from the program folder. From a work folder inside
        // m_prog it would land in m_prog instead, which the snapshot comparison catches.
        QVERIFY(!QFile::exists(m_root + "/escaped.txt"));
        QVERIFY(!QFile::exists(m_prog + "/../escaped.txt"));
        QVERIFY(!QFile::exists(m_root + "/absolute.txt"));
        QVERIFY(!QFile::exists(m_prog + "/" + kClient + ".args"));
        // Neither a failed download nor one of the wrong archive leaves a file.
        if (patchCase == "404" || patchCase == "wrong md5")
            QVERIFY(!QFile::exists(Downloads() + "/patch.zip"));

        QTRY_COMPARE(InstallerStarts(), QStringList{"ARGS|/VERYSILENT"});
        QCOMPARE(m_service.requestsTo("/static/setup.zip").size(), 1);
        QVERIFY(ClientStarts().isEmpty());
    }

    // A server that accepts and says nothing, or stalls after a few bytes, ends the download after the
    // inactivity limit: the updater goes on, then ends, and leaves neither a program change nor an archive.
    void stalledDownloadsEnd_data() {
        QTest::addColumn<bool>("patchStalls");
        QTest::newRow("patch never answered, installer stalls") << false;
        QTest::newRow("patch stalls, installer never answered") << true;
    }

    // Both MD5 values are correct, so only the missing data can make the downloads fail. When
    // patchStalls is false the patch request gets no answer and the installer stops after 100
    // bytes; when true the roles are swapped.
    void stalledDownloadsEnd() {
        QFETCH(bool, patchStalls);
        const QMap<QString, QByteArray> before = Snapshot(m_prog);
        const QByteArray patch = Archive(PatchItems(true));
        const QByteArray installer = InstallerArchive(true);
        TestService::Reply silent;
        silent.never = true;
        TestService::Reply stalling =
            TestService::Reply::raw(patchStalls ? patch : installer, "application/zip");
        stalling.stallAfter = 100;
        m_service.setReply("/static/patch.zip", patchStalls ? stalling : silent);
        m_service.setReply("/static/setup.zip", patchStalls ? silent : stalling);

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), Md5Hex(installer))},
                                   {"KIV_UPDATER_DOWNLOAD_TIMEOUT_MS=500"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("开启下载完整安装")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("重新安装失败")), qPrintable(run.out));
        // Exactly one request each: a download that ran into the limit is not tried again.
        QCOMPARE(m_service.requestsTo("/static/patch.zip").size(), 1);
        QCOMPARE(m_service.requestsTo("/static/setup.zip").size(), 1);
        QCOMPARE(Snapshot(m_prog), before);
        // Hidden entries are listed too, so a partial file would be found under whatever name it
        // was saved.
        QCOMPARE(QDir(Downloads()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(InstallerStarts(), QStringList());
        QVERIFY(ClientStarts().isEmpty());
    }

    void installerFailures_data() {
        QTest::addColumn<QString>("installerCase");
        QTest::newRow("archive without the installer") << "no setup";
        QTest::newRow("installer 404") << "404";
        QTest::newRow("installer with a wrong MD5") << "wrong md5";
    }

    void installerFailures() {
        QFETCH(QString, installerCase);
        // The missing patch sends each row straight to the installer, which is the part under test
        // here.
        Serve("patch.zip", "not here", 404);
        const QByteArray installer = InstallerArchive(installerCase != "no setup");
        Serve("setup.zip", installer, installerCase == "404" ? 404 : 200);
        // In the "no setup" row the MD5 is right, so the run gets as far as unpacking before it
        // fails.
        const QString md5 = installerCase == "wrong md5" ? Md5Hex("other") : Md5Hex(installer);

        const Run run = RunUpdater({HandOver("YES", "0", md5)});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("重新安装失败")), qPrintable(run.out));
        QVERIFY(!run.out.contains(QStringLiteral("重新安装成功")));
        QCOMPARE(InstallerStarts(), QStringList());
        if (installerCase == "no setup") // the useless unpacked folder is removed again
            QCOMPARE(WorkFolders(Downloads()), QStringList());
    }

    // With "NO" the updater tells the user about the failed patch and then still runs the
    // installer. The expected text names only the host of the configured site, without scheme or
    // path, and uses the built-in process name, not the "_t" name the copy runs under.
    void interactiveFailureAsksAndInstalls() {
        Serve("patch.zip", "not here", 404);
        const QByteArray installer = InstallerArchive(true);
        Serve("setup.zip", installer);

        const Run run = RunUpdater({HandOver("NO", "0", Md5Hex(installer))},
                                   {"KIV_HOST_DOWNLOAD_SITE=https://downloads.example.invalid/kiv/"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral(UPDATER_PROCESS_NAME) + QStringLiteral("：自动更新失败，请到官网 downloads.example.invalid "
                                                                "手动下载安装包，直接覆盖安装。")),
                 qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("重新安装成功")));
        QTRY_COMPARE(InstallerStarts(), QStringList{"ARGS|/VERYSILENT"});
    }

    // A fault is written as step:file name, where the step is backup, remove, install or restore.
    // The rows break the update at different depths, from before anything is replaced to the
    // middle of a replaced folder.
    void rollsBackExactly_data() {
        QTest::addColumn<QString>("faults");
        QTest::newRow("copy-in fails inside a replaced folder") << "install:b.txt";
        QTest::newRow("copy-in of the last entry fails") << "install:readme.txt";
        QTest::newRow("removing a replaced entry fails") << "remove:a.txt";
        QTest::newRow("back-up copy fails") << "backup:readme.txt";
    }

    void rollsBackExactly() {
        QFETCH(QString, faults);
        const QMap<QString, QByteArray> before = Snapshot(m_prog);
        const QByteArray patch = Archive(PatchItems(true));
        Serve("patch.zip", patch);
        // With the installer gone as well, nothing but the roll-back can account for the state of
        // the program folder afterwards.
        Serve("setup.zip", "gone", 404);

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), "0")}, {"KIV_UPDATER_FAULTS=" + faults});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.out.contains(QStringLiteral("增量更新成功")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("重新安装失败")));
        QVERIFY(!run.out.contains(QStringLiteral("恢复失败")));
        // The fault was reached, so the update really went through back-up and roll-back.
        QVERIFY2(run.out.contains(QStringLiteral("injected fault: ") + faults), qPrintable(run.out));

        // Byte for byte as before, hidden files and the folder replaced whole included; no work folders.
        QCOMPARE(Snapshot(m_prog), before);
        QVERIFY(ClientStarts().isEmpty());
    }

    // Two faults work together: install:b.txt breaks the update and forces a roll-back, then
    // restore:a.txt breaks the roll-back. The back-up is then the only copy of the old data/a.txt,
    // so it must be kept and its place printed.
    void keepsBackUpWhenRestoreFails() {
        const QByteArray patch = Archive(PatchItems(true));
        Serve("patch.zip", patch);
        Serve("setup.zip", "gone", 404);

        const Run run =
            RunUpdater({HandOver("YES", Md5Hex(patch), "0")}, {"KIV_UPDATER_FAULTS=install:b.txt,restore:a.txt"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("injected fault: restore:a.txt")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("恢复失败，备份保留在：")), qPrintable(run.out));
        const QStringList kept = QDir(m_prog).entryList({"*_old"}, QDir::Dirs);
        QCOMPARE(kept.size(), 1);
        const QString backup = m_prog + "/" + kept.first();
        QCOMPARE(ReadAll(backup + "/data/a.txt"), QByteArray("old a"));
        QCOMPARE(ReadAll(backup + "/data/.hidden"), QByteArray("old hidden"));
        QCOMPARE(ReadAll(backup + "/readme.txt"), QByteArray("old readme"));
        // Only the back-up is worth keeping; the unpacked archive goes even after a failed
        // restore.
        QVERIFY(QDir(m_prog).entryList({"*_zip"}, QDir::Dirs).isEmpty());
        // What could be put back is back.
        QCOMPARE(ReadAll(m_prog + "/readme.txt"), QByteArray("old readme"));
        // The file is new in the patch, so the old state has no such file.
        QVERIFY(!QFile::exists(m_prog + "/newfile.txt"));
    }

    // An empty expectedLine means that only the exit code and the untouched folders are checked.
    // The count 1 in the first row is the program name alone. "YES#a#url#0#b#url#0" has seven
    // fields, the name code missing; one more "#" at the end makes eight with an empty code.
    void refusesToRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedLine");
        const QString url = QStringLiteral("http://127.0.0.1:1/static/patch.zip");
        QTest::newRow("no argument") << QStringList() << QStringLiteral("参数错误！个数：1");
        QTest::newRow("seven fields") << QStringList{"YES#a#" + url + "#0#b#" + url + "#0"} << QString();
        QTest::newRow("name code with ..") << QStringList{"YES#a#" + url + "#0#b#" + url + "#0#../KIV"}
                                           << QStringLiteral("程序名参数错误：../KIV");
        QTest::newRow("name code with a folder") << QStringList{"YES#a#" + url + "#0#b#" + url + "#0#bin/KIV"}
                                                 << QString();
        // A plain file name without any folder part is refused too, since it is not one of the
        // client's names.
        QTest::newRow("name code of another program") << QStringList{"YES#a#" + url + "#0#b#" + url + "#0#sh"}
                                                      << QString();
        QTest::newRow("empty name code") << QStringList{"YES#a#" + url + "#0#b#" + url + "#0#"} << QString();
    }

    void refusesToRun() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedLine);
        const QMap<QString, QByteArray> before = Snapshot(m_prog);
        const Run run = RunUpdater(arguments);
        QCOMPARE(run.exitCode, 1);
        if (!expectedLine.isEmpty())
            QVERIFY2(run.out.contains(expectedLine), qPrintable(run.out));
        QCOMPARE(Snapshot(m_prog), before);
        // Refusal has to come before any preparation, so not even the download folder may exist.
        QVERIFY(!QFile::exists(Downloads()));
    }

    void secondUpdaterEnds() {
        // A stub under the updater's process name plays the first instance. Its 60 seconds are
        // meant to outlast the test; cleanup ends it.
        QProcess* first = StartNamed(kProcessName, 60000);
        QVERIFY(first);
        // Between fork and exec a child still carries the test's own name, so the wait goes on
        // until the new name shows up.
        QTRY_VERIFY(ProcessTable::Count(kProcessName) >= 1);
        Serve("patch.zip", Archive(PatchItems(true)));

        const Run run = RunUpdater({HandOver("YES", "0", "0")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(m_service.requestCount(), 0);
        // The second updater gives way and must not end the one already running.
        QCOMPARE(first->state(), QProcess::Running);
    }

    void clientThatNeverEndsFailsThePatch() {
        QProcess* client = StartNamed(kClient, 60000);
        QVERIFY(client);
        QTRY_VERIFY(ProcessTable::Count(kClient) >= 1);
        const QMap<QString, QByteArray> before = Snapshot(m_prog);
        const QByteArray patch = Archive(PatchItems(true));
        Serve("patch.zip", patch);
        Serve("setup.zip", "gone", 404);

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), "0")}, {"KIV_UPDATER_CLIENT_EXIT_WAIT_MS=100"});
        QCOMPARE(run.exitCode, 0);
        // The wait is cut to 100 ms so that the case ends soon. The request to quit the client
        // must appear exactly ten times before the updater gives up on the patch.
        QCOMPARE(run.count(QStringLiteral("请先退出%1程序").arg(kClient)), 10);
        QVERIFY(run.out.contains(QStringLiteral("开启下载完整安装")));
        QCOMPARE(Snapshot(m_prog), before);
    }

    void waitsForTheClientToEnd() {
        // The client ends by itself after 1.5 seconds, well inside the 20 second wait, so the
        // patch succeeds and the request to quit is never printed.
        QProcess* client = StartNamed(kClient, 1500);
        QVERIFY(client);
        QTRY_VERIFY(ProcessTable::Count(kClient) >= 1);
        const QByteArray patch = Archive(PatchItems(true));
        Serve("patch.zip", patch);

        const Run run = RunUpdater({HandOver("YES", Md5Hex(patch), "0")}, {"KIV_UPDATER_CLIENT_EXIT_WAIT_MS=20000"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("增量更新成功")), qPrintable(run.out));
        QCOMPARE(run.count(QStringLiteral("请先退出%1程序").arg(kClient)), 0);
        // The stub that was kept alive records nothing, so this one line comes from the client the
        // updater started after the patch.
        QTRY_COMPARE(ClientStarts(), QStringList{"ARGS|/autoStart"});
    }
};

// Creates a QCoreApplication without any GUI, so the test itself runs on a machine with no
// display.
QTEST_GUILESS_MAIN(TestUpdaterProgram)
#include "tst_updater_program.moc"
