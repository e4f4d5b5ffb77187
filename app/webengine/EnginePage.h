#pragma once

#include "ConsoleLog.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// The page of a view that may show any page. While it delegates links, a link clicked in the page never
// navigates by itself: it is handed to the owner, told whether the page's own document (its main frame) had
// the click and goes to another document by it, or a frame inside the page had it (also a link aimed at the
// whole page). A click that the page or the user calls off, or that opens a new window, starts a download
// or moves to a place in the same document, stands for nothing. Loads, redirects and form posts go on as
// usual, and so does every other navigation the engine calls a link: one that a frame inside the page
// starts without a click (its scripts, top.location, its own navigations), one a page's script makes
// without a click, and a link of the page's own document aimed into one of its frames; the rule for the
// view's headers decides on them by who started them (OwnOrigins). The engine does not tell which frame
// started a navigation: a script of every frame, in a world of its own that no page script reaches, tells
// the page of each click on a link there just before the engine asks about the navigation it starts, and
// again when the click's turn is over.
//
// The engine keeps the headers of a request on its redirects, also to another host; a redirect of the main
// frame that its rule refuses is called off and its address loaded as a new request.
class EnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    // ownDocument: clicked in the page's own document, which it sends elsewhere; false for a frame's link.
    using LinkClicked = std::function<void(const QUrl& url, bool ownDocument)>;

    EnginePage(QWebEngineProfile* profile, LinkClicked linkClicked, QObject* parent);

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

    // How long a click on a link may be followed by the navigation it starts; the two come one after the
    // other at once, and the end of the click's turn ends it anyway.
    static constexpr int kClickLifeMs = 5000;
    // A link address longer than this is not told: its navigation goes on as any other.
    static constexpr int kMaxClickedAddress = 32 * 1024;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame);
    // Puts the script that tells of clicks on links in the page's scripts.
    void InstallClickScript();
    // What the click script told, after its mark.
    void NoteClick(const QString& report);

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
    // The address of a link clicked, until a navigation takes it, the click's turn ends or it grows old.
    struct Click {
        QUrl url;
        QDeadlineTimer until;
        // Whether the navigation to the address is the one the click started; the click stands for one
        // navigation at most.
        bool Take(const QUrl& to);
    };
    // In the page's own document, whose navigation there goes ahead; in a frame inside the page.
    Click m_pageClick;
    Click m_frameClick;
};
