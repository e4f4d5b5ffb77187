#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "Cache_DataDriver.h"
#include "FoldableTagsFilterAlbumTagsMine.h"
#include "FoldableTagsFilter_AllItemsList_Mine.h"
#include "IntPageCollectionsIndex_ViewTable_MyAlbum.h"

IntMainPageCollectionsIndex_MyAlbum::IntMainPageCollectionsIndex_MyAlbum(QWidget* parent)
    : IntMainPageCollectionsIndex(parent) {
    setObjectName(QStringLiteral("IntMainPageCollectionsIndex_MyAlbum"));
    InitThisUI();
}

IntPageCollectionsIndex_ViewTable* IntMainPageCollectionsIndex_MyAlbum::CreateViewTable() {
    viewTable = new IntPageCollectionsIndex_ViewTable_MyAlbum(this);
    return viewTable;
}

void IntMainPageCollectionsIndex_MyAlbum::InitTagsFilter() {
    auto* filter = new FoldableTagsFilterAlbumTagsMine(0, this, 450);
    filter->setParent(barWidget);
    filter->setObjectName(QStringLiteral("tagsFilter"));
    filter->setFixedSize(630, 14);
    tagsFilter = filter;
    allTagsPopup = new FoldableTagsFilter_AllItemsList_Mine(this);
    allTagsPopup->setObjectName(QStringLiteral("allTagsPopup"));
    allTagsPopup->setParent(this);
    allTagsPopup->setGeometry(20, 50, 810, 170);
}

void IntMainPageCollectionsIndex_MyAlbum::SetListRequestArgs() {
    const int tag = tagsFilter->GetCurrentTagId();
    SetListArg(QStringLiteral("types"), QStringLiteral("1"));
    SetListArg(QStringLiteral("tag"), tag > 0 ? QString::number(tag) : QString());
    SetListArg(QStringLiteral("sort"), QStringLiteral("time"));
}

void IntMainPageCollectionsIndex_MyAlbum::Slot_mbtn_create_new_clicked() {
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"), QStringLiteral("1"));
    IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked();
}
