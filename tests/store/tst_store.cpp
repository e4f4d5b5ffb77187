/*
 * Exercises the SQLite store at two levels: LocalStore, which opens the file and runs statements,
 * and LocalStoreDataDriver, the single instance above it that reads and writes the tables. Most
 * driver tests share one database in a temporary home, so rows stay from test to test and the
 * order of the slots matters. Tests of damaged or unopenable files instead point g_UserDataPath at
 * a folder of their own and construct a LocalStore directly. Where a fresh start of the driver is
 * needed, the test runs this same program again with a special argument, which main() handles
 * before any test code runs.
 */
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogTail.h"
#include "PathGlobals.h"
#include "RawStoreDb.h"
#include "TestHome.h"
#include "UserSettingStoreModel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QMutex>
#include <QRegularExpression>
#include <QAtomicInt>

#include <json/value.h>

#include <thread>

#include <sys/stat.h>

namespace {
// A way to the tables beside the driver, used to look at stored rows and to alter them behind its
// back. Every object takes the same name, "raw", so the tests keep only one alive at a time; that
// is why some sit in a block of their own that ends before Tables() is called.
struct RawDb : RawStoreDb {
    RawDb() : RawStoreDb(QStringLiteral("raw")) {}
};

// Sorted by name because the result is compared as a list with TableNames(), where the order
// counts.
QStringList Tables() {
    RawDb raw;
    return raw.Column(QStringLiteral("select name from sqlite_master where type='table' order by name"));
}

// Builds one entry in the shape SaveDictionary() is given here: {"id": 1, "name": "s"}. Categories
// add further members to it.
Json::Value Item(int id, const char* name) {
    Json::Value v(Json::objectValue);
    v["id"] = id;
    v["name"] = name;
    return v;
}

// The driver is created once per process, so a test cannot get a fresh one by calling this again.
// Store()->Store() is the LocalStore beneath it.
LocalStoreDataDriver* Store() { return LocalStoreDataDriver::Instance(); }

// The marker text keeps a file that cannot be opened apart from one that is empty, so a comparison
// with empty bytes does not pass by accident.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the whole content; false when the file cannot be opened or not all bytes are accepted.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A store file with 2,000 rows in a table of its own, written through a connection of the test's own and
// closed again (no log left beside it).
bool MakeHealthyStore(const QString& path) {
    bool ok = false;
    {
        // The handles live in this inner block because removeDatabase() below must run after the
        // last QSqlDatabase and QSqlQuery on the connection are gone; otherwise Qt warns that it
        // is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("create table kept(id integer primary key, text varchar(100))")) &&
                 db.transaction();
            // One transaction around the inserts spares SQLite a commit per row. With 80
            // characters in each of 2,000 rows the texts alone take 160,000 bytes, which is what
            // lets the caller demand a file of more than 100,000. The first failing insert ends
            // the loop.
            for (int i = 1; ok && i <= 2000; ++i)
                ok =
                    q.exec(QStringLiteral("insert into kept values (%1, '%2')").arg(i).arg(QString(80, 'r')));
            ok = ok && db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The first value a query on the file gives through the store's own connection; empty when it fails.
QString FirstValue(LocalStore& store, const QString& sql) {
    // A query that runs but has no row gives an empty text too, so callers ask for counts, which
    // yield a row even when nothing matches.
    QSqlQuery q = store.NewQuery();
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}
} // namespace

class TestStore : public QObject {
    Q_OBJECT
    TemporaryHome m_home;

    // Starts the store in a second process on the same HOME: a real next start of the client.
    bool RestartInChild() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        child.setProcessEnvironment(env);
        // Starts this very program; main() sees the argument and only opens the store, without
        // running tests.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-store")});
        // The wait comes first, because exit status and code mean something only once the process
        // has ended. Code 0 is what main() returns for a connected store.
        return child.waitForFinished(StateWaitMs()) && child.exitStatus() == QProcess::NormalExit &&
               child.exitCode() == 0;
    }

private slots:
    // Runs once, ahead of the tests, so the temporary home is entered before the first call of
    // Store() creates the driver and with it the database file.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
    }

    void firstStartCreatesExactlyFifteenTables() {
        // Holds only while nothing has touched the driver yet. Qt Test runs slots in the order of
        // declaration, so this one has to stay the first test.
        QVERIFY(!QFile::exists(g_UserDataPath + QStringLiteral("u")));
        QVERIFY(Store()->Store()->IsConnected());
        QStringList expected = LocalStoreDataDriver::TableNames();
        QCOMPARE(expected.size(), 15);
        QCOMPARE(Tables(), expected);
        // The name for id 2 is used again in categoryRelationSplitting(), where it is the key of a
        // relation. An id without a name gives an empty text.
        QCOMPARE(Store()->GetTopCategoryName(2), QStringLiteral("材质贴图"));
        QCOMPARE(Store()->GetTopCategoryName(11), QString());
    }

    void droppedTableAloneIsRecreated() {
        int id = 42;
        // The flag chooses the direction: false stores the value, true reads it into the variable.
        // The other accessors with a trailing flag used below work the same way.
        Store()->LastPushMsgId(id, false);
        QVERIFY(Store()->SaveUserSettings({{QStringLiteral("k"), QStringLiteral("v")}}));
        {
            RawDb raw;
            // The row goes in before the table is dropped, so a count of 0 after the restart shows
            // a newly made table rather than the old one.
            QVERIFY(raw.Exec(QStringLiteral("insert into user_news (id,title,url,uid,is_del) values (1,'t','u',0,0)")));
            QVERIFY(raw.Exec(QStringLiteral("drop table user_news")));
        }
        QVERIFY(!Tables().contains(QStringLiteral("user_news")));
        // The driver in this process has already been through its start, so the missing table is
        // made by a second process opening the same file.
        QVERIFY(RestartInChild());
        QCOMPARE(Tables(), LocalStoreDataDriver::TableNames());
        RawDb raw;
        QCOMPARE(raw.Column(QStringLiteral("select count(*) from user_news")), QStringList{QStringLiteral("0")});
        // The other tables kept their rows and their definitions.
        QCOMPARE(raw.Column(QStringLiteral("select value from kv_user_setting where key='k'")),
                 QStringList{QStringLiteral("v")});
        // Starts at 0, so the 42 can only come from the database.
        int read = 0;
        Store()->LastPushMsgId(read, true);
        QCOMPARE(read, 42);
    }

    void unwritableDataFolder() {
        QTemporaryDir home;
        QFile blocker(home.filePath(QStringLiteral("KIV_Data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the data folder should be
        blocker.close();
        // A second process is needed because the driver here is already connected to the good
        // home.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--unconnected-store")});
        QVERIFY(child.waitForFinished(StateWaitMs()));
        const QByteArray err = child.readAllStandardError();
        // RunUnconnectedStore() returns 0 only when each call it tries has failed as expected, and
        // 3 otherwise. The messages are checked separately in the error output, which is complete
        // once the process has ended.
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(err.contains("db path:"), err.constData());
        QVERIFY(err.contains("sqlite open failed~~~~~~~~~~~~~~~~~~~~~~~~"));
        QVERIFY(err.contains("db connect failed"));
    }

    // A store file that SQLite finds damaged, or that is no database at all, is kept aside under a new name
    // with its log, byte for byte, the fact is logged, and a new store is made, so the client works; an
    // earlier store kept aside keeps its name. A healthy store is used with its records. An emptied file
    // holds nothing to keep: SQLite starts it as a new database, and so does the store, saying so.
    void damagedStoreSetAside_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("aside"); // the name it is kept under; empty: not set aside
        QTest::addColumn<QString>("logged");
        QTest::newRow("truncated") << "truncated"
                                   << "u.damaged-1"
                                   << "[Warn]LocalStore: the store";
        QTest::newRow("random bytes") << "random"
                                      << "u.damaged-1"
                                      << "[Warn]LocalStore: the store";
        QTest::newRow("random bytes with a log beside it") << "random with log"
                                                           << "u.damaged-1"
                                                           << "[Warn]LocalStore: the store";
        QTest::newRow("a set-aside name already taken") << "taken"
                                                        << "u.damaged-3"
                                                        << "kept as";
        QTest::newRow("emptied") << "emptied"
                                 << ""
                                 << "[Info]LocalStore: the store";
        QTest::newRow("healthy") << "healthy"
                                 << ""
                                 << "";
    }
    void damagedStoreSetAside() {
        QFETCH(QString, damage);
        QFETCH(QString, aside);
        QFETCH(QString, logged);
        QTemporaryDir folder;
        // LocalStore takes its folder from this global, so it is pointed at the test's own folder.
        // The guard puts it back on every way out, including the early return of a failed check.
        // Locals go in reverse order: first the store closes, then the path is restored, then the
        // folder is deleted.
        const QString saved = g_UserDataPath;
        g_UserDataPath = folder.path() + QLatin1Char('/');
        auto restore = qScopeGuard([saved] { g_UserDataPath = saved; });
        const QString path = g_UserDataPath + QStringLiteral("u");
        QVERIFY(MakeHealthyStore(path));
        const QByteArray healthy = ReadBytes(path);
        // Makes sure the fixture is large enough for half of it to be a plainly cut database and
        // not one that happens to be whole.
        QVERIFY(healthy.size() > 100000);
        QByteArray bytes = healthy;
        // Cutting keeps the start of the file with its SQLite header but loses pages the database
        // needs. The "random" bytes come from a formula, so each run gets the same ones: index 0
        // gives 13, index 1 gives 7932 % 251 = 151. The product stays within an int up to about
        // 271,000 bytes, which limits how far the fixture may grow. For "healthy" the bytes stay
        // as they are.
        if (damage == QLatin1String("truncated") || damage == QLatin1String("taken"))
            bytes = healthy.left(healthy.size() / 2);
        else if (damage.startsWith(QLatin1String("random")))
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
        else if (damage == QLatin1String("emptied"))
            bytes.clear();
        QVERIFY(WriteBytes(path, bytes));
        // The log has to move away with its database: left under the old name, it would lie beside
        // the new store as if it belonged to it.
        if (damage == QLatin1String("random with log"))
            QVERIFY(WriteBytes(path + QStringLiteral("-wal"), "the log of the damaged store"));
        // Number 1 is taken by a database and number 2 only by a log. Both count as taken, so the
        // next free name is u.damaged-3; using 2 would overwrite the earlier log.
        if (damage == QLatin1String("taken")) {
            QVERIFY(WriteBytes(path + QStringLiteral(".damaged-1"), "kept earlier"));
            QVERIFY(WriteBytes(path + QStringLiteral(".damaged-2-wal"), "log kept earlier"));
        }
        // Marks the end of the log so far, so that messages of earlier rows and tests cannot
        // satisfy or spoil the checks.
        const qint64 logStart = LogSize();

        LocalStore store;
        QVERIFY(store.IsConnected());
        QCOMPARE(store.DatabasePath(), path);
        const QString log = LogFrom(logStart);
        // A healthy store must be opened without a word: not one message of LocalStore is allowed,
        // whatever its level.
        if (logged.isEmpty())
            QVERIFY2(!log.contains(QStringLiteral("LocalStore:")), qPrintable(log));
        else
            QVERIFY2(log.contains(logged), qPrintable(log));
        if (damage == QLatin1String("healthy")) {
            // The full count shows that the old file was opened and not replaced.
            QCOMPARE(FirstValue(store, QStringLiteral("select count(*) from kept")), QStringLiteral("2000"));
        } else {
            // A new store: usable, with the key/value table a new store gets, and none of the old records.
            QCOMPARE(FirstValue(store, QStringLiteral("select count(*) from kv_user_setting")),
                     QStringLiteral("0"));
            // A write proves more than the count above: the new file is not merely readable.
            QVERIFY(store.Exec(QStringLiteral("create table fresh(a integer)")));
            QCOMPARE(
                FirstValue(store, QStringLiteral("select count(*) from sqlite_master where name='kept'")),
                QStringLiteral("0"));
        }
        const QStringList asideNames =
            QDir(folder.path()).entryList({QStringLiteral("u.damaged-*")}, QDir::Files);
        // The "emptied" row has passed the checks for a new store above and ends here together
        // with "healthy", as neither leaves a file set aside.
        if (aside.isEmpty()) {
            QCOMPARE(asideNames, QStringList());
            return;
        }
        // Compared with the damaged bytes and not with the healthy ones: the file must be kept as
        // it was found, without any repair.
        QCOMPARE(ReadBytes(g_UserDataPath + aside), bytes);
        QVERIFY2(log.contains(QStringLiteral("kept as ") + g_UserDataPath + aside), qPrintable(log));
        if (damage == QLatin1String("random with log")) {
            QCOMPARE(ReadBytes(g_UserDataPath + aside + QStringLiteral("-wal")),
                     QByteArray("the log of the damaged store"));
            // The new store may have a log of its own under this name, so the file may exist; only
            // the old content must be gone.
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) ||
                    ReadBytes(path + QStringLiteral("-wal")) != QByteArray("the log of the damaged store"));
        }
        if (damage == QLatin1String("taken")) {
            QCOMPARE(ReadBytes(path + QStringLiteral(".damaged-1")), QByteArray("kept earlier"));
            QCOMPARE(ReadBytes(path + QStringLiteral(".damaged-2-wal")), QByteArray("log kept earlier"));
        }
    }

    // A folder, a pipe or a link to a folder where the store should be is set aside as a damaged file is,
    // with what it holds, the fact goes to the log file, and a new store is made.
    void storeThatIsNoFileSetAside_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("an empty folder") << "folder";
        QTest::newRow("a folder with files") << "full folder";
        QTest::newRow("a link to a folder") << "link";
        QTest::newRow("a pipe") << "pipe";
    }
    void storeThatIsNoFileSetAside() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString saved = g_UserDataPath;
        g_UserDataPath = folder.path() + QLatin1Char('/');
        auto restore = qScopeGuard([saved] { g_UserDataPath = saved; });
        const QString path = g_UserDataPath + QStringLiteral("u");
        const QString elsewhere = folder.path() + QStringLiteral("/elsewhere");
        // The link gets a real folder as its target, so that a look through the link finds a
        // folder and the link itself can be told apart from it later.
        if (kind == QLatin1String("link")) {
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == QLatin1String("pipe")) {
            // mkfifo() wants the path in the bytes of the file system, hence encodeName().
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            QVERIFY(QDir().mkpath(path));
            if (kind == QLatin1String("full folder"))
                QVERIFY(WriteBytes(path + QStringLiteral("/kept.txt"), "kept"));
        }
        const qint64 logStart = LogSize();

        LocalStore store;
        QVERIFY(store.IsConnected());
        // isFile() follows links, so a link to a file would pass it; the second condition makes
        // sure a real file stands here.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(FirstValue(store, QStringLiteral("select count(*) from kv_user_setting")),
                 QStringLiteral("0"));
        const QString aside = g_UserDataPath + QStringLiteral("u.damaged-1");
        const QString log = LogFrom(logStart);
        QVERIFY2(log.contains(QStringLiteral("[Warn]LocalStore: the store")) &&
                     log.contains(QStringLiteral("kept as ") + aside),
                 qPrintable(log));
        // Each kind must still be what it was. A link keeps its target, which shows that the link
        // was renamed and the folder it points to left in place. The pipe is judged by its type
        // alone, since opening it to read with no writer would block the test.
        if (kind == QLatin1String("link"))
            QCOMPARE(QFileInfo(aside).symLinkTarget(), elsewhere);
        else if (kind == QLatin1String("pipe"))
            QVERIFY(!QFileInfo(aside).isFile() && QFileInfo::exists(aside));
        else
            QVERIFY(QFileInfo(aside).isDir());
        if (kind == QLatin1String("full folder"))
            QCOMPARE(ReadBytes(aside + QStringLiteral("/kept.txt")), QByteArray("kept"));
    }

    // A store that cannot be opened says so in the log file, not only on the console.
    // A store let go closes the connection of the thread that lets it go: none stays registered, holding the
    // file open, after the store has gone, and the next store on the thread makes a connection of its own
    // instead of finding the one left behind (opened on the earlier store's file).
    void storeLetGoClosesItsConnection() {
        // The driver's connections may already be registered, so the test compares with the names
        // found here instead of expecting none.
        const QStringList before = QSqlDatabase::connectionNames();
        {
            LocalStore store;
            QVERIFY(store.IsConnected());
            // The condition matches no row, yet count(*) still returns one row with 0, so the
            // query proves a working connection whatever the table holds.
            QCOMPARE(FirstValue(store, QStringLiteral("select count(*) from kv_user_setting where 0")),
                     QStringLiteral("0"));
            // Exactly one connection is added on this thread, however many statements the store
            // has run.
            QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 1);
        }
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

    void openFailureIsLogged() {
        QTemporaryDir folder;
        const QString saved = g_UserDataPath;
        g_UserDataPath = folder.path() + QLatin1Char('/');
        auto restore = qScopeGuard([saved] { g_UserDataPath = saved; });
        const QString path = g_UserDataPath + QStringLiteral("u");
        // A link to a place below a folder that does not exist: nothing can be made there.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("missing/u")), path));
        const qint64 logStart = LogSize();
        {
            // Opening fails without an exception; IsConnected() is how a caller finds out.
            LocalStore store;
            QVERIFY(!store.IsConnected());
        }
        const QString log = LogFrom(logStart);
        QVERIFY2(log.contains(QStringLiteral("[Warn]LocalStore: the store ") + path +
                              QStringLiteral(" cannot be opened")),
                 qPrintable(log));
    }

    // Type 1 binds the text as a decimal integer (0 when it is not one); any other type is not bound, so the
    // statement lacks a value and fails, also when the same text ran with all its values before.
    void preparedValueTypes() {
        LocalStore* store = Store()->Store();
        const QString insert = QStringLiteral("insert into texture_category (id,name,parent_id) values (?,?,?)");
        // Kind 5 is the table texture_category. It is emptied first so that the list of keys below
        // can be exact, and again at the end so that no rows are left for later tests.
        QVERIFY(Store()->ClearDictionary(5));
        // A value given without a type is bound as text, as the name is here.
        QVERIFY(store->ExecPrepared(insert, {StoreBindValue(QStringLiteral("12"), 1), StoreBindValue(QStringLiteral("twelve")),
                                             StoreBindValue(QStringLiteral("3"), 1)}));
        // "x" is no decimal number and is bound as 0, so the row gets id 0 and the statement
        // succeeds.
        QVERIFY(store->ExecPrepared(insert, {StoreBindValue(QStringLiteral("x"), 1), StoreBindValue(QStringLiteral("zero")),
                                             StoreBindValue(QStringLiteral("4"), 1)}));
        // The same statement has just run with all values bound. It must fail now, as the value
        // with type 2 must not be filled in from the run before.
        QVERIFY(!store->ExecPrepared(insert, {StoreBindValue(QStringLiteral("7"), 1), StoreBindValue(QStringLiteral("seven")),
                                              StoreBindValue(QStringLiteral("5"), 2)}));
        QVERIFY(!store->ExecPrepared(insert, {StoreBindValue(QStringLiteral("8"), 1), StoreBindValue(QStringLiteral("eight"), 5),
                                              StoreBindValue(QStringLiteral("5"), 1)}));
        QMap<int, FilterMenuValue> rows;
        QVERIFY(Store()->GetTextureCategories(rows));
        // Neither 7 nor 8 appears: a statement that lacks a value leaves no row. The parent_id
        // column is read back through GetMenuId().
        QCOMPARE(rows.keys(), (QList<int>{0, 12}));
        QCOMPARE(rows.value(12).GetName(), QStringLiteral("twelve"));
        QCOMPARE(rows.value(12).GetMenuId(), 3);
        QCOMPARE(rows.value(0).GetName(), QStringLiteral("zero"));
        // The result stays on the caller's query, which stands before the first row until next()
        // is called.
        QSqlQuery q = store->NewQuery();
        QVERIFY(store->ExecPreparedOnQuery(q, QStringLiteral("select name from texture_category where id=?"),
                                           {StoreBindValue(QStringLiteral("12"), 1)}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("twelve"));
        QVERIFY(Store()->ClearDictionary(5));
    }

    void keyValueStatementTexts() {
        UserSettingStoreModel model;
        QString insert, update, select;
        model.MakeInsertSql(insert);
        model.MakeUpdateSql(update);
        model.MakeSelectSql(select);
        // The order of the placeholders differs: the insert takes key, then value, the update
        // takes value, then key. Code that binds the values has to follow the statement it uses.
        QCOMPARE(insert, QStringLiteral("insert into kv_user_setting (key,value) values (?,?)"));
        QCOMPARE(update, QStringLiteral("update kv_user_setting set value=? where key=?"));
        QCOMPARE(select, QStringLiteral("select key,value from kv_user_setting"));
        // A description without columns leaves the caller's text alone.
        BaseStoreModel empty;
        QString untouched = QStringLiteral("keep");
        empty.MakeInsertSql(untouched);
        empty.MakeUpdateSql(untouched);
        QCOMPARE(untouched, QStringLiteral("keep"));
    }

    void settingsInsertThenUpdate() {
        // An empty map is a success with nothing to do.
        QVERIFY(Store()->SaveUserSettings(StringMap()));
        QVERIFY(Store()->SaveUserSettings({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}));
        // The second save of "a" changes its row and leaves "b" alone, so a save may carry just
        // the settings that changed.
        QVERIFY(Store()->SaveUserSettings({{QStringLiteral("a"), QStringLiteral("3")}}));
        // Loading replaces the content of the map: an entry the caller had before is gone
        // afterwards. GetColors() differs, as it adds to the caller's map.
        StringMap out{{QStringLiteral("stale"), QStringLiteral("x")}};
        QVERIFY(Store()->LoadUserSettings(out));
        QCOMPARE(out.value(QStringLiteral("a")), QStringLiteral("3"));
        QCOMPARE(out.value(QStringLiteral("b")), QStringLiteral("2"));
        QVERIFY(!out.contains(QStringLiteral("stale")));
    }

    void awkwardTextsRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("O'Brien");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslashes") << QStringLiteral("D:\\models\\new\\");
        QTest::newRow("percent") << QStringLiteral("100%");
        QTest::newRow("underscore") << QStringLiteral("a_b");
        // QString::arg() would take these for its own markers if a statement were put together
        // with it after the text had gone in.
        QTest::newRow("placeholder") << QStringLiteral("x%2y%1");
        // Combines the characters above with an end of a quoted text and a statement of its own.
        // It has to come back as plain text, and the table soft_info has to be there afterwards.
        QTest::newRow("all") << QStringLiteral("'\"\\%_%2 '); drop table soft_info; --");
    }
    void awkwardTextsRoundTrip() {
        QFETCH(QString, text);
        // The model download folder (a JSON document in soft_info).
        QString folder = text;
        // This text passes through two layers, the JSON document and the SQL statement, and each
        // has its own special characters. Reading back into another variable with a different
        // start value shows that it really came from the store.
        Store()->ModelFileDownloadDirPath(folder, false);
        QString readBack = QStringLiteral("untouched");
        Store()->ModelFileDownloadDirPath(readBack, true);
        QCOMPARE(readBack, text);
        // An account with a nickname of the same text.
        QVERIFY(Store()->SaveLocalLogin(text, QStringLiteral("pw"), text + QStringLiteral("-nick")));
        QString nick;
        QVERIFY(Store()->GetLocalLoginNick(text, nick));
        QCOMPARE(nick, text + QStringLiteral("-nick"));
        // A setting key and value.
        QVERIFY(Store()->SaveUserSettings({{text, text}}));
        StringMap all;
        QVERIFY(Store()->LoadUserSettings(all));
        QCOMPARE(all.value(text), text);
        // The last check of each row: whatever the text contained, the set of tables is unchanged.
        QCOMPARE(Tables(), LocalStoreDataDriver::TableNames());
    }

    void localLoginKeepsOneRowPerAccountAndNoPlainDigest() {
        QVERIFY(Store()->SaveLocalLogin(QStringLiteral("ann@x"), QStringLiteral("first"), QStringLiteral("Ann")));
        // Counted after the first save, so an equal count later means that the second save
        // replaced the row of the same account. Other tests leave accounts behind, so the number
        // itself is not fixed.
        int before = 0;
        QVERIFY(Store()->GetLocalLoginCount(before));
        QVERIFY(Store()->SaveLocalLogin(QStringLiteral("ann@x"), QStringLiteral("second"), QStringLiteral("Anna")));
        int after = 0;
        QVERIFY(Store()->GetLocalLoginCount(after));
        QCOMPARE(after, before);
        QString nick = QStringLiteral("keep");
        // The first password stops working once the second is saved, and a failed check leaves the
        // caller's nickname as it was. GetLocalLoginNick() keeps to the same rule for an unknown
        // account.
        QVERIFY(!Store()->CheckLocalLogin(QStringLiteral("ann@x"), QStringLiteral("first"), nick));
        QCOMPARE(nick, QStringLiteral("keep"));
        QVERIFY(Store()->CheckLocalLogin(QStringLiteral("ann@x"), QStringLiteral("second"), nick));
        QCOMPARE(nick, QStringLiteral("Anna"));
        QVERIFY(!Store()->GetLocalLoginNick(QStringLiteral("nobody@x"), nick));
        QCOMPARE(nick, QStringLiteral("Anna"));
        RawDb raw;
        // value(0) of an empty list is an empty text, so a missing row fails the prefix check
        // below instead of crashing.
        const QString psw = raw.Column(QStringLiteral("select psw from local_login where email='ann@x'")).value(0);
        QVERIFY(psw.startsWith(QStringLiteral("pbkdf2_sha256$")));
        QVERIFY(!psw.contains(QStringLiteral("second")));
        // Two saves of the same password give different stored texts (salted).
        QVERIFY(LocalStoreDataDriver::MakeLoginDigest(QStringLiteral("p")) != LocalStoreDataDriver::MakeLoginDigest(QStringLiteral("p")));
    }

    void softInfoRowsKeepTheirFormat() {
        int value = 7;
        Store()->ModelType(value, true);
        QCOMPARE(value, 7); // no row yet: left alone
        value = 3;
        Store()->ModelType(value, false);
        RawDb raw;
        const QString stored = raw.Column(QStringLiteral("select json_str from soft_info where id=7")).value(0);
        // The stored text has a backslash before each quote, so the name is looked for as
        // \"model_type\". The pattern below finds a quote preceded by anything but a backslash and
        // must not match; a quote at the very start would escape it, but the text has to begin
        // with a bracket.
        QVERIFY(stored.contains(QStringLiteral("\\\"model_type\\\"")));
        QVERIFY(!stored.contains(QRegularExpression(QStringLiteral("[^\\\\]\""))));
        QVERIFY(stored.trimmed().startsWith(QLatin1Char('[')));

        int thumb = 1;
        Store()->ThumbFuncOnOffStatus(thumb, false);
        int desktop = 0;
        Store()->ActiveDesktopOnOffStatus(desktop, false);
        // Both are overwritten with -1 so that the values compared come from the store. Saving the
        // second setting must not disturb the first.
        thumb = desktop = -1;
        Store()->ThumbFuncOnOffStatus(thumb, true);
        Store()->ActiveDesktopOnOffStatus(desktop, true);
        QCOMPARE(thumb, 1);
        QCOMPARE(desktop, 0);

        // An unreadable document is replaced by the next set.
        QVERIFY(raw.Exec(QStringLiteral("insert into soft_info (id,json_str) values (4,'not json')")));
        int source = 9;
        // A document that cannot be read counts like a missing row: the caller's value stays.
        Store()->LastLoginSourceType(source, true);
        QCOMPARE(source, 9);
        source = 2;
        Store()->LastLoginSourceType(source, false);
        source = 0;
        Store()->LastLoginSourceType(source, true);
        QCOMPARE(source, 2);
    }

    void dictionaryReplacement() {
        Json::Value colours(Json::arrayValue);
        colours.append(Item(1, "红"));
        colours.append(Item(2, "蓝"));
        // The second argument picks the table: 1 is read back by GetSpaces(), 2 by GetColors(), 4
        // by GetModelCategories(), and 5 is texture_category.
        QVERIFY(Store()->SaveDictionary(colours, 2));
        QMap<int, IdNameRecord> out;
        // The reader adds to the map it is given, so two colours and this entry make 3. A caller
        // who wants only the stored rows clears the map first, as is done below.
        out.insert(99, IdNameRecord(99, QStringLiteral("caller's")));
        QVERIFY(Store()->GetColors(out));
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.value(1).GetName(), QStringLiteral("红"));
        QCOMPARE(out.value(2).GetName(), QStringLiteral("蓝"));

        Json::Value next(Json::arrayValue);
        next.append(Item(3, "it's \"green\""));
        // Saving replaces the whole table: ids 1 and 2 are gone and only 3 is left.
        QVERIFY(Store()->SaveDictionary(next, 2));
        out.clear();
        QVERIFY(Store()->GetColors(out));
        QCOMPARE(out.keys(), QList<int>{3});
        QCOMPARE(out.value(3).GetName(), QStringLiteral("it's \"green\""));

        // A replacement that cannot go in whole leaves the old rows.
        Json::Value broken(Json::arrayValue);
        // The second entry repeats id 5, so its insert fails after the old rows were deleted and
        // the first entry went in. Both steps have to be undone for id 3 to be there again.
        broken.append(Item(5, "a"));
        broken.append(Item(5, "dup"));
        QVERIFY(!Store()->SaveDictionary(broken, 2));
        out.clear();
        QVERIFY(Store()->GetColors(out));
        QCOMPARE(out.keys(), QList<int>{3});

        // A kind without a table writes nothing and still reports success.
        QVERIFY(Store()->SaveDictionary(colours, 7));
        out.clear();
        QVERIFY(Store()->GetColors(out));
        QCOMPARE(out.keys(), QList<int>{3});
        // Clearing is stricter than saving: a kind without a table is reported as a failure here.
        QVERIFY(!Store()->ClearDictionary(0));
        QVERIFY(!Store()->ClearDictionary(7));

        Json::Value cats(Json::arrayValue);
        const char* ctgIds[] = {"1", "12", "3,21", "5"};
        for (int i = 0; i < 4; ++i) {
            Json::Value c = Item(10 + i, "c");
            c["parent"] = i == 0 ? 0 : 10;
            c["category_ids"] = ctgIds[i];
            cats.append(c);
        }
        // These rows are left in place on purpose of order: categoryRelationSplitting() looks up
        // the children of category 10 and finds 11, 12 and 13 from here.
        QVERIFY(Store()->SaveDictionary(cats, 4));
        QList<int> like;
        // The search is by text and not by number: "1", "12" and "3,21" all contain a 1, so
        // categories 10, 11 and 12 match, and 13 with "5" does not.
        QVERIFY(Store()->GetCategoryIdsLike(1, like));
        QCOMPARE(like, (QList<int>{10, 11, 12}));
        QMap<int, FilterMenuValue> menu;
        QVERIFY(Store()->GetModelCategories(menu));
        QCOMPARE(menu.size(), 4);
        QCOMPARE(menu.value(11).GetMenuId(), 10);
    }

    void categoryRelationSplitting() {
        Json::Value rel(Json::objectValue);
        // Each piece between commas becomes a number, and an empty piece becomes 0: "3,,5" gives
        // 3, 0 and 5, "10," gives 10 and 0, and an empty text gives 0 alone.
        rel["室内空间"] = "3,,5";
        rel["材质贴图"] = "10,";
        rel["k"] = "";
        QVERIFY(Store()->InsertModelCategoryRel(rel));
        QMap<QString, QSet<int>> out;
        QVERIFY(Store()->GetModelCategoryRels(out));
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.value(QStringLiteral("室内空间")), (QSet<int>{3, 0, 5}));
        QCOMPARE(out.value(QStringLiteral("材质贴图")), (QSet<int>{10, 0}));
        QCOMPARE(out.value(QStringLiteral("k")), QSet<int>{0});
        // Top id 2 is "材质贴图": its ids, preceded by the children of each (category 11..13 have parent 10).
        QCOMPARE(Store()->GetCategoryIdsByKey(2), QStringLiteral("11,12,13,10,"));

        Json::Value again(Json::objectValue);
        again["a"] = "1";
        // A new relation replaces the earlier ones as a whole, while an empty object is refused.
        QVERIFY(Store()->InsertModelCategoryRel(again));
        out.clear();
        QVERIFY(Store()->GetModelCategoryRels(out));
        QCOMPARE(out.keys(), QStringList{QStringLiteral("a")});
        QVERIFY(!Store()->InsertModelCategoryRel(Json::Value(Json::objectValue)));
    }

    void likeAndInListHelpers() {
        Json::Value names(Json::arrayValue);
        // In the compiled texts the fifth entry has one backslash and the sixth has two, so a
        // search for one backslash between c and d must find only the fifth.
        const char* texts[] = {"100%", "1000", "a_b", "axb", "c\\d", "c\\\\d"};
        for (int i = 0; i < 6; ++i)
            names.append(Item(i + 1, texts[i]));
        QVERIFY(Store()->SaveDictionary(names, 1));
        auto match = [](const QString& user) {
            QSqlQuery q = Store()->Store()->NewQuery();
            QStringList hits;
            // The escape clause belongs to the like expression and has to follow it directly,
            // before the order by. Without it SQLite gives the backslash no special meaning in a
            // pattern.
            if (Store()->Store()->ExecBoundOnQuery(q, QStringLiteral("select name from space where name like ?") +
                                                          LocalStoreDataDriver::LikeEscapeClause() +
                                                          QStringLiteral(" order by id"),
                                                   {LocalStoreDataDriver::LikeContains(user)}))
                while (q.next())
                    hits << q.value(0).toString();
            return hits;
        };
        // As a wildcard, % would also let "1000" match, and _ in the next search would let "axb"
        // match. An empty search text matches all six names.
        QCOMPARE(match(QStringLiteral("0%")), QStringList{QStringLiteral("100%")});
        QCOMPARE(match(QStringLiteral("a_")), QStringList{QStringLiteral("a_b")});
        QCOMPARE(match(QStringLiteral("c\\d")), QStringList{QStringLiteral("c\\d")});
        QCOMPARE(match(QString()).size(), 6);

        // A piece counts only if it is a number as a whole, apart from spaces around it: "7) or
        // 1=1" is dropped and not shortened to 7. The result can therefore be placed in an SQL
        // list as it is.
        QCOMPARE(LocalStoreDataDriver::IntListFromText(QStringLiteral("3, 5,x,,7) or 1=1")), QStringLiteral("3,5"));
        QCOMPARE(LocalStoreDataDriver::IntList({4, -2}), QStringLiteral("4,-2"));
        // A table name cannot be bound as a value, so it becomes part of the statement text; a
        // name with anything more in it is refused.
        QVERIFY(!Store()->ClearTable(QStringLiteral("space; drop table color")));
        QVERIFY(Store()->ClearTable(QStringLiteral("space")));
    }

    void replaceRowsRollsBackOnFailure() {
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from style")));
        // With the table just emptied, the delete finds nothing; that is no failure, and both rows
        // go in.
        QVERIFY(Store()->ReplaceRows(QStringLiteral("delete from style where id=?"), {1},
                                     QStringLiteral("insert into style (id,name) values (?,?)"),
                                     {{1, QStringLiteral("one")}, {2, QStringLiteral("two")}}));
        // The insert of row 1 fails (name is not null): row 1 must survive the failed replacement.
        QVERIFY(!Store()->ReplaceRows(QStringLiteral("delete from style where id=?"), {1},
                                      QStringLiteral("insert into style (id,name) values (?,?)"),
                                      {{1, QVariant()}}));
        QMap<int, IdNameRecord> out;
        QVERIFY(Store()->GetStyles(out));
        QCOMPARE(out.value(1).GetName(), QStringLiteral("one"));
        QCOMPARE(out.size(), 2);
        // Inside a caller's transaction the helper is a savepoint: its failure leaves the caller's work.
        QVERIFY(Store()->InTransaction([] {
            // The nested call deletes all styles and then fails on the null name. Undoing only its
            // own part brings back rows 1 and 2 and also the uncommitted row 3; the true returned
            // at the end then commits the insert.
            Store()->ExecBound(QStringLiteral("insert into style (id,name) values (3,'three')"));
            Store()->ReplaceRows(QStringLiteral("delete from style"), {}, QStringLiteral("insert into style (id,name) values (?,?)"),
                                 {{9, QVariant()}});
            return true;
        }));
        out.clear();
        QVERIFY(Store()->GetStyles(out));
        QCOMPARE(out.keys(), (QList<int>{1, 2, 3}));
        // Depth 0 shows that each begun level was ended, after the failures as well; a level left
        // open would draw later statements into its transaction.
        QCOMPARE(Store()->Store()->TransactionDepth(), 0);
    }

    void twoThreadsWritingSettingsLoseNothing() {
        constexpr int kPerThread = 300;
        QAtomicInt failures;
        QList<int> spaceCounts;
        QMutex countsLock;
        // The writers run at the same time and share failures and spaceCounts, hence the atomic
        // counter and the mutex. Failures are only counted here and checked after the threads have
        // ended, since a failing QVERIFY would merely return from the lambda.
        auto writer = [&](const QString& prefix) {
            for (int i = 0; i < kPerThread; ++i) {
                // Each save writes a key that no other thread uses and one that all three fight
                // over, so both lost rows and clashes on one row would show.
                if (!Store()->SaveUserSettings({{prefix + QString::number(i), QString::number(i)},
                                                {QStringLiteral("shared"), prefix}}))
                    failures.ref();
                if (i % 50 == 0) { // reads from a worker see the rows (one connection per thread)
                    QMap<int, IdNameRecord> spaces;
                    Store()->GetSpaces(spaces);
                    QMutexLocker l(&countsLock);
                    spaceCounts << spaces.size();
                }
            }
        };
        // Leaves exactly one row in the table space before the threads start, so each read by a
        // writer has to count 1.
        Json::Value one(Json::arrayValue);
        one.append(Item(1, "s"));
        QVERIFY(Store()->SaveDictionary(one, 1));
        QThread* a = QThread::create(writer, QStringLiteral("A"));
        a->start();
        std::thread b(writer, QStringLiteral("B")); // a thread Qt did not start, like the login worker
        writer(QStringLiteral("G"));                 // and the GUI thread at the same time
        // Both threads must have ended before the results are read, and before the locals they
        // hold by reference go out of scope.
        QVERIFY(a->wait(StateWaitMs()));
        b.join();
        delete a;
        QCOMPARE(failures.loadRelaxed(), 0);
        StringMap all;
        QVERIFY(Store()->LoadUserSettings(all));
        for (const QString& prefix : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G")})
            for (int i = 0; i < kPerThread; ++i)
                QCOMPARE(all.value(prefix + QString::number(i)), QString::number(i));
        // Which thread wrote last is open, so any of the three prefixes is right, but nothing else
        // is.
        QVERIFY(QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G")}).contains(all.value(QStringLiteral("shared"))));
        QCOMPARE(spaceCounts.count(1), spaceCounts.size());
        // Reads happen at i = 0, 50, 100, 150, 200 and 250, six per thread and 18 in total. The
        // division is exact because 300 is a multiple of 50.
        QCOMPARE(spaceCounts.size(), 3 * (kPerThread / 50));
    }
};

// A store whose data folder cannot hold the file: everything fails quietly, nothing throws.
static int RunUnconnectedStore() {
    PathGlobals::InitUserDataPath();
    LocalStoreDataDriver* d = LocalStoreDataDriver::Instance();
    StringMap map;
    // An unlikely start value: it must still be there after the failed count, which shows that a
    // failure does not touch the caller's variable.
    int count = -5;
    // The conditions are evaluated from left to right and stop at the first call that does not
    // fail, so code 3 says that one misbehaved but not which.
    const bool allFail = !d->Store()->IsConnected() &&
                         !d->SaveUserSettings({{QStringLiteral("a"), QStringLiteral("1")}}) &&
                         !d->LoadUserSettings(map) && !d->Store()->Transaction() && !d->Store()->Commit() &&
                         !d->GetLocalLoginCount(count) && count == -5 && !d->IsTableExist(QStringLiteral("kv_user_setting")) &&
                         !d->InTransaction([] { return true; });
    return allFail ? 0 : 3;
}

int main(int argc, char** argv) {
    // The two child modes are handled before qExec(), which would reject their arguments as
    // unknown options. This is why the file has its own main() instead of the Qt Test macro. The
    // parent passes the home in the environment, and InitUserDataPath() has to run before the
    // driver is first used.
    if (argc > 1 && qstrcmp(argv[1], "--unconnected-store") == 0) {
        QCoreApplication app(argc, argv);
        return RunUnconnectedStore();
    }
    if (argc > 1 && qstrcmp(argv[1], "--open-store") == 0) {
        QCoreApplication app(argc, argv);
        PathGlobals::InitUserDataPath();
        // The exit code is the only answer the parent gets: 0 for a connected store, 1 otherwise.
        return LocalStoreDataDriver::Instance()->Store()->IsConnected() ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    TestStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
