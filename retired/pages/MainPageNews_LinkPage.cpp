/*
 * Separates clicked links from other navigation: a click is signalled and refused, while the base
 * class decides the rest.
 */
#include "MainPageNews_LinkPage.h"

MainPageNews_LinkPage::MainPageNews_LinkPage(QObject* parent) : QWebEnginePage(parent) {}

bool MainPageNews_LinkPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type != NavigationTypeLinkClicked)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    emit linkClicked(url);
    return false;
}
