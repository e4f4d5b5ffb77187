// The transfer-history window over a long history (see HistoryBench.h). Each opening runs in a client of its
// own, so that the memory of one size does not carry into the next. A 2 ms GUI-thread timer measures the
// longest stall of each phase. Memory is the client's resident memory after the last phase, less that of an
// empty history in the same round.
#include "HistoryBench.h"

#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "LocalStoreDataDriver.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_LeftRowItem.h"
#include "TransferHistory_ViewTable.h"
#include "UiDriverManager.h"
#include "Ui_MyGifButton.h"
#include "mini/MiniMainBottomBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace ClientBench {

namespace {

// Finished downloads, as most of a long history is; every tenth a refused upload, every tenth but one a
// finished upload.
bool StoreRecords(int count) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    store->ExecBound(QStringLiteral("delete from my_transfer_history"));
    const bool stored = store->InTransaction([&] {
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
    return stored || count == 0;
}

void Settle(int ms) {
    RunUntil([] { return false; }, ms);
}

} // namespace

int HistorySample(Session& session, int records) {
    if (!session.SignInAs(kGeneric.source)) {
        std::fprintf(stderr, "history: the sign-in failed\n");
        return 1;
    }
    WaitForIdleDownloaders();
    if (!StoreRecords(records)) {
        std::fprintf(stderr, "history: the records were not stored\n");
        return 1;
    }
    Settle(500);
    auto* bottom = qobject_cast<MiniMainBottomBase*>(Session::Manager()->GetPageMember(603));
    auto* window = bottom ? qobject_cast<TransferHistoryWidget*>(bottom->GetTransferHistoryWindow()) : nullptr;
    if (!window || !bottom->GetTransferHistoryButton()->isVisible()) {
        std::fprintf(stderr, "history: no transfer-history button in sight\n");
        return 1;
    }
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

    std::printf("%d records: open %.1f ms, switch %.1f ms, scroll %.1f ms (GUI thread's own work %.1f, %.1f, "
                "%.1f ms); %d listed, %d row widgets\n",
                records, openMs, switchMs, scrollMs, openBusyMs, switchBusyMs, scrollBusyMs,
                int(window->GetViewTable()->ListedKeys().size()), int(window->GetViewTable()->RowItems().size()));
    std::printf("FIGURE open %.2f\nFIGURE switch %.2f\nFIGURE scroll %.2f\nFIGURE busy %.2f\nFIGURE rss %.2f\n"
                "FIGURE rows %d\n",
                openMs, switchMs, scrollMs, std::max({openBusyMs, switchBusyMs, scrollBusyMs}), Bench::ResidentMb(),
                int(window->GetViewTable()->RowItems().size()));
    std::fflush(stdout);
    return 0;
}

int HistoryVerdicts(int rounds) {
    const int sizes[] = {0, 3000, 10000};
    std::map<int, std::map<QByteArray, std::vector<double>>> runs;
    std::vector<double> extra10000;
    for (int round = 0; round < rounds; ++round) {
        std::map<int, double> rss;
        // The order of the sizes alternates, so that no size always runs on a machine just warmed up.
        for (int i = 0; i < 3; ++i) {
            const int size = sizes[round % 2 ? 2 - i : i];
            int failed = 0;
            const auto figures =
                Bench::RunSamples(QCoreApplication::applicationFilePath(),
                                  {QStringLiteral("history-sample"), QString::number(size)}, 1, &failed);
            if (failed > 0) {
                std::fprintf(stderr, "history: the opening over %d records failed\n", size);
                return 1;
            }
            for (const auto& [name, values] : figures)
                runs[size][name].push_back(values.front());
            rss[size] = figures.at("rss").front();
        }
        extra10000.push_back(rss[10000] - rss[0]);
    }

    std::printf("%d rounds; longest GUI-thread stall per phase (ms) and the client's memory after them (MB)\n",
                rounds);
    std::vector<double> stall10000;
    for (int size : sizes) {
        auto& figures = runs[size];
        std::printf("%d records:\n", size);
        Bench::PrintFigures("  open from the button", figures["open"], "ms");
        Bench::PrintFigures("  switch lists (5 clicks)", figures["switch"], "ms");
        Bench::PrintFigures("  scroll to the end and back", figures["scroll"], "ms");
        Bench::PrintFigures("  GUI CPU within the longest gap, any phase", figures["busy"], "ms");
        Bench::PrintFigures("  resident memory", figures["rss"], "MB");
        Bench::PrintFigures("  row widgets at the end", figures["rows"], "");
        std::vector<double> stall;
        for (size_t i = 0; i < figures["open"].size(); ++i)
            stall.push_back(std::max({figures["open"][i], figures["switch"][i], figures["scroll"][i]}));
        Bench::PrintFigures("  longest stall, any phase", stall, "ms");
        if (size == 10000)
            stall10000 = stall;
    }
    Bench::PrintFigures("memory at 10,000 over an empty history", extra10000, "MB");
    Bench::PrintResult("history-10000-stall", stall10000, "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("history-10000-memory", extra10000, "MB", 100, Bench::Rule::Memory);
    return 0;
}

} // namespace ClientBench
