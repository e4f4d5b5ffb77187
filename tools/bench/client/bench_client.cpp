// The client's GUI under the user's hands, measured in the client set up as `main` sets it up, against the test
// service on loopback (a process of its own). Modes:
//   modelpage [rounds]  against the sample data, in each edition: sign-in, 1 s later (the start page's album
//                       covers still queued) the click on 商品模型, until its 20 tiles are painted with their
//                       thumbnails, cold picture cache; against the floor: the same loop downloader fetching
//                       the same 20 thumbnails (one start per 50 ms tick) into 20 plain labels, the sides
//                       alternating round by round; with the longest GUI stall while the page loads, and while
//                       the next batch comes in after a scroll to the bottom of a page of at least 40 models.
//   albumgrid [rounds]  the album index of 150 albums (four covers each) built after a switch to the page:
//                       the longest GUI stall and the time until every tile is there; then the Interior
//                       edition's start page and 我的收藏集 (bench_albumgrid.cpp).
//   signin [processes [later [sources]]]  the sign-in from the click until the start page's covers in view
//                       are painted and the stalls until 5 s after the click: the first of a process (of a
//                       returning user and of a new one), later ones and one to another source, in each source
//                       named (interior, generic, cowork; all three by default; bench_signin.cpp).
//   memory EDITION [samples]  (generic or interior) against the sample data, each sample in a client of its
//                       own (3 by default): the resident memory after sign-in, after 10 distinct model
//                       categories and the detail popup opened and closed, and after 30.
//   memory EDITION news  a day's first sign-in instead, when the news window shows its web page.
//   session [samples] [pages]  the memory over a user's session, each sample in a client of its own (3 by
//                       default), with that many model pages in each edition (15; bench_session.cpp).
//   history [rounds]    the transfer-history window over long histories (bench_history.cpp).
//   page-open [processes]  a click on a page an Interior sign-in has not made yet, at once as the window
//                       shows, until that page has painted (bench_pageopen.cpp).
//   visits [rounds]     the first visits of 8 categories after a Generic sign-in (bench_pageopen.cpp).
//   mine-tab [processes]  the first click on the Interior 我的素材 tab in a fresh process, and web-shown
//                       [rounds] clicks with its web panel in the window (bench_webshown.cpp).
//   first-web-popup [processes]  the first web popup of a session, and news-first-web [processes] the news
//                       window as a session's first web page, each in fresh processes (bench_firstweb.cpp).
// The *-sample modes are the client of one sample.
#include "AlbumGridBench.h"
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"
#include "FirstWebBench.h"
#include "HistoryBench.h"
#include "PageOpenBench.h"
#include "SessionBench.h"
#include "WebShownBench.h"

#include "FreedMemory.h"
#include "IF_MainPageModelBrowse.h"
#include "ModelPicLoopDownloader.h"
#include "MenuItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "ZB_Stting.h"
#include "UiDriverManager.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "mainwindow/MainWindow.h"
#include "mine/MainPageCollections.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "mine/PageCollectionsIndex_ViewTable.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "rows/BrowseModeSmall_RowItemBase.h"

#include "WebEngineUse.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace ClientBench;

namespace {

constexpr int kTiles = 20;
constexpr int kFirstModel = 10001;
QElapsedTimer g_clock;

// An application that times each event it delivers from the event loop, to tell which receiver held the
// GUI thread longest: TimedApplication::Longest() after a stretch of work, Reset() before it.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    struct Dispatch {
        double ms = 0;
        double cpuMs = 0;      // of the GUI thread, within it
        double coreWaitMs = 0; // the GUI thread's wait for a processor within it
        long faults = 0;       // the GUI thread's page faults within it
        QString what;
    };

    bool notify(QObject* receiver, QEvent* event) override {
        // The workers' events (a network thread's replies) hold no GUI stretch, and counted here they threw
        // the depth of the GUI thread's own events off, so that the list missed them from then on.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        // The thread's processor time costs a system call: read for the events of the bench's loop alone, not
        // for the thousands they send on (a page shown sends a few to each of its widgets).
        const bool outermost = m_depth == m_baseDepth;
        const qint64 cpuBefore = outermost ? Bench::ThreadCpuNs() : 0;
        const qint64 delayBefore = outermost ? Bench::ThreadRunDelayNs() : 0;
        const long faultsBefore = outermost ? Bench::ThreadPageFaults() : 0;
        const int type = event->type();
        const char* name = receiver->metaObject()->className();
        const QString objectName = m_logOverMs > 0 && outermost ? receiver->objectName() : QString();
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        ScreenPaints::EventDelivered(receiver, event);
        const double ms = clock.nsecsElapsed() / 1e6;
        const double cpuMs = outermost ? (Bench::ThreadCpuNs() - cpuBefore) / 1e6 : 0;
        const double coreWaitMs = outermost ? (Bench::ThreadRunDelayNs() - delayBefore) / 1e6 : 0;
        const long faults = outermost ? Bench::ThreadPageFaults() - faultsBefore : 0;
        // KIV_BENCH_EVENTS_OVER=N lists each event of the bench's loop that held the GUI thread over N ms, to
        // tell where a stall comes from.
        if (m_logOverMs > 0 && outermost && ms > m_logOverMs)
            Log(QStringLiteral("EVENT at %1 ms: %2 %3 \"%4\" (event %5)")
                    .arg(g_clock.nsecsElapsed() / 1e6 - ms, 0, 'f', 1)
                    .arg(Bench::Stretch{ms, cpuMs, coreWaitMs, faults}.Text())
                    .arg(QLatin1String(name), objectName)
                    .arg(type));
        // An event that ran a nested event loop (a modal box, a synchronous request) held nothing itself.
        if (ms > m_longest.ms && ms < 1000)
            m_longest = {ms, cpuMs, coreWaitMs, faults,
                         QStringLiteral("%1 (event %2)").arg(QLatin1String(name)).arg(type)};
        return handled;
    }
    void Reset() { m_longest = Dispatch(); }
    // The events list goes to the file KIV_BENCH_EVENTS_FILE names (the bench scripts drop the standard error).
    void Mark(const QString& line) {
        m_baseDepth = m_depth;
        Log(line);
    }
    void Log(const QString& line) {
        if (m_logOverMs <= 0)
            return;
        static FILE* out = [] {
            const QByteArray path = qgetenv("KIV_BENCH_EVENTS_FILE");
            FILE* file = path.isEmpty() ? nullptr : std::fopen(path.constData(), "a");
            return file ? file : stderr;
        }();
        std::fprintf(out, "%s\n", qPrintable(line));
        std::fflush(out);
    }
    Dispatch Longest() const { return m_longest; }

private:
    Dispatch m_longest;
    int m_depth = 0;
    // The events the bench's loop delivers: those of the loop its last mark was made from.
    int m_baseDepth = 0;
    const int m_logOverMs = qEnvironmentVariableIntValue("KIV_BENCH_EVENTS_OVER");
};

// Remembers when each watched label's first paint while it showed its real picture reached the screen, on
// g_clock.
class PaintWatch : public ScreenPaints {
public:
    explicit PaintWatch(std::function<bool(QObject*)> shown) : ScreenPaints(std::move(shown)) {
        SetClock([] { return g_clock.nsecsElapsed(); });
    }
    int Count() const { return int(All().size()); }
    bool Has(QObject* o) const { return OnScreenNs(o) >= 0; }
    qint64 LastNs() const {
        qint64 last = 0;
        for (qint64 at : All())
            last = std::max(last, at);
        return last;
    }
};

// The tiles built since the last MarkOld: a switch shows the page's old tiles until the new ones replace
// them. Read from the list's own rows, so that the check costs the GUI thread next to nothing.
template <typename Tile = BrowseModeSmall_RowItem, typename Table = IF_BrowseModeSmall_ViewTable>
QList<Tile*> Tiles(QWidget* page) {
    static QHash<QWidget*, ListTableBase*> tables;
    ListTableBase*& table = tables[page];
    if (!table)
        table = page->findChild<Table*>();
    QList<Tile*> tiles;
    for (QWidget* row : table->Rows())
        if (auto* tile = qobject_cast<Tile*>(row); tile && !tile->property("benchOld").toBool())
            tiles << tile;
    return tiles;
}

template <typename Tile = BrowseModeSmall_RowItem> void MarkOld(QWidget* page) {
    for (auto* tile : page->findChildren<Tile*>())
        tile->setProperty("benchOld", true);
}

int AlbumGridBench(int rounds) {
    std::vector<double> stall, busy, built;
    auto* page = qobject_cast<MainPageCollections*>(Session::Manager()->GetPage(316));
    if (!page) {
        std::fprintf(stderr, "no album page\n");
        return 1;
    }
    TimedApplication::Dispatch longest;
    // Every round counts, the first one too: it pays for the first uses, as a user's first visit does.
    for (int r = 0; r < rounds; ++r) {
        Session::ClearPictureCache();
        if (!ClickPage(301)) {
            std::fprintf(stderr, "round %d: no way to page 301 in the left column\n", r);
            return 1;
        }
        // The way back to the menu with the album button, before the measured click.
        QWidget* albums = PageButton(316);
        RunUntil([] { return false; }, 300);
        static_cast<TimedApplication*>(qApp)->Reset();
        MarkOld<PageCollectionsIndex_RowItem>(page);
        Bench::StallProbe probe;
        probe.Start();
        QElapsedTimer clock;
        clock.start();
        Click(albums);
        const bool done = RunUntil(
            [&] {
                const auto tiles = Tiles<PageCollectionsIndex_RowItem, PageCollectionsIndex_ViewTable>(page);
                if (tiles.size() < kAlbums + 1)
                    return false;
                for (auto* tile : tiles)
                    if (!tile->isVisible())
                        return false;
                return true;
            },
            60000);
        const double ms = clock.nsecsElapsed() / 1e6;
        RunUntil([] { return false; }, 500); // the covers arriving
        probe.Stop();
        if (!done) {
            std::fprintf(stderr, "round %d: the album grid was not built\n", r);
            return 1;
        }
        stall.push_back(probe.LongestMs());
        busy.push_back(probe.LongestBusyMs());
        built.push_back(ms);
        const auto dispatch = static_cast<TimedApplication*>(qApp)->Longest();
        if (dispatch.ms > longest.ms)
            longest = dispatch;
    }
    std::printf("%d rounds; %d albums and the new-album tile, four covers each, cold picture cache\n", rounds,
                kAlbums);
    Bench::PrintFigures("switch to the album index until every tile shows", built, "ms");
    Bench::PrintFigures("longest GUI stall", stall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", busy, "ms");
    std::printf("longest single event of all rounds: %.1f ms, %s\n", longest.ms, qPrintable(longest.what));
    std::vector<double> goal(stall.size(), 50.0);
    Bench::PrintRatio("ratio longest stall / 50 ms", stall, goal, 1.0);
    return 0;
}

// ---- Both editions against the sample data ----

struct FirstPage {
    double paintedMs = -1; // click to the 20th painted thumbnail
    double loadStallMs = 0;
    double loadBusyMs = 0;
    double scrollStallMs = 0;
    double scrollBusyMs = 0;
    int scrolledIn = 0; // tiles the scroll brought in
    QStringList urls; // the thumbnails of the 20 tiles
    TimedApplication::Dispatch loadEvent, scrollEvent; // the longest single events
};

// Sign-in with a cold picture cache, 1 s on the start page, then the click on 商品模型; then a scroll to the
// bottom of the edition's page of at least 40 models.
FirstPage FirstPageRound(Session& session, const Edition& edition) {
    FirstPage round;
    session.SignOut();
    WaitForIdleDownloaders();
    Session::ClearPictureCache();
    if (!session.SignInAs(edition.source)) {
        std::fprintf(stderr, "%s: the sign-in failed\n", edition.name);
        return round;
    }
    RunUntil([] { return false; }, 1000);
    MarkAllOld();
    PaintWatch watch(NewThumbShownOn);
    QWidget* button = PageButton(edition.modelPage);
    Bench::StallProbe probe;
    probe.Start();
    static_cast<TimedApplication*>(qApp)->Reset();
    const qint64 start = g_clock.nsecsElapsed();
    Click(button);
    QWidget* page = nullptr;
    const bool painted = RunUntil(
        [&] {
            page = Session::Manager()->GetPage(edition.modelPage);
            const auto tiles = NewTiles(page);
            if (tiles.size() < kTiles)
                return false;
            // A view that the first batch does not fill loads the next ones too, partly out of sight: the
            // first 20 tiles are the ones the user sees at once.
            for (auto* tile : tiles.mid(0, kTiles))
                if (!watch.Has(ThumbLabelOf(tile)))
                    return false;
            return true;
        },
        60000);
    probe.Stop();
    round.loadEvent = static_cast<TimedApplication*>(qApp)->Longest();
    round.loadStallMs = probe.LongestMs();
    round.loadBusyMs = probe.LongestBusyMs();
    const auto tiles = NewTiles(page);
    if (!painted) {
        int shown = 0;
        for (auto* tile : tiles)
            shown += tile->IsThumbShown();
        std::fprintf(stderr, "%s page %d: %d tiles, %d showing their thumbnail, %d painted\n", edition.name,
                     edition.modelPage, int(tiles.size()), shown, watch.Count());
        return round;
    }
    round.paintedMs = (watch.LastNs() - start) / 1e6;
    for (auto* tile : tiles.mid(0, kTiles))
        round.urls << tile->GetItem().GetThumbUrl();

    // A scroll to the bottom of a page whose catalogue holds at least 40 models: its first batch, and the one
    // a view that a batch does not fill asks for by itself, stand; then the user scrolls down and the next
    // batch comes in with its thumbnails.
    MarkAllOld();
    ClickPage(edition.longPage);
    QWidget* longPage = nullptr;
    IF_BrowseModeSmall_ViewTable* table = nullptr;
    int rows = -1;
    QElapsedTimer steady;
    const bool standing = RunUntil(
        [&] {
            longPage = Session::Manager()->GetPage(edition.longPage);
            table = TableOf(longPage);
            const auto tiles = NewTiles(longPage);
            if (!table || tiles.isEmpty() || table->IsBuildingSlices() || table->RunningLoads() > 0)
                return false;
            for (auto* tile : tiles)
                if (!TileDone(tile))
                    return false;
            if (table->GetRowCount() != rows) {
                rows = table->GetRowCount();
                steady.start();
            }
            return steady.elapsed() > 500;
        },
        60000);
    QScrollBar* bar = table ? table->findChild<QScrollArea*>()->verticalScrollBar() : nullptr;
    if (!standing || !bar || bar->maximum() <= 0) {
        std::fprintf(stderr, "%s page %d: %d tiles that do not scroll\n", edition.name, edition.longPage, rows);
        round.paintedMs = -1;
        return round;
    }
    probe.Start();
    static_cast<TimedApplication*>(qApp)->Reset();
    bar->setValue(bar->maximum());
    const bool scrolledIn = RunUntil(
        [&] {
            if (table->GetRowCount() <= rows || table->IsBuildingSlices())
                return false;
            for (auto* tile : NewTiles(longPage))
                if (!TileDone(tile))
                    return false;
            return true;
        },
        60000);
    probe.Stop();
    round.scrolledIn = table->GetRowCount() - rows;
    if (!scrolledIn) {
        std::fprintf(stderr, "%s page %d: the scroll brought in %d tiles with their thumbnails\n", edition.name,
                     edition.longPage, round.scrolledIn);
        round.paintedMs = -1;
        return round;
    }
    round.scrollEvent = static_cast<TimedApplication*>(qApp)->Longest();
    round.scrollStallMs = probe.LongestMs();
    round.scrollBusyMs = probe.LongestBusyMs();
    return round;
}

// The floor of an edition: its tiles' picture downloader, as the client makes it, fetches the same 20
// thumbnails into 20 labels that show each at once. Interior tiles use the shared picture downloader (four
// workers, 130 s), Generic tiles the model thumbnail downloader (five workers, 20 s).
double EditionFloorRound(const Edition& edition, const QStringList& urls) {
    Session::ClearPictureCache();
    QWidget window;
    window.setObjectName(QStringLiteral("floorWindow"));
    auto* grid = new QGridLayout(&window);
    QList<QLabel*> labels;
    for (int i = 0; i < urls.size(); ++i) {
        auto* label = new QLabel(&window);
        label->setFixedSize(180, 180);
        grid->addWidget(label, i / 5, i % 5);
        labels << label;
    }
    window.show();
    std::unique_ptr<ModelPicLoopDownloader> loader;
    if (edition.source == kInterior.source) {
        const ZB_Stting paths;
        loader = std::make_unique<UtilityLoopDownloader>(paths.tempImagesDir, paths.imagesDir, true, 4, 130);
    } else {
        loader = std::make_unique<ModelPicLoopDownloader>(5);
        loader->Init(20);
    }
    int shown = 0;
    QObject::connect(loader.get(), &ModelPicLoopDownloader::Signal_one_pic_download_finished,
                     [&](const QString& path) {
                         if (shown < labels.size()) {
                             labels[shown]->setProperty("shown", true);
                             labels[shown++]->setPixmap(QPixmap(path).scaled(
                                 180, 180, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
                         }
                     });
    PaintWatch watch([](QObject* o) { return o->property("shown").toBool(); });
    const qint64 start = g_clock.nsecsElapsed();
    for (int i = 0; i < urls.size(); ++i)
        loader->AddTaskWithUrl(900001 + i, urls.at(i), false);
    loader->WakeUp();
    if (!RunUntil([&] { return watch.Count() == urls.size(); }, 60000)) {
        std::fprintf(stderr, "%s floor: %d shown, %d painted\n", edition.name, shown, watch.Count());
        return -1;
    }
    return (watch.LastNs() - start) / 1e6;
}

int FirstPageBench(Session& session, int rounds) {
    struct Series {
        std::vector<double> client, floor, loadStall, loadBusy, scrollStall, scrollBusy;
    };
    Series series[2];
    QStringList urls[2]; // what the floor fetches: the first tiles' thumbnails, from the first round
    const Edition editions[2] = {kInterior, kGeneric};
    // Every round counts, the first one too (first uses, as a user meets them). Each round's page comes
    // first in round 0, so the floor has its addresses.
    for (int r = 0; r < rounds; ++r) {
        for (int e = 0; e < 2; ++e) {
            const Edition& edition = editions[e];
            FirstPage round;
            double floor = 0;
            for (int side = 0; side < 2; ++side) {
                if ((r + side) % 2 == 0) {
                    round = FirstPageRound(session, edition);
                    if (round.paintedMs < 0)
                        return 1;
                    if (urls[e].isEmpty())
                        urls[e] = round.urls;
                } else {
                    floor = EditionFloorRound(edition, urls[e]);
                    if (floor < 0)
                        return 1;
                }
            }
            Series& s = series[e];
            s.client.push_back(round.paintedMs / 1000);
            s.floor.push_back(floor / 1000);
            s.loadStall.push_back(round.loadStallMs);
            s.loadBusy.push_back(round.loadBusyMs);
            s.scrollStall.push_back(round.scrollStallMs);
            s.scrollBusy.push_back(round.scrollBusyMs);
            std::printf("round %d %-8s page %.2f s  floor %.2f s  load stall %.1f ms  scroll stall %.1f ms (%d tiles)\n",
                        r, edition.name, round.paintedMs / 1000, floor / 1000, round.loadStallMs, round.scrollStallMs,
                        round.scrolledIn);
            std::printf("  longest events: loading %.1f ms %s; scrolling %.1f ms %s\n", round.loadEvent.ms,
                        qPrintable(round.loadEvent.what), round.scrollEvent.ms, qPrintable(round.scrollEvent.what));
            std::fflush(stdout);
        }
    }
    std::printf("%d rounds per side, alternating; cold picture cache; sign-in, 1 s, then 商品模型 (%d tiles)\n",
                rounds, kTiles);
    for (int e = 0; e < 2; ++e) {
        const Series& s = series[e];
        std::printf("== %s edition\n", editions[e].name);
        Bench::PrintFigures("click to 20 painted thumbnails", s.client, "s");
        Bench::PrintFigures("floor: 20 thumbnails fetched and painted", s.floor, "s");
        Bench::PrintRatio("ratio page / floor", s.client, s.floor, 1.5);
        Bench::PrintFigures("longest GUI stall while the page loads", s.loadStall, "ms");
        Bench::PrintFigures("  of which the GUI thread's own work", s.loadBusy, "ms");
        std::printf("scroll on page %d\n", editions[e].longPage);
        Bench::PrintFigures("longest GUI stall while the next batch scrolls in", s.scrollStall, "ms");
        Bench::PrintFigures("  of which the GUI thread's own work", s.scrollBusy, "ms");
    }
    Bench::PrintResult("interior-first-page", series[0].client, "s", 1.5);
    Bench::PrintResult("generic-first-page", series[1].client, "s", 1.5);
    Bench::PrintResult("interior-modelpage-stall", series[0].loadStall, "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("interior-scroll-stall", series[0].scrollStall, "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("generic-modelpage-stall", series[1].loadStall, "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("generic-scroll-stall", series[1].scrollStall, "ms", 50, Bench::Rule::Stall);
    return 0;
}

int MemoryBench(Session& session, const Edition& edition, bool news) {
    if (!session.SignInAs(edition.source, news)) {
        std::fprintf(stderr, "%s: the sign-in failed\n", edition.name);
        return 1;
    }
    if (news) {
        // The news window comes when its turn in the data driver's queue, which the other polls share, has
        // come round 20 times after the sign-in (about a minute), and loads its web page.
        const bool shown = RunUntil(
            [] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->isVisible() &&
                        (window->inherits("HotNewsWindow") || window->inherits("IntHotNewsWindow")))
                        return WebEngineUse::Loaded();
                return false;
            },
            180000);
        if (!shown)
            std::fprintf(stderr, "%s: the news window did not show its web page\n", edition.name);
        RunUntil([] { return false; }, 5000);
        Bench::PrintMemory("day's first sign-in");
        std::printf("(%s edition, the news window's web page shown after sign-in; reported, no goal)\n",
                    edition.name);
        Bench::PrintLoad();
        return 0;
    }
    RunUntil([] { return false; }, 1000);
    Bench::PrintMemory("after sign-in");
    const auto categories = Categories(edition);
    if (categories.size() < 30) {
        std::fprintf(stderr, "%s: only %d categories\n", edition.name, int(categories.size()));
        return 1;
    }
    double after10 = 0;
    for (int n = 1; n <= 30; ++n) {
        const auto& [page, node] = categories.at(n - 1);
        if (!Visit(page, node)) {
            std::fprintf(stderr, "%s: category %d (page %d) did not show its tiles\n", edition.name, n, page);
            return 1;
        }
        if (n == 10) {
            RunUntil([] { return false; }, 1000);
            Bench::PrintMemory("after 10 categories");
            const auto tiles = NewTiles(Session::Manager()->GetPage(page));
            if (!tiles.isEmpty()) {
                // A click on the tile's picture opens its detail popup, a click on its 关闭 closes it.
                Click(ThumbLabelOf(tiles.first()));
                RunUntil([] { return false; }, 3000);
                Bench::PrintMemory("detail popup open");
                // The popup shows in the edition's front layer.
                QWidget* front = Session::Manager()->GetPageMember(99998);
                QWidget* close = nullptr;
                if (front && front->isVisible())
                    for (QWidget* button : front->findChildren<QWidget*>(QStringLiteral("closeButton")))
                        if (button->isVisible())
                            close = button;
                if (!Click(close) || !RunUntil([front] { return !front->isVisible(); }, 10000)) {
                    std::fprintf(stderr, "%s: the tile's click showed no detail popup to close\n", edition.name);
                    return 1;
                }
            }
            RunUntil([] { return false; }, 1000);
            Bench::PrintMemory("detail popup closed");
            after10 = Bench::ResidentMb();
        }
    }
    RunUntil([] { return false; }, 1000);
    Bench::PrintMemory("after 30 categories");
    const double after30 = Bench::ResidentMb();
    std::printf("FIGURE memory-%s-engine %.2f\n", edition.name, session.EngineMb());
    std::printf("FIGURE memory-%s-10 %.2f\n", edition.name, after10);
    std::printf("FIGURE memory-%s-30 %.2f\n", edition.name, after30);
    return 0;
}

// The memory walk of an edition in `samples` clients of their own, and its verdicts: after 10 categories within
// 200 MB of the client's own beside what the web engine's start at the program's start added (the client was
// held to 200 MB while the engine came only with the day's first web page, which every day's news window
// brings), after 30 within 10% above the figure after 10.
int MemoryVerdicts(const Edition& edition, int samples) {
    int failed = 0;
    auto figures = Bench::RunSamples(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("memory-sample"), QString::fromLatin1(edition.name)}, samples,
                                     &failed);
    if (failed > 0)
        return 1;
    const QByteArray after10 = QByteArray("memory-") + edition.name + "-10";
    const QByteArray after30 = QByteArray("memory-") + edition.name + "-30";
    const double median10 = Bench::FiguresOf(figures[after10]).median;
    Bench::PrintFigures("after 10 categories", figures[after10], "MB");
    Bench::PrintFigures("after 30 categories", figures[after30], "MB");
    const QByteArray engine = QByteArray("memory-") + edition.name + "-engine";
    const double engineMb = Bench::FiguresOf(figures[engine]).median;
    Bench::PrintFigures("  of which the web engine's start", figures[engine], "MB");
    Bench::PrintResult(after10.constData(), figures[after10], "MB", std::round((200 + engineMb) * 10) / 10,
                       Bench::Rule::Memory);
    Bench::PrintResult(after30.constData(), figures[after30], "MB", std::round(median10 * 1.1 * 10) / 10,
                       Bench::Rule::Memory);
    return 0;
}

// The session walk (bench_session.cpp) in `samples` clients of their own, and its verdicts on their worst: the
// client's memory within 400 MB after each step's rest and at any moment (the kernel's peak), the fifth round
// of popups within 5% above the first.
int SessionVerdicts(int samples, int pagesPerEdition) {
    int failed = 0;
    auto figures = Bench::RunSamples(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("session-sample"), QString::number(pagesPerEdition)}, samples,
                                     &failed);
    if (failed > 0)
        return 1;
    Bench::PrintFigures("client at its highest after a step's rest", figures["session-memory"], "MB");
    Bench::PrintFigures("client at its highest at any moment (VmHWM)", figures["session-memory-peak"], "MB");
    Bench::PrintFigures("  web engine helper processes then", figures["session-helpers"], "MB");
    Bench::PrintFigures("popup rounds, fifth over first", figures["session-popup-growth"], "x");
    Bench::PrintResult("session-memory", figures["session-memory"], "MB", 400, Bench::Rule::Memory);
    Bench::PrintResult("session-memory-peak", figures["session-memory-peak"], "MB", 400, Bench::Rule::Memory);
    Bench::PrintResult("session-popup-growth", figures["session-popup-growth"], "x", 1.05, Bench::Rule::Memory);
    return 0;
}

} // namespace

namespace ClientBench {

void ResetLongestEvent() {
    static_cast<TimedApplication*>(qApp)->Reset();
}

void MarkEvents(const QString& what) {
    static_cast<TimedApplication*>(qApp)->Mark(
        QStringLiteral("MARK at %1 ms: %2").arg(g_clock.nsecsElapsed() / 1e6, 0, 'f', 1).arg(what));
}

void NoteEvents(const QString& what) {
    static_cast<TimedApplication*>(qApp)->Log(
        QStringLiteral("NOTE at %1 ms: %2").arg(g_clock.nsecsElapsed() / 1e6, 0, 'f', 1).arg(what));
}

QString LongestEvent() {
    const auto longest = static_cast<TimedApplication*>(qApp)->Longest();
    return Bench::Stretch{longest.ms, longest.cpuMs, longest.coreWaitMs, longest.faults}.Text() +
           QLatin1Char(' ') + longest.what;
}

} // namespace ClientBench

int main(int argc, char** argv) {
    // As the client's main sets its heaps up, before anything else.
    FreedMemory::SetUpHeaps();
    if (argc > 1 && std::strcmp(argv[1], "--serve") == 0)
        return Serve(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--serve-sample") == 0)
        return ServeSample(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    g_clock.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("modelpage");
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const Edition& edition = argument == QLatin1String("interior") ? kInterior : kGeneric;
    const bool news = argc > 3 && std::strcmp(argv[3], "news") == 0;
    // Memory comes from clients of their own, one per sample: this process only gathers their figures.
    if (mode == QLatin1String("memory") && !news)
        return MemoryVerdicts(edition, argc > 3 ? std::max(1, atoi(argv[3])) : 3);
    if (mode == QLatin1String("session"))
        return SessionVerdicts(argc > 2 ? std::max(1, atoi(argv[2])) : 3,
                               argc > 3 ? std::max(1, atoi(argv[3])) : kSessionPagesPerEdition);
    if (mode == QLatin1String("history"))
        return HistoryVerdicts(argc > 2 ? std::max(1, atoi(argv[2])) : 5);
    if (mode == QLatin1String("page-open"))
        return PageOpenBench(QCoreApplication::applicationFilePath(), argc > 2 ? std::max(1, atoi(argv[2])) : 3);
    if (mode == QLatin1String("mine-tab"))
        return MineTabBench(QCoreApplication::applicationFilePath(), argc > 2 ? std::max(5, atoi(argv[2])) : 5);
    if (mode == QLatin1String("first-web-popup"))
        return FirstWebPopupBench(QCoreApplication::applicationFilePath(), argc > 2 ? std::max(5, atoi(argv[2])) : 5);
    if (mode == QLatin1String("news-first-web"))
        return NewsFirstWebBench(QCoreApplication::applicationFilePath(), argc > 2 ? std::max(5, atoi(argv[2])) : 6);
    Session session;
    if (mode == QLatin1String("signin")) {
        QStringList sources;
        for (int i = 4; i < argc; ++i)
            sources << QString::fromLocal8Bit(argv[i]);
        if (sources.isEmpty())
            sources = QStringList{QStringLiteral("interior"), QStringLiteral("generic"), QStringLiteral("cowork")};
        return SignInBench(QCoreApplication::applicationFilePath(), argc > 2 ? std::max(1, atoi(argv[2])) : 5,
                           argc > 3 ? std::max(1, atoi(argv[3])) : 3, sources);
    }
    if (mode == QLatin1String("signin-process")) {
        if (!session.StartSample(QCoreApplication::applicationFilePath())) {
            std::fprintf(stderr, "the client did not start\n");
            return 2;
        }
        // At the size main() gives the window.
        return SignInProcess(session, argument, argc > 3 ? std::max(1, atoi(argv[3])) : 3,
                             argc > 4 && std::strcmp(argv[4], "new") == 0);
    }
    if (mode == QLatin1String("page-open-process")) {
        if (!session.StartSample(QCoreApplication::applicationFilePath())) {
            std::fprintf(stderr, "the client did not start\n");
            return 2;
        }
        return PageOpenProcess(session);
    }
    if (mode == QLatin1String("mine-tab-process") || mode == QLatin1String("mine-tab-user-process") ||
        mode == QLatin1String("web-shown") || mode == QLatin1String("first-web-popup-process") ||
        mode == QLatin1String("news-first-web-process")) {
        if (!session.StartSample(QCoreApplication::applicationFilePath())) {
            std::fprintf(stderr, "the client did not start\n");
            return 2;
        }
        // At the size main() gives the window.
        if (mode == QLatin1String("mine-tab-process"))
            return MineTabProcess(session);
        if (mode == QLatin1String("mine-tab-user-process"))
            return MineTabUserProcess(session);
        if (mode == QLatin1String("first-web-popup-process"))
            return FirstWebPopupProcess(session);
        if (mode == QLatin1String("news-first-web-process"))
            return NewsFirstWebProcess(session, std::max(2, argument.toInt()));
        return WebShownBench(session, argc > 2 ? std::max(5, atoi(argv[2])) : 5);
    }
    if (mode == QLatin1String("modelpage") || mode == QLatin1String("memory") || mode == QLatin1String("visits") ||
        mode == QLatin1String("memory-sample") || mode == QLatin1String("session-sample") ||
        mode == QLatin1String("history-sample")) {
        if (!session.StartSample(QCoreApplication::applicationFilePath())) {
            std::fprintf(stderr, "the client did not start\n");
            return 2;
        }
        session.Window()->switch_normal_max_size();
        if (mode == QLatin1String("session-sample"))
            return SessionWalk(session,
                               argument.isEmpty() ? kSessionPagesPerEdition : std::max(1, argument.toInt()));
        if (mode == QLatin1String("history-sample"))
            return HistorySample(session, std::max(0, argument.toInt()));
        if (mode == QLatin1String("visits"))
            return FirstVisitsBench(session, argc > 2 ? std::max(1, atoi(argv[2])) : 3);
        if (mode == QLatin1String("modelpage"))
            return FirstPageBench(session, argc > 2 ? std::max(1, atoi(argv[2])) : 5);
        return MemoryBench(session, edition, news);
    }
    if (!session.Start(QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "the client did not start or sign in\n");
        return 2;
    }
    // Maximised on a 1920 x 1080 screen a model page shows its first 20 tiles whole.
    session.Window()->switch_normal_max_size();
    const int rounds = argc > 2 ? std::max(5, atoi(argv[2])) : 7;
    if (mode == QLatin1String("albumgrid")) {
        const int generic = AlbumGridBench(rounds);
        return generic ? generic : InteriorAlbumGridBench(session, QCoreApplication::applicationFilePath(), rounds);
    }
    std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
    return 2;
}
