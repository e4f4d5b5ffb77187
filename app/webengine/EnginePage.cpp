#include "EnginePage.h"
#include "ConsoleLog.h"

#include <QMetaObject>

#include <utility>

EnginePage::EnginePage(LinkClicked linkClicked, QObject* parent)
    : QWebEnginePage(parent), m_linkClicked(std::move(linkClicked)) {}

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

bool EnginePage::AcceptOther(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!m_delegate || type != NavigationTypeLinkClicked)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (m_linkClicked)
        m_linkClicked(url);
    return false;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) {
    if (m_console)
        m_console->Add(message);
}
