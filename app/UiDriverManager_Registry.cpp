// The page registry: fixed members for windows and parts, the page map of the content pages, switching.
#include "UiDriverManager.h"
#include "IF_BottomBar.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_MainMiddle.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_MiniMain.h"
#include "IF_MiniMainBottom.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"
#include "UiLoadingMask.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

// Decides which ids enter the page map and so take part in SwitchPage. The bounds are inclusive:
// 300, 317, 700 and 718 belong, 311 does not. Popup 398 and page 90001 lie outside both ranges, so
// switching pages leaves them alone.
bool IsContentPage(int pageId) {
    return (pageId >= 300 && pageId <= 317 && pageId != 311) || (pageId >= 700 && pageId <= 718);
}

} // namespace

// Files a widget under its id: in a fixed member, in the page map, or in both. Page 302 lands in
// m_categoryPages[1] and in the map, page 705 in the map only, window 9 in its member only.
// Registering an id again replaces the earlier widget, which is not deleted here.
void UiDriverManager::RegisterPage(QWidget* page, int pageId) {
    switch (pageId) {
    case 1:
        m_topBar = page;
        break;
    case 2:
        // Where a member has an interface type, a widget of another class casts to null, and that
        // null replaces whatever was registered before.
        m_bottomBar = qobject_cast<IF_BottomBar*>(page);
        break;
    case 3:
        m_mainMiddle = qobject_cast<IF_MainMiddle*>(page);
        break;
    case 4:
        m_loginWindow = page;
        break;
    case 5:
        m_pushMessageWindow = page;
        break;
    case 6:
        m_miniWindow = qobject_cast<IF_MiniMain*>(page);
        break;
    case 7:
        m_hotNewsWindow = page;
        break;
    case 9:
        m_userSettingWindow = page;
        break;
    case 10:
        m_userNewsBox = page;
        break;
    case 11:
        m_uploadModelWindow = page;
        break;
    case 12:
        m_ue4UploadTool = page;
        break;
    case 13:
        m_ue4MaterialTool = page;
        break;
    case 300:
        m_publicAlbumsPage = page;
        break;
    case 312:
        m_searchPage = page;
        break;
    case 313:
        m_page313 = page;
        break;
    case 314:
        m_myModelsPage = page;
        break;
    case 315:
        m_tasksPage = page;
        break;
    case 316:
        m_myAlbumsPage = page;
        break;
    case 317:
        m_uploadToLibraryPage = page;
        break;
    case 398:
        m_detailPopup = page;
        break;
    case 601:
        m_miniTop = qobject_cast<IF_MiniMainTop*>(page);
        break;
    case 602:
        m_miniMiddle = qobject_cast<IF_MiniMainMiddle*>(page);
        break;
    case 603:
        m_miniBottom = qobject_cast<IF_MiniMainBottom*>(page);
        break;
    case 90001:
        m_albumTopPage = page;
        break;
    case 99998:
        m_frontContainer = qobject_cast<IF_FrontLevelWidgetsContainer*>(page);
        break;
    case 99999:
        m_loadingMask = qobject_cast<UiLoadingMask*>(page);
        break;
    default:
        // The ten category pages share one array, indexed from 0: 301 is slot 0 and 310 is slot 9.
        // The range check keeps other ids from indexing outside it.
        if (pageId >= 301 && pageId <= 310)
            m_categoryPages[pageId - 301] = page;
        break;
    }
    if (IsContentPage(pageId)) {
        // The lock covers the page map only; the fixed members above are set without it.
        QMutexLocker lock(&m_pageMutex);
        m_pageMap.insert(pageId, page);
    }
}

// Forgets the content pages and the detail popup before another edition registers its own. The
// widgets are not deleted here, and the members of windows, bars, the mini column, page 90001 and
// the front-level layers keep their values.
void UiDriverManager::ClearPages() {
    {
        QMutexLocker lock(&m_pageMutex);
        m_pageMap.clear();
    }
    // The next edition may not register these ids at all; none may lead into the container that goes.
    for (QPointer<QWidget>& page : m_categoryPages)
        page.clear();
    m_publicAlbumsPage.clear();
    m_searchPage.clear();
    m_page313.clear();
    m_myModelsPage.clear();
    m_tasksPage.clear();
    m_myAlbumsPage.clear();
    m_uploadToLibraryPage.clear();
    m_detailPopup.clear();
}

// Hands out a snapshot, so a caller can walk the pages without holding the lock. Its entries are
// still guarded pointers: a page deleted after the copy reads as null there, so each must be
// tested before use.
QMap<int, QPointer<QWidget>> UiDriverManager::PageMapCopy() {
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap;
}

// Looks in the page map alone, so a window such as 4 gives null here even while it is registered;
// GetPageMember finds those. An unknown id and a page already deleted both give null.
QWidget* UiDriverManager::GetPage(int pageId) {
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

// The counterpart of RegisterPage: an id with a fixed member is answered from it, any other from
// the page map. An id added to one switch needs its case in the other too.
QWidget* UiDriverManager::GetPageMember(int pageId) const {
    switch (pageId) {
    case 1:
        return m_topBar;
    case 2:
        return m_bottomBar;
    case 3:
        return m_mainMiddle;
    case 4:
        return m_loginWindow;
    case 5:
        return m_pushMessageWindow;
    case 6:
        return m_miniWindow;
    case 7:
        return m_hotNewsWindow;
    case 9:
        return m_userSettingWindow;
    case 10:
        return m_userNewsBox;
    case 11:
        return m_uploadModelWindow;
    case 12:
        return m_ue4UploadTool;
    case 13:
        return m_ue4MaterialTool;
    case 300:
        return m_publicAlbumsPage;
    case 312:
        return m_searchPage;
    case 313:
        return m_page313;
    case 314:
        return m_myModelsPage;
    case 315:
        return m_tasksPage;
    case 316:
        return m_myAlbumsPage;
    case 317:
        return m_uploadToLibraryPage;
    case 398:
        return m_detailPopup;
    case 601:
        return m_miniTop;
    case 602:
        return m_miniMiddle;
    case 603:
        return m_miniBottom;
    case 90001:
        return m_albumTopPage;
    case 99998:
        return m_frontContainer;
    case 99999:
        return m_loadingMask;
    default:
        break;
    }
    if (pageId >= 301 && pageId <= 310)
        return m_categoryPages[pageId - 301];
    // Reached by the ids without a member, such as 700 to 718, which live only in the map.
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

// Shows one content page and hides all others in the map. An id that is not in the map hides every
// page and shows none. Without updateTitle the call ends there: title, signal and mini mode stay
// untouched.
void UiDriverManager::SwitchPage(int pageId, bool updateTitle) {
    // The pages are shown and hidden outside the lock: a page's show or hide handler may look pages up.
    const QMap<int, QPointer<QWidget>> pages = PageMapCopy();
    // Walks the copy in ascending id order: with 301, 302 and 303 registered, a switch to 302
    // hides 301, shows 302, then hides 303. A handler that registers a page meanwhile does not
    // disturb the loop.
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        QWidget* page = it.value();
        if (!page)
            continue;
        if (it.key() == pageId) {
            page->setHidden(false);
            qDebug().noquote() << "UiDriverManager::SwitchPage=class=" << page->metaObject()->className();
        } else {
            page->setHidden(true);
        }
    }
    if (!updateTitle)
        return;
    QString title;
    {
        QMutexLocker lock(&m_titleMutex);
        // An id without a title of its own gets the fallback text. The title is copied out so that
        // the lock is released before the widget call and the signal below, whose receivers may
        // want the titles themselves.
        title = m_titles.value(pageId, QStringLiteral("默认"));
    }
    if (m_mainMiddle)
        m_mainMiddle->SetPageTitle(title);
    emit Signal_Update_Page_Title(pageId, title);
    LeaveMiniModeIfOn();
}

// This and the two getters below give null both for a page that is not registered and for one that
// is not a model browse page: the cast passes a null page through as null, so one test covers
// both.
IF_BrowseView* UiDriverManager::GetBrowseView(int pageId) {
    auto* page = qobject_cast<IF_MainPageModelBrowse*>(GetPage(pageId));
    return page ? page->GetBrowseView() : nullptr;
}

IF_SelectPagesBar* UiDriverManager::GetPager(int pageId) {
    auto* page = qobject_cast<IF_MainPageModelBrowse*>(GetPage(pageId));
    return page ? page->GetPager() : nullptr;
}

IF_Ui_FilterBar* UiDriverManager::GetFilterBar(int pageId) {
    auto* page = qobject_cast<IF_MainPageModelBrowse*>(GetPage(pageId));
    return page ? page->GetFilterBar() : nullptr;
}
