/*
 * Sets up page 713 for the user's collection albums: the frame is built first, then InitKindHost
 * connects and registers the page, and the two factories supply the index and the editable album's
 * view.
 */
#include "IntMainPageCollections.h"
#include "IntAlbumKinds.h"
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "IntMainPageCollectionsObjects.h"

IntMainPageCollections::IntMainPageCollections(QWidget* parent) : IntMainPageKindAlbums(parent, 713) {
    setObjectName(QStringLiteral("IntMainPageCollections"));
    InitThisUI();
    InitKindHost();
}

void IntMainPageCollections::Slot_ReFresh() {
    if (IntAlbumKinds::CreatedKindReads(1))
        ReloadIndex();
}

void IntMainPageCollections::CreateIndexView() {
    indexView = new IntMainPageCollectionsIndex_MyAlbum(this);
}

void IntMainPageCollections::CreateObjectsView() {
    objectsView = new IntMainPageCollectionsObjects(this);
}
