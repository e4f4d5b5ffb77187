#include "EnginePage.h"

#include <utility>

EnginePage::EnginePage(LinkClicked linkClicked, QObject* parent)
    : QWebEnginePage(parent), m_linkClicked(std::move(linkClicked)) {}

bool EnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!m_delegate || type != NavigationTypeLinkClicked)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (m_linkClicked)
        m_linkClicked(url);
    return false;
}
