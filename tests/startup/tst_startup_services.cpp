/*
 * Drives the client's start-up work against temporary folders: user data is moved and cleaned,
 * programs are registered with the firewall layer, the instance lock is taken, the watchdog and
 * the desktop helper are started or ended, and fonts and dialogs are checked. initTestCase points
 * HOME, the runtime folder and g_AppDirPath at those folders, and the tests after it work on this
 * shared state and on process-wide state such as held locks, the installed firewall layer and the
 * launcher. Qt Test runs the slots in the order they are declared, and some checks count on that,
 * for example that nobody has taken "KIV_Mutex" or initialised the firewall layer before. Tests
 * that change an environment variable or install an object of their own put things back before
 * they end. Cases that need root, setpriv, a free port or a Chinese font are skipped where these
 * are not to be had.
 */
#include "start/AlreadyRunningDialog.h"
#include "Launcher.h"
#include "LogWriter.h"
#include "NamedMutex.h"
#include "OwnProcesses.h"
#include "PathGlobals.h"
#include "ProcessTable.h"
#include "StartRecordingLauncher.h"
#include "start/ChineseTexts.h"
#include "start/StartupServices.h"
#include "TestHome.h"
#include "Twins_Process_Caller.h"
#include "UiFont.h"
#include "UpdaterTestFiles.h"
#include "UiFileChooser.h"
#include "WindowsFirewall.h"
#include "AppResources.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QHostAddress>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the place of the default layer through WindowsFirewall::Install and notes what start-up
// hands over. Both calls report success, so the caller goes through its whole list of programs.
class RecordingFirewall : public WindowsFirewall {
public:
    int inits = 0;
    // One {path, name} pair for each call, in call order.
    QList<QStringList> authorised;
    FW_ERROR_CODE Init() override {
        ++inits;
        return FW_NOERROR;
    }
    FW_ERROR_CODE Authorize(const QString& path, const QString& name) override {
        authorised.append({path, name});
        return FW_NOERROR;
    }
};

// A copy of sleep under that name in that folder (readable and runnable by every user).
QString sleepCopy(const QString& folder, const QString& name) {
    // Returns an empty string when the copy fails. A copy already there is used again, so two
    // tests may ask for the same name in the same folder.
    const QString path = QDir(folder).filePath(name);
    if (!QFile::exists(path) && !QFile::copy(QStringLiteral("/bin/sleep"), path))
        return QString();
    // Set on each call, also for a copy that was there before. Without the rights for others, a
    // process running as "nobody" could not execute the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    return path;
}

// Changing to another user id takes root, and the change itself is done by the setpriv tool, so
// both must be there. Tests ask this first and leave out the other user's process if the answer is
// no.
bool canRunAsAnotherUser() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Starts the program for 120 s, as this user or as "nobody".
bool startSleeping(QProcess& p, const QString& program, bool asNobody = false) {
    // setpriv drops to user and group 65534 and then executes the program in its own place, so
    // p.processId() stays valid for the sleeping program.
    if (asNobody)
        p.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), program, QStringLiteral("120")});
    else
        p.start(program, {QStringLiteral("120")});
    // As "nobody" this only tells that setpriv has started. A caller that needs the program under
    // its own name must still wait for it in the process table.
    return p.waitForStarted(StateWaitMs());
}

// Does nothing for a process that has ended or was never started, so tests may call it for one
// they left out. The wait lets the killed process be reaped before its QProcess is destroyed.
void stop(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(StateWaitMs());
    }
}

// The log separates its lines with CR LF. Empty parts are dropped, so the end of the last line
// adds no entry and the size of the list is the number of lines with text.
QStringList logLines() {
    return QString::fromUtf8(ReadAll(LogWriter::LogFilePath()))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Start-up services in a temporary HOME and application folder, with stub programs.
class TestStartupServices : public QObject {
    Q_OBJECT

private:
    TemporaryHome m_home;
    QTemporaryDir m_app;
    // Serves as XDG_RUNTIME_DIR, so the lock files of this run stay apart from those of a client
    // running on the same machine.
    QTemporaryDir m_runtime;

    QString appPath(const QString& name) const { return m_app.filePath(name); }

    // Other builds on this machine may run watchdogs of their own; only ours count here.
    int watchdogsInAppFolder() const {
        int n = 0;
        // Find goes by name alone, so the folder of each process decides whether it counts. The
        // canonical path is compared because the temporary folder may be reached through a link.
        for (qint64 pid : OwnProcesses::Find(QStringLiteral("KIV_Protecter")))
            n += OwnProcesses::ExecutableFolder(pid) == QFileInfo(m_app.path()).canonicalFilePath() ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid() && m_app.isValid() && m_runtime.isValid());
        // Comes before anything that uses g_UserDataPath or a path below HOME, so that no test
        // touches the real user's data.
        m_home.Enter();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // Other users' processes must be able to run the stubs in the application folder.
        QFile::setPermissions(m_app.path(), QFile::permissions(m_app.path()) | QFileDevice::ExeOther |
                                                QFileDevice::ReadOther | QFileDevice::ExeGroup);
        // With its closing slash, a file name can be appended directly, in the same form as the
        // folder handed to MigrateUserData.
        g_AppDirPath = m_app.path() + QLatin1Char('/');
    }

    // Old user data moves into a new data folder only.
    void migration_data() {
        QTest::addColumn<bool>("dataFolderExists");
        QTest::newRow("no data folder yet") << false;
        QTest::newRow("data folder exists") << true;
    }
    void migration() {
        QFETCH(bool, dataFolderExists);
        // Each row gets folders of its own, so that the "no data folder yet" row really starts
        // without one and the shared home stays untouched.
        QTemporaryDir home, app;
        if (dataFolderExists)
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("KIV_Data"))));
        // Two folders, one of them nested, and two single files, so that both kinds of item are
        // covered.
        QVERIFY(WriteFile(app.filePath(QStringLiteral("LOG_TEXT/test_log.zb")), "log"));
        QVERIFY(WriteFile(app.filePath(QStringLiteral("HeadImage/a/b.png")), "png"));
        QVERIFY(WriteFile(app.filePath(QStringLiteral("loadtime.zb")), "load"));
        QVERIFY(WriteFile(app.filePath(QStringLiteral("setting.zb")), "set"));
        // MigrateUserData changes the global path to the folder below this row's temporary home.
        // The tests that follow need the shared one back, as this home is deleted at the end of
        // the row.
        const QString saved = g_UserDataPath;

        QVERIFY(MigrateUserData(home.path(), app.path() + QLatin1Char('/')));
        QCOMPARE(g_UserDataPath, home.filePath(QStringLiteral("KIV_Data")) + QLatin1Char('/'));
        g_UserDataPath = saved;

        const QStringList items = {QStringLiteral("LOG_TEXT/test_log.zb"),
                                   QStringLiteral("HeadImage/a/b.png"), QStringLiteral("loadtime.zb"),
                                   QStringLiteral("setting.zb")};
        for (const QString& item : items) {
            // One flag gives both expectations. Without a data folder the item must be gone from
            // the application folder and be found in the new one; with one it must still be in the
            // application folder and not have been copied.
            QCOMPARE(QFile::exists(app.filePath(item)), dataFolderExists);
            QCOMPARE(QFile::exists(home.filePath(QStringLiteral("KIV_Data/") + item)), !dataFolderExists);
        }
        if (!dataFolderExists) {
            QCOMPARE(ReadAll(home.filePath(QStringLiteral("KIV_Data/HeadImage/a/b.png"))), QByteArray("png"));
            // The folder itself must have moved, not just the file in it.
            QVERIFY(!QFileInfo::exists(app.filePath(QStringLiteral("LOG_TEXT"))));
        }
    }

    // Logs of 10 MiB and more keep their last 5120 bytes; "fatal_error.zb" is never trimmed.
    void trim_data() {
        // The limit is 10 * 1024 * 1024 = 10485760 bytes and is itself included: a file of exactly
        // that size is cut, one of a byte less is left whole.
        QTest::addColumn<QString>("log");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("after");
        QTest::newRow("10485760 trimmed")
            << QStringLiteral("test_log.zb") << qint64(10485760) << qint64(5120);
        QTest::newRow("10485759 kept")
            << QStringLiteral("test_log.zb") << qint64(10485759) << qint64(10485759);
        QTest::newRow("larger, other log")
            << QStringLiteral("pipelinelist.zb") << qint64(10485760 + 777) << qint64(5120);
        QTest::newRow("fatal log kept")
            << QStringLiteral("fatal_error.zb") << qint64(10485760) << qint64(10485760);
    }
    void trim() {
        QFETCH(QString, log);
        QFETCH(qint64, size);
        QFETCH(qint64, after);
        QByteArray content(size, '\0');
        // The letters repeat every 23 bytes, so the content shows which part of the file was kept.
        // With 777 extra bytes the last 5120 begin at offset 10481417, which leaves 18 when
        // divided by 23, so they start with 's' while the file starts with 'a'.
        for (qint64 i = 0; i < size; ++i)
            content[i] = char('a' + i % 23);
        const QString path = g_UserDataPath + QStringLiteral("LOG_TEXT/") + log;
        QVERIFY(WriteFile(path, content));
        QVERIFY(PrepareDataFoldersAndCleanUp());
        const QByteArray now = ReadAll(path);
        QCOMPARE(qint64(now.size()), after);
        // right() returns the whole content when after equals size, so the rows that keep their
        // file compare it in full.
        QVERIFY(now == content.right(after));
        // The next row may use the same log name, and later tests read the log folder too.
        QFile::remove(path);
    }

    // A file that is not there is reported as a failure, not taken for one that is short enough.
    void trimOfAMissingFile() { QVERIFY(!TrimLogFile(g_UserDataPath + QStringLiteral("LOG_TEXT/none.zb"))); }

    // The 2322 updaters of older versions go, the one of this version stays; the data folders exist after.
    void oldUpdatersAndFolders() {
        QStringList old;
        for (int v = 1008; v < 3330; ++v)
            old << QStringLiteral("KIV_Updater_") + DottedVersion(v);
        QCOMPARE(old.size(), 2322);
        QCOMPARE(old.first(), QStringLiteral("KIV_Updater_1.0.0.8"));
        QCOMPARE(old.last(), QStringLiteral("KIV_Updater_3.3.2.9"));
        // The two extra files lie just outside the range, 3330 above and 1007 below, and show that
        // the clean-up stops at both ends and does not delete by a name pattern.
        for (const QString& name :
             old + QStringList{QStringLiteral("KIV_Updater_3.3.3.0"), QStringLiteral("KIV_Updater_1.0.0.7")})
            QVERIFY(WriteFile(appPath(name), "x"));

        QVERIFY(PrepareDataFoldersAndCleanUp());
        for (const QString& name : old)
            QVERIFY2(!QFile::exists(appPath(name)), qPrintable(name));
        QVERIFY(QFile::exists(appPath(QStringLiteral("KIV_Updater_3.3.3.0"))));
        QVERIFY(QFile::exists(appPath(QStringLiteral("KIV_Updater_1.0.0.7"))));
        QCOMPARE(UpdaterProgramPath(), appPath(QStringLiteral("KIV_Updater_3.3.3.0")));
        for (const char* folder : {"LOG_TEXT", "HeadImage", "Images", "Temp_Images", "Temp_Locals"})
            QVERIFY2(QFileInfo(g_UserDataPath + QLatin1String(folder)).isDir(), folder);
        // The two survivors would otherwise stay in the application folder for the tests that
        // follow.
        QFile::remove(appPath(QStringLiteral("KIV_Updater_3.3.3.0")));
        QFile::remove(appPath(QStringLiteral("KIV_Updater_1.0.0.7")));
    }

    // What a killed run was downloading is removed from the temporary download folders; the pictures and
    // models already stored, and the folders below the temporary ones, stay.
    void partialDownloadsOfAKilledRunGo() {
        const QStringList partial{"Temp_Images/7.skp", "Temp_Images/p.jpg", "Images/tmp/a.skp",
                                  "HeadImage/tmp/h.png"};
        // "Images/tmp/2020/01/02/p.jpg" is the close case: "Images/tmp/a.skp" in the same folder
        // goes, so only files directly in a download folder may be removed and the clean-up must
        // not descend.
        const QStringList kept{"Images/abc/2020/01/02/p.jpg", "Images/tmp/2020/01/02/p.jpg",
                               "HeadImage/abc/2020/01/02/h.png", "Temp_Locals/x/model.max"};
        for (const QString& file : partial + kept)
            QVERIFY(WriteFile(g_UserDataPath + file, "x"));

        QVERIFY(PrepareDataFoldersAndCleanUp());

        for (const QString& file : partial)
            QVERIFY2(!QFile::exists(g_UserDataPath + file), qPrintable(file));
        for (const QString& file : kept)
            QVERIFY2(QFile::exists(g_UserDataPath + file), qPrintable(file));
        // Emptying the download folder must not remove the folder itself.
        QVERIFY(QFileInfo(g_UserDataPath + QStringLiteral("Temp_Images")).isDir());
    }

    // The default layer registers nothing and keeps the Windows results; start-up hands it three programs.
    void firewall() {
        // The order of these calls is the test. Authorising before the layer is initialised gives
        // FW_ERR_INITIALIZED, the first Init succeeds, and a second Init gives the same
        // FW_ERR_INITIALIZED again. The state lasts for the process, so no earlier test may have
        // initialised the layer.
        QCOMPARE(AuthorizeFirewallApplication(QStringLiteral("/a"), QStringLiteral("/a")),
                 FW_ERR_INITIALIZED);
        QCOMPARE(InitWindowsFirewall(), FW_NOERROR);
        QCOMPARE(InitWindowsFirewall(), FW_ERR_INITIALIZED);
        // An empty name and an empty path are each refused, and only after that does a complete
        // pair succeed. The checks come after Init, as before it the other error would be
        // returned.
        QCOMPARE(AuthorizeFirewallApplication(QStringLiteral("/a"), QString()), FW_ERR_INVALID_ARG);
        QCOMPARE(AuthorizeFirewallApplication(QString(), QStringLiteral("/a")), FW_ERR_INVALID_ARG);
        QCOMPARE(AuthorizeFirewallApplication(QStringLiteral("/a"), QStringLiteral("/a")), FW_NOERROR);

        RecordingFirewall recording;
        WindowsFirewall::Install(&recording);
        // Earlier tests may have logged too, so only the lines added from here on are looked at.
        const int linesBefore = int(logLines().size());
        AuthorizeStartupPrograms(QStringLiteral("/opt/kiv/KIV"));
        // Taken out before the checks: a failing check returns from the function at once, and the
        // installed pointer would then outlive the local object.
        WindowsFirewall::Install(nullptr);
        QCOMPARE(recording.inits, 1);
        // The updater file was deleted at the end of oldUpdatersAndFolders, so the programs are
        // handed over by path whether or not a file stands there.
        const QStringList paths = {QStringLiteral("/opt/kiv/KIV"),
                                   appPath(QStringLiteral("KIV_Updater_3.3.3.0")),
                                   appPath(QStringLiteral("KIV_ActiveDesktop"))};
        QCOMPARE(recording.authorised.size(), 3);
        // The path is passed as the name as well, so both parts of a pair are equal.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(recording.authorised.at(i), (QStringList{paths.at(i), paths.at(i)}));
        const QStringList added = logLines().mid(linesBefore);
        QCOMPARE(added.size(), 2); // the time line and the entry
        QVERIFY(added.at(1).startsWith(QStringLiteral("[Info]")));
    }

    // "KIV_Mutex" is held for the life of the process in the runtime folder, which names its holder.
    void namedMutexIsHeld() {
        // -1 stands for a lock that nobody holds. This has to be asked before the Create below, as
        // the lock is then kept for the rest of the run.
        QCOMPARE(NamedMutex::HolderPid(QStringLiteral("KIV_Mutex")), qint64(-1));
        QVERIFY(NamedMutex::Create(QStringLiteral("KIV_Mutex")));
        QCOMPARE(NamedMutex::HolderPid(QStringLiteral("KIV_Mutex")), QCoreApplication::applicationPid());
        const QString path = NamedMutex::LockFilePath(QStringLiteral("KIV_Mutex"));
        QCOMPARE(path, m_runtime.filePath(QStringLiteral("KIV_Mutex.lock")));
        QVERIFY(QFile::exists(path));
        QLockFile other(path);
        // A second lock object on the same file fails even within this process. The timeout of 0
        // makes it answer at once and not wait for the holder.
        QVERIFY(!other.tryLock(0));
        // Asking again for a name this process already holds succeeds, so callers need not
        // remember whether they have it.
        QVERIFY(NamedMutex::Create(QStringLiteral("KIV_Mutex")));
    }

    // The lock lives in a folder of this user's that no one else may write: the runtime folder when it is
    // such a one, else a folder made for the user alone in the configuration folder; never the shared
    // temporary folder, where another user could put a lock file first (here: the runtime folder Qt would
    // fall back to, made beforehand by another user).
    void lockFolderIsTheUsersAlone_data() {
        QTest::addColumn<QString>(
            "runtime"); // "private", "open", "missing", "file", "relative", "foreign", ""
        QTest::addColumn<bool>("foreignFallback"); // another user made the fallback runtime folder first
        QTest::addColumn<bool>("usesRuntime");
        QTest::newRow("a private runtime folder") << "private" << false << true;
        QTest::newRow("no runtime folder") << "" << false << false;
        QTest::newRow("no runtime folder, another user's fallback") << "" << true << false;
        QTest::newRow("a runtime folder others may write") << "open" << false << false;
        QTest::newRow("a runtime folder that is not there") << "missing" << false << false;
        QTest::newRow("a runtime folder that is a file") << "file" << false << false;
        QTest::newRow("a relative runtime folder") << "relative" << false << false;
        QTest::newRow("another user's runtime folder") << "foreign" << false << false;
    }
    void lockFolderIsTheUsersAlone() {
        QFETCH(QString, runtime);
        QFETCH(bool, foreignFallback);
        QFETCH(bool, usesRuntime);
        // Giving a folder to user 65534 takes chown, which only root may do. The other rows run as
        // any user.
        if ((foreignFallback || runtime == QLatin1String("foreign")) && ::geteuid() != 0)
            QSKIP("a folder of another user needs root to make");
        QTemporaryDir temp;
        QTemporaryDir home;
        QVERIFY(temp.isValid() && home.isValid());
        // Read before anything is changed. The two temporary folders above are also made first, so
        // they do not depend on the TMPDIR set below.
        const QByteArray saved[4] = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("TMPDIR"), qgetenv("HOME"),
                                     qgetenv("XDG_CONFIG_HOME")};
        // Runs on every way out, also when a failing check returns early. TMPDIR and
        // XDG_CONFIG_HOME may not have been set at all, and then they are removed again, not left
        // behind as empty values; the other two were set at the start of the run.
        auto restore = qScopeGuard([&saved] {
            qputenv("XDG_RUNTIME_DIR", saved[0]);
            saved[1].isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved[1]);
            qputenv("HOME", saved[2]);
            saved[3].isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved[3]);
        });
        // Qt builds its fallback runtime folder below TMPDIR, so pointing TMPDIR here lets the
        // test prepare that folder and look into it afterwards.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        const QString folder = temp.filePath(QStringLiteral("run"));
        if (runtime == QLatin1String("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (runtime != QLatin1String("missing") && !runtime.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            // The mode is set explicitly because mkpath is subject to the umask, which would
            // usually take the write right for others away from the "open" folder.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(),
                            runtime == QLatin1String("open") ? 0777 : 0700) == 0);
            if (runtime == QLatin1String("foreign"))
                QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        }
        if (foreignFallback) {
            // The name Qt chooses when XDG_RUNTIME_DIR is not set: "runtime-" and the user's login
            // name.
            const QString fallback = temp.filePath(QStringLiteral("runtime-") +
                                                   QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
            QVERIFY(QDir().mkpath(fallback));
            QVERIFY(::chmod(QFile::encodeName(fallback).constData(), 0700) == 0);
            QVERIFY(::chown(QFile::encodeName(fallback).constData(), 65534, 65534) == 0);
        }
        // In the "relative" row the folder exists with mode 0700, but the variable holds just
        // "run", so the form of the path is the only thing that can rule it out.
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR",
                    runtime == QLatin1String("relative") ? QByteArray("run") : QFile::encodeName(folder));

        // Asking for the path also makes the folder: nothing above creates ".config/KIV/lock", yet
        // stat must find it below.
        const QString path = NamedMutex::LockFilePath(QStringLiteral("KIV_Mutex"));
        const QString expected = usesRuntime ? folder : home.filePath(QStringLiteral(".config/KIV/lock"));
        QCOMPARE(path, expected + QStringLiteral("/KIV_Mutex.lock"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(expected).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // Ownership is checked on the disk as well, since a correct path alone would not show
        // whose folder it is.
        QCOMPARE(uint(info.st_uid), uint(::geteuid()));
        // The runtime folder got its mode from the test, so only the folder made by the client is
        // worth checking here.
        if (!usesRuntime)
            QCOMPARE(int(info.st_mode & 0777), 0700);
        // Nothing was put into the temporary folder.
        QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("KIV_Mutex.lock"))));
    }

    // Without a runtime folder of the user's alone, the lock goes to "KIV/lock" in the configuration folder.
    // One the user owns but others may write is made the user's alone again and used; one of another user's
    // (the test says whose folders count as the user's, as a test run as root owns all it makes), a link or
    // a file is refused as it stands, and why names the folder.
    void lockFolderOfTheConfiguration_data() {
        QTest::addColumn<QString>("fixture"); // what stands at "~/.config/KIV/lock"
        QTest::addColumn<QString>("why");     // empty: the folder is used
        QTest::newRow("missing") << "missing"
                                 << "";
        QTest::newRow("the user's, others may write it") << "open"
                                                         << "";
        QTest::newRow("the user's, the group may write it") << "group"
                                                            << "";
        QTest::newRow("another user's") << "foreign"
                                        << "belongs to another user";
        QTest::newRow("another user's, others may write it") << "foreign open"
                                                             << "belongs to another user";
        QTest::newRow("a link to a folder of the user's") << "link"
                                                          << "is a link";
        QTest::newRow("a file") << "file"
                                << "is no folder";
    }
    void lockFolderOfTheConfiguration() {
        QFETCH(QString, fixture);
        QFETCH(QString, why);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray saved[3] = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")};
        // Undoes the environment and the assumed owner also when a check fails. With the other
        // user id still in place, the lock folders of later tests would count as somebody else's.
        auto restore = qScopeGuard([&saved] {
            qputenv("XDG_RUNTIME_DIR", saved[0]);
            qputenv("HOME", saved[1]);
            saved[2].isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved[2]);
            NamedMutex::SetOwnerUserId(-1);
        });
        // With no runtime folder given, the folder in the configuration is the one that is tried.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        const QString folder = home.filePath(QStringLiteral(".config/KIV/lock"));
        // The target for the "link" row. It is the user's own and has mode 0700, so it would be
        // accepted if it stood there itself; only being reached through a link can make it
        // refused.
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere) && ::chmod(QFile::encodeName(elsewhere).constData(), 0700) == 0);
        // Only the parent is made here. What stands at "lock" itself is up to the fixture, and in
        // the "missing" row nothing does.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        int mode = 0700;
        if (fixture == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, folder));
        } else if (fixture == QLatin1String("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (fixture != QLatin1String("missing")) {
            // endsWith covers "open" and "foreign open" alike, both 0777; "group" gets 0770 and
            // plain "foreign" 0700. The value is kept to check later that a refused folder still
            // has it.
            mode = fixture.endsWith(QLatin1String("open")) ? 0777
                   : fixture == QLatin1String("group")     ? 0770
                                                           : 0700;
            QVERIFY(QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0);
        }
        // The folder is really this user's; the class is told that the user is the next higher id,
        // so the folder looks like a stranger's. This way the rows need neither root nor chown.
        if (fixture.startsWith(QLatin1String("foreign")))
            NamedMutex::SetOwnerUserId(qint64(::geteuid()) + 1);

        QString said;
        const QString found = NamedMutex::LockFolder(&said);
        struct stat info {};
        if (why.isEmpty()) {
            QCOMPARE(found, folder);
            QCOMPARE(said, QString());
            // A lock is held for the life of the process: each case takes one of its own.
            const QString lock = QStringLiteral("KIV_Config_") + fixture;
            QVERIFY(NamedMutex::Create(lock));
            QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + lock + QStringLiteral(".lock")));
            // lstat looks at the entry itself and does not follow a link. The mask 07777 takes in
            // the special bits too, so a folder that was 0777 must now be exactly 0700.
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 07777), 0700);
            return;
        }
        // A refusal gives an empty folder, and LockFilePath below then gives an empty path as
        // well, so no lock file name is built on a folder that was turned down.
        QCOMPARE(found, QString());
        QVERIFY2(said.contains(folder) && said.contains(why), qPrintable(said));
        QCOMPARE(NamedMutex::LockFilePath(QStringLiteral("KIV_Config_Lock")), QString());
        // What stands there is left as it was.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        // Only these rows have a known mode: a plain file has the one the umask gave it, and for a
        // link lstat reports the link's own.
        if (fixture.startsWith(QLatin1String("foreign")))
            QCOMPARE(int(info.st_mode & 07777), mode);
        // The folder behind the link must still be empty and keep its mode, which shows that
        // nothing was written or changed through the link.
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(::lstat(QFile::encodeName(elsewhere).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), 0700);
    }

    // What stands where a lock's file would be and is no lock of this user's is named by its kind and
    // owner; nothing, or a file of this user's (a lock, also one left behind or damaged), is no obstacle.
    // Nothing is changed by looking.
    void obstacleAtTheLockFile_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("named"); // empty: no obstacle; "{target}": the link's target
        QTest::newRow("nothing") << "nothing"
                                 << "";
        QTest::newRow("a lock of this process") << "held"
                                                << "";
        QTest::newRow("a damaged lock file of this user's") << "garbage"
                                                            << "";
        QTest::newRow("a folder of this user's") << "folder"
                                                 << "a folder of this user's";
        QTest::newRow("a link") << "link"
                                << "a link to {target}";
        QTest::newRow("a named pipe") << "pipe"
                                      << "a named pipe of this user's";
        QTest::newRow("a file of another user's") << "foreign file"
                                                  << "a file of another user's (65534)";
        QTest::newRow("a folder of another user's") << "foreign folder"
                                                    << "a folder of another user's (65534)";
    }
    void obstacleAtTheLockFile() {
        QFETCH(QString, fixture);
        QFETCH(QString, named);
        if (fixture.startsWith(QLatin1String("foreign")) && ::geteuid() != 0)
            QSKIP("a file of another user needs root to make");
        // Each row has a lock name of its own, so what one leaves behind is no obstacle to the
        // next: "foreign file" gives "KIV_Obstacle_foreign_file". replace() changes the string in
        // place and so works on a copy, as fixture is compared again below.
        const QString name =
            QStringLiteral("KIV_Obstacle_") + QString(fixture).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString place = NamedMutex::LockFilePath(name);
        // Makes sure that the lock files belong in the shared runtime folder again, where the
        // fixtures are about to be placed.
        QCOMPARE(QFileInfo(place).absolutePath(), m_runtime.path());
        // Lies outside the runtime folder and has content that is compared at the end, so a write
        // through the link would show.
        const QString target = m_home.filePath(QStringLiteral("elsewhere-") + name);
        QVERIFY(WriteFile(target, "the user's own"));
        const QByteArray encoded = QFile::encodeName(place);
        if (fixture == QLatin1String("held")) {
            QVERIFY(NamedMutex::Create(name));
        } else if (fixture == QLatin1String("garbage")) {
            QVERIFY(WriteFile(place, "written by no client\n"));
        } else if (fixture.endsWith(QLatin1String("folder"))) {
            QVERIFY(QDir().mkpath(place));
        } else if (fixture == QLatin1String("link")) {
            QVERIFY(QFile::link(target, place));
        } else if (fixture == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (fixture == QLatin1String("foreign file")) {
            QVERIFY(WriteFile(place, "the user's own"));
        }
        // Comes after the file or folder has been made, so both "foreign" rows share the step.
        if (fixture.startsWith(QLatin1String("foreign")))
            QCOMPARE(::chown(encoded.constData(), 65534, 65534), 0);
        struct stat before {};
        // The state before looking. lstat describes a link itself and not its target, and its
        // failure is how the "nothing" row is recognised.
        const bool existed = ::lstat(encoded.constData(), &before) == 0;

        QCOMPARE(NamedMutex::Obstacle(name), QString(named).replace(QStringLiteral("{target}"), target));
        struct stat after {};
        QCOMPARE(::lstat(encoded.constData(), &after) == 0, existed);
        if (existed) {
            // The same inode means that the entry was not deleted and made anew under its old
            // name; mode and owner show that it was not adjusted either.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
        }
        QCOMPARE(ReadAll(target), QByteArray("the user's own"));
        if (fixture == QLatin1String("held")) {
            // Let go of, its file goes and the name may be taken again.
            NamedMutex::Release(name);
            QVERIFY(!QFileInfo::exists(place));
            QVERIFY(NamedMutex::Create(name));
            NamedMutex::Release(name);
        }
    }

    // The watchdog starts by its absolute path, once; a missing one is logged and nothing starts.
    void watchdogStartedOnce() {
        // The watchdog is counted by name among all of this user's processes, so one from
        // elsewhere would keep StartWatchdog from starting ours.
        if (OwnProcesses::Count(QStringLiteral("KIV_Protecter")) > 0)
            QSKIP("a KIV_Protecter of this user is already running on this machine");
        // Keeps the command line of each start and the ids of the started processes, which are
        // needed to end them below.
        StartRecordingLauncher launcher;
        Launcher::Install(&launcher);
        // StartWatchdog returns 0 in each case here: not found, already counted, started and
        // already running. What it did therefore has to be read from the launcher's list. This
        // case comes first, while the file is not yet in the application folder.
        QCOMPARE(StartWatchdog(), 0);
        QVERIFY(launcher.programs.isEmpty());
        QVERIFY(logLines().last().contains(QStringLiteral("watchdog not found")));

        // The watchdog is started without arguments: the stub stands still for the time it is told.
        QVERIFY(QFile::copy(QStringLiteral(STUB_BIN), appPath(QStringLiteral("KIV_Protecter"))));
        // A count taken before (with the client's second count) that saw a watchdog starts none.
        QCOMPARE(StartWatchdog(1), 0);
        QVERIFY(launcher.programs.isEmpty());
        // The stub inherits the variable when it is started, so it must be set before the call and
        // can be removed right after it. 60000 ms is meant to outlast the checks below.
        qputenv("KIV_STUB_LIVE_MS", "60000");
        QCOMPARE(StartWatchdog(), 0);
        qunsetenv("KIV_STUB_LIVE_MS");
        // Covers the gap between the count at the top and the start: a watchdog from elsewhere may
        // have appeared in it.
        if (launcher.programs.isEmpty() && OwnProcesses::Count(QStringLiteral("KIV_Protecter")) > 0)
            QSKIP("another KIV_Protecter of this user started meanwhile on this machine");
        QCOMPARE(launcher.programs,
                 QList<QStringList>{QStringList{appPath(QStringLiteral("KIV_Protecter"))}});
        // The new process may take a moment to show up under its own name, so the count is tried
        // repeatedly.
        QTRY_COMPARE(watchdogsInAppFolder(), 1);
        // With the process now running, the second call finds it by its own count, and the
        // launcher's list must not grow.
        QCOMPARE(StartWatchdog(), 0);
        QCOMPARE(launcher.programs.size(), 1);
        // The launcher is a local object and must not stay installed after this function.
        Launcher::Install(nullptr);
        for (qint64 pid : launcher.started)
            ProcessTable::Terminate(pid);
        // Waits until the process is really gone, so that it is not met by a later test.
        QTRY_COMPARE(watchdogsInAppFolder(), 0);
    }

    // Only this user's desktop helper in the application folder ends.
    void desktopHelperEndsOnlyInTheApplicationFolder() {
        QTemporaryDir elsewhere;
        // Three processes of one name: the first must end, the second differs from it only by its
        // folder and the third only by its user.
        QProcess inApp, outside, stranger;
        QVERIFY(startSleeping(inApp, sleepCopy(m_app.path(), QStringLiteral("KIV_ActiveDesktop"))));
        QVERIFY(startSleeping(outside, sleepCopy(elsewhere.path(), QStringLiteral("KIV_ActiveDesktop"))));
        const bool withStranger = canRunAsAnotherUser();
        if (withStranger) {
            // Runs the same file that sleepCopy has just placed for inApp, so the folder and the
            // program are equal and only the user id is different.
            QVERIFY(startSleeping(stranger, appPath(QStringLiteral("KIV_ActiveDesktop")), true));
            // setpriv replaces itself with the program; wait until the process carries its name.
            const qint64 pid = stranger.processId();
            QTRY_VERIFY(ProcessTable::Find(QStringLiteral("KIV_ActiveDesktop")).contains(pid));
        }

        QVERIFY(EndDesktopHelper());
        // QProcess learns of the end only when events are handled, which the repeated check does
        // while it waits.
        QTRY_COMPARE(inApp.state(), QProcess::NotRunning);
        QCOMPARE(outside.state(), QProcess::Running);
        if (withStranger)
            QCOMPARE(stranger.state(), QProcess::Running);
        // Nothing was left to end, so the result is false although helpers of that name still run
        // in the other folder and, where there is one, as the other user.
        QVERIFY(!EndDesktopHelper());
        stop(outside);
        stop(stranger);
    }

    // Processes of another user are not counted.
    void ownProcessesOnly() {
        if (!canRunAsAnotherUser())
            QSKIP("starting a process as another user needs root and setpriv");
        // The process id in the name keeps processes of another test run on the same machine out
        // of the counts.
        const QString name = QStringLiteral("kivtest_own_%1").arg(QCoreApplication::applicationPid());
        const QString program = sleepCopy(m_app.path(), name);
        QProcess mine, theirs;
        QVERIFY(startSleeping(mine, program));
        QVERIFY(startSleeping(theirs, program, true));
        // Waits until both processes carry the name. Without this the count of 1 below could also
        // mean that the other user's process had not appeared yet.
        QTRY_COMPARE(ProcessTable::Count(name), 2);
        QCOMPARE(OwnProcesses::Count(name), 1);
        QCOMPARE(OwnProcesses::Find(name), QList<qint64>{mine.processId()});
        stop(mine);
        stop(theirs);
    }

    // The application font: the system's message font at 12 px, "宋体" on an installed Chinese font.
    void applicationFont_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("宋体");
        // Blanks at the ends are dropped and runs of them inside shrink to one; a face of blanks
        // only, as in the row above, counts as not given.
        QTest::newRow("named") << QStringLiteral(" DejaVu   Sans ") << QStringLiteral("DejaVu Sans");
    }
    void applicationFont() {
        QFETCH(QString, face);
        QFETCH(QString, family);
        const QFont font = UiFont::ApplicationFont(face);
        // family() is the name that was asked for, whether or not such a font is installed.
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), 12);
        if (family == QStringLiteral("宋体")) {
            const QString cjk = UiFont::InstalledCjkFamily();
            if (cjk.isEmpty())
                QSKIP("no Chinese font is installed");
            // QFontInfo tells which font is really used, so this shows that the requested name
            // leads to the installed Chinese family.
            QCOMPARE(QFontInfo(font).family(), cjk);
        }
    }

    // "呼出程序" asks the running client to show itself over the channel; the other buttons do not send.
    void alreadyRunningDialog_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("sent");
        // The bytes are compared exactly, so spacing or further fields in the message would fail
        // the row.
        QTest::newRow("呼出程序") << QStringLiteral("showButton") << QByteArray("[{\"cmd\":0}]");
        QTest::newRow("确定") << QStringLiteral("okButton") << QByteArray();
    }
    void alreadyRunningDialog() {
        QFETCH(QString, button);
        QFETCH(QByteArray, sent);
        // Plays the running client by listening on the channel's first port. Without sharing the
        // address, bind fails if another program has the port, and a message cannot end up there
        // unnoticed.
        QUdpSocket running;
        if (!running.bind(QHostAddress::LocalHost, Twins_Process_Caller::kFirstPort,
                          QAbstractSocket::DontShareAddress))
            QSKIP("port 8833 is in use by another program on this machine");
        QString title, text;
        QStringList buttons;
        // Has to be queued before the dialog is shown: the call below blocks until the dialog
        // closes, and the timer fires inside the dialog's own event loop. The captured locals stay
        // alive for that time.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            // Everything is read before the click, as the click closes the dialog.
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (auto* b = box->findChild<QPushButton*>(button))
                b->click();
        });
        ShowAlreadyRunningDialog();
        QCOMPARE(title, QStringLiteral("提醒："));
        QCOMPARE(text,
                 QStringLiteral(
                     "该软件已经启动，你可以在桌面右下脚找到软件图标，\n也可以用快捷键ALT+F1呼出软件界面。"));
        // Three buttons and each of the three texts present means exactly these. Their order is
        // left open, since QMessageBox arranges buttons by the platform's style.
        QCOMPARE(buttons.size(), 3);
        for (const QString& b :
             {QStringLiteral("确定"), QStringLiteral("强行关闭程序"), QStringLiteral("呼出程序")})
            QVERIFY(buttons.contains(b));
        // Looked at without waiting: the message has to be sent by the time the dialog function
        // returns.
        if (sent.isEmpty()) {
            QVERIFY(!running.hasPendingDatagrams());
        } else {
            QVERIFY(running.hasPendingDatagrams());
            QCOMPARE(running.receiveDatagram().data(), sent);
        }
    }

    // Whatever the desktop's language, the client's standard dialogs and menus speak Chinese: the folder
    // chooser names a folder's type "文件夹" and writes its date the Chinese way, its buttons and a text
    // field's context menu are Chinese.
    void standardDialogsSpeakChinese() {
        InitAppResources();
        UseChineseTexts();
        // A default-constructed QLocale is the application's default locale, so this checks the
        // process-wide setting that dialogs use for dates.
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("scene")));
        // Read before the dialog opens, as the value the date column is compared with.
        const QDateTime modified = QFileInfo(dir.filePath(QStringLiteral("scene"))).lastModified();

        QString type, date, cancel;
        // Repeated and not a single shot, because the file dialog fills its list in the
        // background: the first ticks may find no dialog, no model or no rows yet, and then simply
        // leave it to the next one.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
            if (!view || !view->model())
                return;
            // The rows wanted are those below the folder on show, not those at the top of the file
            // system model.
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                if (view->model()->index(row, 0, root).data().toString() != QLatin1String("scene"))
                    continue;
                // Columns of Qt's file system model: 0 is the name, 1 the size, 2 the type and 3
                // the date of change.
                type = view->model()->index(row, 2, root).data().toString();
                date = view->model()->index(row, 3, root).data().toString();
                // The button is found by its role, since its text is what is being tested.
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (dialog->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::RejectRole)
                        cancel = button->text();
                // Stopped first, so that no further tick works on a dialog that is closing.
                // Rejecting it then ends the wait in ChooseFolder.
                poll->stop();
                dialog->reject();
                return;
            }
        });
        poll->start(10);
        UiFileChooser().ChooseFolder(QStringLiteral("选择文件夹"), dir.path());
        // Its parent is the test object, which would keep it until the end of the run, while its
        // slot refers to locals of this function.
        delete poll;
        QCOMPARE(type, QStringLiteral("文件夹"));
        // The expected text comes from an explicitly Chinese locale, so the comparison does not
        // depend on the language of the desktop.
        QCOMPARE(date, QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
        QCOMPARE(cancel, QStringLiteral("取消"));

        QLineEdit edit;
        // The caller owns the menu that createStandardContextMenu returns.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        // Searched for as a part of the text, because a menu entry may also carry a mnemonic and
        // its shortcut.
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("复制")), qPrintable(texts.join('|')));
    }
};

// Creates the QApplication that the fonts, dialogs and timers above need, then runs the slots in
// order, each once per row of its "_data" function.
QTEST_MAIN(TestStartupServices)
#include "tst_startup_services.moc"
