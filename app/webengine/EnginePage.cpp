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

// Runs at document creation in the main frame only, so its listener on window is the first to see a click
// anywhere in the document. A page cannot reach this world, nor send a click it did not have into the
// document from a frame of its own; a click its own script makes is the page's as well. The innermost link
// on the click's way is the one that navigates.
const char kClickScript[] = R"JS(
;(function (mark, limit) {
    var tell = console.debug.bind(console);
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
            if (typeof href === "string" && href.length > 0 && href.length <= limit)
                tell(mark + href);
            return;
        }
    }, true);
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

EnginePage::EnginePage(LinkClicked linkClicked, QObject* parent)
    : QWebEnginePage(parent), m_linkClicked(std::move(linkClicked)), m_clickMark(ClickMark()) {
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
    script.setRunsOnSubFrames(false);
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

bool EnginePage::TakeOwnClick(const QUrl& url) {
    if (m_clicked.isEmpty() || m_clickedUntil.hasExpired() || url != m_clicked)
        return false;
    m_clicked.clear();
    return true;
}

bool EnginePage::AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame) {
    // A link of the page's own document may also target one of its frames. Every navigation of the main
    // frame comes after the click it may stem from, so a click still kept there stood for none.
    const bool ownClick = type == NavigationTypeLinkClicked && TakeOwnClick(url);
    if (isMainFrame)
        m_clicked.clear();
    if (!m_delegate || !ownClick)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (m_linkClicked)
        m_linkClicked(url);
    return false;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) {
    if (message.startsWith(m_clickMark)) {
        // Written as the engine writes the address of the navigation it starts.
        m_clicked = QUrl(message.mid(m_clickMark.size()));
        m_clickedUntil.setRemainingTime(kClickLifeMs);
        return;
    }
    if (m_console)
        m_console->Add(message);
}
