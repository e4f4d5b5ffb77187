#include "IntMainPageKindAlbums.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "UiDriverManager.h"

IntMainPageKindAlbums::IntMainPageKindAlbums(QWidget* parent, int id) : IF_IntMainPageCollections(parent), pageId(id) {}

void IntMainPageKindAlbums::InitKindHost() {
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            qOverload<int>(&IntMainPageKindAlbums::Slot_ReFresh));
    objectsView->SetEditable(true);
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}

void IntMainPageKindAlbums::Slot_ReFresh(int page) {
    if (page == pageId)
        ReloadIndex();
}

void IntMainPageKindAlbums::Slot_ReFresh_ObjectsListPage(int page) {
    if (page == pageId)
        objectsView->Reload();
}
