#include "IntMainPageCollections.h"
#include "IntAlbumKinds.h"
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "IntMainPageCollectionsObjects.h"
#include "UiDriverManager.h"

namespace {
constexpr int kPageId = 713;
} // namespace

IntMainPageCollections::IntMainPageCollections(QWidget* parent) : IF_IntMainPageCollections(parent) {
    setObjectName(QStringLiteral("IntMainPageCollections"));
    InitThisUI();
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            qOverload<int>(&IntMainPageCollections::Slot_ReFresh));
    // The user's own albums.
    objectsView->SetEditable(true);
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageCollections::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKindReads(1))
        ReloadIndex();
}

void IntMainPageCollections::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        ReloadIndex();
}

void IntMainPageCollections::Slot_ReFresh_ObjectsListPage(int pageId) {
    if (pageId == kPageId)
        objectsView->Reload();
}

void IntMainPageCollections::CreateIndexView() {
    indexView = new IntMainPageCollectionsIndex_MyAlbum(this);
}

void IntMainPageCollections::CreateObjectsView() {
    objectsView = new IntMainPageCollectionsObjects(this);
}
