// Stores 10,000 rows through the local store's own calls, each batch in one transaction, and the same
// rows through the sqlite3 command-line program in one transaction, and prints the time ratio.
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <json/value.h>

#include <cstdio>

namespace {
constexpr int kRows = 10000;

QString Quote(const QString& text) {
    QString q = text;
    q.replace(QStringLiteral("'"), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Runs the CLI on a fresh file with one transaction of inserts; returns the wall time in ms (-1 on error).
double CliMs(const QString& dir, const QString& createSql, const QStringList& inserts) {
    const QString db = dir + QStringLiteral("/cli.db");
    QFile::remove(db);
    QProcess create;
    create.start(QStringLiteral("sqlite3"), {db, createSql});
    if (!create.waitForFinished(30000) || create.exitCode() != 0)
        return -1;
    const QString script = dir + QStringLiteral("/cli.sql");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QTextStream out(&f);
    out << "BEGIN;\n";
    for (const QString& line : inserts)
        out << line << "\n";
    out << "COMMIT;\n";
    f.close();
    QProcess cli;
    cli.setStandardInputFile(script);
    QElapsedTimer t;
    t.start();
    cli.start(QStringLiteral("sqlite3"), {db});
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

template <typename F>
double BestOf(int runs, F f) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double ms = f();
        if (ms >= 0 && (best < 0 || ms < best))
            best = ms;
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}%{if-warning}%{message}%{endif}"));
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "sqlite3 command-line program not found\n");
        return 2;
    }
    PathGlobals::InitUserDataPath();
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();

    // Dictionary rows: one SaveDictionary call replaces the table in one transaction.
    Json::Value items(Json::arrayValue);
    QStringList dictInserts;
    for (int i = 1; i <= kRows; ++i) {
        const QString name = QStringLiteral("space %1 'quoted'").arg(i);
        Json::Value item(Json::objectValue);
        item["id"] = i;
        item["name"] = name.toStdString();
        items.append(item);
        dictInserts << QStringLiteral("insert into space (id,name) values (%1,%2);").arg(i).arg(Quote(name));
    }
    const double storeDict = BestOf(5, [&] {
        QElapsedTimer t;
        t.start();
        if (!store->SaveDictionary(items, 1))
            return -1.0;
        return t.nsecsElapsed() / 1e6;
    });
    const double cliDict = BestOf(5, [&] {
        return CliMs(home.path(),
                     QStringLiteral("create table space(id integer not null,name varchar(30) not null,primary key (id))"),
                     dictInserts);
    });

    // Settings rows: one SaveUserSettings call with every key, on an empty table.
    StringMap settings;
    QStringList settingInserts;
    for (int i = 1; i <= kRows; ++i) {
        const QString key = QStringLiteral("key_%1").arg(i);
        const QString value = QStringLiteral("value %1 with 'quote' and \\ and %").arg(i);
        settings.insert(key, value);
        settingInserts << QStringLiteral("insert into kv_user_setting (key,value) values (%1,%2);")
                              .arg(Quote(key), Quote(value));
    }
    const double storeSettings = BestOf(5, [&] {
        store->ClearTable(QStringLiteral("kv_user_setting"));
        QElapsedTimer t;
        t.start();
        if (!store->SaveUserSettings(settings))
            return -1.0;
        return t.nsecsElapsed() / 1e6;
    });
    const double cliSettings = BestOf(5, [&] {
        return CliMs(home.path(),
                     QStringLiteral("create table kv_user_setting(key varchar(50), value varchar(400),PRIMARY KEY (key))"),
                     settingInserts);
    });

    if (storeDict < 0 || cliDict < 0 || storeSettings < 0 || cliSettings < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("rows per run: %d (best of 5)\n", kRows);
    std::printf("dictionary: store %.1f ms, sqlite3 %.1f ms, ratio %.2fx\n", storeDict, cliDict, storeDict / cliDict);
    std::printf("settings:   store %.1f ms, sqlite3 %.1f ms, ratio %.2fx\n", storeSettings, cliSettings,
                storeSettings / cliSettings);
    const double worst = qMax(storeDict / cliDict, storeSettings / cliSettings);
    std::printf("ratio: %.2fx (target <= 1.5x)\n", worst);
    return 0;
}
