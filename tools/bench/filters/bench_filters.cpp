// Pages a local catalogue of 50,000 texture rows through the texture page's filter on the local path (140 a
// page) and prints the milliseconds per page for pages 1, 100 and the last, against the sqlite3 command-line
// program running the same SELECT on the same file.
#include "BenchLoad.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "UI_DataFilter_Generic.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <json/value.h>

#include <cstdio>

namespace {
// More than the 30000 that the limit in kSelect lets through: with ids 1 to 50000, that statement
// returns ids 50000 down to 20001.
constexpr int kRows = 50000;
constexpr int kRuns = 5;
constexpr int kTexturePage = 2; // the filter code of the texture page

// The statement the texture page's local search runs for a fresh choice (no category, keyword or ids).
const char* kSelect =
    "select DISTINCT id,name,skin_ctg_id,space_ids,style_ids,color_id,thumb, \t\t\t\t "
    "third_model_category_id,is_del,is_thumb_loaded \t\t\t\t from textures where is_del = 0 "
    "order by id desc limit 30000";

// The smallest time of kRuns calls of f, where a negative value means a failed run and is skipped:
// -1, 12, 9, 11, -1 gives 9. The result is -1 only when every run failed.
template <typename F> double BestOf(F f) {
    double best = -1;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = f();
        if (ms >= 0 && (best < 0 || ms < best))
            best = ms;
    }
    return best;
}

bool FillCatalogue() {
    Json::Value rows(Json::arrayValue);
    for (int id = 1; id <= kRows; ++id) {
        Json::Value row(Json::objectValue);
        row["id"] = id;
        row["name"] = "texture " + std::to_string(id);
        row["length"] = 600;
        row["width"] = 300;
        row["color"] = id % 7;
        row["skin_category"] = id % 40;
        row["roomtype_ids"] = "1,2";
        row["style_ids"] = "3";
        row["thumb"] = "/tex/2020/01/02/" + std::to_string(id) + ".jpg";
        row["third_model_category"] = 0;
        // Keeps each row within the "is_del = 0" condition of kSelect.
        row["is_del"] = 0;
        rows.append(row);
    }
    int maxId = 0;
    LocalStoreDataDriver::Instance()->SaveTextures(rows, maxId, false);
    int count = 0;
    // The count read back decides success, since nothing is taken from the save call itself; it
    // has to be exactly kRows.
    return LocalStoreDataDriver::Instance()->GetTextureCount(count) && count == kRows;
}

// Only FillPage is timed; choosing the page and making the empty map come before the clock starts.
// `items` is overwritten at each call, so after BestOf it holds the count of the last run, not of
// the fastest.
double PageMs(UI_DataFilter& filter, int page, int& items) {
    filter.SetCurrentPage(page);
    UI_DataFilter::ItemMap out;
    int first = 0;
    QElapsedTimer t;
    t.start();
    filter.FillPage(out, first);
    const double ms = t.nsecsElapsed() / 1e6;
    items = int(out.size());
    return ms;
}

// The time includes starting the process. The rows go to the null device, so no pipe has to be
// drained here. A program that does not start, runs past 120 s or exits with an error gives -1,
// which BestOf skips.
double CliMs(const QString& db) {
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    cli.start(QStringLiteral("sqlite3"), {db, QString::fromUtf8(kSelect)});
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Has to precede InitUserDataPath, so that the user data path is worked out with the temporary
    // HOME in place.
    qputenv("HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}%{if-warning}%{message}%{endif}"));
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "sqlite3 command-line program not found\n");
        return 2;
    }
    PathGlobals::InitUserDataPath();
    if (!FillCatalogue()) {
        std::fprintf(stderr, "the catalogue could not be filled\n");
        return 1;
    }

    UI_DataFilter_Generic filter(kTexturePage, QString());
    filter.ResetArgs(1);
    const int total = filter.RequestTotal();
    const int last = filter.GetPageCount();
    std::printf("texture rows: %d, local result: %d, pages of 140: %d (best of %d)\n", kRows, total, last,
                kRuns);

    double worst = 0;
    // At 140 a page, 30000 rows make 215 pages: 214 full ones hold 29960, and the last holds 40.
    for (int page : {1, 100, last}) {
        int items = 0;
        const double ms = BestOf([&] { return PageMs(filter, page, items); });
        // The slowest page's best time, which the ratio below sets against sqlite3.
        worst = qMax(worst, ms);
        std::printf("page %d: %.1f ms, %d items\n", page, ms, items);
    }
    const double cli = BestOf([&] { return CliMs(g_UserDataPath + QStringLiteral("u")); });
    if (cli < 0) {
        std::fprintf(stderr, "sqlite3 failed\n");
        return 1;
    }
    std::printf("sqlite3, same SELECT on the same file: %.1f ms\n", cli);
    // A worst page of 30 ms against 20 ms prints 1.50x. The target is only printed: a higher ratio
    // still exits with 0.
    std::printf("ratio: %.2fx (target <= 2x)\n", worst / cli);
    Bench::PrintLoad();
    return 0;
}
