// The client's memory over a user's session (see SessionBench.h). The walk, in one client: the Generic
// edition signed in, its model pages (15 by default, every top page among them), its web popup (the trade
// centre) opened and closed five times, the news window shown and closed; then the same in the Interior
// edition with its
// seven web popup requests (six popups, the group upload both for an upload and for a collection). After
// each step the client's resident memory, and the web engine's helper processes beside it.
//
// Figures: session-memory, the most the client held at any step; session-memory-peak, the most it held at any
// moment of its life, popups open included (the kernel's peak, VmHWM; a sampler every 25 ms tells in which
// part of the walk it came); session-popup-growth, the client's memory after the fifth round of an edition's
// popups over that after its first (the larger of the two editions). Pages, categories and popups are opened
// by the user's clicks, and closed by them.
#include "SessionBench.h"

#include "BenchMemory.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include "ClosedViewRelease.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "UiDriverManager.h"
#include "WebEngineUse.h"
#include "web/WebView.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <cstdio>

namespace ClientBench {

namespace {

constexpr int kPopupRounds = 5;

struct PopupRequest {
    const char* key;
    const char* args;
    // The button of the left column's top a user clicks for it; null for a request no click of the sample
    // account reaches (the team management of a co-work owner, an unfinished model of one's own, a business
    // user's collection, a report a web page asks for): it is asked for by its key.
    const char* button;
};

const PopupRequest kGenericPopups[] = {
    {"PopupGenericTraderCenter", "pay/buy/points", "btnUserPoints"},
};

const PopupRequest kInteriorPopups[] = {
    {"PopupCommonWebUi", "团队管理|user/biz/members/mine", nullptr},
    {"PopupCompleteModels", "10001", nullptr},
    {"PopupGroupModelsUpload", "", "btnUploadModel"},
    {"PopupGroupModelsUpload", "collect", nullptr},
    {"PopupTraderCenter", "pay/buy/points", "btnUserPoints"},
    {"PopupUploadBackReport", "", nullptr},
    {"PopupUserNoticeMsg", "", "btnUserNotice"},
};

// Counts the loads each web view has finished, from the moment it is first seen.
class LoadCounter {
public:
    int Finished(WebView* view) {
        if (!view)
            return 0;
        if (!m_known.contains(view)) {
            m_known.insert(view, 0);
            QObject::connect(view, &WebView::loadFinished, view, [this, view] { ++m_known[view]; });
            // A view made later at the same address is another view.
            QObject::connect(view, &QObject::destroyed, [this, view] { m_known.remove(view); });
        }
        return m_known.value(view);
    }

private:
    QHash<WebView*, int> m_known;
};

LoadCounter g_loads;
double g_most = 0;
// The walk's sampler, told which part of the walk runs.
Bench::MemorySampler* g_sampler = nullptr;

void Phase(const char* phase) {
    if (g_sampler)
        g_sampler->SetPhase(phase);
}

double g_helpersAtMost = 0;

// After a rest, as long as a closed popup keeps its view and a second more: the client's resident memory, and
// that of the web engine's helper processes beside it.
double Step(const char* edition, const char* what) {
    RunUntil([] { return false; }, ClosedViewRelease::DelayMs() + 1000);
    const double mb = Bench::ResidentMb();
    double helpersMb = 0;
    const int helpers = WebEngineUse::Helpers(&helpersMb);
    if (mb > g_most) {
        g_most = mb;
        g_helpersAtMost = helpersMb;
    }
    double heapInUse = 0;
    double heapKept = 0;
    Bench::HeapMb(&heapInUse, &heapKept);
    std::printf("%-9s %-30s client %6.1f MB (of which mapped files %5.1f MB; heaps: %5.1f MB in use, %5.1f MB "
                "free); web engine %-3s; its helper processes %d, %.1f MB\n",
                edition, what, mb, Bench::ResidentFileMb(), heapInUse, heapKept,
                WebEngineUse::Loaded() ? "yes" : "no", helpers, helpersMb);
    std::fflush(stdout);
    return mb;
}

IF_FrontLevelWidgetsContainer* Container() {
    return qobject_cast<IF_FrontLevelWidgetsContainer*>(Session::Manager()->GetPageMember(99998));
}

WebView* MainViewOf(QWidget* form) {
    return form ? form->findChild<WebView*>(QStringLiteral("webView")) : nullptr;
}

// One request of a popup, until its page has loaded, then the close button.
bool OpenAndClose(const PopupRequest& request) {
    const QString key = QString::fromUtf8(request.key);
    IF_FrontLevelWidgetsContainer* container = Container();
    if (!container) {
        std::fprintf(stderr, "no popup container\n");
        return false;
    }
    // A popup may make its view anew for a request.
    const QPointer<WebView> oldView = MainViewOf(container->GetForm(key));
    const int before = g_loads.Finished(oldView);
    if (request.button) {
        QWidget* top = Session::Manager()->GetPageMember(601);
        if (!Click(top ? top->findChild<QWidget*>(QString::fromLatin1(request.button)) : nullptr)) {
            std::fprintf(stderr, "%s: no button %s to click\n", request.key, request.button);
            return false;
        }
    } else {
        Session::Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, QString::fromUtf8(request.args));
    }
    const bool loaded = RunUntil(
        [&] {
            QWidget* form = container->GetForm(key);
            WebView* view = MainViewOf(form);
            return form && form->isVisible() && view && g_loads.Finished(view) > (view == oldView ? before : 0);
        },
        30000);
    if (!loaded) {
        std::fprintf(stderr, "%s (%s): the page did not load\n", request.key, request.args);
        return false;
    }
    RunUntil([] { return false; }, 300);
    auto* close = container->GetForm(key)->findChild<QWidget*>(QStringLiteral("closeButton"));
    if (!close) {
        std::fprintf(stderr, "%s: no close button\n", request.key);
        return false;
    }
    Click(close);
    if (!RunUntil([container] { return !container->isVisible(); }, 5000)) {
        std::fprintf(stderr, "%s: the close button left the popup open\n", request.key);
        return false;
    }
    return true;
}

QWidget* NewsWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("HotNewsWindow") || window->inherits("IntHotNewsWindow"))
            return window;
    return nullptr;
}

// Asks for the news at the dispatcher's next turn, waits for the window with its page, and closes it.
bool ShowNews() {
    QWidget* before = NewsWindow();
    const QPointer<WebView> oldView = before ? before->findChild<WebView*>(QStringLiteral("webView")) : nullptr;
    const int finished = g_loads.Finished(oldView);
    Session::Manager()->SetHotNewsPollInterval(0);
    const bool shown = RunUntil(
        [&] {
            QWidget* window = NewsWindow();
            WebView* view = window ? window->findChild<WebView*>(QStringLiteral("webView")) : nullptr;
            return window && window->isVisible() && view &&
                   g_loads.Finished(view) > (view == oldView ? finished : 0);
        },
        60000);
    if (!shown) {
        std::fprintf(stderr, "the news window did not show its page\n");
        return false;
    }
    RunUntil([] { return false; }, 300);
    QWidget* window = NewsWindow();
    if (!Click(window->findChild<QWidget*>(QStringLiteral("closeButton"))))
        return false;
    return RunUntil([window] { return !window->isVisible(); }, 5000);
}

// One edition's part of the walk; the growth of its popup rounds goes to growth.
bool EditionWalk(Session& session, const Edition& edition, int pages, const PopupRequest* popups, int popupCount,
                 double* growth) {
    // As a returning user, so that the news window comes where the walk asks for it, not amid the popups.
    Phase(edition.source == kGeneric.source ? "generic sign-in" : "interior sign-in");
    if (!session.SignInAs(edition.source)) {
        std::fprintf(stderr, "%s: the sign-in failed\n", edition.name);
        return false;
    }
    Step(edition.name, "after sign-in");
    const auto categories = Categories(edition);
    if (int(categories.size()) < pages) {
        std::fprintf(stderr, "%s: only %d categories\n", edition.name, int(categories.size()));
        return false;
    }
    Phase(edition.source == kGeneric.source ? "generic pages" : "interior pages");
    for (int n = 0; n < pages; ++n) {
        const auto& [page, node] = categories.at(n);
        if (!Visit(page, node)) {
            std::fprintf(stderr, "%s: category %d (page %d) did not show its tiles\n", edition.name, n + 1, page);
            return false;
        }
    }
    const QByteArray visited = QStringLiteral("after %1 pages").arg(pages).toUtf8();
    Step(edition.name, visited.constData());
    double first = 0;
    double last = 0;
    Phase(edition.source == kGeneric.source ? "generic popups" : "interior popups");
    for (int round = 1; round <= kPopupRounds; ++round) {
        for (int i = 0; i < popupCount; ++i)
            if (!OpenAndClose(popups[i]))
                return false;
        const QByteArray what = QStringLiteral("after popup round %1").arg(round).toUtf8();
        last = Step(edition.name, what.constData());
        if (round == 1)
            first = last;
    }
    *growth = last / std::max(first, 1.0);
    Phase(edition.source == kGeneric.source ? "generic news window" : "interior news window");
    if (!ShowNews())
        return false;
    Step(edition.name, "news window shown and closed");
    return true;
}

} // namespace

int SessionWalk(Session& session, int pagesPerEdition) {
    // The walk's real peak: a popup's page holds its memory while it shows, between the steps' samples.
    Bench::MemorySampler sampler;
    g_sampler = &sampler;
    double genericGrowth = 0;
    double interiorGrowth = 0;
    if (!EditionWalk(session, kGeneric, pagesPerEdition, kGenericPopups, int(std::size(kGenericPopups)),
                     &genericGrowth) ||
        !EditionWalk(session, kInterior, pagesPerEdition, kInteriorPopups, int(std::size(kInteriorPopups)),
                     &interiorGrowth)) {
        g_sampler = nullptr;
        return 1;
    }
    Phase("sign-out");
    session.SignOut();
    Step("both", "signed out");
    std::printf("popup rounds, fifth over first: generic %.3fx, interior %.3fx\n", genericGrowth, interiorGrowth);
    // The kernel's own peak of the process's resident memory, of any moment since its start.
    const double peakMb = Bench::PeakResidentMb();
    std::printf("the client's highest resident memory at any moment (the kernel's peak): %.1f MB\n", peakMb);
    sampler.Stop();
    g_sampler = nullptr;
    std::printf("the client's highest resident memory sampled every 25 ms over the walk: %.1f MB (%s)\n",
                sampler.PeakMb(), sampler.PeakPhase());
    std::printf("FIGURE session-memory %.2f\n", g_most);
    std::printf("FIGURE session-memory-peak %.2f\n", peakMb);
    std::printf("FIGURE session-helpers %.2f\n", g_helpersAtMost);
    std::printf("FIGURE session-popup-growth %.4f\n", std::max(genericGrowth, interiorGrowth));
    std::fflush(stdout);
    return 0;
}

} // namespace ClientBench
