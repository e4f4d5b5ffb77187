#include "LocalStore.h"
#include "LogWriter.h"
#include "PathGlobals.h"

#include <QAtomicInt>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace {
const char kKeyValueTable[] = "create table kv_user_setting(key varchar(50), value varchar(400),PRIMARY KEY (key))";
// Enough for every fixed statement of the store; a runaway set of texts just starts the cache again.
constexpr int kMaxCachedStatements = 128;

QAtomicInt g_connectionSerial;

void LogStatement(const QString& sql, const QSqlQuery& query, bool ok) {
    // Level 0: kept for a debugging build of the log writer, dropped by the normal one.
    LogWriter::Instance()->Write(sql, 0);
    if (!ok)
        LogWriter::Instance()->Write(query.lastError().text(), 0);
}

// Readers and the one writer of the moment never wait for each other with a write-ahead log; writers
// still take turns through the busy time-out. With the rollback journal a reader on one thread could
// make another thread's commit fail at once ("database is locked") instead of waiting.
void UseWriteAheadLog(QSqlDatabase& db) {
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

// SQLite's result codes for a file that is damaged, or is no database at all.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

enum class StoreState { Usable, Damaged, Unknown };

// Whether the file is a store that can be used, as a connection of its own sees it: read-only, so that SQLite
// leaves a log beside a damaged file as it is (a writing connection removes it when it closes), and without a
// busy time-out. Damaged only when SQLite says so: a busy file or a read error says nothing about the
// records.
StoreState CheckStore(const QString& path, QString* reason) {
    const QString name = QStringLiteral("kiv_store_check_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    StoreState state = StoreState::Unknown;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery check(db);
            if (check.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
                const QString result = check.next() ? check.value(0).toString() : QString();
                state = result == QLatin1String("ok") ? StoreState::Usable : StoreState::Damaged;
                *reason = result;
            } else {
                *reason = check.lastError().text();
                const int code = check.lastError().nativeErrorCode().toInt() & 0xff; // the primary code
                if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
                    state = StoreState::Damaged;
            }
        } else {
            *reason = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

// Moves the store and its write-ahead files to the first free "<path>.damaged-<n>" (SQLite finds the log
// beside the file under that name too); the name taken, or empty when none was free or the move failed.
QString SetAside(const QString& path) {
    for (int n = 1; n <= LocalStore::kMaxSetAsideNames; ++n) {
        const QString aside = path + QStringLiteral(".damaged-%1").arg(n);
        const QStringList taken{aside, aside + QStringLiteral("-wal"), aside + QStringLiteral("-shm"),
                                aside + QStringLiteral("-journal")};
        if (std::any_of(taken.begin(), taken.end(), [](const QString& p) { return QFileInfo::exists(p); }))
            continue;
        // A folder or another entry that is no file moves as it is, with what it holds.
        const bool moved = QFileInfo(path).isFile() ? QFile::rename(path, aside) : QDir().rename(path, aside);
        if (!moved)
            return QString();
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString part = path + QLatin1String(suffix);
            if (QFileInfo::exists(part))
                QFile::rename(part, aside + QLatin1String(suffix));
        }
        return aside;
    }
    return QString();
}

void BindAll(QSqlQuery& query, const QVariantList& values) {
    for (const QVariant& v : values)
        query.addBindValue(v);
}

QVariantList ToVariants(const std::vector<StoreBindValue>& values) {
    QVariantList out;
    out.reserve(int(values.size()));
    for (const StoreBindValue& v : values) {
        if (v.type == 0)
            out.append(v.value);
        else if (v.type == 1)
            out.append(v.value.toInt(nullptr, 10)); // unconvertible text gives 0
    }
    return out;
}
} // namespace

struct LocalStore::ThreadConnection {
    QString name;
    int depth = 0;
    QHash<QString, QSqlQuery*> statements;

    ~ThreadConnection() {
        qDeleteAll(statements);
        statements.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

LocalStore::LocalStore(QObject* parent) : QObject(parent) {
    if (!Open()) {
        qDebug() << "db connect failed";
        m_connected = false;
    } else {
        m_connected = true;
    }
}

LocalStore::~LocalStore() {
    // The thread storage deletes a thread's connection only when that thread ends (the GUI thread: never) or
    // is given another, and a store made later may get the same slot and find it there, open on this store's
    // file: the connection of the thread that lets the store go, with its statements, goes with the store.
    if (m_threads.hasLocalData())
        m_threads.setLocalData(nullptr);
}

bool LocalStore::Open() {
    m_path = g_UserDataPath + QStringLiteral("u");
    qDebug().noquote() << "db path:" + m_path;
    const QFileInfo file(m_path);
    bool existed = file.exists();
    if (existed && file.isFile() && file.size() == 0) {
        // What the file held is gone already; SQLite starts an empty file as a new database.
        LogWriter::Instance()->Write(
            QStringLiteral("LocalStore: the store %1 is empty, it starts as a new one").arg(m_path), 1);
        existed = false;
    }
    QString reason;
    // A folder, a pipe or any other entry that is no file (a link to one counts as what it leads to) is no
    // store SQLite could open: it is set aside as a damaged file is.
    const bool noFile = existed && !file.isFile();
    if (noFile)
        reason = file.isDir() ? QStringLiteral("a folder, not a file") : QStringLiteral("not a file");
    if (existed && (noFile || (file.isFile() && CheckStore(m_path, &reason) == StoreState::Damaged))) {
        const QString aside = SetAside(m_path);
        if (aside.isEmpty()) {
            LogWriter::Instance()->Write(
                QStringLiteral(
                    "LocalStore: the store %1 is damaged (%2) and cannot be set aside: used as it is")
                    .arg(m_path, reason),
                2);
        } else {
            LogWriter::Instance()->Write(
                QStringLiteral("LocalStore: the store %1 is damaged (%2): kept as %3, a new store is made")
                    .arg(m_path, reason, aside),
                2);
            existed = false;
        }
    }

    ThreadConnection* tc = m_threads.hasLocalData() ? m_threads.localData() : nullptr;
    if (!tc) {
        tc = new ThreadConnection;
        tc->name = QStringLiteral("kiv_store_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
        m_threads.setLocalData(tc);
    }
    QSqlDatabase db = QSqlDatabase::contains(tc->name) ? QSqlDatabase::database(tc->name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), tc->name);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        qDebug() << "sqlite open failed~~~~~~~~~~~~~~~~~~~~~~~~";
        LogWriter::Instance()->Write(QStringLiteral("LocalStore: the store %1 cannot be opened (%2)")
                                         .arg(m_path, db.lastError().text()),
                                     2);
        return false;
    }
    m_connected = true;
    UseWriteAheadLog(db);
    if (!existed) {
        QSqlQuery q(db);
        q.exec(QString::fromLatin1(kKeyValueTable));
    }
    return true;
}

LocalStore::ThreadConnection* LocalStore::Current() {
    if (!m_connected.load())
        return nullptr;
    if (m_threads.hasLocalData())
        return m_threads.localData();
    auto* tc = new ThreadConnection;
    tc->name = QStringLiteral("kiv_store_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), tc->name);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (db.open()) // a failure shows in every statement of this thread
        UseWriteAheadLog(db);
    m_threads.setLocalData(tc);
    return tc;
}

QSqlDatabase LocalStore::Connection() {
    ThreadConnection* tc = Current();
    if (!tc)
        return QSqlDatabase();
    return QSqlDatabase::database(tc->name, false);
}

QSqlQuery LocalStore::NewQuery() { return QSqlQuery(Connection()); }

bool LocalStore::ExecFixed(QSqlQuery& query, const QString& sql) {
    if (!m_connected.load())
        return false;
    const bool ok = query.exec(sql);
    LogStatement(sql, query, ok);
    return ok;
}

bool LocalStore::Exec(const QString& sql) {
    if (!m_connected.load())
        return false;
    QSqlQuery query = NewQuery();
    return ExecFixed(query, sql);
}

bool LocalStore::ExecOnQuery(QSqlQuery& query, const QString& sql) { return ExecFixed(query, sql); }

bool LocalStore::ExecPrepared(const QString& sql, const std::vector<StoreBindValue>& values) {
    return ExecBound(sql, ToVariants(values));
}

bool LocalStore::ExecPreparedOnQuery(QSqlQuery& query, const QString& sql, const std::vector<StoreBindValue>& values) {
    return ExecBoundOnQuery(query, sql, ToVariants(values));
}

bool LocalStore::ExecBound(const QString& sql, const QVariantList& values, int* changed) {
    ThreadConnection* tc = Current();
    if (!tc)
        return false;
    // A kept statement still holds the values of its last run; one run with fewer values would quietly
    // reuse the rest. Keeping statements per value count lets a short list fail as it does on a fresh one.
    const QString key = QString::number(values.size()) + QLatin1Char('|') + sql;
    QSqlQuery* query = tc->statements.value(key, nullptr);
    if (!query) {
        if (tc->statements.size() >= kMaxCachedStatements) {
            qDeleteAll(tc->statements);
            tc->statements.clear();
        }
        query = new QSqlQuery(QSqlDatabase::database(tc->name, false));
        if (!query->prepare(sql)) {
            LogStatement(sql, *query, false);
            delete query;
            return false;
        }
        tc->statements.insert(key, query);
    }
    BindAll(*query, values);
    const bool ok = query->exec();
    if (!ok)
        LogStatement(sql, *query, false);
    if (changed)
        *changed = ok ? query->numRowsAffected() : 0;
    // Release the statement's locks at once; a kept statement must not hold the file.
    query->finish();
    return ok;
}

bool LocalStore::ExecBoundOnQuery(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!m_connected.load())
        return false;
    if (!query.prepare(sql)) {
        LogStatement(sql, query, false);
        return false;
    }
    BindAll(query, values);
    const bool ok = query.exec();
    if (!ok)
        LogStatement(sql, query, false);
    return ok;
}

int LocalStore::TransactionDepth() {
    ThreadConnection* tc = Current();
    return tc ? tc->depth : 0;
}

bool LocalStore::Transaction() {
    ThreadConnection* tc = Current();
    if (!tc)
        return false;
    QSqlQuery query(QSqlDatabase::database(tc->name, false));
    const QString sql = tc->depth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                       : QStringLiteral("SAVEPOINT kiv_sp%1").arg(tc->depth);
    if (!ExecFixed(query, sql))
        return false;
    ++tc->depth;
    return true;
}

bool LocalStore::Commit() {
    ThreadConnection* tc = Current();
    if (!tc || tc->depth == 0)
        return false;
    QSqlQuery query(QSqlDatabase::database(tc->name, false));
    if (tc->depth > 1) {
        const bool ok = ExecFixed(query, QStringLiteral("RELEASE SAVEPOINT kiv_sp%1").arg(tc->depth - 1));
        if (ok)
            --tc->depth;
        return ok;
    }
    if (ExecFixed(query, QStringLiteral("COMMIT"))) {
        tc->depth = 0;
        return true;
    }
    // The commit could not get the file (another thread kept reading past the busy time-out):
    // undo rather than leave the transaction open on this thread.
    ExecFixed(query, QStringLiteral("ROLLBACK"));
    tc->depth = 0;
    return false;
}

bool LocalStore::Rollback() {
    ThreadConnection* tc = Current();
    if (!tc || tc->depth == 0)
        return false;
    QSqlQuery query(QSqlDatabase::database(tc->name, false));
    bool ok;
    if (tc->depth > 1) {
        const QString sp = QStringLiteral("kiv_sp%1").arg(tc->depth - 1);
        ok = ExecFixed(query, QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        ok = ExecFixed(query, QStringLiteral("RELEASE SAVEPOINT ") + sp) && ok;
    } else {
        ok = ExecFixed(query, QStringLiteral("ROLLBACK"));
    }
    --tc->depth;
    return ok;
}
