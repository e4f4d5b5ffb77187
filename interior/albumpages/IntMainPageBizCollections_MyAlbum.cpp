/*
 * Sets up the shared kind index for album kind 3, with the enterprise wording and its own album
 * table.
 */
#include "IntMainPageBizCollections_MyAlbum.h"
#include "IntMainPageBizCollections_ViewTable_MyAlbum.h"

IntMainPageBizCollections_MyAlbum::IntMainPageBizCollections_MyAlbum(QWidget* host)
    : IntMainPageKindAlbumsIndex(host, 3) {
    setObjectName(QStringLiteral("IntMainPageBizCollections_MyAlbum"));
    InitThisUI();
    SetKindTexts(QStringLiteral("企业收藏集"), QStringLiteral("新建企业集"), QStringLiteral("我的模型 > 企业收藏集 > "),
                 QStringLiteral(" 个企业集"));
}

// Stores the table in viewTable as well as returning it, so both ways lead to the same object.
IntPageCollectionsIndex_ViewTable* IntMainPageBizCollections_MyAlbum::CreateViewTable() {
    viewTable = new IntMainPageBizCollections_ViewTable_MyAlbum(this);
    return viewTable;
}
