// How the transfer-history window opens over a long history: records stored through the local store, read
// back by the transfer-history driver, and the window opened as the mini column's button opens it (the
// current list selected, then shown). A 2 ms GUI-thread timer records how late each of its ticks comes; the
// longest lateness is the longest stall. Prints per history size the time until the window is shown (its
// first frame out), the time until every row is made, and the longest stall from the click until a second
// after the last row; the largest size is compared with the smallest per record.
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_ViewTable.h"
#include "UploadResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Result {
    double shownMs = 0;
    double allRowsMs = 0;
    double longestStallMs = 0;
};

// Finished downloads, as most of a long history is; a few of every other kind among them.
void StoreRecords(int count) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    store->ExecBound(QStringLiteral("delete from my_transfer_history"));
    store->InTransaction([&] {
        for (int i = 1; i <= count; ++i) {
            TransferHistoryRecord r;
            r.SetRecordId(i);
            r.SetId(1000000 + i);
            r.SetName(QStringLiteral("北欧风格布艺沙发 Nordic sofa %1.skp").arg(i));
            r.SetLocalPath(QStringLiteral("/nowhere/%1.skp").arg(i));
            r.SetTotalSize64(1024LL * (500 + i));
            r.SetFileType(0);
            const int kind = i % 10;
            r.SetTransferType(kind == 0 ? 6 : kind == 1 ? 4 : 2);
            r.SetResultType(kind == 0 ? 3 : 2);
            if (!store->SaveTransferHistoryData(r))
                return false;
        }
        return true;
    });
    TransferHistory_DataDriver::Instance()->LoadFromStore();
}

Result OpenOnce(int records) {
    StoreRecords(records);
    auto* window = new TransferHistoryWidget(680, 500, nullptr);
    QApplication::processEvents();

    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed() - 2000000);
        sinceTick.restart();
    });
    sinceTick.start();
    probe.start();

    Result result;
    QElapsedTimer clock;
    clock.start();
    // What the transfer-history button does.
    window->Slot_Menu_changed(-1);
    window->Slot_Menu_changed(2);
    window->move(100, 100);
    window->show();
    QApplication::processEvents();
    result.shownMs = clock.nsecsElapsed() / 1e6;
    while (window->GetViewTable()->IsFilling() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    result.allRowsMs = clock.nsecsElapsed() / 1e6;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();
    result.longestStallMs = longestNs / 1e6;
    delete window;
    return result;
}

double Median(std::vector<Result> runs, double Result::*field) {
    std::sort(runs.begin(), runs.end(),
              [field](const Result& a, const Result& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    PathGlobals::InitUserDataPath();
    InitUploadImages();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int sizes[] = {10, 100, 1000, 3000};
    double perRecordSmall = 0;
    double perRecordLarge = 0;
    double worst = 0;
    std::printf("%-8s %14s %16s %22s\n", "records", "shown (ms)", "all rows (ms)", "longest stall (ms)");
    for (int size : sizes) {
        std::vector<Result> runs;
        for (int r = 0; r < rounds; ++r)
            runs.push_back(OpenOnce(size));
        double sizeWorst = 0;
        for (const Result& r : runs)
            sizeWorst = std::max(sizeWorst, r.longestStallMs);
        worst = std::max(worst, sizeWorst);
        const double allRows = Median(runs, &Result::allRowsMs);
        std::printf("%-8d %14.1f %16.1f %13.1f (worst %5.1f)\n", size, Median(runs, &Result::shownMs),
                    allRows, Median(runs, &Result::longestStallMs), sizeWorst);
        if (size == 10)
            perRecordSmall = allRows / size;
        if (size == 1000)
            perRecordLarge = allRows / size;
    }
    std::printf("medians of %d openings each; longest stall of all %.1f ms %s\n", rounds, worst,
                worst <= 50.0 ? "(within 50 ms)" : "(OVER 50 ms)");
    std::printf("time per record to make every row: %.3f ms at 10 records, %.3f ms at 1000 (%s)\n",
                perRecordSmall, perRecordLarge,
                perRecordLarge <= perRecordSmall * 1.5 ? "no worse than linear" : "worse than linear");
    return 0;
}
