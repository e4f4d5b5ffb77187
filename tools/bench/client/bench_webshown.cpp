// Clicks that meet the web engine in the Interior main window (see WebShownBench.h).
#include "WebShownBench.h"

#include "AlbumGridBench.h"
#include "BenchMemory.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"
#include "UserClicks.h"

#include "IntMiniMain.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntMiniMainTradeMenu.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"
#include "web/WebView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace ClientBench {

namespace {

constexpr qint64 kAfterClickNs = 5000LL * 1000 * 1000;
// What the sign-in starts on its own (the start page's covers, the pages made later) has settled by then.
constexpr int kSettleAfterSignInMs = 3000;

IntMiniMain* Column() {
    return qobject_cast<IntMiniMain*>(Session::Manager()->GetPageMember(6));
}

IntMiniMainMineMenu* MineMenu() {
    IntMiniMain* column = Column();
    return column ? column->GetMiddle()->GetMineMenu() : nullptr;
}

bool WebPanelShown() {
    IntMiniMainMineMenu* mine = MineMenu();
    WebView* view = mine ? mine->GetTradeMenu()->GetWebView() : nullptr;
    return view && view->isVisible();
}

// When a paint of the watched widget (or a widget inside it) first reached the screen, on the probe's clock:
// the turn after the paint, by which the window has flushed what it painted. WatchPage watches a page by its
// id, also one the click is still to make.
class ScreenPaint : public QObject {
public:
    explicit ScreenPaint(const Bench::StallProbe& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~ScreenPaint() override { qApp->removeEventFilter(this); }
    void Watch(QWidget* target) {
        m_target = target;
        m_pageId = -1;
        m_paintedNs = -1;
        m_seen = false;
    }
    void WatchPage(int pageId) {
        Watch(nullptr);
        m_pageId = pageId;
    }
    qint64 OnScreenNs() const { return m_paintedNs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
            return false;
        // Looked up without making it: the bench must not make a page the client has not made.
        QWidget* target = m_pageId >= 0 ? Session::Manager()->PageMapCopy().value(m_pageId).data() : m_target.data();
        if (!target)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != target && !target->isAncestorOf(widget))
            return false;
        m_seen = true;
        QMetaObject::invokeMethod(
            this, [this] { m_paintedNs = m_clock.NowNs(); }, Qt::QueuedConnection);
        return false;
    }

private:
    const Bench::StallProbe& m_clock;
    QPointer<QWidget> m_target;
    int m_pageId = -1;
    qint64 m_paintedNs = -1;
    bool m_seen = false;
};

// Sends a mouse press and release to the middle of the widget from the event loop, while the probe runs:
// the time the click's handlers hold the GUI thread counts as a stall. Returns the moment of the press on
// the probe's clock.
qint64 ClickFromTheLoop(QWidget* target, const Bench::StallProbe& probe) {
    qint64 pressNs = -1;
    QPointer<QWidget> guard(target);
    QTimer::singleShot(0, qApp, [&pressNs, guard, &probe] {
        pressNs = probe.NowNs();
        if (guard)
            QTest::mouseClick(guard, Qt::LeftButton, Qt::NoModifier, guard->rect().center());
    });
    RunUntil([&pressNs] { return pressNs >= 0; }, 10000);
    return pressNs;
}

// Runs the loop until 5 s after the moment, with the probe running.
void RunOnUntil(qint64 fromNs, const Bench::StallProbe& probe) {
    RunUntil([&] { return probe.NowNs() - fromNs >= kAfterClickNs; }, 30000);
}

} // namespace

int MineTabProcess(Session& session) {
    if (!session.SignInAs(kInterior.source)) {
        std::fprintf(stderr, "the Interior sign-in failed\n");
        return 1;
    }
    RunUntil([] { return false; }, kSettleAfterSignInMs);
    WaitForIdleDownloaders();
    QWidget* window = session.Window();
    QWidget* tab = Shown(window, "tabMaterials");
    IntMiniMainMineMenu* mine = MineMenu();
    if (!tab || !mine || mine->isVisible()) {
        std::fprintf(stderr, "no 我的素材 tab to click, or its menu shown already\n");
        return 1;
    }
    const double residentBefore = Bench::ResidentMb();
    Bench::StallProbe probe;
    ScreenPaint paint(probe);
    paint.Watch(mine);
    ResetLongestEvent();
    probe.Start();
    MarkEvents(QStringLiteral("click on 我的素材"));
    const qint64 clickNs = ClickFromTheLoop(tab, probe);
    const bool painted = RunUntil([&] { return paint.OnScreenNs() >= 0; }, 60000);
    const qint64 panelNs = RunStretchNotingShown(probe, clickNs, kAfterClickNs, WebPanelShown);
    probe.Stop();
    if (!painted || clickNs < 0) {
        std::fprintf(stderr, "the mine menu did not paint after the click\n");
        return 1;
    }
    const double response = (paint.OnScreenNs() - clickNs) / 1e6;
    const double stall = probe.LongestMsFrom(clickNs, clickNs + kAfterClickNs);
    std::printf("click to the menu on screen %.1f ms, longest GUI stall over 5 s %.1f ms (GUI thread's own work "
                "within a gap at most %.1f ms; longest event %s), web panel shown after %.0f ms\n",
                response, stall, probe.LongestBusyMs(), qPrintable(LongestEvent()),
                panelNs < 0 ? -1.0 : (panelNs - clickNs) / 1e6);
    std::printf("resident memory before the click %.0f MB, with the web panel shown %.0f MB\n", residentBefore,
                Bench::ResidentMb());
    if (panelNs < 0)
        return 1;

    // Then the first click back on 云素材库: the start page shown again, its albums asked for again.
    QWidget* library = Shown(window, "tabLibrary");
    if (!library) {
        std::fprintf(stderr, "no 云素材库 tab to click back on\n");
        return 1;
    }
    ResetLongestEvent();
    probe.Start();
    MarkEvents(QStringLiteral("click back on 云素材库"));
    const qint64 backNs = ClickFromTheLoop(library, probe);
    RunOnUntil(backNs, probe);
    probe.Stop();
    const double back = probe.LongestMsFrom(backNs, backNs + kAfterClickNs);
    std::printf("then the first click back on 云素材库: longest GUI stall over 5 s %.1f ms (GUI thread's own work "
                "within a gap at most %.1f ms; longest event %s)\n",
                back, probe.LongestBusyMs(), qPrintable(LongestEvent()));
    std::printf("FIGURE response %.2f\nFIGURE stall %.2f\nFIGURE back %.2f\n", response, stall, back);
    std::fflush(stdout);
    return 0;
}

// The moments of the user's clicks, each after the one before: the click back on 云素材库 2.5 s after the
// 我的素材 one, as a user glances at the menu and goes back.
constexpr qint64 kUserClickGapNs = 2500LL * 1000 * 1000;
// The longest event of a click's stretch: from its press until the pointer starts for the next click at
// `nextNs`, which the next stretch counts from then on.
QString LongestEventUntil(qint64 nextNs, const Bench::StallProbe& probe) {
    RunUntil([&] { return probe.NowNs() >= nextNs - kMoveAndAimNs; }, 60000);
    const QString longest = LongestEvent();
    ResetLongestEvent();
    return longest;
}

int MineTabUserProcess(Session& session) {
    // A day's first sign-in: the news window comes by itself after it, as it comes for a user.
    if (!session.SignInAs(kInterior.source, true)) {
        std::fprintf(stderr, "the Interior sign-in failed\n");
        return 1;
    }
    Bench::StallProbe probe;
    probe.Start();
    FirstShow news(probe, NewsWindows());
    const qint64 signedInNs = probe.NowNs();
    QWidget* window = session.Window();
    // The user's first click comes 3 s after the window shows, whatever the downloaders still do.
    RunUntil([&] { return probe.NowNs() - signedInNs >= kSettleAfterSignInMs * 1000000LL; }, 60000);
    QWidget* tab = Shown(window, "tabMaterials");
    IntMiniMainMineMenu* mine = MineMenu();
    if (!tab || !mine || mine->isVisible()) {
        std::fprintf(stderr, "no 我的素材 tab to click, or its menu shown already\n");
        return 1;
    }
    ScreenPaint paint(probe);
    paint.Watch(mine);
    ResetLongestEvent();
    MarkEvents(QStringLiteral("user's click on 我的素材"));
    const qint64 clickNs = UserClickAt(tab, probe.NowNs(), probe);
    if (clickNs < 0) {
        std::fprintf(stderr, "the click on 我的素材 came to nothing\n");
        return 1;
    }
    if (!RunUntil([&] { return paint.OnScreenNs() >= 0; }, 60000)) {
        std::fprintf(stderr, "the mine menu did not paint after the click\n");
        return 1;
    }
    const double response = (paint.OnScreenNs() - clickNs) / 1e6;
    // Then back on 云素材库, to 我的素材 again and on its row 我上传的所有模型, each 2.5 s after the last.
    QWidget* library = nullptr;
    if (!RunUntil([&] { return (library = Shown(window, "tabLibrary")) != nullptr; }, 10000)) {
        std::fprintf(stderr, "no 云素材库 tab to click back on\n");
        return 1;
    }
    const QString clickEvent = LongestEventUntil(clickNs + kUserClickGapNs, probe);
    MarkEvents(QStringLiteral("user's click back on 云素材库"));
    const qint64 backNs = UserClickAt(library, clickNs + kUserClickGapNs, probe);
    QWidget* materials = Shown(window, "tabMaterials");
    const QString backEvent = LongestEventUntil(backNs + kUserClickGapNs, probe);
    MarkEvents(QStringLiteral("user's click to 我的素材 again"));
    const qint64 returnNs = UserClickAt(materials, backNs + kUserClickGapNs, probe);
    QWidget* row = nullptr;
    RunUntil([&] { return (row = Shown(window, "mineRow_708")) != nullptr; }, 10000);
    paint.WatchPage(708);
    const QString againEvent = LongestEventUntil(returnNs + kUserClickGapNs, probe);
    MarkEvents(QStringLiteral("user's click on row 我上传的所有模型"));
    const qint64 rowNs = UserClickAt(row, returnNs + kUserClickGapNs, probe);
    const bool rowPainted = RunUntil([&] { return paint.OnScreenNs() >= 0; }, 60000);
    RunUntil([&] { return probe.NowNs() - rowNs >= kUserClickGapNs; }, 60000);
    const QString rowEvent = LongestEvent();
    if (backNs < 0 || returnNs < 0 || rowNs < 0 || !rowPainted) {
        std::fprintf(stderr, "a click came to nothing, or the page of 我上传的所有模型 did not paint\n");
        return 1;
    }
    const double rowResponse = (paint.OnScreenNs() - rowNs) / 1e6;
    // The first click's menu: its paint was watched until the next watch began.
    const double stall = probe.LongestMsFrom(clickNs, backNs);
    const double back = probe.LongestMsFrom(backNs, returnNs);
    const double again = probe.LongestMsFrom(returnNs, rowNs);
    const double rowStall = probe.LongestMsFrom(rowNs, rowNs + kUserClickGapNs);

    // The news window, as it comes by itself.
    ResetLongestEvent();
    MarkEvents(QStringLiteral("waiting for the news window"));
    if (!WaitForNews(news, signedInNs, probe))
        return 1;
    RunUntil([&] { return probe.NowNs() - news.ShownNs() >= kAfterClickNs; }, 60000);
    probe.Stop();
    const Bench::Stretch newsGap = probe.LongestFrom(news.ShownNs() - kNewsBeforeShowNs, news.ShownNs() + kAfterClickNs);
    const double newsStall = newsGap.ms;
    std::printf("user's clicks through the window system: 我的素材 menu on screen %.1f ms after the press, longest "
                "GUI stall until the next click %.1f ms (longest event %s); back on 云素材库 %.1f ms (%s); 我的素材 "
                "again %.1f ms (%s); row 我上传的所有模型 page on screen after %.1f ms, stall %.1f ms (%s); the news window "
                "%.0f s after the sign-in, stall %s (the longest event since the row's stretch %s)\n",
                response, stall, qPrintable(clickEvent), back, qPrintable(backEvent),
                again, qPrintable(againEvent), rowResponse, rowStall, qPrintable(rowEvent), (news.ShownNs() - signedInNs) / 1e9,
                qPrintable(newsGap.Text()), qPrintable(LongestEvent()));
    std::printf("FIGURE user-response %.2f\n", response);
    std::printf("FIGURE user-stall %.2f\nFIGURE user-back %.2f\nFIGURE user-again %.2f\nFIGURE user-row-response "
                "%.2f\nFIGURE user-row-stall %.2f\nFIGURE user-news %.2f\n",
                stall, back, again, rowResponse, rowStall, newsStall);
    std::fflush(stdout);
    return 0;
}

int MineTabBench(const QString& program, int processes) {
    // The reference beside the client, the two alternating, so that both meet the same load.
    const QString engine = QCoreApplication::applicationDirPath() + QStringLiteral("/kiv-bench-engine-start");
    std::map<QByteArray, std::vector<double>> figures;
    std::vector<double> engineStalls;
    std::vector<double> ratios;
    std::map<QByteArray, double> old;
    double oldEngine = -1;
    int failed = 0;
    for (int round = 0; round < processes; ++round) {
        int clientFailed = 0;
        int engineFailed = 0;
        std::map<QByteArray, std::vector<double>> client;
        std::map<QByteArray, std::vector<double>> reference;
        for (int side = 0; side < 2; ++side) {
            if ((round + side) % 2 == 0)
                client = Bench::RunSamples(program, {QStringLiteral("mine-tab-user-process")}, 1, &clientFailed);
            else
                reference = Bench::RunSamples(engine, {}, 1, &engineFailed);
        }
        // Round 0 also runs the bench's old way, printed beside the new for one round: the click sent from
        // the event loop to the widget at settled moments, the news kept away.
        if (round == 0) {
            int oldFailed = 0;
            auto oldWay = Bench::RunSamples(program, {QStringLiteral("mine-tab-process")}, 1, &oldFailed);
            for (const auto& [name, values] : oldWay)
                old[name] = values.front();
            if (!oldFailed && !engineFailed)
                oldEngine = reference["stall"].front();
        }
        failed += clientFailed + engineFailed;
        if (clientFailed || engineFailed)
            continue;
        for (const auto& [name, values] : client)
            figures[name].push_back(values.front());
        engineStalls.push_back(reference["stall-2500"].front());
        ratios.push_back(client["user-stall"].front() / std::max(reference["stall-2500"].front(), 1e-9));
    }
    std::printf("%d rounds, each a client process and the minimal program that starts the engine "
                "(kiv-bench-engine-start), in turns (%d failed). In the client, a day's first Interior sign-in; "
                "the user's clicks through the window system: %d s after it on 我的素材, then every 2.5 s back on "
                "云素材库, on 我的素材 again and on its row 我上传的所有模型; then the news window as it comes\n",
                processes, failed, kSettleAfterSignInMs / 1000);
    Bench::PrintFigures("click to the menu on screen", figures["user-response"], "ms");
    Bench::PrintFigures("longest GUI stall, click to the next click", figures["user-stall"], "ms");
    // The minimal program's stall is what the engine's start costs wherever it falls: beside the client's,
    // for scale; the client's click is judged by its own goal.
    Bench::PrintFigures("minimal program's engine start: GUI stall, 2.5 s", engineStalls, "ms");
    Bench::PrintFigures("client's stall over the minimal one's, per round", ratios, "x");
    Bench::PrintFigures("back on 云素材库: longest GUI stall", figures["user-back"], "ms");
    Bench::PrintFigures("我的素材 again: longest GUI stall", figures["user-again"], "ms");
    Bench::PrintFigures("row 我上传的所有模型: click to its page on screen", figures["user-row-response"], "ms");
    Bench::PrintFigures("row 我上传的所有模型: longest GUI stall", figures["user-row-stall"], "ms");
    Bench::PrintFigures("the news window: longest GUI stall", figures["user-news"], "ms");
    if (!old.empty())
        std::printf("the bench's old way, round 0 (a click from the loop 3 s after the sign-in and the downloaders "
                    "idle, back 5 s after, no news): menu on screen %.1f ms, stall %.1f ms over 5 s, %.2fx the "
                    "minimal program's %.1f ms; back on 云素材库 %.1f ms\n",
                    old["response"], old["stall"], old["stall"] / std::max(oldEngine, 1e-9), oldEngine,
                    old["back"]);
    Bench::PrintResult("mine-tab-first-click-response", figures["user-response"], "ms", 100, Bench::Rule::Stall);
    Bench::PrintResult("mine-tab-first-click-stall", figures["user-stall"], "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("cloud-tab-return-stall", figures["user-back"], "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("mine-tab-return-stall", figures["user-again"], "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("mine-row-first-click-response", figures["user-row-response"], "ms", 100,
                       Bench::Rule::Stall);
    Bench::PrintResult("news-window-stall", figures["user-news"], "ms", 50, Bench::Rule::Stall);
    return failed ? 1 : 0;
}

int WebShownBench(Session& session, int rounds) {
    if (!session.SignInAs(kInterior.source)) {
        std::fprintf(stderr, "the Interior sign-in failed\n");
        return 1;
    }
    QWidget* window = session.Window();
    RunUntil([] { return false; }, kSettleAfterSignInMs);
    Bench::StallProbe probe;
    probe.Start();
    if (QWidget* tab = Shown(window, "tabMaterials"))
        UserClickAt(tab, probe.NowNs(), probe);
    if (!RunUntil(WebPanelShown, 60000)) {
        std::fprintf(stderr, "the web panel of the mine menu did not show\n");
        return 1;
    }
    RunUntil([] { return false; }, kSettleAfterSignInMs);

    // What a user clicks with the web panel in the window, in turn: the mine menu's rows, the other tab and
    // back, the points icon (the 积分中心 popup over the window) and the popup's close button.
    struct Click {
        const char* widget;
        const char* what;
    };
    const Click clicks[] = {
        {"mineRow_708", "row 我上传的所有模型"}, {"mineRow_710", "row 我下载到本地的模型"},
        {"mineRow_712", "row 我收藏的模型集"},   {"mineRow_713", "row 我的收藏集"},
        {"tabLibrary", "tab 云素材库"},          {"tabMaterials", "tab 我的素材"},
        {"btnUserPoints", "积分中心 popup"},     {"closeButton", "its close button"},
    };
    std::vector<double> stalls;
    std::vector<double> oldStalls;
    std::map<QByteArray, std::vector<double>> byClick;
    // The user's rounds: each click through the window system (ClickAsUser) 2.5 s after the last, nothing
    // waiting for idle downloaders, its stall until the next. Round 0 counts too: it makes the pages the
    // clicks open, and shows the start page again for the first time, as a user meets them. After them, one
    // round the bench's old way, printed beside: the downloaders idle, each click sent from the event loop and
    // followed for 5 s.
    for (int r = 0; r <= rounds; ++r) {
        const bool oldWay = r == rounds;
        if (oldWay)
            WaitForIdleDownloaders();
        for (const Click& click : clicks) {
            QWidget* target = Shown(window, click.widget);
            if (!target) {
                std::fprintf(stderr, "round %d: nothing shown to click as %s\n", r, click.what);
                return 1;
            }
            ResetLongestEvent();
            probe.Start();
            MarkEvents(QStringLiteral("click on %1").arg(QString::fromUtf8(click.what)));
            const qint64 clickNs =
                oldWay ? ClickFromTheLoop(target, probe) : UserClickAt(target, probe.NowNs(), probe);
            if (clickNs < 0) {
                std::fprintf(stderr, "round %d: the click on %s came to nothing\n", r, click.what);
                return 1;
            }
            const qint64 untilNs = clickNs + (oldWay ? kAfterClickNs : kUserClickGapNs);
            RunUntil([&] { return probe.NowNs() >= untilNs; }, 30000);
            probe.Stop();
            const double stall = probe.LongestMsFrom(clickNs, untilNs);
            if (oldWay) {
                oldStalls.push_back(stall);
            } else {
                stalls.push_back(stall);
                byClick[click.what].push_back(stall);
            }
            std::printf("round %d%s, %s: longest GUI stall %.1f ms (GUI thread's own work within a gap at most "
                        "%.1f ms; longest event %s)\n",
                        r, oldWay ? " (old way)" : "", click.what, stall, probe.LongestBusyMs(),
                        qPrintable(LongestEvent()));
            std::fflush(stdout);
        }
        if (!WebPanelShown()) {
            std::fprintf(stderr, "round %d: the web panel is no longer shown\n", r);
            return 1;
        }
    }
    std::printf("%d rounds of %d clicks with the mine menu's web panel in the window, each through the window "
                "system 2.5 s after the last and followed until the next, the first of them making their pages\n",
                rounds, int(std::size(clicks)));
    for (const auto& [what, values] : byClick)
        Bench::PrintFigures(what.constData(), values, "ms");
    Bench::PrintFigures("all clicks: longest GUI stall", stalls, "ms");
    Bench::PrintFigures("old way, one round: longest GUI stall", oldStalls, "ms");
    Bench::PrintResult("web-shown-click-stall", stalls, "ms", 50, Bench::Rule::Stall);
    return 0;
}

} // namespace ClientBench
