// The sign-in as the user meets it, against the sample data of the demo, the client set up as `main` sets it
// up, in each of the three sources the login window offers (the Interior edition, the Generic one, Interior
// co-work). The user picks the source and types the account and the password, and clicks 登录 through the
// window system (ClickAsUser: pointer motion, hover and the press as X sends them) 1.5 s after the login window
// is there, the pictures of earlier sessions kept as the client stored them; from the press on 登录:
//   first sign-in  the process's first: until every album tile of the start page (300) in view has painted
//                  its covers, and the longest GUI stall from the click until 5 s after it (or the covers,
//                  when later), of a returning user (the news of the day seen, the version-change notice
//                  declined) and, in processes of their own, of a new user (nothing stored: the notice due);
//   later ones     the returning user signs out 1 s after the last one's covers and 5 s after its click at the
//                  earliest (the last session's pictures of the tiles below the fold still queued) and in again
//                  to the same source: the same two figures;
//   another source then a sign-in to the other edition (Interior and co-work to Generic, Generic to Interior)
//                  and back: the same two figures;
//   the old way    last, one later sign-in the bench's old way, printed beside the others: once the picture
//                  downloaders are idle, the picture cache emptied, the click sent from the event loop.
// Beside them, for every sign-in: the covers' time beyond their floor, 50 ms for each cover picture in view
// that the picture loop started (it starts one download per 50 ms tick), and the start page's longest stall
// from its first paint until 5 s after the click, while the hidden pages are made.
// The first sign-in of a process happens once per process, so the bench runs itself `processes` times per
// source and kind of user (`signin-process`), each child of a returning user signing in 3 + `later` times,
// and gathers their figures.
#include "AlbumGridBench.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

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
// What one sign-in of the bench takes, with its sign-out, its waits and its share of the process's start, as
// runs beside busy loops took it (90 sign-ins in 28 minutes): for the time the bench announces.
constexpr double kSecondsPerSignIn = 19;

struct Source {
    const char* name;   // on the command line and in the child's lines
    int source;         // the login window's source
    const char* prefix; // of the RESULT names
    int other;          // the source of the other edition a sign-in goes to and back from
};
const Source kSources[] = {
    {"interior", 2, "", 3}, {"generic", 3, "generic-", 2}, {"cowork", 4, "cowork-", 3}};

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
    double stallMs = -1; // the longest stall from the click until 5 s after it, or the covers when later
    double busyMs = -1;
    double coversMs = -1;
    int started = 0;         // cover pictures in view the picture loop started
    double startPageMs = -1; // the start page's longest stall from its first paint until 5 s after the click
    QString longestEvent;
};

// How the user signs in: the user's way, a click through the window system 1.5 s after the login window is
// there, the pictures of earlier sessions kept as the client stored them; or the bench's old way, a click
// sent from the event loop as soon as the form is filled in, with the picture cache emptied before.
enum class Way { User, Old };
constexpr qint64 kLoginShownToClickNs = 1500LL * 1000 * 1000;

SignInRound SignInOnce(const ServiceProcess& service, int source, CoverPaints& paints, LoopStarts& starts,
                       Bench::StallProbe& probe, Way way) {
    SignInRound round;
    UiDriverManager* manager = Session::Manager();
    // The page of the last session is gone with its container; its tiles may not count.
    paints.Clear();
    LoginScreen* login = Session::LoginWindow();
    if (!login || !RunUntil([login] { return login->isVisible(); }, 10000))
        return round;
    const qint64 loginShownNs = Bench::StallProbe::MonotonicNs();
    if (way == Way::Old)
        Session::ClearPictureCache();
    if (!Session::PrepareSignIn(source, service.user, service.password))
        return round;
    QApplication::processEvents();
    starts.Clear();
    probe.Start();
    qint64 clickNs = probe.NowNs();
    // Read before the click: the user's click runs the event loop, and the sign-in may be set up within it.
    const int loginsBefore = manager->GetLoginCount();
    CALLGRIND_TOGGLE_COLLECT;
    ResetLongestEvent();
    MarkEvents(QStringLiteral("click on 登录, sign-in %1").arg(manager->GetLoginCount() + 1));
    if (way == Way::User) {
        // The pointer's move and the user's aim come before the press.
        const qint64 atNs = probe.FromMonotonicNs(loginShownNs + kLoginShownToClickNs);
        RunUntil([&] { return probe.NowNs() >= atNs - 200LL * 1000 * 1000; }, 10000);
        const qint64 pressNs = ClickAsUser(login->findChild<QWidget*>(QStringLiteral("loginButton")));
        if (pressNs < 0)
            return round;
        clickNs = probe.FromMonotonicNs(pressNs);
    } else if (!Session::ClickSignIn()) {
        return round;
    }
    // Where the time goes: the sign-in's set-up done, the first tile of the start page, the first cover
    // shown.
    double signedInMs = -1, firstTileMs = -1, firstCoverMs = -1;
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
    const double watchedMs = std::max<double>(kStartPageWatchMs, round.coversMs);
    const Bench::Stretch stall = probe.LongestBetween(clickNs, clickNs + qint64(watchedMs * 1e6));
    round.stallMs = stall.ms;
    Bench::Stretch startPage;
    if (paints.StartPagePaintedNs() >= 0) {
        startPage = probe.LongestBetween(paints.StartPagePaintedNs(), clickNs + kStartPageWatchMs * 1000000LL);
        round.startPageMs = startPage.ms;
    }
    round.longestEvent =
        LongestEvent() + QStringLiteral("; set up at %1 ms, first tile %2 ms, first cover %3 ms; "
                                        "%4 cover pictures in view started by the loop; longest stall %5; "
                                        "start page's %6")
                             .arg(signedInMs, 0, 'f', 0)
                             .arg(firstTileMs, 0, 'f', 0)
                             .arg(firstCoverMs, 0, 'f', 0)
                             .arg(round.started)
                             .arg(stall.Text(), startPage.Text());
    return round;
}

const Source* SourceNamed(const QString& name) {
    for (const Source& source : kSources)
        if (name == QLatin1String(source.name))
            return &source;
    return nullptr;
}

} // namespace

int SignInProcess(Session& session, const QString& sourceName, int later, bool newUser) {
    const Source* source = SourceNamed(sourceName);
    if (!source) {
        std::fprintf(stderr, "unknown source %s\n", qPrintable(sourceName));
        return 2;
    }
    ServiceProcess& service = session.Service();
    // A returning user has seen the news of the day, whose window would cover the start page, and declined
    // the version-change notice; a new user has neither, and signs in once.
    if (!newUser)
        session.PrepareReturningUser();
    struct Step {
        const char* kind;
        int source;
        Way way;
    };
    QList<Step> steps{{"first", source->source, Way::User}};
    if (!newUser) {
        for (int r = 0; r < later; ++r)
            steps.append({"later", source->source, Way::User});
        steps.append({"other", source->other, Way::User});
        steps.append({"other", source->source, Way::User});
        // The bench's old way once, printed beside the user's: settled, the picture cache emptied, the click
        // from the event loop.
        steps.append({"later-old", source->source, Way::Old});
    }
    Bench::StallProbe probe;
    CoverPaints paints(probe);
    LoopStarts starts;
    int from = 0;
    for (int r = 0; r < steps.size(); ++r) {
        if (r > 0)
            session.SignOut();
        if (steps.at(r).way == Way::Old)
            WaitForIdleDownloaders();
        const SignInRound round = SignInOnce(service, steps.at(r).source, paints, starts, probe, steps.at(r).way);
        if (round.coversMs < 0) {
            std::fprintf(stderr, "%s sign-in %d (source %d): the start page's covers in view were not painted\n",
                         source->name, r, steps.at(r).source);
            return 1;
        }
        std::printf("round %s%s stall %.1f busy %.1f covers %.1f started %d startpage %.1f from %d to %d\n",
                    steps.at(r).kind, newUser ? "-new" : "", round.stallMs, round.busyMs, round.coversMs,
                    round.started, round.startPageMs, from, steps.at(r).source);
        std::printf("longest event %s\n", qPrintable(round.longestEvent));
        std::fflush(stdout);
        from = steps.at(r).source;
    }
    return 0;
}

namespace {

// The figures of sign-ins by the name of each figure ("stall", "covers", ...), by the kind of sign-in: "first",
// "first-new" (a new user's), "later", "other" (to another source than the last).
using Figures = std::map<QByteArray, std::map<QByteArray, std::vector<double>>>;

const char* SourceName(int source) {
    for (const Source& s : kSources)
        if (s.source == source)
            return s.name;
    return "?";
}

// Runs `processes` children that sign in to the source, of returning users or of new ones; false when one
// failed. The other-source sign-ins go to `pairs` as well, by "from>to".
bool RunSource(const QString& program, const Source& source, int processes, int later, bool newUser,
               Figures& figures, std::map<QByteArray, std::vector<double>>& pairs) {
    for (int p = 0; p < processes; ++p) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("signin-process"), QString::fromLatin1(source.name),
                              QString::number(later)};
        if (newUser)
            arguments << QStringLiteral("new");
        child.start(program, arguments);
        if (!child.waitForFinished(900000) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: process %d failed (exit %d)\n", source.name, p, child.exitCode());
            return false;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("longest event "))
                std::printf("  %s\n", line.constData());
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() < 2 || w.at(0) != "round")
                continue;
            const QByteArray kind = w.at(1);
            std::map<QByteArray, double> round;
            for (int i = 2; i + 1 < w.size(); i += 2)
                round[w.at(i)] = w.at(i + 1).toDouble();
            for (const auto& [name, value] : round)
                figures[kind][name].push_back(value);
            // Beyond the floor: the covers' time less one tick for each picture the loop started for them.
            figures[kind]["beyond"].push_back(round["covers"] - kTickMs * round["started"]);
            const int from = int(round["from"]);
            const int to = int(round["to"]);
            if (kind == "other")
                pairs[QByteArray(SourceName(from)) + " to " + SourceName(to)].push_back(round["stall"]);
            std::printf(
                "%s process %d %s sign-in%s: longest stall %.1f ms (GUI thread's own work %.1f ms), covers in "
                "view painted after %.0f ms, %d pictures of theirs started (floor %.0f ms); start page's "
                "longest stall until 5 s %.1f ms\n",
                source.name, p, kind.constData(),
                kind == "other" ? qPrintable(QStringLiteral(" (%1 to %2)")
                                                 .arg(QLatin1String(SourceName(from)), QLatin1String(SourceName(to))))
                                : "",
                round["stall"], round["busy"], round["covers"], int(round["started"]), kTickMs * round["started"],
                round["startpage"]);
        }
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int SignInBench(const QString& program, int processes, int later, const QStringList& sourceNames) {
    // The bench takes long with its default rounds: it says so, and why, before it starts.
    const int signIns = int(sourceNames.size()) * processes * (1 + later + 2 + 1 + 1);
    std::printf("signin: %d processes for each of %d sources and each kind of user, %lld processes in all; each "
                "returning user's signs in %d times (the first, %d later, to the other edition and back, once the "
                "old way), each new user's once: %d sign-ins, about %d minutes at about %.0f s a sign-in with its "
                "sign-out, waits and the process's start. Five processes by default, because a stall verdict "
                "takes five rounds of a process's first sign-in, which happens once per process; fewer: run-signin "
                "PROCESSES LATER [SOURCES]\n",
                processes, int(sourceNames.size()), 2LL * processes * sourceNames.size(), 1 + later + 2 + 1, later,
                signIns, int(signIns * kSecondsPerSignIn / 60 + 0.5), kSecondsPerSignIn);
    std::fflush(stdout);
    QElapsedTimer elapsed;
    elapsed.start();
    int failed = 0;
    std::vector<double> otherSource;
    std::map<QByteArray, std::vector<double>> pairs;
    for (const QString& name : sourceNames) {
        const Source* source = SourceNamed(name);
        if (!source) {
            std::fprintf(stderr, "unknown source %s (interior, generic or cowork)\n", qPrintable(name));
            return 2;
        }
        Figures f;
        if (!RunSource(program, *source, processes, later, false, f, pairs) ||
            !RunSource(program, *source, processes, later, true, f, pairs)) {
            ++failed;
            continue;
        }
        std::printf("== %s: %d processes of a returning user, each a first sign-in, %d later ones and one to "
                    "%s and back; %d processes of a new user, each a first sign-in (sample data, cold picture "
                    "cache; stalls from the click until 5 s after it)\n",
                    source->name, processes, later, SourceName(source->other), processes);
        const std::pair<const char*, const char*> kinds[] = {
            {"first", "first sign-in"},
            {"first-new", "a new user's first sign-in"},
            {"later", "later sign-in"},
            {"other", "sign-in to another source"},
            {"later-old", "old way: later sign-in, settled, from the loop"}};
        for (const auto& [kind, label] : kinds) {
            auto& k = f[kind];
            const QByteArray stall = QByteArray(label) + ": longest GUI stall";
            const QByteArray covers = QByteArray(label) + ": click to covers in view";
            Bench::PrintFigures(stall.constData(), k["stall"], "ms");
            Bench::PrintFigures("  of which the GUI thread's own work", k["busy"], "ms");
            Bench::PrintFigures(covers.constData(), k["covers"], "ms");
            Bench::PrintFigures("  cover pictures the loop started for them", k["started"], "");
            Bench::PrintFigures("  beyond their floor (50 ms each)", k["beyond"], "ms");
        }
        std::vector<double> startPage;
        for (const char* kind : {"first", "first-new", "later"})
            startPage.insert(startPage.end(), f[kind]["startpage"].begin(), f[kind]["startpage"].end());
        Bench::PrintFigures("start page's longest stall, first paint to 5 s", startPage, "ms");
        otherSource.insert(otherSource.end(), f["other"]["stall"].begin(), f["other"]["stall"].end());
        const QByteArray prefix(source->prefix);
        Bench::PrintResult((prefix + "signin-first-stall").constData(), f["first"]["stall"], "ms", 200,
                           Bench::Rule::Stall);
        Bench::PrintResult((prefix + "signin-first-stall-new-user").constData(), f["first-new"]["stall"], "ms",
                           200, Bench::Rule::Stall);
        Bench::PrintResult((prefix + "signin-later-stall").constData(), f["later"]["stall"], "ms", 100,
                           Bench::Rule::Stall);
        if (source->source == 2) {
            Bench::PrintResult("signin-covers-beyond-floor", f["first"]["beyond"], "ms", 400);
            Bench::PrintResult("resignin-covers-beyond-floor", f["later"]["beyond"], "ms", 400);
            Bench::PrintResult("interior-start-page-stall", startPage, "ms", 50, Bench::Rule::Stall);
        }
    }
    if (!otherSource.empty()) {
        std::printf("== sign-ins to another source than the last, by pair\n");
        for (const auto& [pair, values] : pairs) {
            const QByteArray label = pair + ": longest GUI stall";
            Bench::PrintFigures(label.constData(), values, "ms");
        }
        Bench::PrintResult("signin-other-source-stall", otherSource, "ms", 100, Bench::Rule::Stall);
    }
    std::printf("signin: %d sign-ins took %.1f minutes\n", signIns, elapsed.elapsed() / 60000.0);
    return failed ? 1 : 0;
}

} // namespace ClientBench
