// The first look at pages (see PageOpenBench.h).
#include "PageOpenBench.h"

#include "AlbumGridBench.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "MenuItemDataModel.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"

#include <QProcess>

#include <cstdio>
#include <map>
#include <vector>

namespace ClientBench {

namespace {

// Pages of the Interior edition that a sign-in leaves to be made later, reached from the top bar and the
// left column: model pages late in the making order and the user's own pages.
constexpr int kUnmadePages[] = {703, 706, 708, 710, 712, 713};
// FirstVisitsBench takes this many entries from the front of the category list; a shorter list
// ends the bench with an error, so at(n) stays in range.
constexpr int kVisits = 8;

// Looks the page up without making it: an id missing from the map gives a default entry, whose
// data() is null. PageOpenProcess relies on this to tell a made page from an unmade one.
QWidget* PageIfMade(int pageId) {
    return Session::Manager()->PageMapCopy().value(pageId).data();
}

// The paints of the page watched, and of what it holds, that reached the screen.
class PagePaint : public ScreenPaints {
public:
    PagePaint()
        : ScreenPaints([this](QObject* widget) {
              // Looked up afresh at each paint, because the page may not exist yet when Watch() is
              // called and is made only after the click.
              QWidget* page = m_pageId ? PageIfMade(m_pageId) : nullptr;
              return page && page->isVisible() &&
                     (widget == page || page->isAncestorOf(static_cast<QWidget*>(widget)));
          }) {}
    // Must run before the click. Clearing after the id is set drops the paints of the page watched
    // before, so that FirstNs() stays negative until the new page paints.
    void Watch(int pageId) {
        m_pageId = pageId;
        Clear();
    }

private:
    // 0 means that no page is watched, and then no paint counts.
    int m_pageId = 0;
};

} // namespace

// Signs in anew for each page, since the turns after a sign-in go on making the pages it left, and
// a second click in the same session could find its page made. The first failure ends the process
// with 1, which makes PageOpenBench give up as well.
int PageOpenProcess(Session& session) {
    Bench::StallProbe probe;
    PagePaint paint;
    for (int pageId : kUnmadePages) {
        Session::ClearPictureCache();
        MarkEvents(QStringLiteral("sign-in for page %1").arg(pageId));
        if (!session.SignInAs(kInterior.source)) {
            std::fprintf(stderr, "the Interior sign-in failed\n");
            return 1;
        }
        // At once, as the window shows: the pages the sign-in left are made on the turns that follow. A page
        // of one's own is a row of the 我的素材 menu, which its tab opens first.
        QWidget* button = PageButton(pageId);
        if (!button) {
            std::fprintf(stderr, "no button in the left column for page %d\n", pageId);
            return 1;
        }
        // Read before the click, which may itself make the page; read afterwards, it could no
        // longer tell a first opening from a page already there.
        const bool made = PageIfMade(pageId) != nullptr;
        paint.Watch(pageId);
        probe.Start();
        // The same moment on two clocks: the probe's for the stalls, the screen's for the paints.
        // Readings of one are not to be subtracted from the other.
        const qint64 clickNs = probe.NowNs();
        const qint64 clickScreenNs = ScreenPaints::NowNs();
        MarkEvents(QStringLiteral("click on page %1").arg(pageId));
        ResetLongestEvent();
        Click(button);
        const bool painted = RunUntil([&] { return paint.FirstNs() >= 0; }, 60000);
        probe.Stop();
        if (!painted) {
            std::fprintf(stderr, "page %d did not reach the screen after the click\n", pageId);
            return 1;
        }
        // From the click until the page's first paint was on the screen, and the stalls that began meanwhile.
        const qint64 responseNs = paint.FirstNs() - clickScreenNs;
        // Only the length is carried from the screen's clock to the probe's. With a click at 2,000
        // ms on the probe's and 90,000 ms on the screen's, and a first paint at 90,080 ms, the
        // response is 80 ms and the stalls are sought from 2,000 to 2,080 ms on the probe's.
        const Bench::Stretch stall = probe.LongestBetween(clickNs, clickNs + responseNs);
        // PageOpenBench reads this line by word position, so a word added or moved here must be
        // changed there too.
        std::printf("open %d made %d response %.1f stall %.1f\n", pageId, made ? 1 : 0, responseNs / 1e6, stall.ms);
        std::printf("  page %d: longest stall %s; longest event %s\n", pageId, qPrintable(stall.Text()),
                    qPrintable(LongestEvent()));
        std::fflush(stdout);
        // The page in view a moment, as a user looks at it.
        MarkEvents(QStringLiteral("page %1 painted").arg(pageId));
        // The condition is never true, so the event loop runs for the whole second.
        RunUntil([] { return false; }, 1000);
    }
    session.SignOut();
    return 0;
}

// Runs the children one after another, so that they do not compete for the machine, and pools
// their figures. One failed child ends the bench without a verdict.
int PageOpenBench(const QString& program, int processes) {
    std::vector<double> response, stall;
    std::map<int, std::vector<double>> byPage;
    int skipped = 0;
    for (int p = 0; p < processes; ++p) {
        QProcess child;
        // The child's errors go straight to the console, while its standard output is kept for
        // parsing below.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("page-open-process")});
        // Ten minutes for all pages of a child together. When the time runs out, the return
        // destroys the QProcess, which kills the child still running.
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "process %d failed (exit %d)\n", p, child.exitCode());
            return 1;
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("  page "))
                std::printf("%s\n", line.constData());
            // "open 703 made 0 response 84.2 stall 31.0" gives eight words, with the values at 1,
            // 3, 5 and 7. Other lines, the empty last one among them, fail the test and are passed
            // over.
            const QList<QByteArray> w = line.simplified().split(' ');
            if (w.size() != 8 || w.at(0) != "open")
                continue;
            const int pageId = w.at(1).toInt();
            std::printf("process %d: page %d%s, click to painted %s ms, longest stall %s ms\n", p, pageId,
                        w.at(3) == "1" ? " (made already: left out)" : "", w.at(5).constData(),
                        w.at(7).constData());
            // Such a click times the showing of a finished page, not its making, so it enters none
            // of the figures and is only counted.
            if (w.at(3) == "1") {
                ++skipped;
                continue;
            }
            response.push_back(w.at(5).toDouble());
            stall.push_back(w.at(7).toDouble());
            byPage[pageId].push_back(w.at(5).toDouble());
        }
        std::fflush(stdout);
    }
    std::printf("%d processes, each an Interior sign-in per page and at once a click on a page not made yet "
                "(%d clicks found the page made and are left out)\n",
                processes, skipped);
    // A page that each process found made has no entry here, and so no line.
    for (const auto& [pageId, values] : byPage) {
        const QByteArray label = QStringLiteral("page %1: click to painted").arg(pageId).toUtf8();
        Bench::PrintFigures(label.constData(), values, "ms");
    }
    Bench::PrintFigures("all pages: click to painted", response, "ms");
    Bench::PrintFigures("all pages: longest GUI stall", stall, "ms");
    Bench::PrintResult("page-first-open-response", response, "ms", 100);
    Bench::PrintResult("page-first-open-stall", stall, "ms", 50, Bench::Rule::Stall);
    return 0;
}

// Repeats the first visits within one client, unlike PageOpenBench: the sign-out and new sign-in
// of each round stand in for a new process.
int FirstVisitsBench(Session& session, int rounds) {
    std::vector<double> stalls, busy;
    std::map<int, std::vector<double>> byPage;
    Bench::StallProbe probe;
    for (int r = 0; r < rounds; ++r) {
        session.SignOut();
        // The downloaders come to rest before the cache is cleared, as a download still under way
        // could put a picture back into it.
        WaitForIdleDownloaders();
        Session::ClearPictureCache();
        if (!session.SignInAs(kGeneric.source)) {
            std::fprintf(stderr, "the Generic sign-in failed\n");
            return 1;
        }
        RunUntil([] { return false; }, 1000);
        const auto categories = Categories(kGeneric);
        if (categories.size() < kVisits) {
            std::fprintf(stderr, "only %d categories\n", int(categories.size()));
            return 1;
        }
        for (int n = 0; n < kVisits; ++n) {
            const auto& [page, node] = categories.at(n);
            ResetLongestEvent();
            probe.Start();
            const bool shown = Visit(page, node);
            probe.Stop();
            if (!shown) {
                std::fprintf(stderr, "category %d (page %d) did not show its tiles\n", n + 1, page);
                return 1;
            }
            stalls.push_back(probe.LongestMs());
            busy.push_back(probe.LongestBusyMs());
            // Keyed by page alone, so a root and a category below it share an entry: two such
            // visits in each of 3 rounds give that page 6 values.
            byPage[page].push_back(probe.LongestMs());
            std::printf(
                "round %d, first visit of page %d%s: longest stall %.1f ms (GUI thread's own work %.1f ms); "
                "longest event %s\n",
                r + 1, page, node ? " (a category below its root)" : "", probe.LongestMs(),
                probe.LongestBusyMs(), qPrintable(LongestEvent()));
            std::fflush(stdout);
        }
    }
    std::printf(
        "%d Generic sign-ins, each followed 1 s later by the first visits of %d categories until their "
        "tiles show their thumbnails (cold picture cache)\n",
        rounds, kVisits);
    for (const auto& [page, values] : byPage) {
        const QByteArray label = QStringLiteral("page %1: longest GUI stall").arg(page).toUtf8();
        Bench::PrintFigures(label.constData(), values, "ms");
    }
    Bench::PrintFigures("all first visits: longest GUI stall", stalls, "ms");
    Bench::PrintFigures("  of which the GUI thread's own work", busy, "ms");
    // The verdict pools the visits of all rounds: 5 rounds of 8 visits give it 40 stalls.
    Bench::PrintResult("generic-first-visits-stall", stalls, "ms", 50, Bench::Rule::Stall);
    return 0;
}

} // namespace ClientBench
