/*
 * Holds the three pages of the user's own albums and keeps one of them in view. All navigation
 * ends in SwitchPage, whether it comes from the driver manager's signal, from an album picked in
 * the index or from ShowIndexPage; it reloads the wanted page and hides the others. currentSubPage
 * remembers the number asked for and later decides which page hears of a finished download.
 */
#include "MainPageCollections.h"
#include "IF_MainPageCollectionsObjects.h"
#include "LoadingWaits.h"
#include "MainPageCollectionsIndex.h"
#include "MainPageCollectionsNoAlbum.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MainPageCollections::MainPageCollections(QWidget* parent) : IF_MainPageCollections(parent), owner(parent) {
    setObjectName(QStringLiteral("MainPageCollections"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 316);
}

void MainPageCollections::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    indexPage = new MainPageCollectionsIndex(this);
    indexPage->setObjectName(QStringLiteral("albumIndexPage"));
    contentPage = IF_MainPageCollectionsObjects::Make(this);
    noAlbumPage = new MainPageCollectionsNoAlbum(this);
    noAlbumPage->setObjectName(QStringLiteral("noAlbumPage"));
    layout = new QGridLayout(this);
    // A layout gives hidden widgets no room, so the page SwitchPage leaves visible takes the whole
    // place.
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(indexPage);
    layout->addWidget(contentPage);
    layout->addWidget(noAlbumPage);
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_MainMyCollectionsSwitchPage, this,
            &MainPageCollections::SwitchPage);
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_MainMyCollectionsRefreshIndex, indexPage,
            &MainPageCollectionsIndex::Reload);
    connect(indexPage, &MainPageCollectionsIndex::signal_LoadListPage, this,
            &MainPageCollections::Slot_LoadListPage);
    contentPage->hide();
    // The album and the index each wait on their own: an upload's check under way in the album leaves the
    // index the user went to free.
    for (QWidget* part : {static_cast<QWidget*>(indexPage), static_cast<QWidget*>(contentPage),
                          static_cast<QWidget*>(noAlbumPage)})
        LoadingWaits::MarkSubPage(part);
}

void MainPageCollections::ShowIndexPage() {
    Slot_LoadIndexPage();
}

void MainPageCollections::Slot_LoadIndexPage() {
    SwitchPage(31601);
}

void MainPageCollections::Slot_LoadListPage(QString albumJson) {
    // The album data must be in place first, because SwitchPage reloads the content page at once.
    contentPage->SetAlbumData(albumJson);
    SwitchPage(31602);
}

void MainPageCollections::SwitchPage(int subPage) {
    currentSubPage = subPage;
    QWidget* shown = nullptr;
    switch (subPage) {
    case 31601:
        indexPage->Reload();
        shown = indexPage;
        break;
    case 31602:
        contentPage->Reload();
        shown = contentPage;
        break;
    case 31603:
    case 31604:
        // One widget serves both numbers, so its mode is set before Reload runs.
        if (subPage == 31603)
            noAlbumPage->SetServerMode();
        else
            noAlbumPage->SetLocalMode();
        noAlbumPage->Reload();
        shown = noAlbumPage;
        break;
    default:
        // An unknown number reloads nothing and leaves the page in view as it is.
        return;
    }
    // Exactly one page matches shown, so this loop shows it and hides the other two.
    for (QWidget* page : {static_cast<QWidget*>(indexPage), static_cast<QWidget*>(contentPage),
                          static_cast<QWidget*>(noAlbumPage)})
        page->setHidden(page != shown);
}

// The result goes to the album for 31602 and to the no-album page for 31603; under 31601 and 31604
// it is not passed on.
void MainPageCollections::slot_item_Finishedloading(int modelId, bool ok) {
    if (currentSubPage == 31602)
        contentPage->slot_item_Finishedloading(modelId, ok);
    else if (currentSubPage == 31603)
        noAlbumPage->slot_item_Finishedloading(modelId, ok);
}
