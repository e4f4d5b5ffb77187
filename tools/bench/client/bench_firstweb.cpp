// The first web page of a session (see FirstWebBench.h).
#include "FirstWebBench.h"

#include "AlbumGridBench.h"
#include "BenchSupport.h"
#include "ClientSession.h"
#include "ClientWalk.h"
#include "UserClicks.h"

#include "IF_FrontLevelWidgetsContainer.h"
#include "UiDriverManager.h"
#include "WebPopupFrame.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "web/WebView.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <cstdio>
#include <map>
#include <vector>

namespace ClientBench {

namespace {

// What the user does after the sign-in has settled, and how long the stretch of a click lasts (the user's
// next click comes then).
constexpr qint64 kSettleNs = 3000LL * 1000 * 1000;
constexpr qint64 kClickStretchNs = 2500LL * 1000 * 1000;
// The news window's stretch runs on this long after its show.
constexpr qint64 kNewsAfterShowNs = 5000LL * 1000 * 1000;

// The upload popup's web view, once it shows its page.
bool UploadPageShown() {
    // Polled before the popup exists, so a missing container, form or view gives null at its step
    // and the answer is false. An existing view isn't enough either: it must have its engine and
    // be visible.
    auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Session::Manager()->GetPageMember(99998));
    auto* popup = front ? qobject_cast<WebPopupFrame*>(front->GetForm(QStringLiteral("PopupGroupModelsUpload")))
                        : nullptr;
    WebView* view = popup ? popup->GetWebView() : nullptr;
    return view && view->HasEngine() && view->isVisible();
}

// The result of one click. A round that broke off keeps the -1 values, because all three fields
// are filled together at the end. Callers therefore test only stallMs < 0.
struct PopupRound {
    double stallMs = -1;
    double shownMs = -1;
    QString longestEvent;
};

// 3 s after the sign-in, the user's click on 上传模型; the stall until the stretch's end.
PopupRound ClickUploadPopup(Session& session, Bench::StallProbe& probe, const char* what) {
    PopupRound round;
    const qint64 signedInNs = probe.NowNs();
    // The wait ends kMoveAndAimNs short of the 3 s, leaving that time for the click's own lead-up,
    // so that the press falls about 3 s after this function was entered. Callers must call it
    // straight after the sign-in for that to hold.
    RunUntil([&] { return probe.NowNs() - signedInNs >= kSettleNs - kMoveAndAimNs; }, 60000);
    QWidget* button = Shown(session.Window(), "btnUploadModel");
    if (!button) {
        std::fprintf(stderr, "%s: no 上传模型 button to click\n", what);
        return round;
    }
    // Reset only after the settling time, so that an event from the sign-in can't be reported as
    // the longest one of the click.
    ResetLongestEvent();
    MarkEvents(QStringLiteral("user's click on 上传模型, %1").arg(QLatin1String(what)));
    const qint64 pressNs = UserClickAt(button, probe.NowNs(), probe);
    if (pressNs < 0) {
        std::fprintf(stderr, "%s: the click on 上传模型 came to nothing\n", what);
        return round;
    }
    // Needs the time of the press, not of the call to UserClickAt, as the stretch, the stall and
    // the time to the page are all counted from it.
    const qint64 shownNs = RunStretchNotingShown(probe, pressNs, kClickStretchNs, UploadPageShown);
    if (shownNs < 0) {
        std::fprintf(stderr, "%s: the upload popup did not show its page\n", what);
        return round;
    }
    // The span is fixed at 2.5 s from the press, whenever the page showed, so rounds with a quick
    // and a slow page stay comparable.
    round.stallMs = probe.LongestMsFrom(pressNs, pressNs + kClickStretchNs);
    // Nanoseconds to milliseconds: a page shown 840,000,000 ns after the press gives 840.
    round.shownMs = (shownNs - pressNs) / 1e6;
    round.longestEvent = LongestEvent();
    return round;
}

} // namespace

int FirstWebPopupProcess(Session& session) {
    Bench::StallProbe probe;
    probe.Start();
    // The login window as the user meets it: shown, the source picked, the account and password typed.
    LoginScreen* login = Session::LoginWindow();
    // A null login window must be caught first, since the lambda dereferences it on each poll.
    if (!login || !RunUntil([login] { return login->isVisible(); }, 60000)) {
        std::fprintf(stderr, "no login window\n");
        return 1;
    }
    const qint64 loginShownNs = probe.NowNs();
    ResetLongestEvent();
    MarkEvents(QStringLiteral("login window"));
    RunUntil([&] { return probe.NowNs() - loginShownNs >= kSettleNs; }, 60000);
    // The typing is part of the login figure: the stall is read after this call and before
    // SignInAs, so the sign-in itself stays out of it.
    if (!Session::PrepareSignIn(kInterior.source, session.Service().user, session.Service().password)) {
        std::fprintf(stderr, "the login window took no sign-in\n");
        return 1;
    }
    const double loginStall = probe.LongestMsFrom(loginShownNs, probe.NowNs());
    const QString loginEvent = LongestEvent();
    if (!session.SignInAs(kInterior.source)) {
        std::fprintf(stderr, "the Interior sign-in failed\n");
        return 1;
    }
    const PopupRound first = ClickUploadPopup(session, probe, "first session");
    // ClickUploadPopup has already printed the reason, so the process just ends with a failure and
    // prints no figures.
    if (first.stallMs < 0)
        return 1;
    // The second session runs in the same process, so its popup is the session's first but no
    // longer the process's first. The difference between the two rounds shows what only the
    // process's first web page costs.
    if (!session.SignInAs(kInterior.source, false, true)) {
        std::fprintf(stderr, "the member's sign-in failed\n");
        return 1;
    }
    const PopupRound next = ClickUploadPopup(session, probe, "next session");
    probe.Stop();
    if (next.stallMs < 0)
        return 1;
    std::printf("login window: longest GUI stall %.1f ms from its show through the user's typing (longest event "
                "%s); 上传模型 through the window system, the first web popup of the process: longest GUI stall "
                "%.1f ms (longest event %s), page shown after %.0f ms; of the next session: %.1f ms (%s), page "
                "shown after %.0f ms\n",
                loginStall, qPrintable(loginEvent), first.stallMs, qPrintable(first.longestEvent), first.shownMs,
                next.stallMs, qPrintable(next.longestEvent), next.shownMs);
    // These names are the keys under which FirstWebPopupBench looks up the figures; a name changed
    // here must be changed there too.
    std::printf("FIGURE login %.2f\nFIGURE first %.2f\nFIGURE first-shown %.2f\nFIGURE next %.2f\n"
                "FIGURE next-shown %.2f\n",
                loginStall, first.stallMs, first.shownMs, next.stallMs, next.shownMs);
    // Output to a pipe is buffered, so the figures are pushed out before the client starts to shut
    // down.
    std::fflush(stdout);
    return 0;
}

int FirstWebPopupBench(const QString& program, int processes) {
    int failed = 0;
    // Each sample needs a client process of its own, because a process has only one first web
    // popup.
    auto figures =
        Bench::RunSamples(program, {QStringLiteral("first-web-popup-process")}, processes, &failed);
    std::printf("%d client processes (%d failed), round 0 counted; in each the login window until the click on "
                "登录, an Interior sign-in and 3 s later the user's click on 上传模型 through the window system, then "
                "a sign-out, the member's sign-in and the same click\n",
                processes, failed);
    Bench::PrintFigures("login window: longest GUI stall", figures["login"], "ms");
    Bench::PrintFigures("first web popup: longest GUI stall, 2.5 s", figures["first"], "ms");
    Bench::PrintFigures("first web popup: page shown after", figures["first-shown"], "ms");
    Bench::PrintFigures("next session's first: longest GUI stall", figures["next"], "ms");
    Bench::PrintFigures("next session's first: page shown after", figures["next-shown"], "ms");
    // Only the three stalls get a result line; the times until the page is shown are printed for
    // information.
    Bench::PrintResult("login-window-stall", figures["login"], "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("first-web-popup-stall", figures["first"], "ms", 50, Bench::Rule::Stall);
    Bench::PrintResult("first-web-popup-next-session-stall", figures["next"], "ms", 50, Bench::Rule::Stall);
    // The exit code tells whether the processes ran through, not whether the stalls were short
    // enough.
    return failed ? 1 : 0;
}

int NewsFirstWebProcess(Session& session, int source) {
    // A day's first sign-in: the news window comes by itself after it.
    if (!session.SignInAs(source, true)) {
        std::fprintf(stderr, "the sign-in to source %d failed\n", source);
        return 1;
    }
    Bench::StallProbe probe;
    probe.Start();
    // Set up right after the sign-in and before any further waiting, as the window comes without a
    // click and its show has to be caught.
    FirstShow news(probe, NewsWindows());
    const qint64 signedInNs = probe.NowNs();
    ResetLongestEvent();
    MarkEvents(QStringLiteral("waiting for the news window"));
    if (!WaitForNews(news, signedInNs, probe))
        return 1;
    // The stretch must have run to its end before the stall over it is read.
    RunUntil([&] { return probe.NowNs() - news.ShownNs() >= kNewsAfterShowNs; }, 60000);
    probe.Stop();
    // The span opens kNewsBeforeShowNs ahead of the show, so work that blocks the GUI just before
    // the window appears counts too. With a show at 12 s it ends at 17 s.
    const double stall = probe.LongestMsFrom(news.ShownNs() - kNewsBeforeShowNs, news.ShownNs() + kNewsAfterShowNs);
    std::printf("source %d: the news window %.0f s after the sign-in, the session's first web page: longest GUI "
                "stall %.1f ms (longest event %s)\n",
                source, (news.ShownNs() - signedInNs) / 1e9, stall, qPrintable(LongestEvent()));
    std::printf("FIGURE news %.2f\n", stall);
    std::fflush(stdout);
    return 0;
}

int NewsFirstWebBench(const QString& program, int processes) {
    // Interior, Generic, Interior co-work.
    const int sources[] = {2, 3, 4};
    std::vector<double> stalls;
    std::map<int, std::vector<double>> bySource;
    int failed = 0;
    for (int round = 0; round < processes; ++round) {
        // Rounds 0, 1, 2, 3 take sources 2, 3, 4, 2. Seven processes give source 2 three samples
        // and the others two each.
        const int source = sources[round % 3];
        int roundFailed = 0;
        // One process per call, since the source argument changes from round to round; the
        // figure's list is then read through its first value.
        auto figures = Bench::RunSamples(program, {QStringLiteral("news-first-web-process"), QString::number(source)},
                                         1, &roundFailed);
        failed += roundFailed;
        // A failed round has no figure to rely on, and front() on an empty list is undefined, so
        // it is only counted.
        if (roundFailed)
            continue;
        stalls.push_back(figures["news"].front());
        bySource[source].push_back(figures["news"].front());
    }
    std::printf("%d client processes (%d failed), round 0 counted; each a day's first sign-in, the sources in "
                "turn, nothing else done: the news window is the session's first web page\n",
                processes, failed);
    // The map runs in ascending order of source, whatever the order of the rounds. A source with
    // no successful round has no entry and so gets no line.
    for (const auto& [source, values] : bySource)
        Bench::PrintFigures(source == 2   ? "Interior: longest GUI stall"
                            : source == 3 ? "Generic: longest GUI stall"
                                          : "Interior co-work: longest GUI stall",
                            values, "ms");
    Bench::PrintFigures("all: longest GUI stall", stalls, "ms");
    Bench::PrintResult("news-window-first-web-stall", stalls, "ms", 50, Bench::Rule::Stall);
    return failed ? 1 : 0;
}

} // namespace ClientBench
