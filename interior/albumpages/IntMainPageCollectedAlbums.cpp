/*
 * Gives the album frame its two views for page 712, the collected-album index and an album view
 * set read-only.
 */
#include "IntMainPageCollectedAlbums.h"
#include "IntMainPageCollectedAlbumsIndex.h"
#include "IntMainPageIndexCollectionsObjects.h"
#include "UiDriverManager.h"

IntMainPageCollectedAlbums::IntMainPageCollectedAlbums(QWidget* parent) : IF_IntMainPageCollections(parent) {
    setObjectName(QStringLiteral("IntMainPageCollectedAlbums"));
    // Called here, not in a base constructor, where virtual calls would not yet reach this class's
    // overrides.
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 712);
}

void IntMainPageCollectedAlbums::CreateIndexView() {
    indexView = new IntMainPageCollectedAlbumsIndex(this);
}

void IntMainPageCollectedAlbums::CreateObjectsView() {
    objectsView = new IntMainPageIndexCollectionsObjects(this);
}

void IntMainPageCollectedAlbums::SetUpObjectsView() {
    objectsView->SetEditable(false);
}
