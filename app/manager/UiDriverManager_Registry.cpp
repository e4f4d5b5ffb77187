// The page registry: fixed members for windows and parts, the page map of the content pages, switching.
#include "UiDriverManager.h"
#include "IF_MainMiddle.h"
#include "AllDataDriverManager.h"
#include "Cache_DataDriver.h"
#include "IF_MainPageModelBrowse.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LoadingWaits.h"
#include "LocalStoreDataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "PageRegistry.h"
#include "SkItem_DataDriver.h"
#include "TransferHistory_DataDriver.h"
#include "Twins_Process_Caller.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

namespace {

bool IsContentPage(int pageId) {
    return (pageId >= 300 && pageId <= 317 && pageId != 311) || (pageId >= 700 && pageId <= 718);
}

} // namespace

QPointer<QWidget>* UiDriverManager::MemberFor(int pageId) {
    switch (pageId) {
    case 1:
        return &m_topBar;
    case 2:
        return &m_bottomBar;
    case 3:
        return &m_mainMiddle;
    case 4:
        return &m_loginWindow;
    case 5:
        return &m_pushMessageWindow;
    case 6:
        return &m_miniWindow;
    case 7:
        return &m_hotNewsWindow;
    case 9:
        return &m_userSettingWindow;
    case 10:
        return &m_userNewsBox;
    case 11:
        return &m_uploadModelWindow;
    case 12:
        return &m_ue4UploadTool;
    case 13:
        return &m_ue4MaterialTool;
    case 300:
        return &m_publicAlbumsPage;
    case 312:
        return &m_searchPage;
    case 313:
        return &m_page313;
    case 314:
        return &m_myModelsPage;
    case 315:
        return &m_tasksPage;
    case 316:
        return &m_myAlbumsPage;
    case 317:
        return &m_uploadToLibraryPage;
    case 398:
        return &m_detailPopup;
    case 601:
        return &m_miniTop;
    case 602:
        return &m_miniMiddle;
    case 603:
        return &m_miniBottom;
    case 90001:
        return &m_albumTopPage;
    case 99998:
        return &m_frontContainer;
    case 99999:
        return &m_loadingMask;
    default:
        break;
    }
    if (pageId >= 301 && pageId <= 310)
        return &m_categoryPages[pageId - 301];
    return nullptr;
}

void UiDriverManager::RegisterPage(QWidget* page, int pageId) {
    if (QPointer<QWidget>* member = MemberFor(pageId))
        *member = page;
    if (pageId == 99999 && m_loadingWaits)
        m_loadingWaits->MaskReplaced();
    if (IsContentPage(pageId)) {
        QMutexLocker lock(&m_pageMutex);
        m_pageMap.insert(pageId, page);
    }
}

PageRegistry* UiDriverManager::GetPageRegistry() {
    if (!m_pageRegistry)
        m_pageRegistry = new PageRegistry(this);
    return m_pageRegistry;
}

void UiDriverManager::ClearPages() {
    // The pages still to be made belong to the container that goes, and so does their next turn.
    GetPageRegistry()->StopMaking();
    {
        QMutexLocker lock(&m_pageMutex);
        m_pageMap.clear();
    }
    // The next edition may not register these ids at all; none may lead into the container that goes.
    for (int pageId = 300; pageId <= 317; ++pageId) {
        if (QPointer<QWidget>* member = MemberFor(pageId))
            member->clear();
    }
    m_detailPopup.clear();
}

void UiDriverManager::LetGoEdition(QWidget* container) {
    if (!container)
        return;
    QList<QPointer<QWidget>> pages;
    for (const QPointer<QWidget>& page : PageMapCopy())
        pages.append(page);
    ClearPages();
    // The left column and the status bar go with the container as well: until the next edition registers
    // its own, what is told to them reaches nothing rather than the old ones.
    for (int partId : {2, 6, 601, 602, 603}) {
        if (QPointer<QWidget>* member = MemberFor(partId))
            member->clear();
    }
    PageRegistry* registry = GetPageRegistry();
    // The objects of the lower libraries that the pages listen to (every one of them exists once a user has
    // signed in), and the two windows that stay.
    for (QObject* outliving :
         std::initializer_list<QObject*>{AllDataDriverManager::Instance(), Login_DataDriver::Instance(),
                                         Login2_DataDriver::Instance(), LocalStoreDataDriver::Instance(),
                                         SkItem_DataDriver::Instance(), Kiv_Item_DataDriver::Instance(),
                                         Kiv_UserCollections_DataDriver::Instance(),
                                         Kiv_UserProject_DataDriver::Instance(),
                                         TransferHistory_DataDriver::Instance(), Cache_DataDriver::Instance(),
                                         Twins_Process_Caller::Instance()})
        registry->AddOutliving(outliving);
    if (UtilityLoopDownloaderRole* pictures = UtilityDownloadManager::Instance()->GetLoopDownloader())
        registry->AddOutliving(pictures->Notifier());
    registry->AddOutliving(m_mainWindow);
    registry->AddOutliving(m_loginWindow);
    registry->LetGo(container, pages);
}

QMap<int, QPointer<QWidget>> UiDriverManager::PageMapCopy() {
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap;
}

void UiDriverManager::MakeWaitingPageFor(int pageId) {
    // Widgets are made on the GUI thread only; a look-up from elsewhere finds what exists.
    if (QThread::currentThread() == thread())
        GetPageRegistry()->MakeFor(pageId);
}

QWidget* UiDriverManager::GetPage(int pageId) {
    MakeWaitingPageFor(pageId);
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

QWidget* UiDriverManager::GetPageMember(int pageId) {
    MakeWaitingPageFor(pageId);
    if (QPointer<QWidget>* member = MemberFor(pageId))
        return member->data();
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

void UiDriverManager::SwitchPage(int pageId, bool updateTitle) {
    // A page still to be made is made now, so that it is there to show.
    MakeWaitingPageFor(pageId);
    // The pages are shown and hidden outside the lock: a page's show or hide handler may look pages up.
    const QMap<int, QPointer<QWidget>> pages = PageMapCopy();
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
        title = m_titles.value(pageId, QStringLiteral("默认"));
    }
    if (IF_MainMiddle* middle = As<IF_MainMiddle>(m_mainMiddle))
        middle->SetPageTitle(title);
    emit Signal_Update_Page_Title(pageId, title);
    LeaveMiniModeIfOn();
}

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
