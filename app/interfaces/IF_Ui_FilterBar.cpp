/*
 * Fetches a page's filter menus by callback, showing only the latest request's answer.
 */
#include "IF_Ui_FilterBar.h"
#include "UiDriverManager.h"

void IF_Ui_FilterBar::AskForFilterMenus(int pageId) {
    const int request = ++m_menuRequests;
    UiDriverManager::Instance()->RequestPageFilterList(
        this, pageId, [this, request](int count, const QMap<int, QPair<int, QString>>& groups) {
            // Asked twice, answer 1 meets counter 2 and is dropped.
            if (request != m_menuRequests)
                return;
            m_menusShown = request;
            ShowFilterMenus(count, groups);
        });
}
