#pragma once

#include "IF_WebPages.h"

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

// A web view of the client. Making one brings the web engine into the process (IF_WebPages::Get) the first
// time, so a page makes its view when it first has web content to show, never earlier. The engine's view
// fills this widget; nothing of the engine's own types reaches the page that holds it.
//
// Should the engine module be missing, the widget stays empty and every load ends at once as failed, so
// that a page's waiting animation and its rule for showing the view still run.
class WebView : public QWidget {
    Q_OBJECT
public:
    using Headers = IF_WebPages::Headers;
    using Pages = IF_WebPages::Pages;
    using ScrollBars = IF_WebPages::ScrollBars;

    explicit WebView(QWidget* parent, Pages pages = Pages::Any);
    ~WebView() override;

    bool HasEngine() const { return m_view != nullptr; }

    // A GET of the address with the headers given besides the engine's own (such as "Authorization"). The
    // engine sets "Referer" itself and drops one given here: a picture that needs it is no web page.
    void Load(const QUrl& url, const Headers& headers = {});
    void Reload();
    // The address shown or being loaded; empty before the first load.
    QUrl Url() const;

    // From now on every link the user clicks is announced by linkClicked and not followed; loads,
    // redirects and form posts go on as usual. A view of the client's own pages keeps its own rule.
    void DelegateLinks();
    // Whether the client's local pages ("qrc:", "file:") may reach remote addresses; the engine's default
    // is no.
    void SetRemoteAccessForLocalPages(bool allowed);
    void SetScrollBars(ScrollBars bars);
    // The page gets no context menu (no "reload", "back", "view source").
    void SetNoContextMenu();
    // Publishes the object on the view's web channel under the name, for the page's scripts
    // ("qrc:///qtwebchannel/qwebchannel.js"); an object published under that name before is replaced.
    void PublishObject(const QString& name, QObject* object);
    // Runs a script in the page's own world (tools that drive a page); done, when given, gets its value.
    void RunScript(const QString& script, const std::function<void(const QVariant&)>& done = {});

    // The engine's own view (a QWebEngineView) for tests that drive the page; null without the engine.
    QWidget* EngineWidget() const;

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void linkClicked(const QUrl& url);

private:
    IF_WebPages::View* m_view = nullptr;
};
