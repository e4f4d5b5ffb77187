#pragma once

#include <QObject>
#include <QString>
#include <QThreadStorage>
#include <QVariant>

#include <atomic>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

// One bound value of a prepared statement: type 0 binds the text as a string, type 1 as a decimal
// 32-bit integer (an unconvertible text binds 0); any other type is not bound.
struct StoreBindValue {
    QString value;
    int type = 0;
    StoreBindValue() = default;
    StoreBindValue(const QString& v, int t = 0) : value(v), type(t) {}
};

// The per-user SQLite file "u" in the data folder.
//
// The file is checked when it is opened (SQLite's quick check, which also reads the schema). One that SQLite
// reports damaged or not a database at all is kept aside under "u.damaged-<n>" with its write-ahead log, for
// its records may still be recovered, and a new store takes its place, so the client still works; so is a
// folder or any other entry that is no file standing at its name. An empty
// file is a new store to SQLite and holds nothing to keep: it is used as one. A check that cannot run for
// another reason (the file busy, a read error) changes nothing.
//
// Qt refuses to use a connection from any thread but the one that opened it, and the store is used from
// the GUI thread and from list-reload workers alike, so every thread gets its own connection to the same
// file, opened on its first statement and closed when the thread ends. SQLite serialises the writers; a
// busy time-out makes a writer wait for another thread's transaction instead of failing at once.
class LocalStore : public QObject {
    Q_OBJECT
public:
    explicit LocalStore(QObject* parent = nullptr);
    ~LocalStore() override;

    // Opens (or creates) the file on the calling thread. A new file gets the key/value table at once.
    bool Open();
    bool IsConnected() const { return m_connected.load(); }
    QString DatabasePath() const { return m_path; }

    // The calling thread's connection (opened on first use; invalid when the store is not connected)
    // and a fresh query on it. Reading callers build their query with NewQuery.
    QSqlDatabase Connection();
    QSqlQuery NewQuery();

    // Runs one SQL text without values. Only for fixed texts: values always go through the bound forms.
    bool Exec(const QString& sql);
    bool ExecOnQuery(QSqlQuery& query, const QString& sql);

    // Prepared statements with "?" placeholders, values in placeholder order.
    bool ExecPrepared(const QString& sql, const std::vector<StoreBindValue>& values);
    bool ExecPreparedOnQuery(QSqlQuery& query, const QString& sql, const std::vector<StoreBindValue>& values);

    // The same with typed values (QString, int, qint64, double; a null QVariant binds NULL).
    // ExecBound keeps the prepared statement of each text per thread, so repeated writes skip the
    // parse; `changed` receives the number of rows the statement changed.
    bool ExecBound(const QString& sql, const QVariantList& values = {}, int* changed = nullptr);
    bool ExecBoundOnQuery(QSqlQuery& query, const QString& sql, const QVariantList& values = {});

    // Transactions of the calling thread's connection. The outermost one takes the write lock at once
    // (BEGIN IMMEDIATE), so two threads never deadlock upgrading a read lock; nested calls become
    // savepoints, so a helper that runs its own transaction can be used inside a caller's one.
    bool Transaction();
    bool Commit();
    bool Rollback();
    int TransactionDepth();

    // How long a statement waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 10000;
    // The names a damaged store may be kept under, "u.damaged-1" on; past the last one it stays in use.
    static constexpr int kMaxSetAsideNames = 1000;

private:
    struct ThreadConnection;
    ThreadConnection* Current();
    bool ExecFixed(QSqlQuery& query, const QString& sql);

    QString m_path;
    std::atomic<bool> m_connected{false};
    QThreadStorage<ThreadConnection*> m_threads;
};
