#include "IntMainPageSales.h"
#include "IntAlbumKinds.h"
#include "IntMainPageSalesObjects.h"
#include "IntMainPageSales_MyAlbum.h"
#include "UiDriverManager.h"

namespace {
constexpr int kPageId = 714;
} // namespace

IntMainPageSales::IntMainPageSales(QWidget* parent) : IF_IntMainPageCollections(parent) {
    setObjectName(QStringLiteral("IntMainPageSales"));
    InitThisUI();
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            qOverload<int>(&IntMainPageSales::Slot_ReFresh));
    objectsView->SetEditable(true);
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageSales::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKindReads(2))
        ReloadIndex();
}

void IntMainPageSales::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        ReloadIndex();
}

void IntMainPageSales::Slot_ReFresh_ObjectsListPage(int pageId) {
    if (pageId == kPageId)
        objectsView->Reload();
}

void IntMainPageSales::CreateIndexView() {
    indexView = new IntMainPageSales_MyAlbum(this);
}

void IntMainPageSales::CreateObjectsView() {
    objectsView = new IntMainPageSalesObjects(this);
}
