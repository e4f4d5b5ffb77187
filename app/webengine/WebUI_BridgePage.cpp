/*
 * Ties a web page to the client's data bridge and keeps it inside the client's own addresses. The
 * constructor puts a bridge object on the page's channel, InstallOn hands the finished page to a
 * view, and each navigation request is judged by IsWebUiUrl.
 */
#include "WebUI_BridgePage.h"
#include "ConsoleLog.h"
#include "WebUI_PageBridge.h"

#include <QDir>
#include <QWebChannel>
#include <QWebEngineView>

WebUI_BridgePage::WebUI_BridgePage(const IF_WebPages::Hooks* hooks, QWebEngineProfile* profile, quint64 session,
                                   QObject* parent)
    : QWebEnginePage(profile, parent), m_hooks(hooks), m_channel(new QWebChannel(this)) {
    m_channel->registerObject(QStringLiteral("ClientDataBrige"), new WebUI_PageBridge(this, hooks, session));
    setWebChannel(m_channel);
}

WebUI_BridgePage* WebUI_BridgePage::InstallOn(QWebEngineView* view, const IF_WebPages::Hooks* hooks,
                                              QWebEngineProfile* profile, quint64 session) {
    auto* page = new WebUI_BridgePage(hooks, profile, session, view);
    view->setPage(page);
    return page;
}

bool WebUI_BridgePage::IsWebUiUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("qrc") || !url.host().isEmpty())
        return false;
    // The path is cleaned before the prefix test, so "/webui/../other" becomes "/other" and is
    // refused. Cleaning also strips a trailing slash, so the bare folder "/webui/" fails too.
    return QDir::cleanPath(url.path()).startsWith(QLatin1String("/webui/"));
}

bool WebUI_BridgePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (IsWebUiUrl(url))
        return true;
    const QString scheme = url.scheme();
    // Only a click in the main frame reaches the browser; script redirects and subframe loads are
    // just refused.
    if (isMainFrame && type == NavigationTypeLinkClicked &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && m_hooks &&
        m_hooks->openInBrowser)
        m_hooks->openInBrowser(url);
    return false;
}

void WebUI_BridgePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) {
    if (m_console)
        m_console->Add(message);
}
