/*
 * Tests RegistryStore, a registry-like tree of keys and values kept in one JSON file per hive
 * under the user's config folder. Before each test, and before each data row, init points HOME at
 * a new temporary folder, so a store opened by hive finds no file from an earlier run. Tests of
 * persistence write through one store, call Sync, then open a second store on the same hive, so
 * the values they read have passed through the file.
 */
#include "RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestRegistryStore : public QObject {
    Q_OBJECT

private slots:
    // Changes the environment of the whole test process, so it has to run before a store is opened
    // or a default path is asked for. XDG_CONFIG_HOME is cleared because it would take precedence
    // over HOME/.config, which the path checks expect.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void oneFilePerHiveInTheConfigFolder() {
        QCOMPARE(RegistryStore::DefaultFilePath(RegistryStore::CurrentUser),
                 m_home->path() + QStringLiteral("/.config/KIV/registry/HKEY_CURRENT_USER.json"));
        QCOMPARE(RegistryStore::DefaultFilePath(RegistryStore::LocalMachine),
                 m_home->path() + QStringLiteral("/.config/KIV/registry/HKEY_LOCAL_MACHINE.json"));
        {
            RegistryStore user(RegistryStore::CurrentUser);
            QVERIFY(user.isValid());
            QVERIFY(user.allKeys(QString()).isEmpty()); // no file yet: empty
            // Written with backslashes and read back below with slashes: both separators lead to
            // the same value.
            user.setValue(QStringLiteral("Software\\KIV\\name"), QStringLiteral("user"));
            QVERIFY(user.Sync());
        }
        RegistryStore machine(RegistryStore::LocalMachine);
        QVERIFY(!machine.contains(QStringLiteral("Software/KIV/name")));
        RegistryStore user(RegistryStore::CurrentUser);
        QCOMPARE(user.value(QStringLiteral("Software/KIV/name")), QVariant(QStringLiteral("user")));
    }

    void valueTypesSurviveTheFile_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::newRow("text") << QVariant(QStringLiteral("MysticThumbs 中文")) << int(QMetaType::QString);
        // An int goes in and a LongLong comes out, so the type column holds the type expected
        // after reading, not the type written.
        QTest::newRow("number") << QVariant(42) << int(QMetaType::LongLong);
        // 2^47 - 1, too large for 32 bits.
        QTest::newRow("large number") << QVariant(qint64(0x7fffffffffffLL)) << int(QMetaType::LongLong);
        // The length is passed because the leading zero byte would otherwise end the array: 2
        // bytes plus 12 letters make 14.
        QTest::newRow("bytes") << QVariant(QByteArray("\0\xffMysticThumbs", 14)) << int(QMetaType::QByteArray);
        QTest::newRow("texts") << QVariant(QStringList{"a", "b"}) << int(QMetaType::QStringList);
        QTest::newRow("empty text") << QVariant(QString()) << int(QMetaType::QString);
    }
    void valueTypesSurviveTheFile() {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        {
            RegistryStore s(RegistryStore::CurrentUser);
            QVERIFY(s.setValue(QStringLiteral("A/B/v"), value));
            QVERIFY(s.Sync());
        }
        RegistryStore s(RegistryStore::CurrentUser);
        const QVariant back = s.value(QStringLiteral("A/B/v"));
        // The type needs its own check, since the number branch below compares by toLongLong and
        // would accept an int as well.
        QCOMPARE(back.typeId(), type);
        if (type == int(QMetaType::LongLong))
            QCOMPARE(back.toLongLong(), value.toLongLong());
        else
            QCOMPARE(back, value);
    }

    void namesIgnoreLetterCase() {
        RegistryStore s(RegistryStore::CurrentUser);
        s.setValue(QStringLiteral("Software/Classes/.JPG/Type"), QStringLiteral("image"));
        QCOMPARE(s.value(QStringLiteral("software/classes/.jpg/type")), QVariant(QStringLiteral("image")));
        // Reaches the entry made above: the value is replaced, and allKeys still lists one name.
        s.setValue(QStringLiteral("SOFTWARE/classes/.jpg/TYPE"), QStringLiteral("picture"));
        QCOMPARE(s.allKeys(QStringLiteral("Software")), QStringList{"Classes/.JPG/Type"}); // first spelling kept
        QCOMPARE(s.value(QStringLiteral("Software/Classes/.JPG/Type")), QVariant(QStringLiteral("picture")));
    }

    void enumerateAndRemove() {
        RegistryStore s(RegistryStore::CurrentUser);
        s.setValue(QStringLiteral("Root/a"), 1);
        s.setValue(QStringLiteral("Root/k/b"), QStringLiteral("x"));
        s.setValue(QStringLiteral("Root/k/sub/c"), QStringLiteral("y"));
        // k2 begins with the same letter as k, so the removal of Root/k below also shows that
        // whole path parts are matched, not text prefixes.
        s.setValue(QStringLiteral("Root/k2/d"), QStringLiteral("z"));
        s.createKey(QStringLiteral("Root/empty"));
        QCOMPARE(s.valueNames(QStringLiteral("Root")), QStringList{"a"});
        // Keys come in the order they were created; sorted, "empty" would be first. It is missing
        // from allKeys, which lists values at any depth, relative to the given key.
        QCOMPARE(s.childKeys(QStringLiteral("Root")), QStringList({"k", "k2", "empty"}));
        QCOMPARE(s.allKeys(QStringLiteral("Root")), QStringList({"a", "k/b", "k/sub/c", "k2/d"}));
        QVERIFY(s.keyExists(QStringLiteral("Root/empty")));

        s.remove(QStringLiteral("Root/k")); // the key with everything below it
        QCOMPARE(s.allKeys(QStringLiteral("Root")), QStringList({"a", "k2/d"}));
        s.remove(QStringLiteral("Root/a")); // a value
        s.remove(QStringLiteral("Root/missing/x")); // nothing there: nothing happens
        QCOMPARE(s.allKeys(QStringLiteral("Root")), QStringList({"k2/d"}));
        QVERIFY(s.Sync());
        RegistryStore again(RegistryStore::CurrentUser);
        QCOMPARE(again.allKeys(QStringLiteral("Root")), QStringList({"k2/d"}));
        // A key without values has to be written to the file too, or it would be gone here.
        QVERIFY(again.keyExists(QStringLiteral("Root/empty")));
    }

    void damagedFileIsNotOverwritten() {
        const QString path = RegistryStore::DefaultFilePath(RegistryStore::CurrentUser);
        // The new home is bare, so the registry folder must be made before the file can be opened.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
        f.close();
        RegistryStore s(RegistryStore::CurrentUser);
        QVERIFY(!s.isValid());
        // Gives Sync a change to write, so its refusal is tested with something pending.
        s.setValue(QStringLiteral("A/b"), 1);
        QVERIFY(!s.Sync());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{ not json"));
    }

    void rootPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("hive");
        QTest::addColumn<QString>("rest");
        QTest::newRow("long name") << "HKEY_CURRENT_USER\\Software\\Microsoft" << true << int(RegistryStore::CurrentUser)
                                   << "Software/Microsoft";
        QTest::newRow("short name") << "HKLM/SOFTWARE/x" << true << int(RegistryStore::LocalMachine) << "SOFTWARE/x";
        QTest::newRow("unknown hive") << "HKEY_USERS\\x" << false << 0 << QString();
    }
    // Splits a full path into hive and remainder, with separators turned into slashes:
    // "HKEY_CURRENT_USER\Software\Microsoft" gives CurrentUser and "Software/Microsoft". Where the
    // split is expected to fail, hive and rest are not compared.
    void rootPaths() {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        QFETCH(int, hive);
        QFETCH(QString, rest);
        RegistryStore::Hive h = RegistryStore::CurrentUser;
        QString r;
        QCOMPARE(RegistryStore::SplitRootPath(path, &h, &r), ok);
        if (ok) {
            QCOMPARE(int(h), hive);
            QCOMPARE(r, rest);
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// Runs with a QCoreApplication, so no display is needed. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
