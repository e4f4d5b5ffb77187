/*
 * Tests two bridges to 3ds Max: the caller that types script lines into the program's listener,
 * and the installer that copies a start-up script into its folders. The caller tests put a fake
 * host in place of the system's window layer and compare the steps it records, with a notifier
 * collecting the tips meant for the user. The installer tests build a temporary tree of folders,
 * settings files and environment variables, then check the folders found, the files copied and the
 * lines logged. The host layer, the notifier and the environment are shared by the whole process,
 * so init() installs a fresh fake host and the tests that look for start-up folders first clear
 * the 3ds Max variables.
 */
#include "FakeMaxHost.h"
#include "HostWindow.h"
#include "IF_UiNotifier.h"
#include "LogWriter.h"
#include "MAX_Caller.h"
#include "PluginInstaller3dsmax.h"
#include "TestFiles.h"
#include "TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QTest>
#include <QTextCodec>

namespace {

class RecordingNotifier : public IF_UiNotifier {
public:
    // Only this kind of tip is kept; the other two are dropped, so a tip sent through them would
    // go unnoticed here.
    QStringList collectionTips;
    void ShowTip(const QString&) override {}
    void ShowTaskTip(const QString&) override {}
    void ShowCollectionTip(const QString& text) override { collectionTips << text; }
};

// Rows carry the operation as an int, which test columns take without a meta type declaration, and
// cast it back before the call.
enum Operation { ShowModelPanel, LoadInitScript, UninstallPlugin, AddModel, AddModelRaised };

// The two path arguments matter only for the two AddModel operations, which differ in the last
// argument alone: true asks for the host to be raised first.
void run(Operation op, const QString& modelFile = QString(), const QString& scriptDir = QString()) {
    MAX_Caller* caller = MAX_Caller::Instance();
    switch (op) {
    case ShowModelPanel:
        caller->ShowModelPanel();
        break;
    case LoadInitScript:
        caller->LoadInitScript();
        break;
    case UninstallPlugin:
        caller->UninstallPlugin();
        break;
    case AddModel:
        caller->AddModel(modelFile, scriptDir);
        break;
    case AddModelRaised:
        caller->AddModel(modelFile, scriptDir, true);
        break;
    }
}

const QString kStartTip = QStringLiteral("请先启动3DSMAX软件:");

// ReadWrite keeps the content, where WriteOnly would empty the file. Call it after the content is
// written, since a later write would move the time again.
bool setModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// Drops every 3ds Max variable the machine may have, so that only a test's own count.
void clearMaxEnvironment() {
    // The names are copied first, so variables can be removed during the loop. Case is ignored
    // because one row sets its variable in lower case.
    const QStringList names = QProcessEnvironment::systemEnvironment().keys();
    for (const QString& name : names)
        if (name.contains(QLatin1String("ADSK_3DSMAX_"), Qt::CaseInsensitive))
            qunsetenv(name.toLocal8Bit().constData());
}

// "NAME=VALUE" with "{T}" standing for the test's folder.
void setEnvironment(const QStringList& entries, const QString& root) {
    for (QString entry : entries) {
        entry.replace(QLatin1String("{T}"), root);
        // Split at the first "=", so a value may hold another: "A=x=y" sets A to "x=y". One row
        // below needs this.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        qputenv(entry.left(eq).toLocal8Bit().constData(), entry.mid(eq + 1).toLocal8Bit());
    }
}

// Works on its own copy of the list: with root "/tmp/r", "{T}/u2020" becomes "/tmp/r/u2020".
QStringList rooted(QStringList texts, const QString& root) {
    for (QString& t : texts)
        t.replace(QLatin1String("{T}"), root);
    return texts;
}

} // namespace

class TestBridges : public QObject {
    Q_OBJECT
private:
    TemporaryHome m_home;
    // Installed by address; init() assigns a new value to it, which clears the recorded steps and
    // restores the switches a test has changed.
    FakeMaxHost m_host;
    RecordingNotifier m_notifier;

    // Taken before an action and handed to logSince(), so that only lines written by that action
    // are looked at. A file that does not exist counts as size 0.
    qint64 logSize() const { return QFileInfo(LogWriter::LogFilePath()).size(); }
    // The log is read as GBK, since the expected texts are compared after decoding. An unreadable
    // log gives an empty string, so a check that a text is absent needs another one beside it that
    // finds a line.
    QString logSince(qint64 from) const {
        QFile f(LogWriter::LogFilePath());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
            return QString();
        return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        IF_UiNotifier::Register(&m_notifier);
    }
    void cleanupTestCase() {
        // Both registrations point to members of this object and must be gone before it is
        // destroyed.
        HostWindow::Install(nullptr);
        IF_UiNotifier::Register(nullptr);
    }
    void init() {
        m_host = FakeMaxHost();
        m_notifier.collectionTips.clear();
        // Needed before every test, because noHostTipsOnlyForModelPanel() may have taken the fake
        // host out.
        HostWindow::Install(&m_host);
    }

    // ---- 3ds Max bridge ----

    void typesLineIntoListener_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("modelFile");
        QTest::addColumn<QString>("scriptDir");
        QTest::addColumn<QString>("line");
        // The length of the line in UTF-16 units, worked out separately from the text: kivcommand
        // "model"; is 10 + 1 + 7 + 1 = 19.
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("raises");

        QTest::newRow("model panel") << int(ShowModelPanel) << QString() << QString()
                                     << QStringLiteral("kivcommand \"model\";") << 19 << true;
        // The typed text still has two backslashes at each place, as MAXScript reads a doubled
        // backslash inside a string as one.
        QTest::newRow("init script")
            << int(LoadInitScript) << QString() << QString()
            << QStringLiteral("filein ((GetDir #maxroot)+\"\\\\scripts\\\\startup\\\\KIV_Init.ms\");") << 61
            << false;
        QTest::newRow("uninstall") << int(UninstallPlugin) << QString() << QString()
                                   << QStringLiteral("kivcommand \"uninstall\";") << 23 << false;
        // The caller doubles the backslashes of the script folder; the model path has none.
        QTest::newRow("add model, ordinary path")
            << int(AddModel) << QStringLiteral("D:/models/2023/chair.max")
            << QStringLiteral("C:\\\\KIV\\\\Scripts\\\\max")
            << QStringLiteral("filein \"C:\\\\KIV\\\\Scripts\\\\max\\\\add_model.ms\";add_model_kiv "
                              "\"D:/models/2023/chair.max\"")
            << 85 << false;
        // "中" is one UTF-16 unit, the emoji two.
        QTest::newRow("add model, wide characters")
            << int(AddModel) << QStringLiteral("/m/中😀.max") << QStringLiteral("S")
            << QStringLiteral("filein \"S\\\\add_model.ms\";add_model_kiv \"/m/中😀.max\"") << 51 << false;
        // The two paths are treated differently. The model path C:\a"b.max gets both its backslash
        // and its quote escaped; the script folder arrives with doubled backslashes, so only its
        // quote is escaped and D:\\x"y becomes D:\\x\"y.
        QTest::newRow("add model, quote and backslash escaped")
            << int(AddModel) << QStringLiteral("C:\\a\"b.max") << QStringLiteral("D:\\\\x\"y")
            << QStringLiteral("filein \"D:\\\\x\\\"y\\\\add_model.ms\";add_model_kiv \"C:\\\\a\\\"b.max\"")
            << 60 << false;
        // Unescaped, the quote after x would close the string and the rest would be read as
        // commands of its own.
        QTest::newRow("add model, script in the path stays a string")
            << int(AddModel) << QStringLiteral("x\";deleteFile \"y") << QStringLiteral("S")
            << QStringLiteral("filein \"S\\\\add_model.ms\";add_model_kiv \"x\\\";deleteFile \\\"y\"") << 59
            << false;
        // The same kind of line as without raising; only the steps before the typing differ.
        QTest::newRow("add model, raised")
            << int(AddModelRaised) << QStringLiteral("/m/a.max") << QStringLiteral("S")
            << QStringLiteral("filein \"S\\\\add_model.ms\";add_model_kiv \"/m/a.max\"") << 49 << true;
    }
    void typesLineIntoListener() {
        QFETCH(int, op);
        QFETCH(QString, modelFile);
        QFETCH(QString, scriptDir);
        QFETCH(QString, line);
        QFETCH(int, units);
        QFETCH(bool, raises);
        // Checks the row itself, so a slip in the table shows up here and not as a fault of the
        // caller.
        QCOMPARE(line.size(), units);

        run(Operation(op), modelFile, scriptDir);

        // Raising comes before typing. The whole list is compared, so an extra or misplaced step
        // fails as well.
        const QStringList expected =
            (raises ? FakeMaxHost::raised() : QStringList()) + FakeMaxHost::typed(line, units);
        QCOMPARE(m_host.steps, expected);
        QVERIFY(m_notifier.collectionTips.isEmpty());
    }

    void refusesLineBreaksAndNul_data() {
        QTest::addColumn<QString>("modelFile");
        QTest::newRow("CR") << QStringLiteral("/m/a.max\r");
        // The line break would end the typed line and let the rest run as a second one.
        QTest::newRow("LF") << QStringLiteral("/m/a.max\"\nfilein \"/tmp/x.ms\"");
        QTest::newRow("NUL") << QStringLiteral("/m/a") + QChar(0) + QStringLiteral(".max");
    }
    void refusesLineBreaksAndNul() {
        QFETCH(QString, modelFile);
        run(AddModel, modelFile, QStringLiteral("S"));
        // Nothing is recorded here either, so the path must be refused before the host is raised.
        run(AddModelRaised, modelFile, QStringLiteral("S"));
        QCOMPARE(m_host.steps, QStringList());
        QVERIFY(m_notifier.collectionTips.isEmpty());
    }

    void brokenChainTypesNothing_data() {
        // Each row takes away one window on the way to the listener, so the search has to stop at
        // a different point.
        QTest::addColumn<int>("link");
        QTest::newRow("no status panel") << int(FakeMaxHost::StatusPanel);
        QTest::newRow("no progress bar") << int(FakeMaxHost::Progress);
        QTest::newRow("nothing after the progress bar") << int(FakeMaxHost::AfterProgress);
        QTest::newRow("no listener view") << int(FakeMaxHost::Scintilla);
        QTest::newRow("nothing after the listener view") << int(FakeMaxHost::Target);
    }
    void brokenChainTypesNothing() {
        QFETCH(int, link);
        m_host.missingLink = link;

        run(ShowModelPanel);
        // The panel call raises the host before it looks for the listener, so these steps remain
        // although nothing is typed.
        QCOMPARE(m_host.steps, FakeMaxHost::raised());
        m_host.steps.clear();
        // AddModel without raising leaves no step at all when the search fails.
        run(AddModel, QStringLiteral("/m/a.max"), QStringLiteral("S"));
        QCOMPARE(m_host.steps, QStringList());
        QVERIFY(m_notifier.collectionTips.isEmpty());
    }

    // Without 3ds Max only the operation that raises it asks the user to start it, and once per call.
    void noHostTipsOnlyForModelPanel_data() {
        QTest::addColumn<bool>("systemLayer");
        QTest::newRow("fake host closed") << false;
        QTest::newRow("this system's layer") << true;
    }
    void noHostTipsOnlyForModelPanel() {
        QFETCH(bool, systemLayer);
        m_host.running = false;
        // Installing null brings back the system's own layer. That row expects no 3ds Max to be
        // running on the test machine.
        if (systemLayer)
            HostWindow::Install(nullptr);

        run(AddModel, QStringLiteral("/m/a.max"), QStringLiteral("S"));
        run(LoadInitScript);
        run(UninstallPlugin);
        // One check covers the three calls above; none of them raises the host.
        QCOMPARE(m_notifier.collectionTips, QStringList());

        run(ShowModelPanel);
        // A list with exactly one entry also proves that the tip is not repeated within the call.
        QCOMPARE(m_notifier.collectionTips, QStringList{kStartTip});
        QCOMPARE(m_host.steps, QStringList());
    }

    // Unlike a host that is merely closed, an unsupported system gives no tip, even for the model
    // panel.
    void unsupportedSystemDoesNothing() {
        m_host.supported = false;
        run(ShowModelPanel);
        run(AddModel, QStringLiteral("/m/a.max"), QStringLiteral("S"));
        QCOMPARE(m_host.steps, QStringList());
        QVERIFY(m_notifier.collectionTips.isEmpty());
    }

    // ---- 3ds Max start-up script installer ----

    void startupFolders_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("iniFiles"); // "path below Autodesk/3dsMax|content"
        QTest::addColumn<QStringList>("folders");  // created before the run
        // The order of the folders counts, as whole lists are compared.
        QTest::addColumn<QStringList>("expected");

        const QStringList none;
        // "scripts/Startup" is appended to the variable's value, which ends in a slash.
        QTest::newRow("variable taken, SDK variable skipped")
            << QStringList{"ADSK_3DSMAX_x64_2020={T}/max2020/", "ADSK_3DSMAX_SDK_2020={T}/sdk/"} << none
            << none << QStringList{"{T}/max2020/scripts/Startup"};
        QTest::newRow("text after a second '=' dropped")
            << QStringList{"ADSK_3DSMAX_x64_2021={T}/max2021/=C:/else/"} << none << none
            << QStringList{"{T}/max2021/scripts/Startup"};
        // {T}/gone is never created and still appears twice, once per variable. The second name is
        // in lower case, so case does not matter either.
        QTest::newRow("variable folder neither checked nor merged")
            << QStringList{"ADSK_3DSMAX_x64_2019={T}/gone/", "adsk_3dsmax_x64_2018={T}/gone/"} << none << none
            << QStringList{"{T}/gone/scripts/Startup", "{T}/gone/scripts/Startup"};
        QTest::newRow("environment wins over the settings files")
            << QStringList{"ADSK_3DSMAX_x64_2020={T}/max2020/"}
            << QStringList{"2020 - 64bit/ENU/3dsMax.ini|Startup Scripts={T}/u2020\r\n"}
            << QStringList{"{T}/u2020"} << QStringList{"{T}/max2020/scripts/Startup"};
        // The key must match as a whole, ignoring case: "startup scripts" counts, while the longer
        // key that ends in the same words does not.
        QTest::newRow("Startup Scripts taken, Additional Startup Scripts not")
            << none
            << QStringList{"2020 - 64bit/ENU/3dsMax.ini|[Directories]\r\nAdditional Startup "
                           "Scripts={T}/extra\r\n"
                           "startup scripts={T}/u2020\r\n"}
            << QStringList{"{T}/extra", "{T}/u2020"} << QStringList{"{T}/u2020"};
        // {T}/u2021 exists but stands after the missing folder in the same file, so it is never
        // reached. The file for 2022 is still read.
        QTest::newRow("missing folder adds nothing and ends that file")
            << none
            << QStringList{"2021/ENU/3dsmax.ini|Startup Scripts={T}/missing\nStartup Scripts={T}/u2021\n",
                           "2022/ENU/3dsmax.ini|Startup Scripts={T}/u2022\n"}
            << QStringList{"{T}/u2021", "{T}/u2022"} << QStringList{"{T}/u2022"};
        // Folders from settings files are merged, unlike those from variables.
        QTest::newRow("folder named twice added once")
            << none
            << QStringList{"2021/ENU/3dsmax.ini|Startup Scripts={T}/shared\n",
                           "2022/ENU/3dsmax.ini|Startup Scripts={T}/shared\n"}
            << QStringList{"{T}/shared"} << QStringList{"{T}/shared"};
        // A second "=" makes the settings line void, whereas a variable's value is only cut there.
        QTest::newRow("other settings files and a line with two '=' ignored")
            << none
            << QStringList{"2021/ENU/plugin.ini|Startup Scripts={T}/u2021\n",
                           "2022/ENU/3dsmax.ini|Startup Scripts={T}/u2022=x\n"}
            << QStringList{"{T}/u2021", "{T}/u2022"} << none;
    }
    void startupFolders() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, iniFiles);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, expected);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString t = root.path();
        clearMaxEnvironment();
        setEnvironment(environment, t);
        // On Linux this variable is the base for user data, so the settings files are looked up
        // below the test's own folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(t + "/share"));
        const QString settingsBase = t + "/share/Autodesk/3dsMax/";
        // Created even for rows without settings files, because a missing base folder counts as
        // "not installed" and would set LastError().
        QDir().mkpath(settingsBase);
        for (const QString& entry : rooted(iniFiles, t)) {
            const qsizetype bar = entry.indexOf(QLatin1Char('|'));
            QVERIFY(WriteFile(settingsBase + entry.left(bar), entry.mid(bar + 1).toUtf8()));
        }
        for (const QString& folder : rooted(folders, t))
            QVERIFY(QDir().mkpath(folder));

        // The variables, files and folders above must all be in place before the installer is
        // created and asked.
        PluginInstaller3dsmax installer;
        QCOMPARE(installer.GetStartupDirs(), rooted(expected, t));
        QCOMPARE(installer.LastError(), QString());
        clearMaxEnvironment();
    }

    void noSettingsFolderMeansNotInstalled() {
        QTemporaryDir root;
        clearMaxEnvironment();
        // The "share" folder is never created, so there is neither a variable nor a settings
        // folder to find.
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/share"));
        const qint64 before = logSize();

        PluginInstaller3dsmax installer;
        installer.Install(root.filePath("KIV_Init.ms"));
        QCOMPARE(installer.GetStartupDirs(), QStringList());
        QCOMPARE(installer.LastError(), QStringLiteral("3dsmax 未安装"));
        // Not being installed is reported through LastError() only; the log stays as it was.
        QCOMPARE(logSize(), before);
    }

    void copiesOnlyMissingOrOlderScripts_data() {
        // A positive age makes the target older than the source, a negative one newer. -1 is taken
        // as the mark for "no target", so no row can use it as a real age.
        QTest::addColumn<int>("targetAgeSeconds"); // against the source; -1: no target
        QTest::addColumn<bool>("copied");
        QTest::newRow("missing") << -1 << true;
        QTest::newRow("older") << 3600 << true;
        QTest::newRow("as old") << 0 << false;
        QTest::newRow("newer") << -3600 << false;
    }
    void copiesOnlyMissingOrOlderScripts() {
        QFETCH(int, targetAgeSeconds);
        QFETCH(bool, copied);

        QTemporaryDir root;
        const QString t = root.path();
        const QString source = t + "/sk_plugin/KIV_Init.ms";
        const QString folder = t + "/max2020/scripts/Startup";
        const QString target = folder + "/KIV_Init.ms";
        // One day back, so that the target that is an hour newer still lies in the past.
        const QDateTime sourceTime = QDateTime::currentDateTime().addDays(-1);
        QVERIFY(WriteFile(source, "-- version:2\n"));
        QVERIFY(setModified(source, sourceTime));
        QVERIFY(QDir().mkpath(folder));
        if (targetAgeSeconds != -1) {
            QVERIFY(WriteFile(target, "-- version:1\n"));
            // The sign is turned: an age of 3600 gives a time one hour before the source's.
            QVERIFY(setModified(target, sourceTime.addSecs(-targetAgeSeconds)));
        }
        clearMaxEnvironment();
        setEnvironment({"ADSK_3DSMAX_x64_2020={T}/max2020/"}, t);
        const qint64 before = logSize();

        PluginInstaller3dsmax installer;
        installer.Install(source);

        // The version text tells which file is there: 2 comes from the source, 1 is the target
        // left alone.
        QCOMPARE(ReadAll(target), QByteArray(copied ? "-- version:2\n" : "-- version:1\n"));
        const QString log = logSince(before);
        // The line with both paths is logged once per folder in every row, whether or not a copy
        // follows.
        QCOMPARE(log.count(QStringLiteral("[Warn]_plugin_path=%1,_f_path=%2").arg(source, target)), 1);
        QVERIFY(!log.contains(QLatin1String("copy error")));

        installer.Uninstall();
        // Uninstalling removes the script in every row, also where Install() had kept an existing
        // one.
        QVERIFY(!QFile::exists(target));
        QVERIFY(QFile::exists(source));
        clearMaxEnvironment();
    }

    void failedCopyLeavesOtherFoldersServed() {
        QTemporaryDir root;
        const QString t = root.path();
        const QString source = t + "/KIV_Init.ms";
        QVERIFY(WriteFile(source, "-- version:2\n"));
        // The first "folder" is a regular file, so nothing can be copied below it.
        QVERIFY(WriteFile(t + "/blocked/scripts/Startup", "not a folder"));
        QVERIFY(QDir().mkpath(t + "/good/scripts/Startup"));
        clearMaxEnvironment();
        // Both variables are taken without a check of the folder, so the blocked one reaches the
        // copy step and fails there.
        setEnvironment({"ADSK_3DSMAX_x64_2019={T}/blocked/", "ADSK_3DSMAX_x64_2020={T}/good/"}, t);
        const qint64 before = logSize();

        PluginInstaller3dsmax installer;
        installer.Install(source);

        const QString blocked = t + "/blocked/scripts/Startup/KIV_Init.ms";
        const QString log = logSince(before);
        // On failure the log text itself is printed, as it is the only trace of what the copy did.
        QVERIFY2(
            log.contains(QStringLiteral("[Warn]copy error:_plugin_path=%1,_f_path=%2").arg(source, blocked)),
            qPrintable(log));
        // The failed folder does not keep the other from getting its script.
        QCOMPARE(ReadAll(t + "/good/scripts/Startup/KIV_Init.ms"), QByteArray("-- version:2\n"));
        QCOMPARE(ReadAll(t + "/blocked/scripts/Startup"), QByteArray("not a folder"));
        clearMaxEnvironment();
    }

    void readsScriptVersion_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("version");
        // The key is matched ignoring case and the first match wins, so 9 is not reached. The
        // line's "\r" does not become part of the version.
        QTest::newRow("first version line")
            << QByteArray("-- KIV\r\n--Version:3.1.0\r\n--version:9\r\n") << QStringLiteral("3.1.0");
        // The line splits into three parts instead of two, so the result is empty and the 4 on the
        // next line is not read.
        QTest::newRow("more than one ':' ends the search")
            << QByteArray("--version:3:1\n--version:4\n") << QString();
        QTest::newRow("no version line") << QByteArray("fn kivcommand c = ()\n") << QString();
        // 200000 characters without a break must not stop the search: the version on the next line
        // is still found.
        QTest::newRow("overlong line skipped") << QByteArray(200000, 'x') + "\n--version:5\n"
                                               << QStringLiteral("5");
    }
    void readsScriptVersion() {
        QFETCH(QByteArray, content);
        QFETCH(QString, version);
        QTemporaryDir root;
        const QString path = root.filePath("KIV_Init.ms");
        QVERIFY(WriteFile(path, content));
        PluginInstaller3dsmax installer;
        QCOMPARE(installer.ReadScriptVersion(path), version);
        // A missing file gives the same empty string as a file without a version line.
        QCOMPARE(installer.ReadScriptVersion(root.filePath("missing.ms")), QString());
    }
};

// No test here creates a widget, so the main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestBridges)
#include "tst_bridges.moc"
