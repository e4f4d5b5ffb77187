#include "EngineView.h"
#include "EnginePage.h"
#include "WebUI_BridgePage.h"

#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

const char kPageScrollBarsScript[] = "kiv-no-horizontal-scroll-bar";

} // namespace

EngineView::EngineView(QWidget* parent, IF_WebPages::Pages pages, const IF_WebPages::Events& events,
                       const IF_WebPages::Hooks* hooks)
    : QWebEngineView(parent), m_events(events) {
    if (pages == IF_WebPages::Pages::ClientOnly) {
        WebUI_BridgePage::InstallOn(this, hooks);
    } else {
        m_page = new EnginePage(
            [this](const QUrl& url) {
                if (m_events.linkClicked)
                    m_events.linkClicked(url);
            },
            this);
        setPage(m_page);
    }
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        if (m_events.loadStarted)
            m_events.loadStarted();
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (m_events.loadFinished)
            m_events.loadFinished(ok);
    });
}

void EngineView::Load(const QUrl& url, const IF_WebPages::Headers& headers) {
    if (headers.isEmpty()) {
        load(url);
        return;
    }
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Get);
    for (const auto& header : headers)
        request.setHeader(header.first, header.second);
    load(request);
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

void EngineView::RunScript(const QString& script, const std::function<void(const QVariant&)>& done) {
    if (done)
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, done);
    else
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void EngineView::PublishObject(const QString& name, QObject* object) {
    QWebEnginePage* shown = page();
    QWebChannel* channel = shown->webChannel();
    if (!channel) {
        channel = new QWebChannel(shown);
        shown->setWebChannel(channel);
    }
    QObject* before = channel->registeredObjects().value(name);
    if (before == object)
        return;
    if (before)
        channel->deregisterObject(before);
    channel->registerObject(name, object);
}
