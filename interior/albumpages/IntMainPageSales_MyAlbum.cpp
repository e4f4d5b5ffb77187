/*
 * Builds the sales flavour of the kind index from its kind number, texts and grid.
 */
#include "IntMainPageSales_MyAlbum.h"
#include "IntMainPageSales_ViewTable_MyAlbum.h"

IntMainPageSales_MyAlbum::IntMainPageSales_MyAlbum(QWidget* host) : IntMainPageKindAlbumsIndex(host, 2) {
    setObjectName(QStringLiteral("IntMainPageSales_MyAlbum"));
    // Called here, since a base constructor could not reach this class's CreateViewTable.
    InitThisUI();
    SetKindTexts(QStringLiteral("我的销售集"), QStringLiteral("新建销售集"), QStringLiteral("我的模型 > 我的销售集 > "),
                 QStringLiteral(" 个销售集"));
}

IntPageCollectionsIndex_ViewTable* IntMainPageSales_MyAlbum::CreateViewTable() {
    viewTable = new IntMainPageSales_ViewTable_MyAlbum(this);
    return viewTable;
}
