#include "IntMainPageBizCollections_MyAlbum.h"
#include "Clickable_QLabel.h"
#include "IntAlbumKinds.h"
#include "IntIndexCollectionButton.h"
#include "IntMainPageBizCollections_ViewTable_MyAlbum.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"

namespace {
constexpr int kEnterpriseKind = 3;
} // namespace

IntMainPageBizCollections_MyAlbum::IntMainPageBizCollections_MyAlbum(QWidget* host)
    : IntMainPageCollectionsIndex(host) {
    setObjectName(QStringLiteral("IntMainPageBizCollections_MyAlbum"));
    InitThisUI();
    titleTab->SetIdAndText(1, QStringLiteral("企业收藏集"));
    createButton->setText(QStringLiteral("新建企业集"));
    breadcrumb->SetTitle(QStringLiteral("我的模型 > 企业收藏集 > "));
    countText->SetTexts(QStringLiteral("共有 "), QStringLiteral(" 个企业集"));
}

void IntMainPageBizCollections_MyAlbum::Slot_mbtn_create_new_clicked() {
    IntAlbumKinds::SetCreatedKind(kEnterpriseKind);
    IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked();
}

IntPageCollectionsIndex_ViewTable* IntMainPageBizCollections_MyAlbum::CreateViewTable() {
    viewTable = new IntMainPageBizCollections_ViewTable_MyAlbum(this);
    return viewTable;
}

void IntMainPageBizCollections_MyAlbum::InitTagsFilter() {
    InitMineTagsFilter();
}

void IntMainPageBizCollections_MyAlbum::SetListRequestArgs() {
    SetMyAlbumListArgs(kEnterpriseKind);
}
