#pragma once

#include "ConsoleLog.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of a view that may show any page. While it delegates links, a click on a link of the page's own
// document (its main frame's) never navigates by itself: it is handed to the owner; loads, redirects and form
// posts go on as usual. So does every other navigation the engine calls a link: one that a frame inside the
// page starts (its links, also with target "_top", its scripts, its own navigations) and one a page's script
// makes without a click; the owner never takes them for the page's own, and the rule for the view's headers
// decides on them by who started them (OwnOrigins). The engine does not tell which frame started a
// navigation: a script of the page's main frame, in a world of its own that no page script reaches, tells
// the page of each click on a link there just before the engine asks about the navigation it starts.
//
// The engine keeps the headers of a request on its redirects, also to another host; a redirect of the main
// frame that its rule refuses is called off and its address loaded as a new request.
class EnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    using LinkClicked = std::function<void(const QUrl& url)>;

    EnginePage(LinkClicked linkClicked, QObject* parent);

    void SetDelegateLinks(bool on) { m_delegate = on; }

    // Decides whether a redirect of the main frame from one address to another may go on as it is; one
    // that may not is called off and its target loaded afresh. None: every redirect goes on.
    using RedirectRule = std::function<bool(const QUrl& from, const QUrl& to)>;
    void SetRedirectRule(RedirectRule mayFollow) { m_mayFollow = std::move(mayFollow); }

    // Where the page's console messages go; none: they are dropped.
    void SetConsole(ConsoleLog* console) { m_console = console; }

    // Told of every navigation of the main frame the page lets go on, before its request leaves: from the
    // address the frame was heading to before, to the new one, and whether it is a redirect (the server's,
    // or one a page makes by script or refresh while it loads).
    using NavigationSeen = std::function<void(const QUrl& from, const QUrl& to, bool redirect)>;
    void SetNavigationSeen(NavigationSeen seen) { m_seen = std::move(seen); }

    // Where the main frame's latest navigation is heading, redirects included; the page shown once none
    // is under way. Empty before the first.
    QUrl Heading() const { return m_heading; }
    // A navigation of the main frame ended at ended, well or not; the frame shows shown.
    void NavigationEnded(const QUrl& ended, const QUrl& shown);

    // How long a click on a link of the page's own document may be followed by the navigation it starts;
    // the two come one after the other at once, so this only keeps a click that led nowhere (a page's
    // script called it off) from standing for a later navigation to the same address.
    static constexpr int kClickLifeMs = 5000;
    // A link address longer than this is not told: its navigation goes on as any other.
    static constexpr int kMaxClickedAddress = 32 * 1024;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame);
    // Puts the script that tells of clicks in the page's own document in the page's scripts.
    void InstallClickScript();
    // Whether the navigation to url is the one a click on a link of the page's own document started; the
    // click stands for one navigation at most.
    bool TakeOwnClick(const QUrl& url);

    QPointer<ConsoleLog> m_console;
    LinkClicked m_linkClicked;
    RedirectRule m_mayFollow;
    NavigationSeen m_seen;
    // Where the main frame's latest navigation is heading, redirects included.
    QUrl m_heading;
    bool m_delegate = false;
    // What the click script's messages begin with: a secret of this page, unknown to any page's script, so
    // that no page can tell of a click it did not have.
    QString m_clickMark;
    // The address of the last link clicked in the page's own document, until a navigation takes it or it
    // grows old.
    QUrl m_clicked;
    QDeadlineTimer m_clickedUntil;
};
