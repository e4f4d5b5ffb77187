/*
 * Drives the UiDriverManager singleton and the thumbnail popup through their public calls and
 * compares what they leave behind: processes, unpacked files, signals, log lines, typed commands
 * and stored settings. External programs are replaced by a stub that records its arguments, 3ds
 * Max and the launcher by in-memory fakes, and plug-in packages by archives built during the test.
 * init() gives each test and data row a new application folder and SketchUp base folder and points
 * the client at them, so file lists can be compared as a whole. The home folder is entered once
 * for the whole run, and the manager also lives on between tests, so settings changed in one test
 * have to be put back by init() or cleanup().
 */
#include "AppSetting.h"
#include "FakeMaxHost.h"
#include "LogTail.h"
#include "OnWorker.h"
#include "PathGlobals.h"
#include "thumbplugin/PopupWindowToMakeThumb.h"
#include "ProcessTable.h"
#include "RecordingLauncher.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "UiDriverManager.h"
#include "ZipBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

const QString kDesktopHelper = QStringLiteral("KIV_ActiveDesktop");
const QString kTbHelper = QStringLiteral("KIV_TbHelper");
// The time the test packages carry, and times before and after it for what is installed already.
const QDateTime kPackaged = QDateTime(QDate(2020, 1, 1), QTime(12, 0, 0));

// The lines a recording stub appended to "<program>.args", one per start.
QStringList StubStarts(const QString& program) {
    const QString text = QString::fromUtf8(ReadAll(program + QStringLiteral(".args")));
    // The line break after the last record would add an empty element; skipping empty parts makes
    // "ARGS\n" count as one start.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool InstallStub(const QString& program) {
    QDir().mkpath(QFileInfo(program).path());
    // QFile::copy() never overwrites, so a program left under this name has to go first.
    QFile::remove(program);
    return QFile::copy(QStringLiteral(STUB_BIN), program) &&
           QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
}

// setFileTime() needs an open file. ReadWrite opens it without truncating, so the contents stay as
// they were.
bool SetModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// A ".rbz" as SketchUp plug-ins come: "<name>.rb" beside a folder of the same name.
QList<ZipItem> PluginPackage(const QString& name) {
    ZipItem rb = ZipFile(name + QStringLiteral(".rb"), "# " + name.toUtf8() + " loader\n");
    ZipItem inner = ZipFile(name + QStringLiteral("/main.rb"), "# " + name.toUtf8() + " main\n");
    // Both files carry the package time. Installed copies are dated from the same constant, so the
    // comparison does not depend on the machine's time zone.
    rb.mtime = inner.mtime = kPackaged.toSecsSinceEpoch();
    return {rb, ZipFolder(name + QStringLiteral("/")), inner};
}

// The data tables hold these as int, and the test casts them back, so no metatype has to be
// registered for the enum.
enum Archive { Plugin, ZipSlip, NoRubyFile };

QList<ZipItem> ArchiveOf(Archive kind) {
    switch (kind) {
    case Plugin:
        return PluginPackage(QStringLiteral("kiv_tool"));
    case ZipSlip:
        // A complete plug-in plus one entry that climbs out of the target. The good entries are
        // there to show that they are not installed either.
        return PluginPackage(QStringLiteral("kiv_tool")) << ZipFile(QStringLiteral("../evil.rb"), "evil");
    case NoRubyFile:
        return {ZipFile(QStringLiteral("readme.txt"), "read me")};
    }
    return {};
}

struct Tip {
    int kind;
    QString title;
    QString text;
};

// Each spy entry is the argument list of one emission, in emission order. The positions 0, 1 and 2
// follow the signal's parameters, so a change to its signature must be repeated here.
QList<Tip> TipsOf(const QSignalSpy& spy) {
    QList<Tip> tips;
    for (const QList<QVariant>& call : spy)
        tips << Tip{call.at(0).toInt(), call.at(1).toString(), call.at(2).toString()};
    return tips;
}

QStringList TextsOf(const QSignalSpy& spy) {
    QStringList texts;
    for (const Tip& tip : TipsOf(spy))
        texts << tip.text;
    return texts;
}

// These texts are compared character for character with what the client emits, full-width
// punctuation included.
const QString kRirInstalled =
    QStringLiteral("rir插件安装成功，请重启sketchup软件后使用(适用于SU2015及以上版本)。");
const QString kRirUnsupported =
    QStringLiteral("rir插件适用于Sketchup2015及以上版本；亲!升级SU版本才能继续安装。");

} // namespace

// Qt Test calls the private slots: initTestCase() and cleanupTestCase() once, init() and cleanup()
// around each test and each row of its _data table. cleanup() also runs after a failed check has
// left the test early, so shared state is restored there rather than at the end of a test.
class TestHostPlugins : public QObject {
    Q_OBJECT

    TemporaryHome m_home;
    // Held by pointer so that init() can replace the folder; dropping the old object deletes its
    // folder from disk.
    std::unique_ptr<QTemporaryDir> m_app;  // the application folder
    std::unique_ptr<QTemporaryDir> m_data; // the base of the SketchUp folders
    // Stubs started by StartLiveStub(). Those the client starts itself are not listed, so a test
    // has to end them through the client.
    QList<QProcess*> m_running;
    FakeMaxHost m_host;
    RecordingLauncher m_launcher;

    QString AppFile(const QString& name) const { return m_app->filePath(name); }
    // Desktop helpers running from the given programs: another test run on the machine may have helpers of
    // the same name, which the client counts as well.
    static int HelpersOf(const QStringList& programs) {
        // The link in /proc names the resolved path of the program, so the expected paths are made
        // canonical too; a temporary folder reached through a symbolic link would otherwise not
        // match.
        QStringList paths;
        for (const QString& program : programs)
            paths << QFileInfo(program).canonicalFilePath();
        int n = 0;
        for (qint64 pid : ProcessTable::Find(kDesktopHelper, Qt::CaseSensitive))
            n += paths.contains(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget());
        return n;
    }
    QString SketchUpDir() const { return m_data->filePath(QStringLiteral("SketchUp")); }
    // "SketchUp 2017" gives "<base>/SketchUp/SketchUp 2017/SketchUp/Plugins".
    QString PluginsOf(const QString& version) const {
        return SketchUpDir() + QLatin1Char('/') + version + QStringLiteral("/SketchUp/Plugins");
    }
    // An empty list creates nothing, not even the SketchUp folder; the "no SketchUp" rows rely on
    // that. A failed QVERIFY returns from this helper, not from the test that called it.
    void MakeVersions(const QStringList& versions) {
        for (const QString& version : versions)
            QVERIFY(QDir().mkpath(PluginsOf(version)));
    }
    // Every file below the SketchUp folder, and whatever landed beside it, relative to the base.
    QStringList InstalledFiles() const { return FileTree(m_data->path()).keys(); }

    // A stub of that name kept running for a minute; ended by cleanup().
    QProcess* StartLiveStub(const QString& program) {
        if (!InstallStub(program))
            return nullptr;
        auto* process = new QProcess(this);
        // The lifetime is set for this process alone. Put into the test's own environment, it
        // would also reach stubs the client starts and keep them alive.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KIV_STUB_LIVE_MS"), QStringLiteral("60000"));
        process->setProcessEnvironment(env);
        process->start(program, {});
        // Listed before the wait, so cleanup() also ends a process that was too slow to report its
        // start.
        m_running << process;
        return process->waitForStarted(StateWaitMs()) ? process : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        Launcher::Install(&m_launcher);
    }

    // The installed pointers refer to members of this object, so they are withdrawn before it is
    // destroyed.
    void cleanupTestCase() {
        Launcher::Install(nullptr);
        HostWindow::Install(nullptr);
    }

    void init() {
        m_app = std::make_unique<QTemporaryDir>();
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_app->isValid() && m_data->isValid());
        // QTemporaryDir::path() has no trailing slash, so one is added.
        g_AppDirPath = m_app->path() + QLatin1Char('/');
        // Set again each time because the setting outlives a test:
        // missingBaseFolderGivesNoFolders() leaves it pointing at a folder that does not exist.
        AppSetting::Instance()->SetString(QStringLiteral("config"), QStringLiteral("sketchup/data_folder"),
                                          m_data->path());
        // Twice the 30 s limit the timed tests allow, so a call that sits out the whole wait fails
        // them. It also undoes the 300 ms set by helperRunningPastTheWaitIsLeftRunning().
        Manager()->SetHelperWaitMs(60000);
        // A new fake drops the recorded steps and turns "supported" back on after the test that
        // clears it.
        m_host = FakeMaxHost();
        HostWindow::Install(&m_host);
        m_launcher.urls.clear();
    }

    void cleanup() {
        for (QProcess* process : std::as_const(m_running)) {
            // The stubs would live for a minute, so they are killed, then waited for, so that no
            // QProcess is deleted while its program runs.
            process->kill();
            process->waitForFinished(StateWaitMs());
            delete process;
        }
        m_running.clear();
        // Set by helperRunningPastTheWaitIsLeftRunning(). Unset here, since a failed check there
        // would skip any line at its end.
        qunsetenv("KIV_STUB_LIVE_MS");
    }

    // ---- Thumbnail helper ----

    // The switch is turned before the worker starts, so a second "on" never starts the helper again.
    void thumbnailHelperStartsOncePerState() {
        const QString helper = AppFile(kTbHelper);
        QVERIFY(InstallStub(helper));
        Manager()->SetTbHelperOnOff(true);
        Manager()->SetTbHelperOnOff(true);
        // The start happens on a worker, hence the retry. Waiting for the first record before
        // switching off also fixes the order of the two lines compared below.
        QTRY_COMPARE(StubStarts(helper).size(), 1);
        Manager()->SetTbHelperOnOff(false);
        Manager()->SetTbHelperOnOff(false);
        QTRY_COMPARE(StubStarts(helper).size(), 2);
        // Four calls leave two records. Comparing the whole list also catches a repeated start
        // whose record arrived after the counts were checked. On and off differ in the second
        // argument, 1 against 3.
        QCOMPARE(StubStarts(helper), (QStringList{"ARGS|0|1|2|kiv", "ARGS|0|3|2|kiv"}));
    }

    void helperOutcomesAreLogged_data() {
        QTest::addColumn<QByteArray>("script"); // empty: no helper in the folder
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("[Info]helper program not found: %1");
        QTest::newRow("failing") << QByteArray("#!/bin/sh\nexit 3\n")
                                 << QStringLiteral("[Warn]helper program %1 ended with 3");
    }
    void helperOutcomesAreLogged() {
        QFETCH(QByteArray, script);
        QFETCH(QString, logged);
        const QString helper = AppFile(kTbHelper);
        if (!script.isEmpty()) {
            QVERIFY(WriteFile(helper, script));
            QVERIFY(QFile::setPermissions(helper, QFile::permissions(helper) | QFileDevice::ExeOwner));
        }
        // The log grows over the whole run, so only what is added from here on is searched; the
        // same message from an earlier test cannot satisfy the check.
        const qint64 from = LogSize();
        QElapsedTimer timer;
        timer.start();
        // Called directly rather than through SetTbHelperOnOff(), which starts the helper only
        // when the state changes and so could skip the call under test.
        OnWorker([] { Manager()->CallSoftTbHelper(true); });
        // Neither a missing nor a failing helper keeps the caller for the whole wait.
        QVERIFY(timer.elapsed() < 30000);
        QVERIFY2(LogFrom(from).contains(logged.arg(helper)), qPrintable(LogFrom(from)));
    }

    // ---- Desktop helper ----

    void desktopHelperStartsOnlyWhenNoneRuns_data() {
        QTest::addColumn<bool>("oneRunning");
        QTest::newRow("none running") << false;
        QTest::newRow("one running elsewhere") << true;
    }
    void desktopHelperStartsOnlyWhenNoneRuns() {
        QFETCH(bool, oneRunning);
        QTemporaryDir elsewhere;
        if (oneRunning) {
            QVERIFY(StartLiveStub(elsewhere.filePath(kDesktopHelper)));
            // The client looks for running helpers by name, so the stub must be visible in the
            // process table before the call.
            QTRY_COMPARE(HelpersOf({elsewhere.filePath(kDesktopHelper)}), 1);
        }
        const QString helper = AppFile(kDesktopHelper);
        QVERIFY(InstallStub(helper));
        OnWorker([] { Manager()->CallKivDesktop(true); });
        // Read without a retry: the call waits for the helper, and the stub has no lifetime set
        // here. With a helper running elsewhere the client's own copy leaves no record at all.
        QCOMPARE(StubStarts(helper), oneRunning ? QStringList() : QStringList{"ARGS"});
    }

    // Off ends the client's own helper only: a program of the same name in another folder is not the
    // client's.
    void stoppingSparesSameNamedProgramsElsewhere() {
        QTemporaryDir elsewhere;
        QProcess* ours = StartLiveStub(AppFile(kDesktopHelper));
        QProcess* other = StartLiveStub(elsewhere.filePath(kDesktopHelper));
        QVERIFY(ours && other);
        // Both must be visible first; otherwise the other program might survive merely because it
        // was not there to be found.
        QTRY_COMPARE(HelpersOf({AppFile(kDesktopHelper), elsewhere.filePath(kDesktopHelper)}), 2);

        Manager()->CallKivDesktop(false);
        QVERIFY(ours->waitForFinished(StateWaitMs()));
        QCOMPARE(other->state(), QProcess::Running);
    }

    // A helper that outlives the wait is left running; the client goes on.
    void helperRunningPastTheWaitIsLeftRunning() {
        QVERIFY(InstallStub(AppFile(kDesktopHelper)));
        // The client starts this stub, so the lifetime has to be inherited from the test's own
        // environment.
        qputenv("KIV_STUB_LIVE_MS", "60000");
        Manager()->SetHelperWaitMs(300);
        QElapsedTimer timer;
        timer.start();
        OnWorker([] { Manager()->CallKivDesktop(true); });
        // The limit lies between the 300 ms wait and the stub's 60 s life, so passing shows that
        // the call returned before the helper ended.
        QVERIFY(timer.elapsed() < 30000);
        QCOMPARE(HelpersOf({AppFile(kDesktopHelper)}), 1);

        // This helper is not in m_running, so cleanup() would not end it.
        Manager()->CallKivDesktop(false);
        QTRY_COMPARE(HelpersOf({AppFile(kDesktopHelper)}), 0);
    }

    // ---- SketchUp plug-in folders ----

    void pluginFoldersAreTheVersionFolders_data() {
        QTest::addColumn<QStringList>("entries"); // "d:" folder, "f:" file, "l:" link to a folder
        QTest::addColumn<QStringList>("expected");
        // Created with 2017 first but expected by name, so the order comes from sorting. The other
        // folder, the plain file and the link are left out.
        QTest::newRow("versions by name") << QStringList{"d:SketchUp 2017", "d:SketchUp 2014", "d:Other",
                                                         "f:SketchUp 2018", "l:SketchUp 2019"}
                                          << QStringList{"SketchUp 2014", "SketchUp 2017"};
        QTest::newRow("letter case counts") << QStringList{"d:sketchup 2017"} << QStringList();
        QTest::newRow("no SketchUp folder") << QStringList() << QStringList();
    }
    void pluginFoldersAreTheVersionFolders() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        // The link entry points here, to a folder that exists, so it is left out for being a link
        // and not for being broken.
        const QString base = m_data->path();
        if (!entries.isEmpty())
            QVERIFY(QDir().mkpath(SketchUpDir()));
        for (const QString& entry : entries) {
            // Drops the two-character type prefix: "d:SketchUp 2017" becomes "SketchUp 2017".
            const QString path = SketchUpDir() + QLatin1Char('/') + entry.mid(2);
            if (entry.startsWith(QLatin1String("d:")))
                QVERIFY(QDir().mkpath(path));
            else if (entry.startsWith(QLatin1String("f:")))
                QVERIFY(WriteFile(path, "x"));
            else
                QVERIFY(QFile::link(base, path));
        }
        // Only the version folders were created. The client still returns the Plugins path below
        // each, so a returned folder need not exist yet.
        QStringList folders;
        for (const QString& version : expected)
            folders << PluginsOf(version);
        QCOMPARE(Manager()->GetSketchUpPluginFolders(), folders);
    }

    void missingBaseFolderGivesNoFolders() {
        AppSetting::Instance()->SetString(QStringLiteral("config"), QStringLiteral("sketchup/data_folder"),
                                          m_data->filePath(QStringLiteral("gone")));
        QCOMPARE(Manager()->GetSketchUpPluginFolders(), QStringList());
    }

    // ---- SketchUp design plug-in ----

    void pluginInstallsIntoSupportedVersions_data() {
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<int>("archive");
        QTest::addColumn<int>("installedAge"); // 0 none, -1 older than the package, 1 as new
        // As the rows show: 1 unpacked, 0 nothing to unpack into or archive refused, -1 the last
        // version is unsupported, -2 the installed one is not older.
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("files"); // relative to the SketchUp folder

        const QStringList in2017 = {"SketchUp/SketchUp 2017/SketchUp/Plugins/kiv_tool.rb",
                                    "SketchUp/SketchUp 2017/SketchUp/Plugins/kiv_tool/main.rb"};
        // The result is that of the version handled last. Here 2014 is passed over first and 2017
        // gives 1.
        QTest::newRow("2014 and 2017: into 2017")
            << QStringList{"SketchUp 2014", "SketchUp 2017"} << int(Plugin) << 0 << 1 << in2017;
        // By name "SketchUp 8" comes after "SketchUp 2017", because '8' is greater than '2'. The
        // result is therefore -1 although the plug-in did go into 2017.
        QTest::newRow("an unsupported version listed last")
            << QStringList{"SketchUp 2017", "SketchUp 8"} << int(Plugin) << 0 << -1 << in2017;
        QTest::newRow("only 2014") << QStringList{"SketchUp 2014"} << int(Plugin) << 0 << -1 << QStringList();
        // The one expected file is the loader the test puts there itself; main.rb is absent
        // because nothing was unpacked.
        QTest::newRow("installed one as new")
            << QStringList{"SketchUp 2017"} << int(Plugin) << 1 << -2 << in2017.mid(0, 1);
        QTest::newRow("installed one older")
            << QStringList{"SketchUp 2017"} << int(Plugin) << -1 << 1 << in2017;
        // From Plugins, "../evil.rb" would land in the SketchUp folder above it, still below the
        // base, so InstalledFiles() would show it.
        QTest::newRow("entry leading out of the folder")
            << QStringList{"SketchUp 2017"} << int(ZipSlip) << 0 << 0 << QStringList();
        QTest::newRow("no .rb file: unpacked anyway")
            << QStringList{"SketchUp 2017"} << int(NoRubyFile) << 0 << 1
            << QStringList{"SketchUp/SketchUp 2017/SketchUp/Plugins/readme.txt"};
        QTest::newRow("no SketchUp") << QStringList() << int(Plugin) << 0 << 0 << QStringList();
    }
    void pluginInstallsIntoSupportedVersions() {
        QFETCH(QStringList, versions);
        QFETCH(int, archive);
        QFETCH(int, installedAge);
        QFETCH(int, result);
        QFETCH(QStringList, files);
        MakeVersions(versions);
        const QString installed = PluginsOf(QStringLiteral("SketchUp 2017")) + QStringLiteral("/kiv_tool.rb");
        if (installedAge != 0) {
            QVERIFY(WriteFile(installed, "installed before"));
            // Set after writing, since writing renews the time. An age of 1 gives 2 January 2020
            // and -1 gives 31 December 2019, against a package of 1 January.
            QVERIFY(SetModified(installed, kPackaged.addDays(installedAge)));
        }
        const QString rbz = AppFile(QStringLiteral("sk_plugin/kiv_tool.rbz"));
        QDir().mkpath(QFileInfo(rbz).path());
        QVERIFY(BuildZip(rbz, ArchiveOf(Archive(archive))));

        QString rbName;
        QCOMPARE(Manager()->InstallSkPluginToVersions(rbz, rbName), result);
        // The name is reported even where nothing is installed, as with only 2014 or no SketchUp;
        // it stays empty for the archive without a .rb file and the refused one.
        QCOMPARE(rbName,
                 archive == NoRubyFile || archive == ZipSlip ? QString() : QStringLiteral("kiv_tool"));
        QCOMPARE(InstalledFiles(), files);
        // The file list names kiv_tool.rb whether it was kept or replaced, so the contents decide.
        if (installedAge > 0)
            QCOMPARE(ReadAll(installed), QByteArray("installed before"));
        else if (result == 1 && archive == Plugin)
            QCOMPARE(ReadAll(installed), QByteArray("# kiv_tool loader\n"));
        // The probe unpack happened elsewhere: the archive's folder holds the archive alone.
        QCOMPARE(QDir(QFileInfo(rbz).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"kiv_tool.rbz"});
    }

    void preInstallTipsPerArchive_data() {
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<QStringList>("archives");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("tips");
        // The two archives PreInstallSkPlugin() looks for, in its order. Each gives its own tip,
        // so the same text is expected twice.
        const QStringList both = {"st_entity_replace", "st_material_increase"};
        QTest::newRow("installed") << QStringList{"SketchUp 2017"} << both << true
                                   << QStringList{kRirInstalled, kRirInstalled};
        QTest::newRow("too old a SketchUp")
            << QStringList{"SketchUp 2014"} << both << false << QStringList{kRirUnsupported, kRirUnsupported};
        // The second archive is present and 2017 is supported, yet nothing is installed: a missing
        // first archive ends the run without a tip.
        QTest::newRow("first archive missing")
            << QStringList{"SketchUp 2017"} << QStringList{"st_material_increase"} << false << QStringList();
    }
    void preInstallTipsPerArchive() {
        QFETCH(QStringList, versions);
        QFETCH(QStringList, archives);
        QFETCH(bool, installed);
        QFETCH(QStringList, tips);
        MakeVersions(versions);
        QDir().mkpath(AppFile(QStringLiteral("sk_plugin")));
        for (const QString& name : archives)
            QVERIFY(BuildZip(AppFile(QStringLiteral("sk_plugin/") + name + QStringLiteral(".rbz")),
                             PluginPackage(name)));
        QSignalSpy spy(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        QCOMPARE(Manager()->PreInstallSkPlugin(), installed);
        QCOMPARE(TextsOf(spy), tips);
        for (const Tip& tip : TipsOf(spy))
            QCOMPARE(tip.title, QStringLiteral("Vuzuduzi_温馨提示:"));
        if (archives.size() == 1)
            QCOMPARE(InstalledFiles(), QStringList());

        // Once installed, a second run finds every plug-in current and says nothing.
        if (installed) {
            // The spy keeps counting across calls, so the first run's tips are cleared before
            // silence is checked.
            spy.clear();
            QCOMPARE(Manager()->PreInstallSkPlugin(), false);
            QCOMPARE(TextsOf(spy), QStringList());
        }
    }

    // ---- Thumbnail plug-in popup ----

    void thumbnailPopupInstalls_data() {
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("archive lost")
            << QStringList{"SketchUp 2017"} << false << QStringLiteral("缩略图插件安装失败，原始文件已丢失")
            << QStringList();
        // Unlike the design plug-ins, this one goes into 2014 as well; no lowest version applies.
        QTest::newRow("every version")
            << QStringList{"SketchUp 2014", "SketchUp 2017"} << true
            << QStringLiteral("缩略图插件安装成功，请重启sketchup软件。")
            << QStringList{"SketchUp/SketchUp 2014/SketchUp/Plugins/export_thumb.rb",
                           "SketchUp/SketchUp 2014/SketchUp/Plugins/export_thumb/main.rb",
                           "SketchUp/SketchUp 2017/SketchUp/Plugins/export_thumb.rb",
                           "SketchUp/SketchUp 2017/SketchUp/Plugins/export_thumb/main.rb"};
        QTest::newRow("no SketchUp") << QStringList() << true << QStringLiteral("缩略图插件安装失败")
                                     << QStringList();
    }
    void thumbnailPopupInstalls() {
        QFETCH(QStringList, versions);
        QFETCH(bool, archive);
        QFETCH(QString, tip);
        QFETCH(QStringList, files);
        MakeVersions(versions);
        if (archive) {
            QDir().mkpath(AppFile(QStringLiteral("sk_plugin")));
            QVERIFY(BuildZip(AppFile(QStringLiteral("sk_plugin/export_thumb.rbz")),
                             PluginPackage(QStringLiteral("export_thumb"))));
        }
        QWidget owner;
        owner.show();
        PopupWindowToMakeThumb popup(&owner);
        QCOMPARE(popup.size(), QSize(180, 50));
        popup.show();
        // The spies are attached before the click, so no emission is missed.
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        QSignalSpy loading(Manager(), &UiDriverManager::signal_api_start_loading);
        QSignalSpy loaded(Manager(), &UiDriverManager::signal_api_close_loading);

        // Found by object name, so renaming the button in the popup breaks this lookup.
        auto* link = popup.findChild<QWidget*>(QStringLiteral("btnInstallThumbPlugin"));
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        QTRY_COMPARE(tips.size(), 1);
        QCOMPARE(TipsOf(tips).first().title, QStringLiteral("Vuzuduzi_我的收藏:"));
        QCOMPARE(TipsOf(tips).first().text, tip);
        QVERIFY(popup.isHidden());
        QCOMPARE(InstalledFiles(), files);
        // The mask covers the installation, and only when there is one.
        QCOMPARE(loading.size(), archive ? 1 : 0);
        // Checked once the tip is there, so the mask must be closed by then. With no SketchUp the
        // installation fails but still gives 1 and 1; a lost archive gives 0 and 0.
        QCOMPARE(loaded.size(), loading.size());
    }

    void thumbnailPopupHelpOpensTheArticle() {
        QWidget owner;
        PopupWindowToMakeThumb popup(&owner);
        popup.show();
        QTest::mouseClick(popup.findChild<QWidget*>(QStringLiteral("btnHowToMakeThumb")), Qt::LeftButton);
        QTRY_COMPARE(m_launcher.urls.size(), 1);
        // Only the end of the address is compared, which leaves the server part free to change.
        QVERIFY(m_launcher.urls.first().toString().endsWith(QLatin1String("/article-2119-1.html")));
        QVERIFY(popup.isHidden());
    }

    // ---- 3ds Max ----

    void maxCommandsAreTyped_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("raised");
        QTest::newRow("upload from 3ds Max") << 0 << QStringLiteral("kivcommand \"model\";") << true;
        // After C++ unescaping two backslashes remain at each place, and MAXScript reads these as
        // one inside its string.
        QTest::newRow("start-up script")
            << 1 << QStringLiteral("filein ((GetDir #maxroot)+\"\\\\scripts\\\\startup\\\\KIV_Init.ms\");")
            << false;
        QTest::newRow("uninstall") << 2 << QStringLiteral("kivcommand \"uninstall\";") << false;
    }
    void maxCommandsAreTyped() {
        QFETCH(int, operation);
        QFETCH(QString, line);
        QFETCH(bool, raised);
        if (operation == 0)
            Manager()->CallMaxUpload();
        else if (operation == 1)
            QVERIFY(Manager()->InstallMaxStartScript());
        else
            QVERIFY(Manager()->UninstallMaxPlugin());
        QCOMPARE(m_host.typedLines(), QStringList{line});
        // Compared with the flag rather than verified, so the two rows with false also fail if the
        // window is raised first.
        QCOMPARE(m_host.steps.mid(0, 3) == FakeMaxHost::raised(), raised);
    }

    // Where 3ds Max cannot run, the upload entry tells the user to start it.
    void maxUploadWithoutMaxTellsToStartIt() {
        m_host.supported = false;
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        Manager()->CallMaxUpload();
        QCOMPARE(TextsOf(tips), QStringList{QStringLiteral("请先启动3DSMAX软件:")});
        // No step at all is recorded: the client gives up before touching the host window.
        QCOMPARE(m_host.steps, QStringList());
    }

    // ---- UE4 staging folder and the stored command line ----

    void vrStagingFolderIsCleared() {
        // The file lies two levels down, so clearing has to remove filled subfolders, and vr_tmp
        // itself with them.
        const QString staged = g_UserDataPath + QStringLiteral("vr_tmp/pack/scene.zip");
        QVERIFY(WriteFile(staged, "zip"));
        Manager()->ClearVrTempFolder();
        QVERIFY(!QFileInfo::exists(g_UserDataPath + QStringLiteral("vr_tmp")));
    }

    // Rows in this order: the first finds the key never stored.
    void storedCommandLineIsClearedAfterReplay_data() {
        QTest::addColumn<QString>("stored"); // null: not stored
        QTest::newRow("never stored") << QString();
        QTest::newRow("stored empty") << QStringLiteral("");
        QTest::newRow("stored") << QStringLiteral("/external|su|1#getLocalModelList");
    }
    void storedCommandLineIsClearedAfterReplay() {
        QFETCH(QString, stored);
        const QString key = QStringLiteral("LastExternalAgrs");
        const QString tmpIni = g_UserDataPath + QStringLiteral("tmp.ini");
        // isNull() tells the first two rows apart: the empty string is stored and puts the key
        // into tmp.ini, the null one is not.
        if (!stored.isNull())
            AppSetting::Instance()->SetTmpValue(key, stored);
        const QByteArray before = ReadAll(tmpIni);
        QCOMPARE(before.contains("LastExternalAgrs="), !stored.isNull());

        Manager()->ReplayLastExternalArgs();
        const QByteArray after = ReadAll(tmpIni);
        if (stored.isEmpty()) {
            QCOMPARE(after, before); // nothing to replay: nothing written
        } else {
            QVERIFY(after != before);
            // Filled with a value that cannot pass, so the empty result must come from
            // GetTmpValue().
            QString value = QStringLiteral("?");
            AppSetting::Instance()->GetTmpValue(key, value);
            QCOMPARE(value, QString());
        }
    }
};

// The popup tests need the application object that QTEST_MAIN creates. As the Q_OBJECT class is
// defined in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestHostPlugins)
#include "tst_hostplugins.moc"
