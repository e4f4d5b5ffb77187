/*
 * Supplies the enterprise index and album view to the shared album frame, as page 715.
 */
#include "IntMainPageBizCollections.h"
#include "IntAlbumKinds.h"
#include "IntMainPageBizCollections_MyAlbum.h"
#include "IntMainPageBizCollectionsObjects.h"

IntMainPageBizCollections::IntMainPageBizCollections(QWidget* parent) : IntMainPageKindAlbums(parent, 715) {
    setObjectName(QStringLiteral("IntMainPageBizCollections"));
    // InitThisUI calls the virtual CreateIndexView, so it must run here: during a base constructor
    // the override below would not be reached yet.
    InitThisUI();
    InitKindHost();
}

void IntMainPageBizCollections::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKind() == QLatin1String("3"))
        ReloadIndex();
}

void IntMainPageBizCollections::CreateIndexView() {
    indexView = new IntMainPageBizCollections_MyAlbum(this);
}

void IntMainPageBizCollections::CreateObjectsView() {
    objectsView = new IntMainPageBizCollectionsObjects(this);
}
