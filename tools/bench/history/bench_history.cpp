// The transfer-history window over a long history, as a user meets it: records stored through the local
// store and read back by the transfer-history driver, the Generic left column's status bar on screen, and
// the window opened by a mouse click on its transfer-history button. Then the user switches lists by
// clicking the left entries, and scrolls the finished downloads to their end and back.
//
// Each opening runs in a process of its own (the program starts itself with --one N), so that the memory of
// one size does not carry into the next; the sizes alternate within each round. A 2 ms GUI-thread timer
// measures the longest stall of each phase. Memory is the resident memory after the last phase, less that of
// an empty history in the same round.
// Usage: bench_history [rounds]   (5 by default)
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RegisterUploadMakers.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_LeftRowItem.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "UploadResources.h"
#include "Ui_MyGifButton.h"
#include "mini/MiniMainBottom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Finished downloads, as most of a long history is; every tenth a refused upload, every tenth but one a
// finished upload.
void StoreRecords(int count) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    store->ExecBound(QStringLiteral("delete from my_transfer_history"));
    store->InTransaction([&] {
        for (int i = 1; i <= count; ++i) {
            TransferHistoryRecord r;
            r.SetRecordId(i);
            r.SetId(1000000 + i);
            r.SetName(QStringLiteral("北欧风格布艺沙发 Nordic sofa %1.skp").arg(i));
            const int kind = i % 10;
            r.SetLocalPath(kind == 0 ? QStringLiteral("toobig") : QStringLiteral("/nowhere/%1.skp").arg(i));
            r.SetTotalSize64(1024LL * (500 + i));
            r.SetFileType(0);
            r.SetTransferType(kind == 0 ? 6 : kind == 1 ? 4 : 2);
            r.SetResultType(kind == 0 ? 3 : 2);
            if (!store->SaveTransferHistoryData(r))
                return false;
        }
        return true;
    });
    TransferHistory_DataDriver::Instance()->LoadFromStore();
}

// Runs the event loop for the time given.
void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One opening over `records` stored records; prints "open <ms> switch <ms> scroll <ms> rss <MB>".
int RunOne(int records) {
    StoreRecords(records);
    QWidget column;
    column.setObjectName(QStringLiteral("benchColumn"));
    column.setGeometry(900, 700, 280, 40);
    auto* bottom = new MiniMainBottom(&column);
    column.show();
    if (!QTest::qWaitForWindowExposed(&column))
        return 1;
    Settle(200);
    auto* window = qobject_cast<TransferHistoryWidget*>(bottom->GetTransferHistoryWindow());
    if (!window)
        return 1;
    Bench::StallProbe probe;

    probe.Start();
    QTest::mouseClick(bottom->GetTransferHistoryButton(), Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    Settle(500);
    probe.Stop();
    const double openMs = probe.LongestMs();
    const double openBusyMs = probe.LongestBusyMs();

    // From list to list, as the user clicks the left entries, back to where the window opened.
    probe.Start();
    for (int status : {2, 4, 6, 3, 1}) {
        QTest::mouseClick(window->GetLeftEntry(status), Qt::LeftButton);
        Settle(150);
    }
    probe.Stop();
    const double switchMs = probe.LongestMs();
    const double switchBusyMs = probe.LongestBusyMs();
    const int listed = int(window->GetViewTable()->ListedKeys().size());

    // The finished downloads down to their oldest record and back to the top, a page at a time, then at once.
    QTest::mouseClick(window->GetLeftEntry(2), Qt::LeftButton);
    Settle(100);
    QScrollBar* bar = window->GetViewTable()->findChild<QScrollArea*>()->verticalScrollBar();
    probe.Start();
    for (int step = 0; step < 20; ++step) {
        bar->setValue(bar->value() + bar->pageStep());
        QApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    Settle(100);
    bar->setValue(0);
    Settle(100);
    probe.Stop();
    const double scrollMs = probe.LongestMs();
    const double scrollBusyMs = probe.LongestBusyMs();

    std::printf("open %.2f switch %.2f scroll %.2f rss %.2f listed %d rows %d busy %.2f %.2f %.2f\n", openMs,
                switchMs, scrollMs, Bench::ResidentMb(), listed, int(window->GetViewTable()->RowItems().size()),
                openBusyMs, switchBusyMs, scrollBusyMs);
    std::fflush(stdout);
    return 0;
}

struct Run {
    // The longest stall of each phase, and the most processor time the GUI thread itself used within one.
    double openBusy = 0;
    double switchBusy = 0;
    double scrollBusy = 0;
    double open = 0;
    double switching = 0;
    double scroll = 0;
    double rss = 0;
    int rows = 0;
    bool ok = false;
};

Run RunChild(const QString& program, int records) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, {QStringLiteral("--one"), QString::number(records)});
    Run run;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return run;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() < 16 || words.at(0) != "open")
        return run;
    run.open = words.at(1).toDouble();
    run.switching = words.at(3).toDouble();
    run.scroll = words.at(5).toDouble();
    run.rss = words.at(7).toDouble();
    run.rows = words.at(11).toInt();
    run.openBusy = words.at(13).toDouble();
    run.switchBusy = words.at(14).toDouble();
    run.scrollBusy = words.at(15).toDouble();
    run.ok = true;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--one") {
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        QApplication app(argc, argv);
        PathGlobals::InitUserDataPath();
        InitUploadImages();
        RegisterUploadMakers();
        return RunOne(std::max(0, atoi(argv[2])));
    }

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int sizes[] = {0, 3000, 10000};
    std::map<int, std::vector<Run>> runs;
    std::vector<double> extra10000;
    for (int round = 0; round < rounds; ++round) {
        std::map<int, Run> thisRound;
        // Alternate the order of the sizes, so that no size always runs on a machine just warmed up.
        for (int i = 0; i < 3; ++i) {
            const int size = sizes[round % 2 ? 2 - i : i];
            const Run run = RunChild(QCoreApplication::applicationFilePath(), size);
            if (!run.ok) {
                std::fprintf(stderr, "bench_history: the opening over %d records failed\n", size);
                return 1;
            }
            runs[size].push_back(run);
            thisRound[size] = run;
        }
        extra10000.push_back(thisRound[10000].rss - thisRound[0].rss);
    }

    std::printf("%d rounds; longest GUI-thread stall per phase (ms) and resident memory after them (MB)\n", rounds);
    for (int size : sizes) {
        std::vector<double> open, switching, scroll, rss, rows, busy;
        for (const Run& r : runs[size]) {
            open.push_back(r.open);
            switching.push_back(r.switching);
            scroll.push_back(r.scroll);
            rss.push_back(r.rss);
            rows.push_back(r.rows);
            busy.push_back(std::max({r.openBusy, r.switchBusy, r.scrollBusy}));
        }
        std::printf("%d records:\n", size);
        Bench::PrintFigures("  open from the button", open, "ms");
        Bench::PrintFigures("  switch lists (5 clicks)", switching, "ms");
        Bench::PrintFigures("  scroll to the end and back", scroll, "ms");
        Bench::PrintFigures("  resident memory", rss, "MB");
        Bench::PrintFigures("  row widgets at the end", rows, "");
        Bench::PrintFigures("  GUI CPU within the longest gap, any phase", busy, "ms");
    }
    std::vector<double> stall3000, stall10000;
    for (const Run& r : runs[3000])
        stall3000.push_back(std::max({r.open, r.switching, r.scroll}));
    for (const Run& r : runs[10000])
        stall10000.push_back(std::max({r.open, r.switching, r.scroll}));
    Bench::PrintFigures("longest stall at 3,000 (any phase)", stall3000, "ms");
    Bench::PrintFigures("longest stall at 10,000 (any phase)", stall10000, "ms");
    Bench::PrintFigures("memory at 10,000 over an empty history", extra10000, "MB");
    Bench::PrintResult("history-10000-stall", stall10000, "ms", 50);
    Bench::PrintResult("history-10000-memory", extra10000, "MB", 100);
    return 0;
}
