#pragma once

#include "IF_WebPages.h"

#include <QList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QColor;

// A web view of the client. The client's program starts the web engine before its first window; where it has
// not (a program that shows no web content until then), making a view brings the engine into the process
// (IF_WebPages::GetLater). A page makes its view when it first has web content to show, never earlier. The
// engine's view fills this widget; nothing of the engine's own types reaches the page that holds it.
//
// The first view of the process gets the engine's view on a later turn: the click or call that made it is
// answered first (the widget paints its parent's background meanwhile), while the engine comes in. What the
// page asks of the view meanwhile (loads, settings, published objects, scripts) is done, in order, once the
// engine's view is there; a load asked for meanwhile announces its start at once, so that the page's waiting
// animation runs while the engine comes. A view made once the engine is there has its engine's view at once.
//
// Should the engine module be missing, the widget stays empty and every load ends as failed on a later turn,
// so that a page's waiting animation and its rule for showing the view still run.
//
// A view belongs to an account session (AccountSession): its page has that session's cache, cookies and
// storage, and nothing of another session's (IF_WebPages::CreateView). When the session ends (the sign-out),
// the view closes its page at once: the engine's view goes, and the view stays empty from then on, as without
// the module (its loads end as failed), so that nothing of the account is shown, reloaded or sent afterwards.
// A window of the next session makes views of its own.
class WebView : public QWidget {
    Q_OBJECT
public:
    using Headers = IF_WebPages::Headers;
    using Pages = IF_WebPages::Pages;
    using ScrollBars = IF_WebPages::ScrollBars;

    // A view of the session of the work that makes it (AccountSession::OfThisWork).
    explicit WebView(QWidget* parent, Pages pages = Pages::Any);
    // A view of the session of that serial (0: no session); one that has ended already stays empty.
    WebView(QWidget* parent, Pages pages, quint64 session);
    ~WebView() override;

    // The serial of the session the view belongs to.
    quint64 Session() const { return m_session; }
    // Whether the engine's view is there: false while the engine comes in, without the module, and once the
    // view's session has ended.
    bool HasEngine() const { return m_view != nullptr; }

    // A GET of the address. The headers given (such as "Authorization") go on the requests for the page
    // itself to one of the view's own origins (SetOwnOrigins; without any, the origin of this address): this
    // load, Reload, and a redirect, link or form of a page of an own origin that stays within them; never
    // to another origin, nor on a navigation that another page starts or that comes back from elsewhere.
    // They stay until the next Load. The engine sets "Referer" itself and drops one given here: a picture
    // that needs it is no web page.
    //
    // A page that fails to load shows the client's own short message in the view; Url() stays the address
    // that failed, and Reload() tries it again.
    void Load(const QUrl& url, const Headers& headers = {});
    void Reload();
    // The address shown or being loaded (also while the engine comes in); empty before the first load.
    QUrl Url() const;

    // From now on every link clicked in the page, or in a frame inside it, is announced by linkClicked and
    // not followed (a click that the page or the user calls off goes nowhere); loads, redirects and form
    // posts go on as usual, and so do a frame's scripts inside the page and a page's script that navigates
    // without a click (see Load for their headers). A view of the client's own pages keeps its own rule.
    void DelegateLinks();
    // While linkClicked is emitted: whether the link was clicked in a frame inside the page, whose address
    // the page itself did not choose. False at any other time.
    bool LinkFromFrame() const { return m_linkFromFrame; }
    // Whether the client's local pages ("qrc:", "file:") may reach remote addresses; the engine's default
    // is no.
    void SetRemoteAccessForLocalPages(bool allowed);
    void SetScrollBars(ScrollBars bars);
    // The page gets no context menu (no "reload", "back", "view source").
    void SetNoContextMenu();
    // What the view shows before its page has painted, and where the page has no background of its own (the
    // engine's default is white).
    void SetBackgroundColor(const QColor& color);
    // The origins (scheme, host, port) of the service the view shows: the only ones that get the headers
    // of Load and the published objects.
    void SetOwnOrigins(const QList<QUrl>& origins);
    // Whether the page shown is one of an own origin or one of the client's pages under "qrc:/webui/";
    // false without the engine.
    bool ShowsOwnPage() const;
    // Publishes the object on the view's web channel under the name; an object published under that name
    // before is replaced. Every page of an own origin finds it as window[name] before its own scripts run,
    // and a call longer than IF_WebPages::kMaxPageCallLength is refused there; the client's pages reach it
    // through their own channel ("qrc:///qtwebchannel/qwebchannel.js"). No other page gets the channel.
    void PublishObject(const QString& name, QObject* object);
    // Runs a script in the page's own world (tools that drive a page); done, when given, gets its value.
    void RunScript(const QString& script, const std::function<void(const QVariant&)>& done = {});

    // The engine's own view (a QWebEngineView) for tests that drive the page; null without the engine.
    QWidget* EngineWidget() const;
    // Whether calls wait for the engine's view, which comes on a later turn.
    bool IsWaitingForEngine() const { return m_waiting; }

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void linkClicked(const QUrl& url);

private:
    void MakeEngineView(IF_WebPages* engine);
    // The view's session ended: its page closes.
    void SessionEnded();
    void AnnounceStart();
    // Runs the call now, or once the engine's view is there.
    void WhenReady(std::function<void()> call);

    Pages m_pages;
    quint64 m_session = 0;
    bool m_sessionEnded = false;
    IF_WebPages::View* m_view = nullptr;
    bool m_waiting = false;
    // The calls made while the engine came in, in order, and the address the last load of them asked for.
    QList<std::function<void()>> m_waitingCalls;
    QUrl m_waitingUrl;
    // loadStarted went out for a load asked for while the engine came; the engine's own start of it does not.
    bool m_startAnnounced = false;
    bool m_linkFromFrame = false;
};
