/*
 * Plugs the user's own albums into the shared album index page by overriding its hooks: the grid,
 * the tag filter, the list request and the create click.
 */
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "Cache_DataDriver.h"
#include "IntPageCollectionsIndex_ViewTable_MyAlbum.h"

IntMainPageCollectionsIndex_MyAlbum::IntMainPageCollectionsIndex_MyAlbum(QWidget* parent)
    : IntMainPageCollectionsIndex(parent) {
    setObjectName(QStringLiteral("IntMainPageCollectionsIndex_MyAlbum"));
    // Called here because virtual calls made while the base is under construction would not reach
    // the overrides below.
    InitThisUI();
}

IntPageCollectionsIndex_ViewTable* IntMainPageCollectionsIndex_MyAlbum::CreateViewTable() {
    viewTable = new IntPageCollectionsIndex_ViewTable_MyAlbum(this);
    return viewTable;
}

void IntMainPageCollectionsIndex_MyAlbum::InitTagsFilter() {
    InitMineTagsFilter();
}

void IntMainPageCollectionsIndex_MyAlbum::SetListRequestArgs() {
    SetMyAlbumListArgs(1);
}

void IntMainPageCollectionsIndex_MyAlbum::Slot_mbtn_create_new_clicked() {
    // Stored first, so the type is already in the cache when the base handles the click.
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"), QStringLiteral("1"));
    IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked();
}
