// The sign-in as the user meets it, in the Interior edition (the login window's default source) against the
// sample data of the demo, the client set up as `main` sets it up:
//   first sign-in  the process's first: from the click on 登录 until every album tile of the start page (300)
//                  in view has painted its covers, with the longest GUI stall over that time;
//   later ones     1 s after the covers, the user signs out and in again (the last session's pictures of the
//                  tiles below the fold still queued, the picture cache emptied): the same two figures.
// The first sign-in of a process happens once per process, so the bench runs itself `processes` times
// (`signin-process`), each child signing in 1 + `later` times, and gathers their figures.
#include "AlbumGridBench.h"
#include "BenchSupport.h"
#include "ClientSession.h"

#include "IntPageCollectionsIndex_RowItem.h"
#include "UiDriverManager.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QHash>
#include <QTimer>

#include <cstdio>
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
// Under valgrind everything takes some 50 times longer.
int LimitMs() {
    return RUNNING_ON_VALGRIND ? 1200000 : 60000;
}

// The tile's large cover and the four places of its mosaic.
bool IsCoverLabel(QObject* o) {
    const QString name = o->objectName();
    return qobject_cast<QLabel*>(o) && (name == QLatin1String("coverLabel") || name.startsWith(QLatin1String("thumb")));
}

// Remembers which picture each cover label of an album tile showed when it last painted.
class CoverPaints : public QObject {
public:
    CoverPaints() { qApp->installEventFilter(this); }
    ~CoverPaints() override { qApp->removeEventFilter(this); }
    void Clear() { m_painted.clear(); }
    // The label has painted the picture it holds now.
    bool Painted(QLabel* label) const { return m_painted.value(label, 0) == label->pixmap().cacheKey(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && IsCoverLabel(watched))
            m_painted.insert(watched, static_cast<QLabel*>(watched)->pixmap().cacheKey());
        return false;
    }

private:
    QHash<QObject*, qint64> m_painted;
};

bool InView(QWidget* widget) {
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

// Every album tile of the start page in view shows its covers, and each of its pictures in view has been
// painted since (at least one tile in view). Unpainted: the tiles in view that are not done yet.
bool CoversInViewPainted(const CoverPaints& paints, int* unpainted = nullptr, int* pictures = nullptr) {
    QWidget* page = Session::Manager()->GetPage(kStartPage);
    if (!page || !page->isVisible() || !page->window()->isVisible())
        return false;
    int inView = 0;
    int notDone = 0;
    for (auto* tile : page->findChildren<IntPageCollectionsIndex_RowItem*>()) {
        if (!InView(tile))
            continue;
        ++inView;
        bool done = tile->IsCoverShown();
        if (done)
            for (QLabel* label : tile->findChildren<QLabel*>()) {
                if (!IsCoverLabel(label) || label->pixmap().isNull() || !InView(label))
                    continue;
                if (pictures)
                    ++*pictures;
                if (!paints.Painted(label))
                    done = false;
            }
        if (!done) {
            ++notDone;
            if (!unpainted)
                return false;
        }
    }
    if (unpainted)
        *unpainted = notDone;
    return inView > 0 && notDone == 0;
}

struct SignInRound {
    double stallMs = -1;
    double busyMs = -1;
    double coversMs = -1;
    QString longestEvent;
};

SignInRound SignInOnce(const ServiceProcess& service, CoverPaints& paints) {
    SignInRound round;
    UiDriverManager* manager = Session::Manager();
    auto* login = qobject_cast<LoginScreen*>(manager->GetPageMember(4));
    if (!login || !RunUntil([login] { return login->isVisible(); }, 10000))
        return round;
    // The page of the last session is gone with its container; its tiles may not count.
    paints.Clear();
    Session::ClearPictureCache();
    login->ChooseLoginSource(2);
    login->SetUserAndPassword(service.user.toStdString(), service.password.toStdString());
    QApplication::processEvents();
    Bench::StallProbe probe;
    probe.Start();
    QElapsedTimer clock;
    clock.start();
    CALLGRIND_TOGGLE_COLLECT;
    ResetLongestEvent();
    login->m_Login(1);
    // Where the time goes: the sign-in's set-up done, the first tile of the start page, the first cover shown.
    double signedInMs = -1, firstTileMs = -1, firstCoverMs = -1;
    const int loginsBefore = manager->GetLoginCount();
    const bool shown = RunUntil(
        [&] {
            const double now = clock.nsecsElapsed() / 1e6;
            if (signedInMs < 0 && manager->GetLoginCount() > loginsBefore)
                signedInMs = now;
            if (signedInMs >= 0 && (firstTileMs < 0 || firstCoverMs < 0)) {
                if (QWidget* page = manager->GetPage(kStartPage)) {
                    const auto tiles = page->findChildren<IntPageCollectionsIndex_RowItem*>();
                    if (firstTileMs < 0 && !tiles.isEmpty())
                        firstTileMs = now;
                    for (auto* tile : tiles)
                        if (firstCoverMs < 0 && tile->GetCoverCount() > 0 && tile->IsCoverShown())
                            firstCoverMs = now;
                }
            }
            return CoversInViewPainted(paints);
        },
        LimitMs());
    round.coversMs = clock.nsecsElapsed() / 1e6;
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(Session::Manager()->GetLoginCount() == 1 ? "first sign-in" : "later sign-in");
    probe.Stop();
    if (!shown) {
        int unpainted = 0;
        CoversInViewPainted(paints, &unpainted);
        std::fprintf(stderr, "start page: %d tiles in view without their covers painted\n", unpainted);
        return SignInRound();
    }
    round.stallMs = probe.LongestMs();
    round.busyMs = probe.LongestBusyMs();
    // Each cover in view that had to be fetched took one 50 ms tick of the picture queue at least.
    int pictures = 0;
    CoversInViewPainted(paints, nullptr, &pictures);
    round.longestEvent = LongestEvent() + QStringLiteral("; set up at %1 ms, first tile %2 ms, first cover %3 ms; "
                                                         "%4 cover pictures in view")
                                              .arg(signedInMs, 0, 'f', 0)
                                              .arg(firstTileMs, 0, 'f', 0)
                                              .arg(firstCoverMs, 0, 'f', 0)
                                              .arg(pictures);
    return round;
}

} // namespace

// One client process: the first sign-in and `later` more; prints one "round" line per sign-in.
int SignInProcess(Session& session, int later) {
    ServiceProcess& service = session.Service();
    // A returning user who has seen the news of the day: its window would cover the start page.
    session.PrepareReturningUser();
    CoverPaints paints;
    for (int r = 0; r <= later; ++r) {
        if (r > 0) {
            RunUntil([] { return false; }, 1000);
            session.SignOut();
        }
        const SignInRound round = SignInOnce(service, paints);
        if (round.coversMs < 0) {
            std::fprintf(stderr, "sign-in %d: the start page's covers in view were not painted\n", r);
            return 1;
        }
        std::printf("round %s stall %.1f busy %.1f covers %.1f\n", r == 0 ? "first" : "later", round.stallMs,
                    round.busyMs, round.coversMs);
        std::printf("longest event %s\n", qPrintable(round.longestEvent));
        std::fflush(stdout);
    }
    return 0;
}

int SignInBench(const QString& program, int processes, int later) {
    std::vector<double> firstStall, firstBusy, firstCovers, laterStall, laterBusy, laterCovers;
    for (int p = 0; p < processes; ++p) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("signin-process"), QString::number(later)});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "process %d failed (exit %d)\n", p, child.exitCode());
            return 1;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("longest event "))
                std::printf("  %s\n", line.constData());
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() != 8 || w.at(0) != "round")
                continue;
            const bool first = w.at(1) == "first";
            (first ? firstStall : laterStall).push_back(w.at(3).toDouble());
            (first ? firstBusy : laterBusy).push_back(w.at(5).toDouble());
            (first ? firstCovers : laterCovers).push_back(w.at(7).toDouble() / 1000);
            std::printf("process %d %s sign-in: longest stall %s ms (GUI thread's own work %s ms), covers in view "
                        "painted after %s ms\n",
                        p, first ? "first" : "later", w.at(3).constData(), w.at(5).constData(), w.at(7).constData());
        }
        std::fflush(stdout);
    }
    std::printf("%d processes, each a first sign-in and %d later ones (Interior edition, sample data, cold "
                "picture cache)\n",
                processes, later);
    Bench::PrintFigures("first sign-in: longest GUI stall", firstStall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", firstBusy, "ms");
    Bench::PrintFigures("first sign-in: click to covers in view", firstCovers, "s");
    Bench::PrintFigures("later sign-in: longest GUI stall", laterStall, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", laterBusy, "ms");
    Bench::PrintFigures("later sign-in: click to covers in view", laterCovers, "s");
    Bench::PrintResult("signin-first-stall", firstStall, "ms", 200, Bench::Rule::Stall);
    Bench::PrintResult("signin-later-stall", laterStall, "ms", 100, Bench::Rule::Stall);
    Bench::PrintResult("signin-first-covers", firstCovers, "s", 1.5);
    Bench::PrintResult("resignin-covers", laterCovers, "s", 1.5);
    return 0;
}

} // namespace ClientBench
