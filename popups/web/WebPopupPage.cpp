/*
 * Turns link clicks into a signal and refuses their navigation, in frames too; other navigations
 * proceed.
 */
#include "WebPopupPage.h"

WebPopupPage::WebPopupPage(QObject* parent) : QWebEnginePage(parent) {}

bool WebPopupPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    Q_UNUSED(isMainFrame);
    if (type == NavigationTypeLinkClicked) {
        emit linkClicked(url);
        return false;
    }
    return true;
}
