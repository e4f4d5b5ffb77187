#include "IntMainPageBizCollections.h"
#include "IntAlbumKinds.h"
#include "IntMainPageBizCollectionsObjects.h"
#include "IntMainPageBizCollections_MyAlbum.h"
#include "UiDriverManager.h"

namespace {
constexpr int kPageId = 715;
} // namespace

IntMainPageBizCollections::IntMainPageBizCollections(QWidget* parent) : IF_IntMainPageCollections(parent) {
    setObjectName(QStringLiteral("IntMainPageBizCollections"));
    InitThisUI();
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            qOverload<int>(&IntMainPageBizCollections::Slot_ReFresh));
    objectsView->SetEditable(true);
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageBizCollections::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKind() == QLatin1String("3"))
        ReloadIndex();
}

void IntMainPageBizCollections::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        ReloadIndex();
}

void IntMainPageBizCollections::Slot_ReFresh_ObjectsListPage(int pageId) {
    if (pageId == kPageId)
        objectsView->Reload();
}

void IntMainPageBizCollections::CreateIndexView() {
    indexView = new IntMainPageBizCollections_MyAlbum(this);
}

void IntMainPageBizCollections::CreateObjectsView() {
    objectsView = new IntMainPageBizCollectionsObjects(this);
}
