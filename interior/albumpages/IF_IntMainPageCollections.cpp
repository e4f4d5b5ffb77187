#include "IF_IntMainPageCollections.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageCollectionsIndex.h"
#include "InteriorResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kIndexSubPage = 31601;
constexpr int kObjectsSubPage = 31602;
} // namespace

IF_IntMainPageCollections::IF_IntMainPageCollections(QWidget* parent) : QWidget(parent), parentWidget(parent) {
    InitInteriorImages();
}

void IF_IntMainPageCollections::InitThisUI() {
    CreateIndexView();
    CreateObjectsView();
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->setRowStretch(3, 1);
    grid->addWidget(indexView, 3, 0, 1, 3);
    grid->addWidget(objectsView, 3, 0, 1, 3);

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(manager, &UiDriverManager::Signal_MainMyCollectionsSwitchPage, this,
            qOverload<>(&IF_IntMainPageCollections::Slot_ReFresh));
    connect(manager, &UiDriverManager::Signal_Refresh_AlbumObjectsPage, this,
            &IF_IntMainPageCollections::Slot_ReFresh_ObjectsListPage);
    objectsView->hide();
}

void IF_IntMainPageCollections::SwitchSubPage(int code) {
    if (code == kIndexSubPage) {
        indexView->Refresh();
        indexView->show();
        objectsView->hide();
    } else if (code == kObjectsSubPage) {
        objectsView->Reload();
        indexView->hide();
        objectsView->show();
    }
}

void IF_IntMainPageCollections::ReloadIndex() {
    Slot_LoadIndexPage(0);
}

void IF_IntMainPageCollections::Slot_ReFresh() {
    ReloadIndex();
}

void IF_IntMainPageCollections::Slot_ReFresh_ObjectsListPage(int) {}

void IF_IntMainPageCollections::Slot_LoadIndexPage(int) {
    SwitchSubPage(kIndexSubPage);
}

void IF_IntMainPageCollections::Slot_LoadListPage(QString json, bool collected) {
    objectsView->SetAlbumHead(json);
    objectsView->SetCollected(collected);
    SwitchSubPage(kObjectsSubPage);
}

void IF_IntMainPageCollections::Slot_page_objects_mbtn_return_back_clicked() {
    indexView->show();
    objectsView->hide();
}

void IF_IntMainPageCollections::slot_item_Finishedloading(int modelId, bool ok) {
    objectsView->slot_item_Finishedloading(modelId, ok);
}
