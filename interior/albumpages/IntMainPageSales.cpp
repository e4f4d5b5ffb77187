/*
 * Sets up page 714 for sales albums, kind 2, with its own index and album view; the created-album
 * refresh is ignored when the stored kind is another one.
 */
#include "IntMainPageSales.h"
#include "IntAlbumKinds.h"
#include "IntMainPageSales_MyAlbum.h"
#include "IntMainPageSalesObjects.h"

IntMainPageSales::IntMainPageSales(QWidget* parent) : IntMainPageKindAlbums(parent, 714) {
    setObjectName(QStringLiteral("IntMainPageSales"));
    InitThisUI();
    InitKindHost();
}

void IntMainPageSales::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKindReads(2))
        ReloadIndex();
}

void IntMainPageSales::CreateIndexView() {
    indexView = new IntMainPageSales_MyAlbum(this);
}

void IntMainPageSales::CreateObjectsView() {
    objectsView = new IntMainPageSalesObjects(this);
}
