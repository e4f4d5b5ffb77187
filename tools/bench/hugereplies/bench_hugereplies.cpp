// Replies of almost the whole reply limit (32 MiB less 1 KiB), the client set up as `main` sets it up,
// against the sample data, in the Generic edition. Each sample is a client of its own, signed in and settled
// for 1 s (the version check: started and not signed in). Two kinds of huge reply:
//  - many values: one array of "0," elements where a call's reply holds a few fields or a page of items;
//      poll        the unread-message poll (/design/user/api/rotate) is asked for at the dispatcher's next
//                  tick, as a purchase asks for it, and answered with such a reply; measured until the client
//                  has refused it and 1 s after;
//      modellist   the click on 商品模型, whose model list (/api/model/getModelByQuery) gets such a reply;
//                  measured until the page shows its failure notice and 1 s after;
//  - few values and one huge text, the reply's other fields as the service sends them:
//      albumlist   the start page's album list (/album/api/topList) asked again, as its tab asks, the first
//                  album's title grown to the size;
//      myalbums    the click on the album button (316), whose list of the account's albums
//                  (/album/api/list/<uid>) holds such a title;
//      detail      the detail popup of a model, whose record (/api/model/getPvModelById) has such a name;
//      versioncheck the start-up version check (pub/published/), whose manifest entry has such a name;
//                  measured until the list, the popup or the check has its answer (shown, or its failure)
//                  and 1 s after.
// Measured: the GUI thread's longest stall, the client's peak resident memory since its start, and what the
// answer left in it (resident 1 s after the answer less just before the call). Each sample says what became
// of the reply: refused unread, read with its text cut, or read whole.
//
// Usage: bench_hugereplies [samples (5) [case ...]]   (every case by default); KIV_BENCH_HUGE_BYTES sets the
// replies' size.
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "AllDataDriverManager.h"
#include "CallExecutor.h"
#include "DataDriver.h"
#include "FreedMemory.h"
#include "LoadFailedNotice.h"
#include "LogTail.h"
#include "SampleData.h"
#include "ShowItemDataModel.h"
#include "TestService.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"
#include "mine/PageCollectionsIndex_ViewTable.h"
#include "publicalbums/PageIndexCollectionsAlbums_ViewTable.h"
#include "start/LogoLoad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>

using namespace ClientBench;

namespace {

const char* const kCaseVariable = "KIV_BENCH_HUGE_CASE";
const QStringList kCases = {QStringLiteral("poll"),      QStringLiteral("modellist"),
                            QStringLiteral("albumlist"), QStringLiteral("myalbums"),
                            QStringLiteral("detail"),    QStringLiteral("versioncheck")};
constexpr int kStartPage = 300;
constexpr int kMyAlbumsPage = 316;
constexpr int kDetailPopup = 398;
constexpr int kLimitMs = 120000;

// 32 MiB less 1 KiB, or the bytes KIV_BENCH_HUGE_BYTES gives: with a size just past a call's bound, what the
// reply's size costs is told from what the step that asks for it costs.
qsizetype HugeSize() {
    bool ok = false;
    const qsizetype bytes = qEnvironmentVariableIntValue("KIV_BENCH_HUGE_BYTES", &ok);
    return ok && bytes > 1024 ? std::min<qsizetype>(bytes, DataDriver::kMaxReplyBytes)
                              : DataDriver::kMaxReplyBytes - 1024;
}

// An object of almost the reply limit: the envelope's fields, then one array of zeros under `list`.
QByteArray HugeReply(const QByteArray& head) {
    QByteArray body = head;
    const qsizetype size = HugeSize();
    body.reserve(size);
    while (body.size() < size - 4)
        body += "0,";
    body += "0]}";
    return body;
}

// A reply of almost the reply limit made of `head`, one text of "x" and `tail`: the text is a string value
// opened at the end of `head` and closed at the start of `tail`.
QByteArray HugeTextReply(const QByteArray& head, const QByteArray& tail) {
    QByteArray body;
    body.reserve(HugeSize());
    body += head;
    body += QByteArray(HugeSize() - head.size() - tail.size(), 'x');
    body += tail;
    return body;
}

TestService::Reply InPieces(const QByteArray& body) {
    TestService::Reply reply = TestService::Reply::json(body);
    reply.chunkBytes = 1024 * 1024;
    return reply;
}

// A page of the album lists with three albums of the sample account, as the service writes them; the first
// one's title opened at the end.
QByteArray AlbumPageHead(int user) {
    return QByteArray(
               R"({"count":3,"results":[{"id":90001,"media_url":"/static/","cover":"","model_num":4,)"
               R"("pic_num":4,"coll_num":2,"brief":"b","update_time":"2024-06-01T10:00:00","tags_name":"",)"
               R"("creator":{"id":)") +
           QByteArray::number(user) + R"(,"name":"kiv","avatar":""},"title":")";
}
QByteArray AlbumPageTail(int user) {
    QByteArray tail;
    for (int id : {90002, 90003})
        tail += R"(,{"id":)" + QByteArray::number(id) +
                R"(,"media_url":"/static/","cover":"","model_num":1,"pic_num":1,"coll_num":0,"brief":"b",)"
                R"("update_time":"2024-06-01T10:00:00","tags_name":"","creator":{"id":)" +
                QByteArray::number(user) + R"(,"name":"kiv","avatar":""},"title":"album )" +
                QByteArray::number(id) + R"("})";
    return R"("})" + tail + "]}";
}

// The sample service; the case's call answers with a huge reply (the poll and the album list from their
// second request on, so that the sign-in's own are answered as usual).
int ServeHuge(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    const QByteArray which = qgetenv(kCaseVariable);
    TestService service;
    if (!service.start())
        return 1;
    const SampleData sample;
    sample.Install(service);
    const int user = sample.account().id;
    if (which == "poll") {
        const QByteArray huge = HugeReply(R"({"msg_num":1,"remain_points":1,"list":[)");
        auto polls = std::make_shared<std::atomic<int>>(0);
        service.setHandler("/design/user/api/rotate", [huge, polls](const TestService::Request&) {
            if (++*polls == 1)
                return TestService::Reply::json(R"({"msg_num":0,"remain_points":10})");
            return InPieces(huge);
        });
    } else if (which == "modellist") {
        service.setReply("/api/model/getModelByQuery",
                         InPieces(HugeReply(R"({"success":true,"code":0,"totalItem":1,"data":[)")));
    } else if (which == "albumlist") {
        const QByteArray huge = HugeTextReply(AlbumPageHead(user), AlbumPageTail(user));
        const QByteArray usual = AlbumPageHead(user) + "album 90001" + AlbumPageTail(user);
        auto asked = std::make_shared<std::atomic<int>>(0);
        for (const QByteArray& path :
             {QByteArray("/design//album/api/topList"), QByteArray("/design/album/api/topList")})
            service.setHandler(path, [huge, usual, asked](const TestService::Request&) {
                return ++*asked == 1 ? TestService::Reply::json(usual) : InPieces(huge);
            });
    } else if (which == "myalbums") {
        const QByteArray huge = HugeTextReply(AlbumPageHead(user), AlbumPageTail(user));
        for (const QByteArray& base :
             {QByteArray("/design//album/api/list/"), QByteArray("/design/album/api/list/")})
            service.setHandler(base + QByteArray::number(user),
                               [huge](const TestService::Request&) { return InPieces(huge); });
    } else if (which == "detail") {
        service.setReply(
            "/api/model/getPvModelById",
            InPieces(HugeTextReply(R"({"success":true,"data":{"id":10001,"price":0,"userName":"KIV",)"
                                   R"("content":"c","label":"l","measure":"1*1*1","skpSize":"1M",)"
                                   R"("createdDate":"2024-06-01","buylink":"","versions":[],)"
                                   R"("imageContent":[],"recommendList":[],"name":")",
                                   R"("}})")));
    } else if (which == "versioncheck") {
        // This version (333000), so that the check starts no updater whatever it reads.
        service.setReply(
            "/design/pub/published/",
            InPieces(HugeTextReply(
                R"({"standAloneVersion":[{"ver":{"Major":3,"Minor":3,"Build":3,"Revision":0,)"
                R"("MajorRevision":0,"MinorRevision":0},"pubTime":"2024","note":"n","URL":"u",)"
                R"("files":[{"fileRelativePath":"p","url":"u","MD5":"A"},)"
                R"({"fileRelativePath":"q","url":"w","MD5":"B"}],"installFile":"f","installArgs":[],)"
                R"("name":")",
                R"("}]})")));
    }
    AnnounceReady(service, sample.account().user, sample.account().password);
    return app.exec();
}

// What became of the huge reply, from the client's log since `logFrom`.
const char* Outcome(qint64 logFrom) {
    const QString log = LogFrom(logFrom);
    if (log.contains(QStringLiteral("is refused unread")))
        return "refused unread";
    if (log.contains(QStringLiteral("longer than their fields hold, are read cut")))
        return "read with its text cut";
    return "read whole";
}

// Watches an album grid's rebuilds: each tells whether its load failed.
struct GridWatch {
    bool rebuilt = false;
    bool failed = false;
    QPointer<PageCollectionsIndex_ViewTable> grid;
    QMetaObject::Connection connection;
    bool Watch(PageCollectionsIndex_ViewTable* table) {
        grid = table;
        if (!table)
            return false;
        connection = QObject::connect(table, &PageCollectionsIndex_ViewTable::signals_load_failed, table,
                                      [this](bool loadFailed) {
                                          rebuilt = true;
                                          failed = loadFailed;
                                      });
        return true;
    }
    bool Done() const { return rebuilt && grid && (failed || !grid->IsBuildingSlices()); }
    ~GridWatch() { QObject::disconnect(connection); }
};

int CaseSample(const QString& which) {
    Session session;
    if (!session.StartSample(QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "the client did not start\n");
        return 2;
    }
    session.Window()->switch_normal_max_size();
    const bool signIn = which != QLatin1String("versioncheck");
    if (signIn && !session.SignInAs(kGeneric.source)) {
        std::fprintf(stderr, "the client did not sign in\n");
        return 2;
    }
    if (signIn)
        WaitForIdleDownloaders();
    RunUntil([] { return false; }, 1000);
    UiDriverManager* manager = Session::Manager();

    GridWatch watch;
    if (which == QLatin1String("albumlist")) {
        QWidget* page = manager->GetPage(kStartPage);
        if (!page || !watch.Watch(page->findChild<PageIndexCollectionsAlbums_ViewTable*>())) {
            std::fprintf(stderr, "no album list on the start page\n");
            return 2;
        }
    } else if (which == QLatin1String("myalbums")) {
        // Made now, as a look-up makes it, and watched before the click.
        QWidget* page = manager->GetPage(kMyAlbumsPage);
        PageCollectionsIndex_ViewTable* grid = nullptr;
        for (auto* table : page ? page->findChildren<PageCollectionsIndex_ViewTable*>()
                                : QList<PageCollectionsIndex_ViewTable*>())
            if (!qobject_cast<PageIndexCollectionsAlbums_ViewTable*>(table))
                grid = table;
        if (!watch.Watch(grid)) {
            std::fprintf(stderr, "no album list on page %d\n", kMyAlbumsPage);
            return 2;
        }
    }

    const qint64 logFrom = LogSize();
    const double beforeMb = Bench::ResidentMb();
    Bench::StallProbe probe;
    probe.Start();
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    std::unique_ptr<LogoLoad> check;
    if (which == QLatin1String("poll")) {
        // As a purchase does: the poll at the dispatcher's next tick.
        AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
        dispatcher->slot_setRequestArgs(101, {{QStringLiteral("sleep"), QStringLiteral("0")}});
        dispatcher->slot_data_refresh_request_from_ui(101, false);
        done = RunUntil(
            [&] { return LogFrom(logFrom).contains(QStringLiteral("ClientApiGetUnreadMessage error")); },
            kLimitMs);
    } else if (which == QLatin1String("modellist")) {
        done = ClickPage(kGeneric.modelPage) &&
               RunUntil(
                   [] {
                       QWidget* page = UiDriverManager::Instance()->GetPage(kGeneric.modelPage);
                       auto* notice =
                           page ? page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"))
                                : nullptr;
                       return notice && notice->isVisible();
                   },
                   kLimitMs);
    } else if (which == QLatin1String("albumlist")) {
        // As the start page's tab asks it again.
        manager->Slot_TopBar_TabNavigation_Switch(kStartPage);
        done = RunUntil([&] { return watch.Done(); }, kLimitMs);
    } else if (which == QLatin1String("myalbums")) {
        done = ClickPage(kMyAlbumsPage) && RunUntil([&] { return watch.Done(); }, kLimitMs);
    } else if (which == QLatin1String("detail")) {
        ShowItemDataModel item;
        item.SetId(10001);
        manager->Slot_ShowDetailAndDownload(item);
        done = RunUntil(
            [manager] {
                QWidget* popup = manager->GetPageMember(kDetailPopup);
                auto* title = popup ? popup->findChild<QLabel*>(QStringLiteral("titleLabel")) : nullptr;
                return popup && popup->isVisible() && CallExecutor::AnswersUnderWay().load() == 0 && title &&
                       !title->text().isEmpty();
            },
            kLimitMs);
    } else {
        bool answered = false;
        check = std::make_unique<LogoLoad>(false);
        check->run([&answered](bool) { answered = true; });
        done = RunUntil([&] { return answered; }, kLimitMs);
    }
    const double doneMs = double(clock.elapsed());
    RunUntil([] { return false; }, 1000);
    probe.Stop();
    if (!done) {
        std::fprintf(stderr, "%s: no answer within 2 minutes\n", qPrintable(which));
        return 3;
    }
    const char* outcome = Outcome(logFrom);
    const double nowMb = Bench::ResidentMb();
    std::printf("%s: %s, answered after %.0f ms%s, longest stall %s (at most %.1f ms busy in a stall), peak "
                "%.1f MB, %.1f MB before and %.1f MB 1 s after the answer\n",
                qPrintable(which), outcome, doneMs, watch.grid && watch.failed ? " (the list's failure shown)" : "",
                qPrintable(probe.LongestFrom(0, probe.NowNs()).Text()), probe.LongestBusyMs(),
                Bench::PeakResidentMb(), beforeMb, nowMb);
    std::printf("FIGURE stall %.3f\nFIGURE peak %.3f\nFIGURE now %.3f\nFIGURE kept %.3f\n", probe.LongestMs(),
                Bench::PeakResidentMb(), nowMb, nowMb - beforeMb);
    std::fflush(stdout);
    // The many values' cases must be refused: their replies are past what their calls hold.
    const bool manyValues = which == QLatin1String("poll") || which == QLatin1String("modellist");
    return !manyValues || std::strcmp(outcome, "refused unread") == 0 ? 0 : 3;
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
        return CaseSample(QString::fromLatin1(argv[2]));

    const int samples = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QStringList cases;
    for (int i = 2; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty())
        cases = kCases;
    bool met = true;
    for (const QString& which : cases) {
        if (!kCases.contains(which)) {
            std::fprintf(stderr, "not a case: %s (%s)\n", qPrintable(which),
                         qPrintable(kCases.join(QLatin1Char(' '))));
            return 2;
        }
        qputenv(kCaseVariable, which.toLatin1());
        std::printf("=== %s answered with a reply of %lld bytes, %d samples\n", qPrintable(which),
                    static_cast<long long>(HugeSize()), samples);
        std::fflush(stdout);
        int failed = 0;
        auto figures = Bench::RunSamples(QCoreApplication::applicationFilePath(),
                                         {QStringLiteral("case-sample"), which}, samples, &failed);
        Bench::PrintFigures("resident 1 s after the answer", figures["now"], "MB");
        const QByteArray name = "huge-replies-" + which.toLatin1();
        met = Bench::PrintResult(QByteArray(name + "-stall").constData(), figures["stall"], "ms", 50,
                                 Bench::Rule::Stall) &&
              met;
        met = Bench::PrintResult(QByteArray(name + "-peak").constData(), figures["peak"], "MB", 400,
                                 Bench::Rule::Memory) &&
              met;
        // What the answer left in the client: resident 1 s after it less just before the call.
        met = Bench::PrintResult(QByteArray(name + "-kept").constData(), figures["kept"], "MB", 20,
                                 Bench::Rule::Memory) &&
              met;
        met = met && failed == 0;
    }
    return met ? 0 : 1;
}
