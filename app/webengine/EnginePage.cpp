#include "EnginePage.h"
#include "ConsoleLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <utility>

namespace {

const char kClickScriptName[] = "kiv-own-document-clicks";
// A world of the page's main frame of its own: neither the page's scripts nor the channel's run there.
const quint32 kClickWorld = QWebEngineScript::UserWorld + 1;

// Runs at document creation in every frame of the page, in a world of its own that no page's script
// reaches, so its listener on window is the first to see a click anywhere in the frame's document and a
// page cannot tell of a click it did not have; a click its own script makes is the page's as well. The
// innermost link on the click's way is the one that navigates.
//
// In the main frame it tells of a click only once the navigation the link starts there goes ahead: the
// engine announces a navigation of the frame (its "navigate" event) after the page's handlers had their
// say (a handler may call it off, or ask the user, who may refuse), and only when the frame itself goes to
// another document (not a new window, not a download, not a place in the same document). A navigation a
// frame of another origin starts is never announced there. In a frame inside the page it tells of every
// click on a link that may lead somewhere; such a link is never the page's own. Once the click's turn is
// over it says so, so that a click that led nowhere stands for nothing.
const char kClickScript[] = R"JS(
;(function (mark, limit) {
    var tell = console.debug.bind(console);
    var later = setTimeout;
    var main = window.top === window;
    var where = main ? "page " : "frame ";
    var clicked = null; // the address of the link of the click under way in this document
    var ending = false;
    function end() {
        if (ending)
            return;
        ending = true;
        later(function () {
            ending = false;
            clicked = null;
            tell(mark + "end " + where);
        }, 0);
    }
    window.addEventListener("click", function (event) {
        var path = typeof event.composedPath === "function" ? event.composedPath() : [event.target];
        for (var i = 0; i < path.length; ++i) {
            var node = path[i];
            if (!node || node.nodeType !== 1 || (node.localName !== "a" && node.localName !== "area"))
                continue;
            var href = node.href;
            if (href && typeof href === "object" && typeof href.baseVal === "string") {
                try {
                    href = new URL(href.baseVal, document.baseURI).href;
                } catch (e) {
                    href = "";
                }
            }
            if (typeof href !== "string" || href.length === 0 || href.length > limit)
                return;
            end();
            if (main) {
                clicked = href;
            } else if (!node.hasAttribute("download") && String(node.target).toLowerCase() !== "_blank") {
                tell(mark + where + href);
            }
            return;
        }
    }, true);
    if (main && typeof navigation === "object" && navigation) {
        navigation.addEventListener("navigate", function (event) {
            var to = event.destination ? event.destination.url : null;
            if (clicked === null || to !== clicked || event.hashChange || event.destination.sameDocument ||
                event.downloadRequest !== null || event.navigationType === "traverse")
                return;
            clicked = null;
            tell(mark + where + to);
        });
    }
})(%1, %2);
)JS";

QString ClickMark() {
    const quint64 high = QRandomGenerator::system()->generate64();
    const quint64 low = QRandomGenerator::system()->generate64();
    return QStringLiteral("kiv-click %1%2 ")
        .arg(high, 16, 16, QLatin1Char('0'))
        .arg(low, 16, 16, QLatin1Char('0'));
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile* profile, LinkClicked linkClicked, QObject* parent)
    : QWebEnginePage(profile, parent), m_linkClicked(std::move(linkClicked)), m_clickMark(ClickMark()) {
    InstallClickScript();
}

void EnginePage::InstallClickScript() {
    const QString mark = QString::fromUtf8(QJsonDocument(QJsonArray{m_clickMark}).toJson(QJsonDocument::Compact))
                             .mid(1)
                             .chopped(1);
    QWebEngineScript script;
    script.setName(QString::fromLatin1(kClickScriptName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(kClickWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromUtf8(kClickScript).arg(mark, QString::number(kMaxClickedAddress)));
    scripts().insert(script);
}

bool EnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type == NavigationTypeRedirect && isMainFrame && m_mayFollow && !m_mayFollow(m_heading, url)) {
        // Not from inside the engine's decision.
        QMetaObject::invokeMethod(this, [this, url] { load(url); }, Qt::QueuedConnection);
        return false;
    }
    const bool accepted = AcceptOther(url, type, isMainFrame);
    if (accepted && isMainFrame) {
        const QUrl from = m_heading;
        m_heading = url;
        if (m_seen)
            m_seen(from, url, type == NavigationTypeRedirect);
    }
    return accepted;
}

void EnginePage::NavigationEnded(const QUrl& ended, const QUrl& shown) {
    // One that a newer navigation called off ends after the newer one began: it moves nothing.
    if (ended == m_heading)
        m_heading = shown;
}

bool EnginePage::Click::Take(const QUrl& to) {
    if (url.isEmpty() || until.hasExpired() || to != url)
        return false;
    url.clear();
    return true;
}

bool EnginePage::AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Only the main frame's navigation that a click in its own document started is the page's own. A link
    // of a frame inside the page may send the whole page somewhere, or its own frame.
    const bool link = type == NavigationTypeLinkClicked;
    const bool ownClick = link && isMainFrame && m_pageClick.Take(url);
    const bool frameClick = link && !ownClick && m_frameClick.Take(url);
    // Every navigation of the main frame comes after the click it may stem from, so a click still kept
    // there stood for none.
    if (isMainFrame)
        m_pageClick.url.clear();
    if (!m_delegate || !(ownClick || frameClick))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // Whoever hears of the link loads another address and hides the view meanwhile: not from inside the
    // engine's decision, whose navigation is not over until this returns.
    if (m_linkClicked)
        QMetaObject::invokeMethod(
            this, [this, url, ownClick] { m_linkClicked(url, ownClick); }, Qt::QueuedConnection);
    return false;
}

void EnginePage::NoteClick(const QString& report) {
    static const QString page = QStringLiteral("page ");
    static const QString frame = QStringLiteral("frame ");
    static const QString end = QStringLiteral("end ");
    if (report.startsWith(end)) {
        const QString where = report.mid(end.size());
        if (where == page)
            m_pageClick.url.clear();
        else if (where == frame)
            m_frameClick.url.clear();
        return;
    }
    Click* click = report.startsWith(page) ? &m_pageClick : report.startsWith(frame) ? &m_frameClick : nullptr;
    if (!click)
        return;
    // Written as the engine writes the address of the navigation it starts.
    click->url = QUrl(report.mid(click == &m_pageClick ? page.size() : frame.size()));
    click->until.setRemainingTime(kClickLifeMs);
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) {
    if (message.startsWith(m_clickMark)) {
        NoteClick(message.mid(m_clickMark.size()));
        return;
    }
    if (m_console)
        m_console->Add(message);
}
