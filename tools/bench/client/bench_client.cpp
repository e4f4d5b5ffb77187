// The client's GUI under the user's hands, measured in one process against the test service on loopback
// (a process of its own). Modes:
//   modelpage [rounds]  from the tab switch to 20 painted tiles with their thumbnails, cold picture cache,
//                       against the floor: the same loop downloader fetching the same 20 thumbnails (one
//                       start per 50 ms tick) into 20 plain labels, the sides alternating round by round;
//                       with the longest GUI stall while the page loads and while 20 more tiles scroll in.
//   albumgrid [rounds]  the album index of 150 albums (four covers each) built after a switch to the page:
//                       the longest GUI stall and the time until every tile is there; then the Interior
//                       edition's start page and 我的收藏集 (bench_albumgrid.cpp).
//   memory              the resident memory after sign-in and after 10 model pages, and with the detail
//                       popup opened and closed, and whether any web-engine helper process ran.
#include "AlbumGridBench.h"
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"

#include "IF_MainPageModelBrowse.h"
#include "ModelPicLoopDownloader.h"
#include "UiDriverManager.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "mainwindow/MainWindow.h"
#include "mine/MainPageCollections.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "mine/PageCollectionsIndex_ViewTable.h"
#include "rows/BrowseModeSmall_RowItem.h"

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

#include <cstdio>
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
        QString what;
    };

    bool notify(QObject* receiver, QEvent* event) override {
        QElapsedTimer clock;
        clock.start();
        const int type = event->type();
        const char* name = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = clock.nsecsElapsed() / 1e6;
        // An event that ran a nested event loop (a modal box, a synchronous request) held nothing itself.
        if (ms > m_longest.ms && ms < 1000)
            m_longest = {ms, QStringLiteral("%1 (event %2)").arg(QLatin1String(name)).arg(type)};
        return handled;
    }
    void Reset() { m_longest = Dispatch(); }
    Dispatch Longest() const { return m_longest; }

private:
    Dispatch m_longest;
};

// Remembers when each watched label was first painted while it showed its real picture.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool(QObject*)> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int Count() const { return int(m_paintedAt.size()); }
    bool Has(QObject* o) const { return m_paintedAt.contains(o); }
    qint64 LastNs() const {
        qint64 last = 0;
        for (qint64 at : m_paintedAt)
            last = std::max(last, at);
        return last;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_paintedAt.contains(watched) && m_shown(watched))
            m_paintedAt.insert(watched, g_clock.nsecsElapsed());
        return false;
    }

private:
    std::function<bool(QObject*)> m_shown;
    QHash<QObject*, qint64> m_paintedAt;
};

IF_MainPageModelBrowse* ModelPage(int pageId) {
    return qobject_cast<IF_MainPageModelBrowse*>(Session::Manager()->GetPage(pageId));
}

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

// The page shows at least `count` new tiles, each with its thumbnail.
bool TilesShowThumbnails(QWidget* page, int count) {
    const auto tiles = Tiles(page);
    if (tiles.size() < count)
        return false;
    for (auto* tile : tiles)
        if (!tile->IsThumbShown())
            return false;
    return true;
}

bool ThumbShownOn(QObject* o) {
    if (o->objectName() != QLatin1String("thumbLabel"))
        return false;
    auto* row = qobject_cast<BrowseModeSmall_RowItem*>(static_cast<QWidget*>(o)->parentWidget());
    return row && !row->property("benchOld").toBool() && row->IsThumbShown();
}

struct PageRound {
    double paintedMs = -1; // tab switch to the 20th painted thumbnail
    double loadStallMs = 0;
    double loadBusyMs = 0;
    double scrollStallMs = 0;
    double scrollBusyMs = 0;
};

// One switch to a model page with a cold cache, then one scroll to its bottom.
PageRound ClientRound(int pageId) {
    PageRound round;
    MarkOld(ModelPage(pageId));
    Session::ClearPictureCache();
    PaintWatch watch(ThumbShownOn);
    Bench::StallProbe probe;
    probe.Start();
    const qint64 start = g_clock.nsecsElapsed();
    Session::Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
    IF_MainPageModelBrowse* page = ModelPage(pageId);
    const bool painted = RunUntil(
        [&] {
            const auto tiles = Tiles(page);
            if (tiles.size() < kTiles)
                return false;
            for (auto* tile : tiles)
                if (!watch.Has(tile->findChild<QLabel*>(QStringLiteral("thumbLabel"))))
                    return false;
            return true;
        },
        60000);
    probe.Stop();
    round.loadStallMs = probe.LongestMs();
    round.loadBusyMs = probe.LongestBusyMs();
    if (!painted) {
        int shown = 0;
        for (auto* tile : Tiles(page))
            shown += tile->IsThumbShown();
        std::fprintf(stderr, "page %d: %d tiles, %d showing their thumbnail, %d painted\n", pageId,
                     int(Tiles(page).size()), shown, watch.Count());
        return round;
    }
    round.paintedMs = (watch.LastNs() - start) / 1e6;

    // 20 more tiles: the scroll to the bottom until they show their thumbnails.
    auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>();
    if (!table)
        return round;
    probe.Start();
    // What the scroll bar's arrival at its end does (a maximised window may show 20 tiles without a bar).
    table->slot_collide_bottom();
    RunUntil([&] { return TilesShowThumbnails(page, 2 * kTiles); }, 60000);
    probe.Stop();
    round.scrollStallMs = probe.LongestMs();
    round.scrollBusyMs = probe.LongestBusyMs();
    return round;
}

// The floor: the loop downloader fetches the same 20 thumbnails into 20 labels that show each at once.
double FloorRound(const Session& session) {
    Session::ClearPictureCache();
    QWidget window;
    window.setObjectName(QStringLiteral("floorWindow"));
    auto* grid = new QGridLayout(&window);
    QList<QLabel*> labels;
    for (int i = 0; i < kTiles; ++i) {
        auto* label = new QLabel(&window);
        label->setObjectName(QStringLiteral("floorLabel"));
        label->setFixedSize(180, 180);
        grid->addWidget(label, i / 5, i % 5);
        labels << label;
    }
    window.show();
    // The client's own picture downloader with the client's settings (five workers, 20 s).
    ModelPicLoopDownloader loader(5);
    loader.Init(20);
    int shown = 0;
    QObject::connect(&loader, &ModelPicLoopDownloader::Signal_one_pic_download_finished, [&](const QString& path) {
        if (shown < labels.size()) {
            labels[shown]->setProperty("shown", true);
            labels[shown++]->setPixmap(QPixmap(path).scaled(180, 180, Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation));
        }
    });
    PaintWatch watch([](QObject* o) { return o->property("shown").toBool(); });
    const qint64 start = g_clock.nsecsElapsed();
    for (int i = 0; i < kTiles; ++i)
        loader.AddTaskWithUrl(kFirstModel + i, session.ThumbUrl(kFirstModel + i), true);
    loader.WakeUp();
    if (!RunUntil([&] { return watch.Count() == kTiles; }, 60000)) {
        std::fprintf(stderr, "floor: %d shown, %d painted\n", shown, watch.Count());
        return -1;
    }
    return (watch.LastNs() - start) / 1e6;
}

int ModelPageBench(Session& session, int rounds) {
    std::vector<double> client, floor, loadStall, scrollStall, loadBusy, scrollBusy;
    // Both model pages once, so that neither side pays for a first use in its first round.
    for (int pageId : {301, 302})
        ClientRound(pageId);
    FloorRound(session);
    for (int r = 0; r < rounds; ++r) {
        for (int side = 0; side < 2; ++side) {
            if ((r + side) % 2 == 0) {
                const PageRound round = ClientRound(r % 2 ? 302 : 301);
                if (round.paintedMs < 0) {
                    std::fprintf(stderr, "round %d: the page did not show its thumbnails\n", r);
                    return 1;
                }
                client.push_back(round.paintedMs);
                loadStall.push_back(round.loadStallMs);
                scrollStall.push_back(round.scrollStallMs);
                loadBusy.push_back(round.loadBusyMs);
                scrollBusy.push_back(round.scrollBusyMs);
            } else {
                const double ms = FloorRound(session);
                if (ms < 0) {
                    std::fprintf(stderr, "round %d: the floor did not show its thumbnails\n", r);
                    return 1;
                }
                floor.push_back(ms);
            }
        }
    }
    std::printf("%d rounds per side, alternating; cold picture cache; %d tiles\n", rounds, kTiles);
    Bench::PrintFigures("model page: tab switch to 20 painted thumbnails", client, "ms");
    Bench::PrintFigures("floor: 20 thumbnails fetched and painted", floor, "ms");
    Bench::PrintRatio("ratio client / floor", client, floor, 1.2);
    Bench::PrintFigures("longest GUI stall while the page loads", loadStall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", loadBusy, "ms");
    Bench::PrintFigures("longest GUI stall while 20 tiles scroll in", scrollStall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", scrollBusy, "ms");
    return 0;
}

int AlbumGridBench(int rounds) {
    std::vector<double> stall, busy, built;
    auto* page = qobject_cast<MainPageCollections*>(Session::Manager()->GetPage(316));
    if (!page) {
        std::fprintf(stderr, "no album page\n");
        return 1;
    }
    TimedApplication::Dispatch longest;
    for (int r = 0; r < rounds + 1; ++r) {
        Session::ClearPictureCache();
        Session::Manager()->Slot_TopBar_TabNavigation_Switch(301);
        RunUntil([] { return false; }, 300);
        static_cast<TimedApplication*>(qApp)->Reset();
        MarkOld<PageCollectionsIndex_RowItem>(page);
        Bench::StallProbe probe;
        probe.Start();
        QElapsedTimer clock;
        clock.start();
        Session::Manager()->Slot_TopBar_TabNavigation_Switch(316);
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
        if (r == 0)
            continue; // the first build pays for first uses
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

int MemoryBench() {
    RunUntil([] { return false; }, 1000);
    Bench::PrintMemory("after sign-in");
    IF_MainPageModelBrowse* page = ModelPage(301);
    for (int n = 1; n <= 10; ++n) {
        MarkOld(page);
        if (n == 1)
            Session::Manager()->Slot_TopBar_TabNavigation_Switch(301);
        else
            Session::Manager()->Slot_SelectPageChanged(301, n);
        const bool shown = RunUntil([&] { return TilesShowThumbnails(page, kTiles); }, 60000);
        if (!shown) {
            std::fprintf(stderr, "model page %d did not show its thumbnails\n", n);
            return 1;
        }
    }
    RunUntil([] { return false; }, 1000);
    Bench::PrintMemory("after 10 model pages");
    const QList<BrowseModeSmall_RowItem*> tiles = Tiles(page);
    Session::Manager()->Slot_ShowDetailAndDownload(tiles.value(0)->GetItem());
    RunUntil([] { return false; }, 3000);
    Bench::PrintMemory("detail popup open");
    if (QWidget* popup = Session::Manager()->GetPage(398))
        QMetaObject::invokeMethod(popup, "slot_mbtn_close_clicked");
    RunUntil([] { return false; }, 1000);
    Bench::PrintMemory("detail popup closed");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--serve") == 0)
        return Serve(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--serve-sample") == 0)
        return ServeSample(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    g_clock.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("modelpage");
    const int rounds = argc > 2 ? std::max(5, atoi(argv[2])) : 7;
    Session session;
    if (!session.Start(QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "the client did not start or sign in\n");
        return 2;
    }
    // Maximised on a 1920 x 1080 screen a model page shows its first 20 tiles whole.
    session.Window()->switch_normal_max_size();
    if (mode == QLatin1String("modelpage"))
        return ModelPageBench(session, rounds);
    if (mode == QLatin1String("albumgrid")) {
        const int generic = AlbumGridBench(rounds);
        return generic ? generic : InteriorAlbumGridBench(session, QCoreApplication::applicationFilePath(), rounds);
    }
    if (mode == QLatin1String("memory"))
        return MemoryBench();
    std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
    return 2;
}
