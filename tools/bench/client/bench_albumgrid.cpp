// The Interior album grids as a user meets them (see AlbumGridBench.h):
//   start page  each round signs out and signs in to the Interior edition again, as every Interior sign-in
//               builds the featured albums (300), a page of 100 tiles; measured from the grid's rebuild on the
//               GUI thread until every tile is built and every tile in sight shown (a tile out of sight stays
//               hidden in its place), and 500 ms on (covers arriving, the old tiles deleted). The sign-in
//               builds the Interior shell and its pages meanwhile, and their work falls into the same window;
//               the stall from the click shows the sign-in as a whole;
//   my albums   each round clicks the 我的素材 tab on the start page, which opens 我的收藏集 (713), whose
//               first page holds 100 of the account's 150 albums, measured the same way.
// A 2 ms GUI-thread timer records how late each tick comes; the longest lateness in the window is the
// longest stall (goal: 50 ms). Also printed: the stall from the sign-in click (the whole sign-in, for
// context), the time until every tile in sight is shown, and the receiver of the longest single event.
#include "AlbumGridBench.h"

#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "EndpointConstants.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "IF_WebPages.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "TestService.h"
#include "UiDriverManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>


namespace ClientBench {

namespace {

constexpr int kStartPage = 300;
constexpr int kMyAlbumsPage = 713;
constexpr int kLimitMs = 60000;

QElapsedTimer g_clock;

// Every tick of a 2 ms GUI-thread timer with how late it came, so that the longest stall of any window of
// the run can be read afterwards.
class LatenessLog {
public:
    LatenessLog() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = g_clock.nsecsElapsed();
            const qint64 cpu = Bench::ThreadCpuNs();
            m_ticks.push_back({now, now - m_last - 2000000LL, cpu - m_lastCpu});
            m_last = now;
            m_lastCpu = cpu;
        });
    }
    void Start() {
        m_ticks.clear();
        m_last = g_clock.nsecsElapsed();
        m_lastCpu = Bench::ThreadCpuNs();
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    // The longest lateness of a tick that came in [from, to] (ns of g_clock), in ms. A tick's lateness is
    // the gap that ended with it.
    double LongestMs(qint64 from, qint64 to) const { return Longest(from, to, &Tick::late); }
    // The most processor time the GUI thread used within one gap of that window: on a busy machine a gap
    // is also time the thread waited for a processor.
    double LongestBusyMs(qint64 from, qint64 to) const { return Longest(from, to, &Tick::cpu); }

private:
    struct Tick;
    double Longest(qint64 from, qint64 to, qint64 Tick::*field) const {
        qint64 longest = 0;
        for (const Tick& tick : m_ticks)
            if (tick.at >= from && tick.at - tick.late - 2000000LL <= to)
                longest = std::max(longest, tick.*field);
        return longest / 1e6;
    }
    struct Tick {
        qint64 at;   // when it came
        qint64 late; // how late
        qint64 cpu;  // the GUI thread's processor time since the tick before
    };
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    std::vector<Tick> m_ticks; // in ns
};

// When a grid's first rebuild after the watch began on the GUI thread: queued behind the grid's own rebuild
// of the same reload, so its first slice has just been built.
struct ReloadWatch {
    qint64 at = -1;
    QMetaObject::Connection connection;

    void Watch(IntPageCollectionsIndex_ViewTable* grid) {
        QObject::disconnect(connection);
        at = -1;
        connection = QObject::connect(
            grid, &ListTableBase::signal_reload, grid,
            [this] {
                if (at < 0)
                    at = g_clock.nsecsElapsed();
            },
            Qt::QueuedConnection);
    }
    ~ReloadWatch() { QObject::disconnect(connection); }
};

IntPageCollectionsIndex_ViewTable* GridOf(int pageId) {
    // Looked up once per page: a look through a whole page every few milliseconds would be the bench's own
    // load on the GUI thread.
    static QHash<int, QPair<QPointer<QWidget>, QPointer<IntPageCollectionsIndex_ViewTable>>> known;
    QWidget* page = Session::Manager()->GetPage(pageId);
    if (!page)
        return nullptr;
    auto& entry = known[pageId];
    if (entry.first == page && entry.second)
        return entry.second;
    IntPageCollectionsIndex_ViewTable* found = page->findChild<IntPageCollectionsIndex_ViewTable*>();
    entry = qMakePair(QPointer<QWidget>(page), QPointer<IntPageCollectionsIndex_ViewTable>(found));
    return found;
}

// A tile in sight: any of it within the grid's viewport, where the grid shows it (out of sight a tile stays
// hidden in its place, and is shown as it comes into sight).
bool InSight(QWidget* tile, QWidget* viewport) {
    const QRect place(tile->mapTo(viewport, QPoint(0, 0)), tile->size());
    return place.intersects(viewport->rect());
}

// The grid holds a tile for every album of its answer, none still to build, and shows every tile in sight
// (at least one); `tiles` is the number of tiles in sight.
bool GridBuilt(IntPageCollectionsIndex_ViewTable* grid, int* tiles = nullptr) {
    if (!grid || !grid->isVisible() || grid->IsBuildingSlices() || grid->RunningLoads() > 0)
        return false;
    auto* area = grid->findChild<QScrollArea*>();
    QWidget* viewport = area ? area->viewport() : nullptr;
    if (!viewport)
        return false;
    const int albums = int(grid->GetEntries().size());
    int built = 0;
    int inSight = 0;
    for (QWidget* row : grid->Rows()) {
        auto* tile = qobject_cast<IntPageCollectionsIndex_RowItem*>(row);
        if (!tile)
            continue;
        ++built;
        if (!InSight(tile, viewport))
            continue;
        ++inSight;
        if (!tile->isVisible())
            return false;
    }
    if (tiles)
        *tiles = inSight;
    return albums > 0 && built == albums && inSight > 0;
}

struct Round {
    double stallMs = -1;      // from the grid's reload until 500 ms after the last tile showed
    double busyMs = -1;       // the GUI thread's own work in the longest-working gap of that window
    double wholeStallMs = -1; // from the click (sign-in or switch) over the same end
    double builtMs = -1;      // from the click until every tile in sight showed
    int tiles = 0; // in sight
    bool engineStarted = false; // the web engine was loaded within the round's window
};

// Runs the event loop after a click until the grid of `pageId` has reloaded and shows every tile in sight.
Round MeasureGrid(int pageId, LatenessLog& log, qint64 clickAt, ReloadWatch& watch,
                  const std::function<void()>& nudge) {
    Round round;
    // The grid before the click: a grid made since is the click's own.
    const QPointer<IntPageCollectionsIndex_ViewTable> before = GridOf(pageId);
    IntPageCollectionsIndex_ViewTable* watched = nullptr;
    const bool engineBefore = IF_WebPages::IsLoaded();
    qint64 firstSeenAt = -1;
    bool nudged = false;
    const bool built = RunUntil(
        [&] {
            IntPageCollectionsIndex_ViewTable* grid = GridOf(pageId);
            if (grid && grid != watched) {
                // A page made by this sign-in: its reload may have been handed over already.
                if (watched || watch.at < 0)
                    watch.Watch(grid);
                watched = grid;
                firstSeenAt = g_clock.nsecsElapsed();
            }
            // The sign-in's long turns can hold the bench's look until a new grid's load has ended and its
            // reload is gone by: the grid's work is then taken from when the bench first saw it.
            if (watch.at < 0 && grid && grid != before && grid->RunningLoads() == 0 && !grid->GetEntries().empty())
                watch.at = firstSeenAt;
            if (watch.at < 0) {
                if (!nudged && nudge && g_clock.nsecsElapsed() - clickAt > 1000000000LL) {
                    nudged = true;
                    nudge();
                }
                return false;
            }
            return GridBuilt(grid, &round.tiles);
        },
        kLimitMs);
    if (!built)
        return round;
    const qint64 builtAt = g_clock.nsecsElapsed();
    RunUntil([] { return false; }, 500);
    round.builtMs = (builtAt - clickAt) / 1e6;
    round.engineStarted = !engineBefore && IF_WebPages::IsLoaded();
    round.stallMs = log.LongestMs(watch.at, builtAt + 500000000LL);
    round.busyMs = log.LongestBusyMs(watch.at, builtAt + 500000000LL);
    round.wholeStallMs = log.LongestMs(clickAt, builtAt + 500000000LL);
    return round;
}


// Signs out (when signed in) and in to the Interior edition by the user's clicks and keys; returns the time
// of the click on 登录, or -1 when the login window could not be used.
qint64 ClickInteriorSignIn(Session& session, const ServiceProcess& service) {
    session.SignOut();
    if (!Session::PrepareSignIn(2, service.user, service.password))
        return -1;
    const qint64 at = g_clock.nsecsElapsed();
    return Session::ClickSignIn() ? at : -1;
}

struct Series {
    std::vector<double> stall, busy, whole, built;
    std::vector<int> engineRounds;
    int tiles = 0;
    void Add(const Round& r) {
        if (r.engineStarted)
            engineRounds.push_back(int(stall.size()));
        stall.push_back(r.stallMs);
        busy.push_back(r.busyMs);
        whole.push_back(r.wholeStallMs);
        built.push_back(r.builtMs);
        tiles = r.tiles;
    }
    void Print(const char* name) const {
        std::printf("%s: %d tiles in sight\n", name, tiles);
        Bench::PrintFigures("  longest GUI stall, grid reload to shown", stall, "ms");
        Bench::PrintFigures("    of which the GUI thread's own work", busy, "ms");
        Bench::PrintFigures("  longest GUI stall, from the click", whole, "ms");
        Bench::PrintFigures("  click until every tile in sight shows", built, "ms");
        // Which round the worst is: round 0 pays for the first uses, the web engine's start among them.
        std::printf("  longest GUI stall by round, grid reload to shown:");
        for (double ms : stall)
            std::printf(" %.1f", ms);
        std::printf(" ms\n");
        for (int r : engineRounds)
            std::printf("  round %d: the web engine started within it\n", r);
    }
};

} // namespace

int InteriorAlbumGridBench(Session& session, const QString& program, int rounds) {
    g_clock.start();
    ServiceProcess service;
    if (!service.Start(program, QStringLiteral("--serve-sample"))) {
        std::fprintf(stderr, "the sample service did not start\n");
        return 2;
    }
    UiDriverManager* manager = Session::Manager();
    LatenessLog log;
    ReloadWatch watch;
    Series start, mine;
    // Every round counts: round 0 pays for the first uses (the Interior shell, the pages), as the user's first
    // Interior sign-in does.
    for (int r = 0; r < rounds; ++r) {
        log.Start();
        const qint64 signInAt = ClickInteriorSignIn(session, service);
        if (signInAt < 0) {
            std::fprintf(stderr, "round %d: the login window could not be used\n", r);
            return 1;
        }
        watch.at = -1;
        const Round startRound = MeasureGrid(kStartPage, log, signInAt, watch, {});
        if (startRound.stallMs < 0) {
            std::fprintf(stderr, "round %d: the start page's album grid was not built\n", r);
            return 1;
        }

        const qint64 switchAt = g_clock.nsecsElapsed();
        watch.at = -1;
        if (IntPageCollectionsIndex_ViewTable* grid = GridOf(kMyAlbumsPage))
            watch.Watch(grid);
        // The 我的素材 tab of the left column opens the user's albums.
        ClickPage(kMyAlbumsPage);
        // A page that keeps its albums from an earlier visit is asked to reload, as its own refresh does.
        const Round mineRound = MeasureGrid(kMyAlbumsPage, log, switchAt, watch, [manager] {
            if (QWidget* page = manager->GetPage(kMyAlbumsPage))
                QMetaObject::invokeMethod(page, "Slot_ReFresh");
        });
        log.Stop();
        if (mineRound.stallMs < 0) {
            std::fprintf(stderr, "round %d: the album grid of %d was not built\n", r, kMyAlbumsPage);
            return 1;
        }
        start.Add(startRound);
        mine.Add(mineRound);
    }
    std::printf("Interior edition, %d rounds (the first Interior sign-in of the process included), cold "
                "sign-in each round\n",
                rounds);
    start.Print("start page (300), built by the sign-in");
    mine.Print("我的收藏集 (713), switched to from the start page");
    Bench::PrintResult("interior-start-page-stall", start.stall, "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("interior-my-albums-stall", mine.stall, "ms", 50, Bench::Rule::Stall);
    return 0;
}

} // namespace ClientBench
