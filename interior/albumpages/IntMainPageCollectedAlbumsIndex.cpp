/*
 * Adapts the common album index to the albums the user collected. The constructor builds the
 * shared parts, then retitles the tab and hides the create button. A page refresh signal that
 * carries 712 ends in Refresh. SetListRequestArgs writes the tag and sort twice, into
 * collectedArgs, which the grid fetches through GetCollectedArgs, and into the album driver.
 */
#include "IntMainPageCollectedAlbumsIndex.h"
#include "Clickable_QLabel.h"
#include "FoldableTagsFilterAlbumTags.h"
#include "FoldableTagsFilter_AllItemsList_Style.h"
#include "IntIndexCollectionButton.h"
#include "IntMainPageCollectedAlbumsIndex_ViewTable.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiDriverManager.h"

namespace {
constexpr int kPageId = 712;
} // namespace

IntMainPageCollectedAlbumsIndex::IntMainPageCollectedAlbumsIndex(QWidget* host) : IntMainPageCollectionsIndex(host) {
    setObjectName(QStringLiteral("IntMainPageCollectedAlbumsIndex"));
    // Comes before the lines that touch titleTab and createButton, which must exist by then.
    InitThisUI();
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            &IntMainPageCollectedAlbumsIndex::Slot_ReFresh);
    titleTab->SetIdAndText(1, QStringLiteral("收藏的精选集"));
    titleTab->setFixedSize(100, 26);
    createButton->hide();
}

void IntMainPageCollectedAlbumsIndex::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        Refresh();
}

IntPageCollectionsIndex_ViewTable* IntMainPageCollectedAlbumsIndex::CreateViewTable() {
    viewTable = new IntMainPageCollectedAlbumsIndex_ViewTable(this);
    return viewTable;
}

void IntMainPageCollectedAlbumsIndex::InitTagsFilter() {
    auto* filter = new FoldableTagsFilterAlbumTags(0, this, 450);
    filter->setParent(barWidget);
    filter->setObjectName(QStringLiteral("tagsFilter"));
    filter->setFixedSize(630, 14);
    // Hidden but still needed: SetListRequestArgs reads the current tag from this filter.
    filter->hide();
    tagsFilter = filter;
    allTagsPopup = new FoldableTagsFilter_AllItemsList_Style(this);
    allTagsPopup->setObjectName(QStringLiteral("allTagsPopup"));
    allTagsPopup->setParent(this);
    allTagsPopup->setGeometry(20, 50, 810, 170);
    allTagsPopup->hide();
}

void IntMainPageCollectedAlbumsIndex::SetListRequestArgs() {
    const int tag = tagsFilter->GetCurrentTagId();
    // A tag id of 0 or below becomes an empty text, meaning no tag; 12 becomes "12".
    const QString tagText = tag > 0 ? QString::number(tag) : QString();
    collectedArgs.insert(QStringLiteral("tag"), tagText);
    collectedArgs.insert(QStringLiteral("sort"), QStringLiteral("time"));
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    driver->SetCollectedAlbumsArg(QStringLiteral("tag"), tagText);
    driver->SetCollectedAlbumsArg(QStringLiteral("sort"), QStringLiteral("time"));
}
