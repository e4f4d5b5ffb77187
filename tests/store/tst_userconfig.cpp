/*
 * Checks how ZB_Stting fills, loads and saves the user's settings, where the password ends up, and
 * how it copes with a secret store that refuses or answers late. Most cases write through one
 * ZB_Stting or straight through the data driver, then read back through a second object or the raw
 * table, so that a value left in memory cannot pass for a stored one. All cases share the settings
 * table and the temporary home. The secret store is reset before each case but the table is not,
 * so a case that depends on absent rows clears it first. The last case talks to the system's own
 * secret service.
 */
#include "AutoStart.h"
#include "KeychainSecretStore.h"
#include "LocalStoreDataDriver.h"
#include "MemorySecretStore.h"
#include "PathGlobals.h"
#include "RememberedPassword.h"
#include "SecretStore.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {
LocalStoreDataDriver* Store() { return LocalStoreDataDriver::Instance(); }

// Reads the rows straight through the driver, past ZB_Stting, so a case sees what was stored and
// not what a record holds or substitutes while loading.
StringMap Table() {
    StringMap map;
    Store()->LoadUserSettings(map);
    return map;
}

// Empties the settings rows only. Kept passwords live in the secret store, which init() clears.
void ClearTable() { Store()->ClearTable(QStringLiteral("kv_user_setting")); }
} // namespace

class TestUserConfig : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    // Installed by address as the shared secret store, so it has to outlive the records that use
    // it. Cases that install a store of their own do so for their own length only.
    MemorySecretStore m_secrets;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        // Autostart entries are placed under this folder, so pointing it into the temporary home
        // keeps the cases away from the real session of whoever runs them.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        // The trailing slash matters: the program path is built by plain concatenation, giving
        // ".../app/KIV" in the autostart entry.
        g_AppDirPath = m_home.filePath(QStringLiteral("app/"));
        SecretStore::SetInstance(&m_secrets);
    }

    // Qt Test runs this before each test function and each data row, so neither a password nor a
    // replaced store carries over from the row before.
    void init() {
        m_secrets.Clear();
        SecretStore::SetInstance(&m_secrets);
    }

    void recordPaths() {
        const QString saved = g_UserDataPath;
        {
            // There is no load here, so the paths and defaults checked below must come from the
            // constructor alone.
            ZB_Stting s;
            QCOMPARE(s.logDir, g_UserDataPath + QStringLiteral("LOG_TEXT"));
            QCOMPARE(s.traceLogFile, g_UserDataPath + QStringLiteral("LOG_TEXT/test_log.zb"));
            QCOMPARE(s.versionNumber, 333000);
            QCOMPARE(s.versionText, QStringLiteral("3.3.3.0"));
            QVERIFY(s.IsAutoStart());
            QCOMPARE(s.GetLANmemberNumber(), 1);
            s.CreateImageDirs();
            // The second call meets folders that already exist and must leave them usable.
            s.CreateImageDirs();
            QVERIFY(QDir(s.imagesDir).exists() && QDir(s.tempImagesDir).exists() && QDir(s.tempLocalsDir).exists());
        }
        // With an empty base the paths become relative, such as "Images/". They are only compared
        // here, so no folder is created in the working directory. A new record is needed because
        // the paths were set when the first one was built.
        g_UserDataPath.clear();
        {
            ZB_Stting s;
            QCOMPARE(s.logDir, QStringLiteral("LOG_TEXT"));
            QCOMPARE(s.headImageDir, QStringLiteral("HeadImage/"));
            QCOMPARE(s.imagesDir, QStringLiteral("Images/"));
        }
        g_UserDataPath = saved;
    }

    void longAccountIsCut() {
        ZB_Stting s;
        // The setter cuts 2000 characters to 1024 at once, before any save, and the row written
        // afterwards has the same length.
        s.SetLastEmail(std::string(2000, 'a'));
        QCOMPARE(s.GetLastEmail(), std::string(1024, 'a'));
        ClearTable();
        s.SaveUserConfig();
        QCOMPARE(Table().value(QStringLiteral("s_lasteml")).size(), 1024);
    }

    void defaultsOnEmptyTable() {
        ClearTable();
        ZB_Stting s;
        s.LoadUserConfig();
        const StringMap table = Table();
        // Nothing has called SaveUserConfig, so loading from an empty table must itself write the
        // full set of 17 rows.
        QCOMPARE(table.size(), 17);
        QCOMPARE(table.value(QStringLiteral("isAutoStart")), QStringLiteral("1"));
        QCOMPARE(table.value(QStringLiteral("LANmemberNumber")), QStringLiteral("1"));
        QCOMPARE(table.value(QStringLiteral("V_versionNUM")), QStringLiteral("333000"));
        QCOMPARE(table.value(QStringLiteral("IOS_W")), QStringLiteral("32"));
        // Holds for a blank row and for a missing one alike, since a lookup without a match gives
        // an empty string. What it rules out is password text in the table.
        QCOMPARE(table.value(QStringLiteral("s_lastpassword")), QString());
        QVERIFY(s.IsAutoStart());
        QCOMPARE(s.GetLANmemberNumber(), 1);
        QVERIFY(s.IsFirstStart() && s.IsShowHelp() && s.IsFirstPrint() && s.IsFirstIntWarehouse());
        QVERIFY(!s.IsAutoLogin());
        const QString expected = QDir::cleanPath(m_home.path() + QStringLiteral("/ZBDownloads"));
        QCOMPARE(ZB_Stting::DefaultDownloadDir(), expected);
        QCOMPARE(QString::fromStdString(s.GetDownloadDir()), expected);
    }

    // A first start stores starting with the desktop session on and gives the session its entry at once, so
    // the switches show what the session has; where the entry cannot be written the flag is stored off. Later
    // starts leave the entry to the switches.
    void firstStartWritesTheAutoStartEntry_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("entry written") << true;
        QTest::newRow("autostart folder blocked") << false;
    }
    void firstStartWritesTheAutoStartEntry() {
        QFETCH(bool, writable);
        // Each row gets a config folder of its own, so no entry from an earlier case can exist and
        // the first load really is a first start.
        const QString config = m_home.filePath(writable ? QStringLiteral("fresh-config") : QStringLiteral("blocked"));
        if (!writable)
            QVERIFY(WriteFile(config + QStringLiteral("/autostart"), "a file stands where the folder would go"));
        // Set before the entry path is asked for, because that path depends on this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const QString entry = AutoStart::EntryPath(QStringLiteral("KIV"));
        QVERIFY(!QFileInfo::exists(entry));
        ClearTable();
        {
            ZB_Stting s;
            s.LoadUserConfig();
            QCOMPARE(s.IsAutoStart(), writable);
        }
        QCOMPARE(Table().value(QStringLiteral("isAutoStart")), writable ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(QFileInfo(entry).isFile(), writable);
        if (writable)
            QVERIFY(ReadAll(entry).contains(QFile::encodeName(g_AppDirPath + QStringLiteral("KIV")) + " /autoStart"));

        // With the entry gone, a load that wrote it again would show up below. The flag must still
        // read as the first start stored it, on in one row and off in the other, which shows that
        // it comes from the table and not from the entry.
        QFile::remove(entry);
        ZB_Stting later;
        later.LoadUserConfig();
        QCOMPARE(later.IsAutoStart(), writable);
        QVERIFY(!QFileInfo::exists(entry));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    }

    void specialKeys() {
        ClearTable();
        // An existing path that is not a folder, to be stored as the download folder.
        QFile file(m_home.filePath(QStringLiteral("a-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Only six keys are present, so the load meets a table that is neither empty nor complete.
        // That differs from an empty table: there a missing isAutoStart ends up on, here it counts
        // as off.
        Store()->SaveUserSettings({{QStringLiteral("V_versionNUM"), QStringLiteral("1")},
                                   {QStringLiteral("isfrist_start"), QStringLiteral("0")},
                                   {QStringLiteral("isfrist_print"), QStringLiteral("x")},
                                   {QStringLiteral("isAutoLogin"), QStringLiteral("2")},
                                   {QStringLiteral("LANmemberNumber"), QStringLiteral("7")},
                                   {QStringLiteral("s_filepath"), file.fileName()}});
        ZB_Stting s;
        s.LoadUserConfig();
        // The stored "1" is ignored in favour of the program's own number, and the save below
        // replaces the row with 333000.
        QCOMPARE(s.versionNumber, 333000);
        QVERIFY(!s.IsFirstStart());
        QVERIFY(s.IsShowHelp());     // absent: default
        QVERIFY(!s.IsFirstPrint());  // not a number: 0
        QVERIFY(s.IsAutoLogin());    // any non-zero
        QVERIFY(!s.IsAutoStart());   // absent on load means off
        QCOMPARE(s.GetLANmemberNumber(), 7);
        QCOMPARE(s.GetIOSW(), 32);
        QCOMPARE(QString::fromStdString(s.GetDownloadDir()), ZB_Stting::DefaultDownloadDir()); // a file, not a folder
        s.SaveUserConfig();
        const StringMap table = Table();
        QCOMPARE(table.value(QStringLiteral("V_versionNUM")), QStringLiteral("333000"));
        QCOMPARE(table.value(QStringLiteral("isfrist_start")), QStringLiteral("0"));
        QCOMPARE(table.value(QStringLiteral("showhelp")), QStringLiteral("1"));
        // Six rows went in, and after the load and save the table holds the full 17.
        QCOMPARE(table.size(), 17);
    }

    // Quotes and backslashes can end or alter a quoted SQL string, "%" and "_" are LIKE wildcards,
    // and "%2" would be replaced if the text passed through QString::arg. The last row combines
    // them in the shape of a broken-off statement.
    void awkwardAccountAndFolderRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("o'neil");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslash") << QStringLiteral("a\\b\\");
        QTest::newRow("percent") << QStringLiteral("100%");
        QTest::newRow("underscore") << QStringLiteral("a_b");
        QTest::newRow("placeholder") << QStringLiteral("x%2y");
        QTest::newRow("all") << QStringLiteral("'\"\\%_%2'); --");
    }
    void awkwardAccountAndFolderRoundTrip() {
        QFETCH(QString, text);
        const QString folder = m_home.path() + QStringLiteral("/dl ") + text;
        // The folder must exist before the load, because a stored path that is not a folder gives
        // way to the default one, as specialKeys() shows.
        QVERIFY(QDir().mkpath(folder));
        {
            ZB_Stting s;
            s.LoadUserConfig();
            s.SetLastEmail(text.toStdString());
            s.SetDownloadDir(folder.toStdString());
            s.SaveUserConfig();
        }
        ZB_Stting s;
        s.LoadUserConfig();
        QCOMPARE(QString::fromStdString(s.GetLastEmail()), text);
        QCOMPARE(QString::fromStdString(s.GetDownloadDir()), folder);
        QCOMPARE(Table().value(QStringLiteral("s_lasteml")), text);
    }

    void passwordGoesToSecretStoreOnly() {
        {
            ZB_Stting s;
            s.LoadUserConfig();
            s.SetLastPassword("p'w\"d%2");
            s.SaveUserConfig();
        }
        QCOMPARE(Table().value(QStringLiteral("s_lastpassword")), QString());
        QCOMPARE(m_secrets.Values().value(QStringLiteral("s_lastpassword")), QStringLiteral("p'w\"d%2"));
        ZB_Stting s;
        s.LoadUserConfig();
        QCOMPARE(s.GetLastPassword(), std::string("p'w\"d%2"));
        // Forgetting it removes it from the secret store.
        s.SetLastPassword(std::string());
        s.SaveUserConfig();
        // Tests for the key itself, so a password kept as an empty string would fail here.
        QVERIFY(!m_secrets.Values().contains(QStringLiteral("s_lastpassword")));
    }

    void clearPasswordLeftByOlderStoreIsMovedOut() {
        // Puts a readable password in the table, as the starting state. init() has emptied the
        // secret store, so "legacy" can only be read from this row. The save then has to blank the
        // row and hand the password to the store.
        Store()->SaveUserSettings({{QStringLiteral("s_lastpassword"), QStringLiteral("legacy")}});
        ZB_Stting s;
        s.LoadUserConfig();
        QCOMPARE(s.GetLastPassword(), std::string("legacy"));
        s.SaveUserConfig();
        QCOMPARE(Table().value(QStringLiteral("s_lastpassword")), QString());
        QCOMPARE(m_secrets.Values().value(QStringLiteral("s_lastpassword")), QStringLiteral("legacy"));
    }

    void refusingSecretStoreMeansNotRemembered() {
        MemorySecretStore refusing;
        refusing.refuse = true;
        SecretStore::SetInstance(&refusing);
        {
            ZB_Stting s;
            s.LoadUserConfig();
            s.SetLastEmail("ann");
            s.SetLastPassword("secret");
            s.SaveUserConfig();
        }
        ZB_Stting s;
        s.LoadUserConfig();
        QCOMPARE(s.GetLastEmail(), std::string("ann"));
        QCOMPARE(s.GetLastPassword(), std::string());
        // Searches the values of all rows, so a refused password that fell back to the table under
        // some other key would be caught too.
        QVERIFY(!Table().values().contains(QStringLiteral("secret")));
    }

    // With "remember" on, a load asks the secret store and a save keeps the password there; neither waits for
    // the store's answer. A record loaded before the answer waits for the password, takes it once it comes, and
    // a save meanwhile leaves the remembered one as it is; a record loaded after has it at once.
    void lateSecretStoreHoldsNoCallerUp() {
        const QString key = QString::fromLatin1(ZB_Stting::PasswordKey());
        {
            ZB_Stting s;
            s.LoadUserConfig();
            s.SetAutoLogin(true);
            s.SetLastPassword("late&pw");
            s.SaveUserConfig();
        }
        // A new start, with a store that holds what the last run kept and answers late.
        MemorySecretStore late;
        // Written before Hold(), so the store already has the value when the load asks for it. The
        // counter is reset afterwards to leave this write out of the count checked at the end.
        late.Write(key, m_secrets.Values().value(key), this, [](bool) {});
        late.calls = 0;
        late.Hold();
        SecretStore::SetInstance(&late);

        ZB_Stting early;
        early.LoadUserConfig();
        QCOMPARE(late.Held(), 1); // the read is asked, and unanswered when the load returns
        QVERIFY(early.IsPasswordAwaited());
        QCOMPARE(early.GetLastPassword(), std::string());
        QVERIFY(!early.TakeAwaitedPassword());
        // Changes an unrelated setting, so the save has something to store while the password is
        // still unknown. Its row must be written without waiting.
        early.SetAutoStart(false);
        early.SaveUserConfig();
        // Still only the read is held. A write or removal based on the record's empty password
        // would have raised the count and, once released, wiped the remembered one.
        QCOMPARE(late.Held(), 1); // nothing of the password kept while it is not known
        QCOMPARE(Table().value(QStringLiteral("isAutoStart")), QStringLiteral("0"));

        late.Release();
        QCOMPARE(late.Values().value(key), QStringLiteral("late&pw"));
        QVERIFY(early.TakeAwaitedPassword());
        QCOMPARE(early.GetLastPassword(), std::string("late&pw"));
        QVERIFY(!early.IsPasswordAwaited());
        ZB_Stting after;
        after.LoadUserConfig();
        QCOMPARE(after.GetLastPassword(), std::string("late&pw"));
        // The one call is the read made by the first load. The second record got the password
        // without asking the store again.
        QCOMPARE(late.calls, 1);
        // The local store is about to go out of scope, so the shared pointer is moved off it
        // first.
        SecretStore::SetInstance(&m_secrets);
    }

    // Saves that follow each other while the store has not answered each return at once, and the store ends
    // with the last password kept, also when it would answer the calls it holds the last first.
    void keptPasswordsReachTheStoreInOrder_data() {
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("kept, then forgotten") << QStringList{QStringLiteral("one"), QString()} << QString();
        QTest::newRow("changed twice") << QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                                      QStringLiteral("three")}
                                       << QStringLiteral("three");
        QTest::newRow("forgotten, then kept")
            << QStringList{QStringLiteral("one"), QString(), QStringLiteral("two")} << QStringLiteral("two");
    }
    void keptPasswordsReachTheStoreInOrder() {
        QFETCH(QStringList, passwords);
        QFETCH(QString, remembered);
        const QString key = QString::fromLatin1(ZB_Stting::PasswordKey());
        MemorySecretStore late;
        // Held before the load, so whatever the load and the saves ask of the store stays
        // unanswered until Release().
        late.Hold();
        SecretStore::SetInstance(&late);
        ZB_Stting s;
        s.LoadUserConfig();
        s.SetAutoLogin(true);
        for (const QString& password : passwords) {
            s.SetLastPassword(password.toStdString());
            s.SaveUserConfig();
            QVERIFY(late.Held() > 0); // the save returned before the store answered
            QVERIFY(late.Values().isEmpty());
        }
        // Answers the last held call first. Were the writes of "one", "two" and "three" all held
        // together, "one" would land last and win; the expected result is "three", so the order of
        // the saves has to survive this.
        late.Release(true);
        QCOMPARE(late.Values().value(key), remembered);
        // Tells a removed key from one kept with an empty value, which the comparison above cannot
        // do.
        QCOMPARE(late.Values().contains(key), !remembered.isEmpty());
        SecretStore::SetInstance(&m_secrets);
    }

    // The system's secret service: absent in CI (the fallback path), present on a desktop. Either way each call
    // answers by a later signal, within its time limit, and what it claims to have stored reads back.
    void systemSecretStoreAnswersLater() {
        KeychainSecretStore system;
        // Kept well below the five seconds QTRY_COMPARE waits by default, so a service that never
        // replies still yields its answer before the check gives up.
        SecretStore::SetTimeLimitMs(1000);
        // The process id keeps the entry apart from those of other runs on the same desktop.
        const QString key = QStringLiteral("kiv-test-%1").arg(QCoreApplication::applicationPid());
        QObject context;
        int answers = 0;
        bool written = false;
        system.Write(key, QStringLiteral("x"), &context, [&](bool ok) {
            ++answers;
            written = ok;
        });
        // Checked before the event loop runs again: the callback must not fire from inside the
        // call itself.
        QCOMPARE(answers, 0);
        QTRY_COMPARE(answers, 1);
        bool read = false;
        QString value;
        system.Read(key, &context, [&](bool found, const QString& text) {
            ++answers;
            read = found;
            value = text;
        });
        QCOMPARE(answers, 1);
        QTRY_COMPARE(answers, 2);
        if (written) {
            QVERIFY(read);
            QCOMPARE(value, QStringLiteral("x"));
            bool removed = false;
            system.Remove(key, &context, [&](bool ok) {
                ++answers;
                removed = ok;
            });
            QTRY_COMPARE(answers, 3);
            QVERIFY(removed);
        } else {
            QVERIFY(!read);
        }
        // An answer for a context gone meanwhile reaches nobody.
        auto* gone = new QObject;
        system.Read(key, gone, [&](bool, const QString&) { ++answers; });
        delete gone;
        // A later read with a living context, whose answer marks that the event loop has run on
        // and given the abandoned read time to show itself.
        QObject last;
        bool lastDone = false;
        system.Read(key, &last, [&](bool, const QString&) { lastDone = true; });
        QTRY_VERIFY(lastDone);
        // Three answers when the write succeeded (write, read, remove), two when it did not
        // (write, read). One more would mean that the deleted context was still served.
        QCOMPARE(answers, written ? 3 : 2);
        SecretStore::SetTimeLimitMs(3000);
    }
};

// Runs the slots in the order they are declared, on a QCoreApplication, so no display is needed
// while the event loop the late answers rely on is still there.
QTEST_GUILESS_MAIN(TestUserConfig)
#include "tst_userconfig.moc"
