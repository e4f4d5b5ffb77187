/*
 * Shares the refresh handling of the pages that list one kind of the user's own albums: a signal
 * or slot call that names a page acts only when the number equals this page's id.
 */
#include "IntMainPageKindAlbums.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "UiDriverManager.h"

IntMainPageKindAlbums::IntMainPageKindAlbums(QWidget* parent, int id) : IF_IntMainPageCollections(parent), pageId(id) {}

void IntMainPageKindAlbums::InitKindHost() {
    // qOverload is needed because Slot_ReFresh also exists without a parameter.
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            qOverload<int>(&IntMainPageKindAlbums::Slot_ReFresh));
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}

void IntMainPageKindAlbums::SetUpObjectsView() {
    objectsView->SetEditable(true);
}

void IntMainPageKindAlbums::Slot_ReFresh(int page) {
    if (page == pageId)
        ReloadIndex();
}

void IntMainPageKindAlbums::Slot_ReFresh_ObjectsListPage(int page) {
    // A view not made yet has no album open to reload: the album's opening loads it.
    if (page == pageId && objectsView)
        objectsView->Reload();
}
