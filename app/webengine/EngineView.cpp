#include "EngineView.h"
#include "ConsoleLog.h"
#include "EnginePage.h"
#include "OwnOrigins.h"
#include "PageBridgeScript.h"
#include "WebUI_BridgePage.h"

#include <QMetaObject>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

const char kPageScrollBarsScript[] = "kiv-no-horizontal-scroll-bar";
// The engine's code for a load that was called off (by a newer load, or refused): nothing failed.
const int kLoadAborted = -3;
// A world of the page that no script of the client or of any page runs in: nothing there can reach what it
// holds.
const quint32 kClosedWorld = QWebEngineScript::UserWorld + 2;

// Refuses every request of a page that was let go.
class ClosedPageRequests : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override { info.block(true); }
};

QString FailureHtml() {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
                          "html,body{height:100%;margin:0;background:#fff;}"
                          "body{display:flex;align-items:center;justify-content:center;"
                          "font:14px sans-serif;color:#666;}</style></head><body><p>") +
           EngineView::FailureText().toHtmlEscaped() + QStringLiteral("</p></body></html>");
}

} // namespace

QString EngineView::FailureText() {
    return QStringLiteral("页面加载失败，请检查网络后重试。");
}

EngineView::EngineView(QWidget* parent, IF_WebPages::Pages pages, const IF_WebPages::Events& events,
                       const IF_WebPages::Hooks* hooks, const Session& session)
    : QWebEngineView(parent), m_events(events), m_gone(session.gone) {
    m_console = new ConsoleLog(hooks ? hooks->log : ConsoleLog::Write(), this);
    if (hooks)
        m_log = hooks->log;
    m_callsHeldTimer.setSingleShot(true);
    connect(&m_callsHeldTimer, &QTimer::timeout, this, [this] {
        const int wait = m_callBudget.MsUntilFull();
        if (wait > 0) {
            m_callsHeldTimer.start(wait);
            return;
        }
        m_callsHeld = false;
        UpdateChannel();
    });
    // The page is made on the session's profile before anything asks the view for one, which would make it
    // on the engine's own.
    if (pages == IF_WebPages::Pages::ClientOnly) {
        WebUI_BridgePage::InstallOn(this, hooks, session.profile, session.serial)->SetConsole(m_console);
    } else {
        m_page = new EnginePage(
            session.profile,
            [this](const QUrl& url, bool ownDocument) {
                if (m_events.linkClicked)
                    m_events.linkClicked(url, ownDocument);
            },
            this);
        m_page->SetConsole(m_console);
        m_origins = new OwnOrigins(this);
        m_page->setUrlRequestInterceptor(m_origins);
        // A redirect that leaves the own origins would take the headers of the request along.
        m_page->SetRedirectRule([this](const QUrl& from, const QUrl& to) {
            return !m_origins->HasHeaders() || !m_origins->IsOwn(from) || m_origins->IsOwn(to);
        });
        // Before the request of each step leaves, and before the page it leads to can run a script.
        m_page->SetNavigationSeen([this](const QUrl& from, const QUrl& to, bool redirect) {
            m_origins->NoteNavigation(from, to, redirect);
            UpdateChannel();
        });
        connect(m_page, &QWebEnginePage::urlChanged, this, &EngineView::UpdateChannel);
        // The engine's own error page is English; the client shows its own message instead.
        m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        setPage(m_page);
    }
    connect(page(), &QWebEnginePage::loadingChanged, this, &EngineView::LoadingChanged);
}

EngineView::~EngineView() {
    if (m_gone)
        m_gone();
}

void EngineView::LetGo() {
    m_events = IF_WebPages::Events();
    m_callsHeldTimer.stop();
    // Let go, the page sends nothing more, not even what it would fetch once its load has ended (its icon): it
    // was let go with its account's session, and its cookies are that account's.
    page()->setUrlRequestInterceptor(new ClosedPageRequests(this));
    if (m_origins)
        m_origins->SetHeaders({}, QUrl());
    page()->triggerAction(QWebEnginePage::Stop);
    hide();
    deleteLater();
}

void EngineView::LoadingChanged(const QWebEngineLoadingInfo& info) {
    // The client's message for a failed page is a load of the view's own that the owner never hears of
    // (the owner itself loads no "data:" address, and the engine lets no page open one).
    const bool failurePage = m_page && info.url().scheme() == QLatin1String("data");
    if (m_page && info.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
        m_page->NavigationEnded(info.url(), ShownUrl());
        UpdateChannel();
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        if (failurePage)
            return;
        ++m_loads;
        m_showingFailure = false;
        m_failed.clear();
        if (m_events.loadStarted)
            m_events.loadStarted();
        return;
    }
    if (failurePage)
        return;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    if (m_page && info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kLoadAborted)
        ShowFailure(info.url());
    if (m_events.loadFinished)
        m_events.loadFinished(ok);
}

void EngineView::ShowFailure(const QUrl& failed) {
    m_failed = failed;
    m_showingFailure = true;
    const quint64 load = m_loads;
    // Not from inside the engine's own signal; and not at all once another load has begun.
    QMetaObject::invokeMethod(
        this,
        [this, load] {
            if (load == m_loads && m_showingFailure)
                page()->setHtml(FailureHtml());
        },
        Qt::QueuedConnection);
}

void EngineView::Load(const QUrl& url, const IF_WebPages::Headers& headers) {
    // A failure message still to come is for an earlier page.
    ++m_loads;
    m_showingFailure = false;
    m_failed.clear();
    if (m_origins) {
        // The headers go with the requests to the own origins only (see OwnOrigins), never as headers of
        // the navigation, which the engine would keep on a redirect to any other host.
        m_origins->SetHeaders(headers, url);
        load(url);
        return;
    }
    if (headers.isEmpty()) {
        load(url);
        return;
    }
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Get);
    for (const auto& header : headers)
        request.setHeader(header.first, header.second);
    load(request);
}

void EngineView::Reload() {
    if (m_showingFailure) {
        const QUrl failed = m_failed;
        ++m_loads;
        m_showingFailure = false;
        m_failed.clear();
        load(failed);
        return;
    }
    reload();
}

QUrl EngineView::Url() const {
    return m_showingFailure ? m_failed : url();
}

void EngineView::DelegateLinks(bool on) {
    if (m_page)
        m_page->SetDelegateLinks(on);
}

void EngineView::SetRemoteAccessForLocalPages(bool allowed) {
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, allowed);
}

void EngineView::SetScrollBars(IF_WebPages::ScrollBars bars) {
    QWebEngineScriptCollection& scripts = page()->scripts();
    for (const QWebEngineScript& script : scripts.find(QString::fromLatin1(kPageScrollBarsScript)))
        scripts.remove(script);
    // Only the page's own scroll bars go, through its style: the engine's switch would take those of the
    // lists inside the page as well, which then scroll without a bar to show there is more. Without its
    // bars the page still scrolls by the wheel, as it did with the switch.
    if (bars == IF_WebPages::ScrollBars::Both)
        return;
    const QString rule = bars == IF_WebPages::ScrollBars::None
                             ? QStringLiteral("html::-webkit-scrollbar,body::-webkit-scrollbar{display:none;}")
                             : QStringLiteral("html,body{overflow-x:hidden !important;}");
    QWebEngineScript pageStyle;
    pageStyle.setName(QString::fromLatin1(kPageScrollBarsScript));
    pageStyle.setInjectionPoint(QWebEngineScript::DocumentReady);
    pageStyle.setWorldId(QWebEngineScript::ApplicationWorld);
    pageStyle.setRunsOnSubFrames(false);
    pageStyle.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');"
                                           "s.textContent='%1';"
                                           "(document.head||document.documentElement).appendChild(s);})();")
                                .arg(rule));
    scripts.insert(pageStyle);
}

void EngineView::SetBackgroundColor(const QColor& color) {
    page()->setBackgroundColor(color);
}

void EngineView::SetOwnOrigins(const QList<QUrl>& origins) {
    if (!m_origins)
        return;
    m_origins->SetOrigins(origins);
    UpdateBridgeScript();
    UpdateChannel();
}

QUrl EngineView::ShownUrl() const {
    // The last committed page: a page still loading is not shown yet, and the one it replaces is.
    return page()->history()->currentItem().url();
}

bool EngineView::ShowsOwnPage() const {
    const QUrl shown = ShownUrl();
    if (m_showingFailure || shown.isEmpty())
        return false;
    if (WebUI_BridgePage::IsWebUiUrl(shown))
        return true;
    return m_origins && m_origins->HasOrigins() && m_origins->IsOwn(shown);
}

EngineView::PageKind EngineView::KindOf(const QUrl& url) const {
    // The client's message for a failed page is its only "data:" page (see LoadingChanged).
    if (url.isEmpty() || url.scheme() == QLatin1String("data") || url == QUrl(QStringLiteral("about:blank")))
        return PageKind::None;
    if (WebUI_BridgePage::IsWebUiUrl(url))
        return PageKind::ClientPage;
    if (m_origins && m_origins->HasOrigins() && m_origins->IsOwn(url))
        return PageKind::Design;
    return PageKind::Other;
}

void EngineView::UpdateChannel() {
    if (!m_page || !m_channel || !m_gateChannel)
        return;
    // A page's message reaches the client only through a channel it was given, and the engine reads each
    // message whole on this thread before the client sees any of it: no other page may hold the channel,
    // not even for a moment.
    const PageKind shown = KindOf(ShownUrl());
    const PageKind heading = KindOf(m_page->Heading());
    int world = kNoWorld;
    if (shown != PageKind::Other && heading != PageKind::Other) {
        const PageKind kind = heading != PageKind::None ? heading : shown;
        // The channel's own world is out of reach of every page's scripts, so a design page may get it
        // before it is shown; the page's own world only once the page shown is one of the client's.
        if (kind == PageKind::Design && !m_callsHeld)
            world = int(PageBridgeScript::World());
        else if (kind == PageKind::ClientPage && (shown == PageKind::ClientPage || shown == PageKind::None))
            world = QWebEngineScript::MainWorld;
    }
    if (world == m_channelWorld)
        return;
    m_channelWorld = world;
    if (world == kNoWorld) {
        // Taken away, the channel is not removed: the engine drops its own end with it, and a frame of the
        // page that asks for that end afterwards (its request crossing the change, as when a page that has
        // just started its channel is sent elsewhere) found none and brought the client down. An empty
        // channel in a world no script reaches takes its place.
        if (!m_closedChannel)
            m_closedChannel = new QWebChannel(m_page);
        m_page->setWebChannel(m_closedChannel, kClosedWorld);
    } else {
        m_page->setWebChannel(world == QWebEngineScript::MainWorld ? m_channel : m_gateChannel, quint32(world));
    }
}

bool EngineView::AdmitPageCall(int length) {
    if (m_callsHeld)
        return false;
    if (m_callBudget.Spend(qint64(length) + IF_WebPages::kPageCallCost))
        return true;
    m_callsHeld = true;
    if (!m_callsHeldLogged && m_log) {
        m_callsHeldLogged = true;
        m_log(QStringLiteral("The pages of %1 send the client more than %2 characters a second; their calls are "
                             "refused until the view's budget is full again")
                  .arg(OwnOrigins::Of(ShownUrl()))
                  .arg(IF_WebPages::kMaxPageCallCharactersPerSecond));
    }
    m_callsHeldTimer.start(m_callBudget.MsUntilFull());
    // Not while the channel hands the page's message over.
    QMetaObject::invokeMethod(this, &EngineView::UpdateChannel, Qt::QueuedConnection);
    return false;
}

void EngineView::RunScript(const QString& script, const std::function<void(const QVariant&)>& done) {
    // The page's own world: the one its scripts and libraries live in.
    if (done)
        page()->runJavaScript(script, QWebEngineScript::MainWorld, done);
    else
        page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void EngineView::PublishObject(const QString& name, QObject* object) {
    // A view of the client's own pages has its page's channel; a view of any pages gives its own to the
    // pages that may have it (UpdateChannel).
    QWebChannel* channel = m_page ? m_channel : page()->webChannel();
    if (!channel) {
        channel = new QWebChannel(page());
        if (m_page)
            m_channel = channel;
        else
            page()->setWebChannel(channel);
    }
    QObject* before = channel->registeredObjects().value(name);
    if (before != object) {
        if (before)
            channel->deregisterObject(before);
        channel->registerObject(name, object);
    }
    if (m_page) {
        if (!m_gateChannel)
            m_gateChannel = new QWebChannel(this);
        PageCallGate*& gate = m_gates[name];
        if (!gate) {
            gate = new PageCallGate([this](int length) { return AdmitPageCall(length); }, this);
            m_gateChannel->registerObject(name, gate);
        }
        gate->SetTarget(object);
    }
    if (!m_published.contains(name)) {
        m_published.insert(name, object);
        UpdateBridgeScript();
    } else {
        m_published[name] = object;
    }
    UpdateChannel();
}

void EngineView::UpdateBridgeScript() {
    if (!m_origins)
        return;
    QWebEngineScriptCollection& scripts = page()->scripts();
    for (const QWebEngineScript& script : scripts.find(PageBridgeScript::Name()))
        scripts.remove(script);
    if (m_published.isEmpty() || !m_origins->HasOrigins())
        return;
    for (const QWebEngineScript& script :
         PageBridgeScript::Make(m_origins->IncludePatterns(), m_origins->PageOrigins(), m_published.keys()))
        scripts.insert(script);
}
