// Stores 10,000 rows through the local store's own calls, each batch in one transaction, against the same
// rows written in-process through the SQLite C API on a file in the same folder, with the store's journal
// mode and synchronous setting, the same previous rows deleted first, and one prepared statement. Both
// sides start from the same input (the JSON items of a reply, the settings map) and convert it to text
// inside their timed section. The two sides alternate round by round; the figures of both and the ratio of
// their medians are printed.
#include "BenchSupport.h"

#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <json/value.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kRows = 10000;
constexpr int kRounds = 9;

// One row as the reference binds it.
struct Row {
    int id = 0;
    QByteArray a;
    QByteArray b;
};

// One SQLite connection of the reference side, set up as the store sets up its own.
class Reference {
public:
    Reference(const QString& path, const QString& journalMode, int synchronous) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            return;
        m_ok = Exec("PRAGMA journal_mode=" + journalMode.toUtf8()) &&
               Exec("PRAGMA synchronous=" + QByteArray::number(synchronous));
    }
    ~Reference() { sqlite3_close(m_db); }
    bool ok() const { return m_ok; }

    bool Exec(const QByteArray& sql) {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    QByteArray Pragma(const char* name) {
        sqlite3_stmt* st = nullptr;
        QByteArray out;
        if (sqlite3_prepare_v2(m_db, (QByteArray("PRAGMA ") + name).constData(), -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }

    // BEGIN IMMEDIATE, the deletion (when given), every row that next() converts from the input through one
    // prepared statement, COMMIT.
    template <typename Next>
    bool Write(const QByteArray& deleteSql, const QByteArray& insertSql, bool intKey, Next next) {
        if (!Exec("BEGIN IMMEDIATE") || (!deleteSql.isEmpty() && !Exec(deleteSql)))
            return false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, insertSql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return false;
        bool ok = true;
        Row r;
        while (next(r)) {
            if (intKey)
                sqlite3_bind_int(st, 1, r.id);
            else
                sqlite3_bind_text(st, 1, r.a.constData(), int(r.a.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, r.b.constData(), int(r.b.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        return ok && Exec("COMMIT");
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

double TimedMs(const std::function<bool()>& f) {
    QElapsedTimer t;
    t.start();
    return f() ? t.nsecsElapsed() / 1e6 : -1;
}

// Runs both sides kRounds times, alternating which goes first; prints and returns the ratio of medians.
double Compare(const char* label, const std::function<void()>& prepareStore,
               const std::function<bool()>& store, const std::function<void()>& prepareReference,
               const std::function<bool()>& reference) {
    std::vector<double> storeMs, referenceMs;
    for (int round = 0; round < kRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool storeTurn = (round + side) % 2 == 0;
            (storeTurn ? prepareStore : prepareReference)();
            const double ms = TimedMs(storeTurn ? store : reference);
            if (ms < 0) {
                std::fprintf(stderr, "%s: a run failed\n", label);
                return -1;
            }
            (storeTurn ? storeMs : referenceMs).push_back(ms);
        }
    }
    const double s = Bench::FiguresOf(storeMs).median;
    const double r = Bench::FiguresOf(referenceMs).median;
    Bench::PrintFigures((std::string(label) + " store").c_str(), storeMs, "ms");
    Bench::PrintFigures((std::string(label) + " SQLite C API").c_str(), referenceMs, "ms");
    std::printf("%-11s ratio of the medians %.2fx\n", label, s / r);
    return s / r;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}%{if-warning}%{message}%{endif}"));
    PathGlobals::InitUserDataPath();
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();

    // The reference gets exactly the store's settings, read from the store's own connection.
    QSqlQuery pragma = store->Store()->NewQuery();
    pragma.exec(QStringLiteral("PRAGMA journal_mode"));
    const QString journalMode = pragma.next() ? pragma.value(0).toString() : QString();
    pragma.exec(QStringLiteral("PRAGMA synchronous"));
    const int synchronous = pragma.next() ? pragma.value(0).toInt() : -1;
    Reference ref(g_UserDataPath + QStringLiteral("reference.db"), journalMode, synchronous);
    if (!ref.ok() || journalMode.isEmpty() || synchronous < 0 ||
        !ref.Exec("create table space(id integer not null,name varchar(30) not null,primary key (id))") ||
        !ref.Exec("create table kv_user_setting(key varchar(50), value varchar(400),PRIMARY KEY (key))")) {
        std::fprintf(stderr, "the reference database cannot be set up\n");
        return 1;
    }
    std::printf("rows per run: %d, %d rounds per side, alternating\n", kRows, kRounds);
    std::printf("both sides: journal_mode=%s synchronous=%d (reference reads back %s/%s)\n",
                qPrintable(journalMode), synchronous, ref.Pragma("journal_mode").constData(),
                ref.Pragma("synchronous").constData());

    // Dictionary rows: each run replaces the previous run's rows in one transaction, on both sides.
    Json::Value items(Json::arrayValue);
    for (int i = 1; i <= kRows; ++i) {
        Json::Value item(Json::objectValue);
        item["id"] = i;
        item["name"] = QStringLiteral("space %1 'quoted'").arg(i).toStdString();
        items.append(item);
    }
    const double dict = Compare(
        "dictionary:", [] {}, [&] { return store->SaveDictionary(items, 1); }, [] {},
        [&] {
            Json::ArrayIndex i = 0;
            return ref.Write("DELETE FROM space", "insert into space (id,name) values (?,?)", true,
                             [&](Row& r) {
                                 if (i >= items.size())
                                     return false;
                                 const Json::Value& item = items[i++];
                                 r.id = item["id"].asInt();
                                 const std::string name = item["name"].asString();
                                 r.b = QByteArray(name.data(), qsizetype(name.size()));
                                 return true;
                             });
        });

    // Settings rows: one call with every key, on an emptied table on both sides.
    StringMap settings;
    for (int i = 1; i <= kRows; ++i)
        settings.insert(QStringLiteral("key_%1").arg(i),
                        QStringLiteral("value %1 with 'quote' and \\ and %").arg(i));
    const double set = Compare(
        "settings:", [&] { store->ClearTable(QStringLiteral("kv_user_setting")); },
        [&] { return store->SaveUserSettings(settings); }, [&] { ref.Exec("DELETE FROM kv_user_setting"); },
        [&] {
            auto it = settings.constBegin();
            return ref.Write(QByteArray(), "insert into kv_user_setting (key,value) values (?,?)", false,
                             [&](Row& r) {
                                 if (it == settings.constEnd())
                                     return false;
                                 r.a = it.key().toUtf8();
                                 r.b = it.value().toUtf8();
                                 ++it;
                                 return true;
                             });
        });

    if (dict < 0 || set < 0)
        return 1;
    std::printf("ratio: %.2fx (the larger of the two; target <= 1.5x)\n", std::max(dict, set));
    Bench::PrintLoad();
    return 0;
}
