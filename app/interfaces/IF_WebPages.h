#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QColor;
class QObject;
class QUrl;
class QVariant;
class QWidget;

// The web engine as the client sees it. The engine is large and slow to start, so no library the program
// links pulls it in: it lives in the module "kiv_webengine", which GetLater() (or Get()) loads. The client's
// program asks for it at its start, before its first window, so that its start holds up no window the user
// works in (every user meets the engine each day, in the news window); a program that never asks for it, as
// a test of pages without web content, never starts it.
//
// Pages reach the engine through the widget WebView, which asks the module for a view of its own; nothing
// of the engine's own types crosses into the client. The module links no library of the client, so that
// the client's singletons exist once; what it needs of the client comes as hooks.
class IF_WebPages {
public:
    // What the module needs of the client, handed over when it is loaded.
    struct Hooks {
        // The data bridge's answer to one command of one of the client's own pages, for the account session
        // the page's view was made for: answered(text) on the GUI thread, at once or once the service has
        // answered, and never once the receiver (the page's side of the bridge) is gone.
        std::function<void(QObject* receiver, quint64 session, const QString& command,
                           std::function<void(const QString& answer)> answered)>
            bridgeCall;
        // Opens an address in the system browser.
        std::function<void(const QUrl& url)> openInBrowser;
        // Writes a line to the client's log (what the pages write to their console).
        std::function<void(const QString& line)> log;
    };

    // Request headers a load adds, name and value.
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // What a view may show.
    enum class Pages {
        // Any page; clicked links are followed unless the view delegates them.
        Any,
        // The client's own pages under "qrc:/webui/", which reach the client's data as "ClientDataBrige" on
        // the view's web channel. The view never leaves them: an http or https link the user clicks opens in
        // the system browser, every other way out is refused.
        ClientOnly,
    };

    enum class ScrollBars {
        Both,         // the page's own
        NoHorizontal, // only the vertical one
        None,
    };

    // What a view tells its owner, on the GUI thread.
    struct Events {
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        // A link clicked while the view delegates links; the view itself does not follow it. ownDocument:
        // the page's own document (not a frame inside it) had the click and goes to the link's address; a
        // link clicked in a frame inside the page comes with false.
        std::function<void(const QUrl& url, bool ownDocument)> linkClicked;
    };

    // One view of the engine. It is its own widget (a child of the parent it was made for): deleting the
    // view deletes the widget, and the other way round.
    class View {
    public:
        virtual ~View() = default;

        virtual QWidget* Widget() = 0;
        // A GET of the address. The headers given go, besides the engine's own, on the requests for the
        // page itself (not its pictures, scripts or frames) to one of the view's own origins (SetOwnOrigins;
        // without any, the origin of this address) that the client starts (this load, Reload) or a page of
        // an own origin starts (its links, forms and scripts), as long as the navigation has touched no
        // other address on its way; on no other: a redirect, link or form that leaves the own origins takes
        // none along, and one that a page anywhere else starts or that comes back from elsewhere gets none.
        // They stay until the next Load. "Referer" is the engine's.
        virtual void Load(const QUrl& url, const Headers& headers) = 0;
        virtual void Reload() = 0;
        // The address shown, or being loaded.
        virtual QUrl Url() const = 0;
        // Every link clicked in the page, or in a frame inside it, goes to Events::linkClicked and is not
        // followed (a click that the page or the user calls off goes nowhere); loads, redirects and form
        // posts go on as usual, and so does every navigation that a frame inside the page starts without a
        // click (its scripts) or that a page's script makes without one: the headers of Load go on them only
        // as that rule says. No effect on a view of the client's own pages, which keep their rule.
        virtual void DelegateLinks(bool on) = 0;
        // Whether pages of "qrc:" or "file:" may reach remote addresses.
        virtual void SetRemoteAccessForLocalPages(bool allowed) = 0;
        virtual void SetScrollBars(ScrollBars bars) = 0;
        // What the view shows before its page has painted, and where the page has no background of its own.
        virtual void SetBackgroundColor(const QColor& color) = 0;
        // The origins (scheme, host and port) of the service whose pages the view shows.
        virtual void SetOwnOrigins(const QList<QUrl>& origins) = 0;
        // Whether the page the view shows (its last committed address) is one of its own: a page of one of
        // its own origins, or one of the client's own pages under "qrc:/webui/".
        virtual bool ShowsOwnPage() const = 0;
        // Publishes the object under the name on the view's web channel (made when the view has none yet),
        // in place of an object published under that name before. On a view of any pages, every page of an
        // own origin finds the object as window[name] before its own scripts run, with the one call
        // WebUIBridgeCall(text[, done]), and reaches the channel through that call only; a text longer than
        // kMaxPageCallLength, and a call beyond what a page may send over time (kMaxPageCallBurst), is
        // answered "" there and never reaches the client. The client's own pages
        // under "qrc:/webui/" reach the channel themselves. The channel is there only while the view shows
        // (or is about to show) such a page: any other page has none. The object itself still checks
        // ShowsOwnPage() before it acts.
        virtual void PublishObject(const QString& name, QObject* object) = 0;
        // Runs a script in the page's own world; done, when given, gets its value.
        virtual void RunScript(const QString& script, const std::function<void(const QVariant&)>& done) = 0;
        // The owner lets the view go: from now on it tells the owner nothing, its load stops, its headers are
        // forgotten and it hides; it deletes itself on a later turn (or with its parent, when that goes first).
        // The owner keeps no pointer to it.
        virtual void LetGo() = 0;
    };

    // The longest text a page may hand to a published object in one call, in characters: far above any
    // real command. A longer call is refused as early as the client can see its length: inside the page
    // where the view's own script carries the call, else as soon as it arrives.
    static constexpr int kMaxPageCallLength = 1 << 20;
    // What a page may hand to the published objects over time, in characters of the calls' texts (each
    // call counting kPageCallCost more, for what the channel wraps around it): kMaxPageCallBurst at once
    // after a quiet while, and kMaxPageCallCharactersPerSecond on. The engine reads every call whole on the
    // GUI thread, so a page that sent calls near the length limit one after the other would hold up the
    // window for as long as it liked; real pages send a few short commands. A call beyond the bound is
    // answered "" inside the page, never reaches the client, and waits nowhere; the first one of a page
    // writes a line to its console, which the client logs. The same bound holds for all the pages a view
    // shows together, across their loads: once they have sent what it allows, the view answers their
    // calls "" and gives them no channel until it is full again (their calls wait in the page meanwhile),
    // and logs one line.
    static constexpr int kMaxPageCallBurst = 2 * kMaxPageCallLength;
    static constexpr int kMaxPageCallCharactersPerSecond = 256 * 1024;
    static constexpr int kPageCallCost = 256;

    virtual ~IF_WebPages() = default;

    // A new view inside parent, for the account session of that serial (AccountSession; 0: no session). The
    // events are called for as long as the view lives (until LetGo).
    //
    // The pages of one session share the engine's cache, cookies, page storage and visited links, and see
    // nothing of another session's: a site's cookie or cached page of one account never reaches a page of
    // another. The pages of no session share the engine's own profile, which no page of an account has.
    virtual View* CreateView(QWidget* parent, Pages pages, const Events& events, quint64 session) = 0;
    // The session has ended: what the engine kept for its pages goes once its last view has gone (its owners
    // let them go).
    virtual void EndSession(quint64 session) = 0;
    // The sessions whose pages' cache, cookies and storage the engine still keeps.
    virtual int SessionsKept() const = 0;
    // Starts the engine itself (its browser side and its helper processes), which the first view would
    // start otherwise: the loader gives it a turn of its own.
    virtual void StartEngine() = 0;

    // The engine, on a later turn: ready(engine) on the GUI thread, unless context is gone by then; engine
    // is null when the module cannot be loaded (the reason is logged once). The first call brings the engine
    // in without holding up the GUI thread for what can be done elsewhere: the module's libraries are loaded,
    // and the OpenGL context the engine asks for is made, on a worker; the engine then starts on a turn of
    // its own, and each caller gets it on a turn of its own after that. GUI thread.
    static void GetLater(QObject* context, std::function<void(IF_WebPages* engine)> ready);
    // The engine at once, loaded and started on the first call (waiting for a load GetLater began); null
    // when the module cannot be loaded. GUI thread.
    static IF_WebPages* Get();
    // Whether the module has been loaded in this process.
    static bool IsLoaded();
    // Whether Get() answers without loading anything: the module is loaded, or known to be missing.
    static bool IsSettled();

    // The name of the function the module exports: IF_WebPages* (const Hooks*).
    static constexpr const char* kFactoryName = "KivCreateWebPages";
};
