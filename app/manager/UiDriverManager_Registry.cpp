// The page registry: fixed members for windows and parts, the page map of the content pages, switching.
#include "UiDriverManager.h"
#include "IF_MainMiddle.h"
#include "IF_MainPageModelBrowse.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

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
    if (IsContentPage(pageId)) {
        QMutexLocker lock(&m_pageMutex);
        m_pageMap.insert(pageId, page);
    }
}

void UiDriverManager::ClearPages() {
    // The pages still to be made belong to the container that goes, and so does their next turn.
    m_pageMakers.clear();
    if (m_pageMakerTimer)
        m_pageMakerTimer->stop();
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

QMap<int, QPointer<QWidget>> UiDriverManager::PageMapCopy() {
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap;
}

QWidget* UiDriverManager::GetPage(int pageId) {
    EnsurePageMade(pageId);
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

QWidget* UiDriverManager::GetPageMember(int pageId) {
    EnsurePageMade(pageId);
    if (QPointer<QWidget>* member = MemberFor(pageId))
        return member->data();
    QMutexLocker lock(&m_pageMutex);
    return m_pageMap.value(pageId).data();
}

void UiDriverManager::RegisterPageMaker(int pageId, std::function<void()> make) {
    m_pageMakers.append(qMakePair(pageId, std::move(make)));
    if (!m_pageMakerTimer) {
        m_pageMakerTimer = new QTimer(this);
        m_pageMakerTimer->setSingleShot(true);
        connect(m_pageMakerTimer, &QTimer::timeout, this, &UiDriverManager::MakeNextPendingPage);
    }
    if (!m_pageMakerTimer->isActive())
        m_pageMakerTimer->start(0);
}

bool UiDriverManager::MakePendingPage(int pageId) {
    // Widgets are made on the GUI thread only; a look-up from elsewhere finds what exists.
    if (m_pageMakers.isEmpty() || QThread::currentThread() != thread())
        return false;
    for (int i = 0; i < m_pageMakers.size(); ++i) {
        if (m_pageMakers.at(i).first != pageId)
            continue;
        // Taken off the list first: the page's own build may look pages up.
        const std::function<void()> make = m_pageMakers.takeAt(i).second;
        if (make)
            make();
        return true;
    }
    return false;
}

void UiDriverManager::EnsurePageMade(int pageId) {
    if (m_pageMakers.isEmpty() || MakePendingPage(pageId) || !IsContentPage(pageId) ||
        QThread::currentThread() != thread())
        return;
    // A content page id that no waiting maker names may belong to a part of a page still to be made (a page's
    // own list registers an id of its own): the pages are made in their order until the id is there.
    auto known = [this, pageId] {
        if (QPointer<QWidget>* member = MemberFor(pageId); member && *member)
            return true;
        QMutexLocker lock(&m_pageMutex);
        return !m_pageMap.value(pageId).isNull();
    };
    while (!m_pageMakers.isEmpty() && !known())
        MakePendingPage(m_pageMakers.first().first);
}

void UiDriverManager::MakePendingPages() {
    while (!m_pageMakers.isEmpty())
        MakePendingPage(m_pageMakers.first().first);
}

bool UiDriverManager::HasPendingPages() const {
    return !m_pageMakers.isEmpty();
}

void UiDriverManager::MakeNextPendingPage() {
    if (m_pageMakers.isEmpty())
        return;
    if (m_afterLoginRunning) {
        m_pageMakerTimer->start(20);
        return;
    }
    MakePendingPage(m_pageMakers.first().first);
    if (!m_pageMakers.isEmpty())
        m_pageMakerTimer->start(0);
}

void UiDriverManager::SwitchPage(int pageId, bool updateTitle) {
    // A page still to be made is made now, so that it is there to show.
    EnsurePageMade(pageId);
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
