#pragma once

#include "ConsoleLog.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of a view that may show any page. While it delegates links, a click on a link never navigates by
// itself: it is handed to the owner; loads, redirects and form posts go on as usual.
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

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame);

    QPointer<ConsoleLog> m_console;
    LinkClicked m_linkClicked;
    RedirectRule m_mayFollow;
    NavigationSeen m_seen;
    // Where the main frame's latest navigation is heading, redirects included.
    QUrl m_heading;
    bool m_delegate = false;
};
