// Replies of almost the whole reply limit (32 MiB less 1 KiB) holding one array of "0," elements, where a
// call's reply holds a few fields or a page of items, the client set up as `main` sets it up, against the
// sample data, in the Generic edition. Each sample is a client of its own, signed in and settled for 1 s:
//  - poll: the unread-message poll (/design/user/api/rotate) is asked for at the dispatcher's next tick, as a
//    purchase asks for it, and answered with such a reply; measured until the client has refused it and 1 s
//    after;
//  - modellist: the click on 商品模型, whose model list (/api/model/getModelByQuery) gets such a reply;
//    measured until the page shows its failure notice and 1 s after.
// Measured: the GUI thread's longest stall, and the client's peak resident memory since its start.
//
// Usage: bench_hugereplies [samples (5) [case ...]]   (the cases poll and modellist by default)
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "AllDataDriverManager.h"
#include "DataDriver.h"
#include "FreedMemory.h"
#include "LoadFailedNotice.h"
#include "LogTail.h"
#include "SampleData.h"
#include "TestService.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>

using namespace ClientBench;

namespace {

const char* const kCaseVariable = "KIV_BENCH_HUGE_CASE";

// An object of almost the reply limit: the envelope's fields, then one array of zeros under `list`.
QByteArray HugeReply(const QByteArray& head) {
    QByteArray body = head;
    const qsizetype size = DataDriver::kMaxReplyBytes - 1024;
    body.reserve(size);
    while (body.size() < size - 4)
        body += "0,";
    body += "0]}";
    return body;
}

// The sample service; the case's call answers with a huge reply (the poll from its second request on, so
// that the sign-in's own poll is answered as usual).
int ServeHuge(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    const QByteArray which = qgetenv(kCaseVariable);
    TestService service;
    if (!service.start())
        return 1;
    const SampleData sample;
    sample.Install(service);
    if (which == "poll") {
        const QByteArray huge = HugeReply(R"({"msg_num":1,"remain_points":1,"list":[)");
        auto polls = std::make_shared<std::atomic<int>>(0);
        service.setHandler("/design/user/api/rotate", [huge, polls](const TestService::Request&) {
            if (++*polls == 1)
                return TestService::Reply::json(R"({"msg_num":0,"remain_points":10})");
            TestService::Reply reply = TestService::Reply::json(huge);
            reply.chunkBytes = 1024 * 1024;
            return reply;
        });
    } else {
        TestService::Reply reply =
            TestService::Reply::json(HugeReply(R"({"success":true,"code":0,"totalItem":1,"data":[)"));
        reply.chunkBytes = 1024 * 1024;
        service.setReply("/api/model/getModelByQuery", reply);
    }
    AnnounceReady(service, sample.account().user, sample.account().password);
    return app.exec();
}

int CaseSample(bool poll) {
    Session session;
    if (!session.StartSample(QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "the client did not start\n");
        return 2;
    }
    session.Window()->switch_normal_max_size();
    if (!session.SignInAs(kGeneric.source)) {
        std::fprintf(stderr, "the client did not sign in\n");
        return 2;
    }
    WaitForIdleDownloaders();
    RunUntil([] { return false; }, 1000);

    const qint64 logFrom = LogSize();
    Bench::StallProbe probe;
    probe.Start();
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    if (poll) {
        // As a purchase does: the poll at the dispatcher's next tick.
        AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
        dispatcher->slot_setRequestArgs(101, {{QStringLiteral("sleep"), QStringLiteral("0")}});
        dispatcher->slot_data_refresh_request_from_ui(101, false);
        done = RunUntil(
            [&] { return LogFrom(logFrom).contains(QStringLiteral("ClientApiGetUnreadMessage error")); },
            120000);
    } else {
        done = ClickPage(kGeneric.modelPage) &&
               RunUntil(
                   [] {
                       QWidget* page = UiDriverManager::Instance()->GetPage(kGeneric.modelPage);
                       auto* notice =
                           page ? page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"))
                                : nullptr;
                       return notice && notice->isVisible();
                   },
                   120000);
    }
    const double doneMs = double(clock.elapsed());
    RunUntil([] { return false; }, 1000);
    probe.Stop();
    if (!done) {
        std::fprintf(stderr, "the reply was not refused within 2 minutes\n");
        return 3;
    }
    const bool refused = LogFrom(logFrom).contains(QStringLiteral("is refused unread"));
    std::printf(
        "%s: refused %s after %.0f ms, longest stall %.1f ms (%.1f ms busy), peak %.1f MB, now %.1f MB\n",
        poll ? "poll" : "model list", refused ? "unread" : "NOT unread", doneMs, probe.LongestMs(),
        probe.LongestBusyMs(), Bench::PeakResidentMb(), Bench::ResidentMb());
    std::printf("FIGURE stall %.3f\nFIGURE peak %.3f\nFIGURE now %.3f\n", probe.LongestMs(),
                Bench::PeakResidentMb(), Bench::ResidentMb());
    std::fflush(stdout);
    return refused ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    // As the client's main sets its heaps up, before anything else.
    FreedMemory::SetUpHeaps();
    if (argc > 1 && std::strcmp(argv[1], "--serve-sample") == 0)
        return ServeHuge(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "case-sample") == 0)
        return CaseSample(std::strcmp(argv[2], "poll") == 0);

    const int samples = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = {QStringLiteral("poll"), QStringLiteral("modellist")};
    bool met = true;
    for (const QString& which : cases) {
        if (which != QLatin1String("poll") && which != QLatin1String("modellist")) {
            std::fprintf(stderr, "not a case: %s (poll or modellist)\n", qPrintable(which));
            return 2;
        }
        qputenv(kCaseVariable, which.toLatin1());
        std::printf("=== %s answered with a reply of 32 MiB less 1 KiB, %d samples\n", qPrintable(which),
                    samples);
        std::fflush(stdout);
        int failed = 0;
        auto figures = Bench::RunSamples(QCoreApplication::applicationFilePath(),
                                         {QStringLiteral("case-sample"), which}, samples, &failed);
        Bench::PrintFigures("resident after the refusal", figures["now"], "MB");
        const QByteArray name = "huge-replies-" + which.toLatin1();
        met = Bench::PrintResult(QByteArray(name + "-stall").constData(), figures["stall"], "ms", 50,
                                 Bench::Rule::Stall) &&
              met;
        met = Bench::PrintResult(QByteArray(name + "-peak").constData(), figures["peak"], "MB", 400,
                                 Bench::Rule::Memory) &&
              met;
        met = met && failed == 0;
    }
    return met ? 0 : 1;
}
