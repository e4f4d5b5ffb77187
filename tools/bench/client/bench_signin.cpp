// The sign-in as the user meets it, against the sample data of the demo, the client set up as `main` sets it
// up, in each of the three sources the login window offers (the Interior edition, the Generic one, Interior
// co-work):
//   first sign-in  the process's first: from the click on 登录 until every album tile of the start page (300)
//                  in view has painted its covers, with the longest GUI stall over that time;
//   later ones     the user signs out and in again, 1 s after the last one's covers and 5 s after its click
//   at
//                  the earliest (the last session's pictures of the tiles below the fold still queued, the
//                  picture cache emptied): the same two figures.
// Beside them, for every sign-in: the covers' time beyond their floor, 50 ms for each cover picture in view
// that the picture loop started (it starts one download per 50 ms tick), and the start page's longest stall
// from its first paint until 5 s after the click, while the hidden pages are made.
// The first sign-in of a process happens once per process, so the bench runs itself `processes` times per
// source (`signin-process`), each child signing in 1 + `later` times, and gathers their figures.
#include "AlbumGridBench.h"
#include "BenchSupport.h"
#include "ClientSession.h"

#include "IntPageCollectionsIndex_RowItem.h"
#include "ModelPicLoopDownloader.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "mine/PageCollectionsIndex_RowItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) each sign-in is collected from the click
// until the covers are painted, and dumped as a part of its own.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace ClientBench {

namespace {

constexpr int kStartPage = 300;
// The picture loop starts one download per tick.
constexpr double kTickMs = 50;
// The start page is watched this long from the click: the pages made after the sign-in fall within it.
constexpr int kStartPageWatchMs = 5000;

struct Source {
    const char* name;   // on the command line and in the child's lines
    int source;         // the login window's source
    const char* prefix; // of the RESULT names
};
const Source kSources[] = {{"interior", 2, ""}, {"generic", 3, "generic-"}, {"cowork", 4, "cowork-"}};

// Under valgrind everything takes some 50 times longer.
int LimitMs() {
    return RUNNING_ON_VALGRIND ? 1200000 : 60000;
}

// The tile's large cover and the places of its mosaic (thumb1-4 on an Interior tile, preview1-4 on a
// Generic one).
bool IsCoverLabel(QObject* o) {
    const QString name = o->objectName();
    return qobject_cast<QLabel*>(o) &&
           (name == QLatin1String("coverLabel") || name.startsWith(QLatin1String("thumb")) ||
            name.startsWith(QLatin1String("preview")));
}

// An album tile of either edition's start page: it tells whether its covers are all there.
bool IsCoverShownOf(QWidget* widget, bool* shown) {
    static QHash<const QMetaObject*, int> methods;
    const QMetaObject* meta = widget->metaObject();
    auto it = methods.find(meta);
    if (it == methods.end())
        it = methods.insert(meta, meta->indexOfMethod("IsCoverShown()"));
    if (*it < 0)
        return false;
    meta->method(*it).invoke(widget, Qt::DirectConnection, Q_RETURN_ARG(bool, *shown));
    return true;
}

bool InView(QWidget* widget) {
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

QWidget* StartPageMade() {
    return Session::Manager()->PageMapCopy().value(kStartPage).data();
}

// Remembers which picture each cover label of an album tile showed when it last painted, and when the start
// page first painted.
class CoverPaints : public QObject {
public:
    explicit CoverPaints(const Bench::StallProbe& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~CoverPaints() override { qApp->removeEventFilter(this); }
    void Clear() {
        m_painted.clear();
        m_startPagePaintedNs = -1;
    }
    // The label has painted the picture it holds now.
    bool Painted(QLabel* label) const { return m_painted.value(label, 0) == label->pixmap().cacheKey(); }
    // When the start page first painted since Clear(), on the probe's clock; -1 before.
    qint64 StartPagePaintedNs() const { return m_startPagePaintedNs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (IsCoverLabel(watched))
            m_painted.insert(watched, static_cast<QLabel*>(watched)->pixmap().cacheKey());
        if (m_startPagePaintedNs < 0 && watched->isWidgetType()) {
            QWidget* page = StartPageMade();
            if (page && (watched == page || page->isAncestorOf(static_cast<QWidget*>(watched))))
                m_startPagePaintedNs = m_clock.NowNs();
        }
        return false;
    }

private:
    const Bench::StallProbe& m_clock;
    QHash<QObject*, qint64> m_painted;
    qint64 m_startPagePaintedNs = -1;
};

// The picture loop's task ids of a tile's covers.
QList<int> CoverTaskIds(QWidget* tile) {
    QList<int> ids;
    if (auto* interior = qobject_cast<IntPageCollectionsIndex_RowItem*>(tile)) {
        for (int place = 1; place <= interior->GetCoverCount(); ++place)
            ids << int(IntPageCollectionsIndex_RowItem::PictureKey(interior->GetAlbumId(), place - 1) %
                       std::numeric_limits<int>::max());
    } else if (auto* generic = qobject_cast<PageCollectionsIndex_RowItem*>(tile)) {
        for (int place = 1; place <= generic->GetCoverCount(); ++place)
            ids << generic->GetAlbumId() * 100 + place;
    }
    return ids;
}

// Every album tile of the start page in view shows its covers, and each of its pictures in view has been
// painted since (at least one tile in view). Unpainted: the tiles in view that are not done yet; tiles: the
// album tiles in view.
bool CoversInViewPainted(const CoverPaints& paints, int* unpainted = nullptr,
                         QList<QWidget*>* tiles = nullptr) {
    QWidget* page = StartPageMade();
    if (!page || !page->isVisible() || !page->window()->isVisible())
        return false;
    int inView = 0;
    int notDone = 0;
    for (QWidget* tile : page->findChildren<QWidget*>()) {
        bool done = false;
        if (!IsCoverShownOf(tile, &done) || !InView(tile))
            continue;
        ++inView;
        if (tiles)
            *tiles << tile;
        if (done)
            for (QLabel* label : tile->findChildren<QLabel*>()) {
                if (!IsCoverLabel(label) || label->pixmap().isNull() || !InView(label))
                    continue;
                if (!paints.Painted(label))
                    done = false;
            }
        if (!done) {
            ++notDone;
            if (!unpainted && !tiles)
                return false;
        }
    }
    if (unpainted)
        *unpainted = notDone;
    return inView > 0 && notDone == 0;
}

// Counts the downloads of the shared picture loop by task id, from Clear(): each is one it started.
class LoopStarts {
public:
    void Clear() {
        m_ids.clear();
        auto* loop =
            dynamic_cast<ModelPicLoopDownloader*>(UtilityDownloadManager::Instance()->GetLoopDownloader());
        if (!loop || loop == m_watched)
            return;
        QObject::disconnect(m_connection);
        m_watched = loop;
        m_connection = QObject::connect(loop, &ModelPicLoopDownloader::Signal_one_thing_download_finished,
                                        [this](int id, bool) { ++m_ids[id]; });
    }
    int CountOf(const QList<int>& ids) const {
        int n = 0;
        for (int id : ids)
            n += m_ids.value(id);
        return n;
    }
    ~LoopStarts() { QObject::disconnect(m_connection); }

private:
    QPointer<ModelPicLoopDownloader> m_watched;
    QMetaObject::Connection m_connection;
    QHash<int, int> m_ids; // task id -> downloads
};

struct SignInRound {
    double stallMs = -1;
    double busyMs = -1;
    double coversMs = -1;
    int started = 0;         // cover pictures in view the picture loop started
    double startPageMs = -1; // the start page's longest stall from its first paint until 5 s after the click
    QString longestEvent;
};

SignInRound SignInOnce(const ServiceProcess& service, int source, CoverPaints& paints, LoopStarts& starts,
                       Bench::StallProbe& probe) {
    SignInRound round;
    UiDriverManager* manager = Session::Manager();
    auto* login = qobject_cast<LoginScreen*>(manager->GetPageMember(4));
    if (!login || !RunUntil([login] { return login->isVisible(); }, 10000))
        return round;
    // The page of the last session is gone with its container; its tiles may not count.
    paints.Clear();
    Session::ClearPictureCache();
    login->ChooseLoginSource(source);
    login->SetUserAndPassword(service.user.toStdString(), service.password.toStdString());
    QApplication::processEvents();
    starts.Clear();
    probe.Start();
    const qint64 clickNs = probe.NowNs();
    CALLGRIND_TOGGLE_COLLECT;
    ResetLongestEvent();
    MarkEvents(QStringLiteral("click on 登录, sign-in %1").arg(manager->GetLoginCount() + 1));
    login->m_Login(1);
    // Where the time goes: the sign-in's set-up done, the first tile of the start page, the first cover
    // shown.
    double signedInMs = -1, firstTileMs = -1, firstCoverMs = -1;
    const int loginsBefore = manager->GetLoginCount();
    auto sinceClickMs = [&] { return (probe.NowNs() - clickNs) / 1e6; };
    const bool shown = RunUntil(
        [&] {
            const double now = sinceClickMs();
            if (signedInMs < 0 && manager->GetLoginCount() > loginsBefore)
                signedInMs = now;
            if (signedInMs >= 0 && (firstTileMs < 0 || firstCoverMs < 0)) {
                if (QWidget* page = StartPageMade()) {
                    for (QWidget* tile : page->findChildren<QWidget*>()) {
                        bool done = false;
                        if (!IsCoverShownOf(tile, &done))
                            continue;
                        if (firstTileMs < 0)
                            firstTileMs = now;
                        if (firstCoverMs < 0 && done && !CoverTaskIds(tile).isEmpty())
                            firstCoverMs = now;
                    }
                }
            }
            return CoversInViewPainted(paints);
        },
        LimitMs());
    round.coversMs = sinceClickMs();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(Session::Manager()->GetLoginCount() == 1 ? "first sign-in" : "later sign-in");
    if (!shown) {
        probe.Stop();
        int unpainted = 0;
        CoversInViewPainted(paints, &unpainted);
        std::fprintf(stderr, "start page: %d tiles in view without their covers painted\n", unpainted);
        return SignInRound();
    }
    round.stallMs = probe.LongestMs();
    round.busyMs = probe.LongestBusyMs();
    // The floor: one 50 ms tick of the picture loop for each cover picture in view it started.
    QList<QWidget*> tiles;
    CoversInViewPainted(paints, nullptr, &tiles);
    QList<int> ids;
    for (QWidget* tile : tiles)
        ids << CoverTaskIds(tile);
    round.started = starts.CountOf(ids);
    // The start page stays in view while the pages left to make are made, and the next sign-in comes 1 s
    // after the covers at the earliest.
    const double restUntilMs = std::max<double>(kStartPageWatchMs, round.coversMs + 1000);
    RunUntil([&] { return sinceClickMs() >= restUntilMs; }, int(restUntilMs) + 1000);
    probe.Stop();
    if (paints.StartPagePaintedNs() >= 0)
        round.startPageMs =
            probe.LongestMsBetween(paints.StartPagePaintedNs(), clickNs + kStartPageWatchMs * 1000000LL);
    round.longestEvent =
        LongestEvent() + QStringLiteral("; set up at %1 ms, first tile %2 ms, first cover %3 ms; "
                                        "%4 cover pictures in view started by the loop")
                             .arg(signedInMs, 0, 'f', 0)
                             .arg(firstTileMs, 0, 'f', 0)
                             .arg(firstCoverMs, 0, 'f', 0)
                             .arg(round.started);
    return round;
}

const Source* SourceNamed(const QString& name) {
    for (const Source& source : kSources)
        if (name == QLatin1String(source.name))
            return &source;
    return nullptr;
}

} // namespace

int SignInProcess(Session& session, const QString& sourceName, int later) {
    const Source* source = SourceNamed(sourceName);
    if (!source) {
        std::fprintf(stderr, "unknown source %s\n", qPrintable(sourceName));
        return 2;
    }
    ServiceProcess& service = session.Service();
    // A returning user who has seen the news of the day: its window would cover the start page.
    session.PrepareReturningUser();
    Bench::StallProbe probe;
    CoverPaints paints(probe);
    LoopStarts starts;
    for (int r = 0; r <= later; ++r) {
        if (r > 0)
            session.SignOut();
        const SignInRound round = SignInOnce(service, source->source, paints, starts, probe);
        if (round.coversMs < 0) {
            std::fprintf(stderr, "%s sign-in %d: the start page's covers in view were not painted\n",
                         source->name, r);
            return 1;
        }
        std::printf("round %s stall %.1f busy %.1f covers %.1f started %d startpage %.1f\n",
                    r == 0 ? "first" : "later", round.stallMs, round.busyMs, round.coversMs, round.started,
                    round.startPageMs);
        std::printf("longest event %s\n", qPrintable(round.longestEvent));
        std::fflush(stdout);
    }
    return 0;
}

namespace {

// The figures of one source's sign-ins, by the name of each figure, for the first sign-ins and the later
// ones.
struct SourceFigures {
    std::map<QByteArray, std::vector<double>> first;
    std::map<QByteArray, std::vector<double>> later;
};

// Runs `processes` children that sign in to the source; false when one failed.
bool RunSource(const QString& program, const Source& source, int processes, int later,
               SourceFigures& figures) {
    for (int p = 0; p < processes; ++p) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("signin-process"), QString::fromLatin1(source.name),
                              QString::number(later)});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: process %d failed (exit %d)\n", source.name, p, child.exitCode());
            return false;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("longest event "))
                std::printf("  %s\n", line.constData());
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() < 2 || w.at(0) != "round")
                continue;
            const bool first = w.at(1) == "first";
            std::map<QByteArray, double> round;
            for (int i = 2; i + 1 < w.size(); i += 2)
                round[w.at(i)] = w.at(i + 1).toDouble();
            for (const auto& [name, value] : round)
                (first ? figures.first : figures.later)[name].push_back(value);
            // Beyond the floor: the covers' time less one tick for each picture the loop started for them.
            (first ? figures.first : figures.later)["beyond"].push_back(round["covers"] -
                                                                        kTickMs * round["started"]);
            std::printf(
                "%s process %d %s sign-in: longest stall %.1f ms (GUI thread's own work %.1f ms), covers in "
                "view painted after %.0f ms, %d pictures of theirs started (floor %.0f ms); start page's "
                "longest stall until 5 s %.1f ms\n",
                source.name, p, first ? "first" : "later", round["stall"], round["busy"], round["covers"],
                int(round["started"]), kTickMs * round["started"], round["startpage"]);
        }
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int SignInBench(const QString& program, int processes, int later, const QStringList& sourceNames) {
    int failed = 0;
    for (const QString& name : sourceNames) {
        const Source* source = SourceNamed(name);
        if (!source) {
            std::fprintf(stderr, "unknown source %s (interior, generic or cowork)\n", qPrintable(name));
            return 2;
        }
        SourceFigures f;
        if (!RunSource(program, *source, processes, later, f)) {
            ++failed;
            continue;
        }
        std::printf("== %s: %d processes, each a first sign-in and %d later ones (sample data, cold picture "
                    "cache)\n",
                    source->name, processes, later);
        Bench::PrintFigures("first sign-in: longest GUI stall", f.first["stall"], "ms");
        Bench::PrintFigures("  of which the GUI thread's own work", f.first["busy"], "ms");
        Bench::PrintFigures("first sign-in: click to covers in view", f.first["covers"], "ms");
        Bench::PrintFigures("  cover pictures the loop started for them", f.first["started"], "");
        Bench::PrintFigures("  beyond their floor (50 ms each)", f.first["beyond"], "ms");
        Bench::PrintFigures("later sign-in: longest GUI stall", f.later["stall"], "ms");
        Bench::PrintFigures("  of which the GUI thread's own work", f.later["busy"], "ms");
        Bench::PrintFigures("later sign-in: click to covers in view", f.later["covers"], "ms");
        Bench::PrintFigures("  cover pictures the loop started for them", f.later["started"], "");
        Bench::PrintFigures("  beyond their floor (50 ms each)", f.later["beyond"], "ms");
        std::vector<double> startPage = f.first["startpage"];
        startPage.insert(startPage.end(), f.later["startpage"].begin(), f.later["startpage"].end());
        Bench::PrintFigures("start page's longest stall, first paint to 5 s", startPage, "ms");
        const QByteArray prefix(source->prefix);
        Bench::PrintResult((prefix + "signin-first-stall").constData(), f.first["stall"], "ms", 200,
                           Bench::Rule::Stall);
        Bench::PrintResult((prefix + "signin-later-stall").constData(), f.later["stall"], "ms", 100,
                           Bench::Rule::Stall);
        if (source->source == 2) {
            Bench::PrintResult("signin-covers-beyond-floor", f.first["beyond"], "ms", 400);
            Bench::PrintResult("resignin-covers-beyond-floor", f.later["beyond"], "ms", 400);
            Bench::PrintResult("interior-start-page-stall", startPage, "ms", 50, Bench::Rule::Stall);
        }
    }
    return failed ? 1 : 0;
}

} // namespace ClientBench
