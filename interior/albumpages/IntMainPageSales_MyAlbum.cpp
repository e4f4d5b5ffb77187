#include "IntMainPageSales_MyAlbum.h"
#include "Clickable_QLabel.h"
#include "IntAlbumKinds.h"
#include "IntIndexCollectionButton.h"
#include "IntMainPageSales_ViewTable_MyAlbum.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"

namespace {
constexpr int kSalesKind = 2;
} // namespace

IntMainPageSales_MyAlbum::IntMainPageSales_MyAlbum(QWidget* host) : IntMainPageCollectionsIndex(host) {
    setObjectName(QStringLiteral("IntMainPageSales_MyAlbum"));
    InitThisUI();
    titleTab->SetIdAndText(1, QStringLiteral("我的销售集"));
    createButton->setText(QStringLiteral("新建销售集"));
    breadcrumb->SetTitle(QStringLiteral("我的模型 > 我的销售集 > "));
    countText->SetTexts(QStringLiteral("共有 "), QStringLiteral(" 个销售集"));
}

void IntMainPageSales_MyAlbum::Slot_mbtn_create_new_clicked() {
    IntAlbumKinds::SetCreatedKind(kSalesKind);
    IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked();
}

IntPageCollectionsIndex_ViewTable* IntMainPageSales_MyAlbum::CreateViewTable() {
    viewTable = new IntMainPageSales_ViewTable_MyAlbum(this);
    return viewTable;
}

void IntMainPageSales_MyAlbum::InitTagsFilter() {
    InitMineTagsFilter();
}

void IntMainPageSales_MyAlbum::SetListRequestArgs() {
    SetMyAlbumListArgs(kSalesKind);
}
