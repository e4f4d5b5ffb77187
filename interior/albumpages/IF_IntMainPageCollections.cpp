#include "IF_IntMainPageCollections.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageCollectionsIndex.h"
#include "InteriorResources.h"
#include "LoadingWaits.h"
#include "PageRegistry.h"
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
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->setRowStretch(3, 1);
    grid->addWidget(indexView, 3, 0, 1, 3);
    // The album and the index each wait on their own (see the album view below).
    LoadingWaits::MarkSubPage(indexView);

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(manager, &UiDriverManager::Signal_MainMyCollectionsSwitchPage, this,
            qOverload<>(&IF_IntMainPageCollections::Slot_ReFresh));
    connect(manager, &UiDriverManager::Signal_MainMyCollectionsRefreshIndex, indexView,
            &IntMainPageCollectionsIndex::Refresh);
    connect(manager, &UiDriverManager::Signal_Refresh_AlbumObjectsPage, this,
            &IF_IntMainPageCollections::Slot_ReFresh_ObjectsListPage);
    // The album's view was half of the host's making, and of its styling at its first show: a first click
    // on the page made and styled both before the index could paint.
    manager->GetPageRegistry()->MakeRestLater(this, [this] {
        if (objectsView)
            return;
        MakeObjectsView();
        // Styled on the same turn while out of sight: its first show, at an album's click, has nothing left.
        objectsView->ensurePolished();
    });
}

IF_IntMainPageIndexCollectionsObjects* IF_IntMainPageCollections::GetObjectsView() {
    MakeObjectsView();
    return objectsView;
}

void IF_IntMainPageCollections::MakeObjectsView() {
    if (objectsView)
        return;
    CreateObjectsView();
    // Hidden before the layout takes it: a layout shows a child it takes into a shown widget on a later turn.
    objectsView->hide();
    grid->addWidget(objectsView, 3, 0, 1, 3);
    LoadingWaits::MarkSubPage(objectsView);
    SetUpObjectsView();
}

void IF_IntMainPageCollections::SwitchSubPage(int code) {
    if (code == kIndexSubPage) {
        indexView->Refresh();
        indexView->show();
        if (objectsView)
            objectsView->hide();
    } else if (code == kObjectsSubPage) {
        GetObjectsView()->Reload();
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
    GetObjectsView()->SetAlbumHead(json);
    objectsView->SetCollected(collected);
    SwitchSubPage(kObjectsSubPage);
}

void IF_IntMainPageCollections::Slot_page_objects_mbtn_return_back_clicked() {
    indexView->show();
    if (objectsView)
        objectsView->hide();
}

void IF_IntMainPageCollections::slot_item_Finishedloading(int modelId, bool ok) {
    // A view not made yet has no album open, nor a tile to tell.
    if (objectsView)
        objectsView->slot_item_Finishedloading(modelId, ok);
}
