#pragma once

#include "ConsoleLog.h"
#include "IF_WebPages.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

class QWebChannel;
class QWebEngineView;

// A web page for the client's own pages under "qrc:/webui/" that publishes the data bridge to them as
// "ClientDataBrige" on a web channel of its own (the page loads "qrc:///qtwebchannel/qwebchannel.js").
// The page never leaves "qrc:/webui/": a clicked http or https link opens in the system browser, every
// other way out is refused.
class WebUI_BridgePage : public QWebEnginePage {
    Q_OBJECT
public:
    // The hooks outlive the page, the profile outlives the page. session: the account session the page's
    // commands are answered for.
    WebUI_BridgePage(const IF_WebPages::Hooks* hooks, QWebEngineProfile* profile, quint64 session,
                     QObject* parent = nullptr);

    // Gives the view a bridge page on the profile (the view owns it) and returns it.
    static WebUI_BridgePage* InstallOn(QWebEngineView* view, const IF_WebPages::Hooks* hooks,
                                       QWebEngineProfile* profile, quint64 session);
    // Whether the address is one of the client's own pages: "qrc:" with a path below "/webui/".
    static bool IsWebUiUrl(const QUrl& url);

    // Where the page's console messages go; none: they are dropped.
    void SetConsole(ConsoleLog* console) { m_console = console; }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QPointer<ConsoleLog> m_console;
    const IF_WebPages::Hooks* m_hooks = nullptr;
    QWebChannel* m_channel = nullptr;
};
