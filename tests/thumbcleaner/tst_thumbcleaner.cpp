/*
 * Runs the KIV_ThumbCleaner program as a separate process and checks what it removes, prints and
 * returns. For each test, init builds a temporary home for the registry store and a temporary
 * application folder with a copy of the program and its config.ini. A test then typically fills
 * the store with writeStore, starts the program through runCleaner, and opens a new RegistryStore
 * to see what is left. Test and program share data through files alone, so the store must be
 * synced before the program starts and reopened after it ends.
 */
#include "RegistryStore.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Path inside the CurrentUser hive, without the hive name and with slashes; the program prints the
// same root with the hive name and backslashes.
const QString kRoot = QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Explorer/FileExts");

struct Entry {
    QString path; // below the root
    QVariant value;
};

// A store as the thumbnail extension and others leave it.
QList<Entry> fixture() {
    // The text occurs in paths and in values, each in matching and in other letter case, and once
    // inside raw bytes. ".psd/Handler" is both a value and a key with a value below it.
    return {
        {".jpg/OpenWithProgids/MysticThumbs.jpg", QString()},
        {".jpg/ShellEx/{e357fccd-a995-4576-b01f-234630154e96}/MysticThumbs/Handler", QStringLiteral("x")},
        {".png/OpenWithProgids/mysticthumbs.png", QString()},
        {".bmp/OpenWithList/a", QStringLiteral("MysticThumbs.exe")},
        {".bmp/OpenWithList/b", QStringLiteral("mysticthumbs.exe")},
        {".bmp/OpenWithList/MRUList", QStringLiteral("ab")},
        {".tif/OpenWithList/count", QVariant(qint64(42))},
        {".tif/Blob", QVariant(QByteArray("\x01MysticThumbs\x00", 14))},
        {".gif/4992/x", QStringLiteral("plain")},
        {".gif/UserChoice/Hash4992", QStringLiteral("by MysticThumbs")},
        {".psd/Handler", QStringLiteral("MysticThumbs")},
        {".psd/Handler/inner", QStringLiteral("kept only if its key stays")},
    };
}

} // namespace

// The cleaner program on a fixture store, in a temporary home and application folder.
class TestThumbCleaner : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_app;

    // The path that init writes to config.ini. The file itself is created by the tests that need
    // it.
    QString library() const { return m_app->filePath(QStringLiteral("lib/Drenmak.so")); }

    void writeStore(const QList<Entry>& entries) {
        RegistryStore store(RegistryStore::CurrentUser);
        for (const Entry& e : entries)
            QVERIFY(store.setValue(kRoot + QStringLiteral("/") + e.path, e.value));
        // Matches by path and by value but lies outside kRoot, so it shows that cleaning stays
        // below the root.
        store.setValue(QStringLiteral("Software/Other/MysticThumbs"), QStringLiteral("MysticThumbs"));
        QVERIFY(store.Sync());
    }

    // An exit code of -1 means that the program timed out or did not end normally.
    struct Run {
        int exitCode = -1;
        QStringList lines; // debug output
    };
    Run runCleaner(const QStringList& args) {
        Run r;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home->path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        // Sends Qt's debug output to stderr even where it would go to a system log, since the
        // lines are read from there.
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(m_app->filePath(QStringLiteral("KIV_ThumbCleaner")), args);
        if (!p.waitForFinished(StateWaitMs())) {
            // After the kill, the second wait lets the process end before QProcess is destroyed.
            // The caller gets exit code -1 and no lines.
            p.kill();
            p.waitForFinished(StateWaitMs());
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.lines = QString::fromUtf8(p.readAllStandardError()).split(QChar(u'\n'), Qt::SkipEmptyParts);
        // Qt's own warnings about standard folders depend on the machine and would upset the exact
        // line comparisons.
        r.lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
        return r;
    }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        m_app = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid() && m_app->isValid());
        // Set in the test process too, because the tests open RegistryStore themselves and must
        // reach the same file as the program.
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qunsetenv("XDG_CONFIG_HOME");
        const QString program = m_app->filePath(QStringLiteral("KIV_ThumbCleaner"));
        // KIV_TEST_BIN_DIR must name the folder with the built program, or init fails here. The
        // copy runs beside this test's config.ini.
        QVERIFY(QFile::copy(qEnvironmentVariable("KIV_TEST_BIN_DIR") + QStringLiteral("/KIV_ThumbCleaner"), program));
        QSettings config(m_app->filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        config.setValue(QStringLiteral("thumbcleaner/extension_library"), library());
        config.sync();
    }

    // "kept" tells whether the value is still in the store after the run, "listed" whether the
    // program printed a line for exactly this path. The two are independent: a path can be listed
    // and kept, or removed without a line of its own.
    void store_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("listed");
        QTest::newRow("matching path") << ".jpg/OpenWithProgids/MysticThumbs.jpg" << false << true;
        QTest::newRow("matching key below") << ".jpg/ShellEx/{e357fccd-a995-4576-b01f-234630154e96}/MysticThumbs/Handler"
                                            << false << true;
        QTest::newRow("path in other letter case") << ".png/OpenWithProgids/mysticthumbs.png" << true << false;
        QTest::newRow("matching text value") << ".bmp/OpenWithList/a" << false << true;
        QTest::newRow("text value in other letter case") << ".bmp/OpenWithList/b" << true << false;
        QTest::newRow("unrelated value") << ".bmp/OpenWithList/MRUList" << true << false;
        QTest::newRow("number") << ".tif/OpenWithList/count" << true << false;
        QTest::newRow("raw bytes holding the text") << ".tif/Blob" << true << false;
        // 4992 in the path gets the entry listed, but the value "plain" does not match, so it
        // stays. In the next row the value holds the text, so the entry goes.
        QTest::newRow("marked path only listed") << ".gif/4992/x" << true << true;
        QTest::newRow("marked path with matching value") << ".gif/UserChoice/Hash4992" << false << true;
        // ".psd/Handler" is removed for its value, and the key of the same name goes with
        // everything below it. "inner" disappears that way and gets no line.
        QTest::newRow("matching value takes its key along") << ".psd/Handler/inner" << false << false;
    }
    // Each row cleans the whole fixture again and looks at one entry of it.
    void store() {
        QFETCH(QString, path);
        QFETCH(bool, kept);
        QFETCH(bool, listed);
        const QList<Entry> entries = fixture();
        writeStore(entries);
        QVariant original;
        for (const Entry& e : entries)
            if (e.path == path)
                original = e.value;
        // Fails if a row names a path that the fixture lacks; a null string still counts as a
        // valid variant.
        QVERIFY(original.isValid());

        const Run r = runCleaner({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("kiv")});
        QCOMPARE(r.exitCode, 0);

        RegistryStore after(RegistryStore::CurrentUser);
        const QString full = kRoot + QStringLiteral("/") + path;
        QCOMPARE(after.contains(full), kept);
        // The store returns whole numbers as LongLong, so an int in the fixture would be widened
        // before comparing.
        if (kept)
            QCOMPARE(after.value(full), original.typeId() == QMetaType::Int ? QVariant(qint64(original.toInt())) : original);
        QCOMPARE(r.lines.contains(QStringLiteral("RemoveRegData:") + path), listed);
        // Outside the root nothing is touched.
        QCOMPARE(after.value(QStringLiteral("Software/Other/MysticThumbs")), QVariant(QStringLiteral("MysticThumbs")));
    }

    // Compares the complete output: one line per listed entry in store order, then four closing
    // lines. ".b/4992" is listed for its path alone.
    void outputInOrder() {
        writeStore({{".a/MysticThumbs", QStringLiteral("1")}, {".b/4992", QStringLiteral("2")}, {".c/v", QStringLiteral("MysticThumbs")}});
        const Run r = runCleaner({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("kiv")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines, QStringList({
                              "RemoveRegData:.a/MysticThumbs",
                              "RemoveRegData:.b/4992",
                              "RemoveRegData:.c/v",
                              "RemoveRegData:all done!@@@HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts",
                              "init done",
                              "yes to close",
                              "to close",
                          }));
    }

    void missingRootOrStore() {
        // No store at all: only the closing lines.
        Run r = runCleaner({QStringLiteral("x")});
        QCOMPARE(r.exitCode, 0);
        // The "all done" line and the three after it, as in outputInOrder, so no entry was listed.
        QCOMPARE(r.lines.size(), 4);
        QVERIFY(r.lines.first().startsWith(QLatin1String("RemoveRegData:all done!@@@")));
        // A run without a store must not leave a new file behind.
        QVERIFY(!QFile::exists(RegistryStore::DefaultFilePath(RegistryStore::CurrentUser)));
    }

    void extensionLibrary_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("absent") << false;
    }
    // The library named in config.ini has to be gone afterwards and its neighbour in the same
    // folder untouched. A library that is already absent is no error: the exit code stays 0. No
    // store is written here, so this step works without one.
    void extensionLibrary() {
        QFETCH(bool, present);
        const QString other = m_app->filePath(QStringLiteral("lib/Other.so"));
        QVERIFY(QDir().mkpath(m_app->filePath(QStringLiteral("lib"))));
        for (const QString& f : present ? QStringList{library(), other} : QStringList{other}) {
            QFile file(f);
            // Opening for writing creates an empty file, which is enough as only its existence is
            // checked.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const Run r = runCleaner({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("kiv")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!QFile::exists(library()));
        QVERIFY(QFile::exists(other));
    }

    // One arbitrary word is accepted just like the client's three; having no argument is what
    // fails.
    void argumentCheck_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("none") << QStringList() << 1;
        QTest::newRow("the client's three") << QStringList{"0", "2", "kiv"} << 0;
        QTest::newRow("any one") << QStringList{"whatever"} << 0;
    }
    void argumentCheck() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        writeStore({{".a/MysticThumbs", QStringLiteral("1")}});
        QFile lib(library());
        QVERIFY(QDir().mkpath(m_app->filePath(QStringLiteral("lib"))));
        QVERIFY(lib.open(QIODevice::WriteOnly));
        lib.close();

        const Run r = runCleaner(args);
        QCOMPARE(r.exitCode, exitCode);
        RegistryStore after(RegistryStore::CurrentUser);
        // With exit code 1 the program must have changed nothing: the matching entry and the
        // library are both still there, and the message is the sole output.
        const bool cleaned = exitCode == 0;
        QCOMPARE(after.contains(kRoot + QStringLiteral("/.a/MysticThumbs")), !cleaned);
        QCOMPARE(QFile::exists(library()), !cleaned);
        if (!cleaned)
            QCOMPARE(r.lines, QStringList{"args not correct"});
    }
};

QTEST_GUILESS_MAIN(TestThumbCleaner)
#include "tst_thumbcleaner.moc"
