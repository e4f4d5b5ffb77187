/*
 * Shows the recommended albums with a tag filter, an order row, a grid and a page bar. A change of
 * tag or order ends in SetListRequestArgs, which reads both widgets, stores the arguments here and
 * in the album driver, and reloads the grid from page 1. The grid's results come back through the
 * slots for the count, the page bar and the no-result text. The flags asked and askedOnShow keep
 * the request made at first show from being repeated by the page switch that follows it.
 */
#include "IntMainPageIndexCollectionsAlbums.h"
#include "InteriorResources.h"
#include "Cache_DataDriver.h"
#include "FoldableTagsFilterAlbumTags.h"
#include "FoldableTagsFilter_AllItemsList_Style.h"
#include "IntAlbumIndexParts.h"
#include "IntAlbumPageSupport.h"
#include "IntPageIndexCollectionsAlbums_ViewTable.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"
#include "IntSelectPagesBar.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "TagsFilterMenuTitle.h"
#include "UiHelpers.h"
#include "filters/IntUi_GroupOrders.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

IntMainPageIndexCollectionsAlbums::IntMainPageIndexCollectionsAlbums(QWidget* parent)
    : QWidget(parent), parentPage(parent) {
    setObjectName(QStringLiteral("IntMainPageIndexCollectionsAlbums"));
    InitThisUI();
}

void IntMainPageIndexCollectionsAlbums::InitThisUI() {
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);

    filterArea = new QWidget(this);
    filterArea->setObjectName(QStringLiteral("filterArea"));
    filterArea->setFixedHeight(96);
    const IntAlbumIndexParts::TitleRow titleRow = IntAlbumIndexParts::BuildTitleRow(
        filterArea, QStringLiteral("素材推荐 > 精选集 > "), QStringLiteral("个精选集"));
    breadcrumb = titleRow.breadcrumb;
    countText = titleRow.countText;
    chosenTagTitle = titleRow.chosenTagTitle;
    titleGrid = titleRow.grid;
    auto* filter = new FoldableTagsFilterAlbumTags(0, this, 450);
    // The filter is built with this view as its argument but then moved into the filter area,
    // where the layout places it.
    filter->setParent(filterArea);
    filter->setObjectName(QStringLiteral("tagsFilter"));
    filter->setFixedSize(630, 14);
    tagsFilter = filter;
    allTagsPopup = new FoldableTagsFilter_AllItemsList_Style(this);
    allTagsPopup->setObjectName(QStringLiteral("allTagsPopup"));
    allTagsPopup->setParent(this);
    allTagsPopup->setGeometry(20, 50, 810, 170);
    allTagsPopup->raise();
    allTagsPopup->hide();
    orderRow = new IntUi_GroupOrders(0, 1, filterArea);
    orderRow->setObjectName(QStringLiteral("orderRow"));

    viewTable = new IntPageIndexCollectionsAlbums_ViewTable(this);
    viewTable->setObjectName(QStringLiteral("albumGrid"));
    noResultLabel = new QLabel(this);
    noResultLabel->setObjectName(QStringLiteral("noResultLabel"));
    // Dark grey would not read on the dark page.
    noResultLabel->setStyleSheet(QStringLiteral("color:%1;font:16px;").arg(QLatin1String(kInteriorLightText)));
    noResultLabel->setText(QStringLiteral("抱歉：没有找到符合条件的相册内容"));
    noResultLabel->hide();
    // The page bar is in no layout: resizeEvent places it along the bottom edge, and row 3 of the
    // main grid keeps 33 pixels free there.
    pager = new IntSelectPagesBar(300, 3, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->SetPageCount(1);

    filterGrid = new QGridLayout(filterArea);
    ZeroGridLayoutSpacing(filterGrid);
    filterGrid->setColumnMinimumWidth(0, 16);
    filterGrid->setColumnStretch(1, 1);
    filterGrid->setColumnMinimumWidth(4, 22);
    filterGrid->setRowMinimumHeight(0, 55);
    filterGrid->setRowMinimumHeight(1, 2);
    filterGrid->setRowStretch(5, 1);
    filterGrid->addLayout(titleGrid, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    filterGrid->addWidget(tagsFilter, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    filterGrid->addWidget(orderRow, 1, 3, Qt::AlignRight | Qt::AlignVCenter);

    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->addWidget(filterArea, 0, 0);
    mainGrid->setRowMinimumHeight(1, 20);
    mainGrid->setRowStretch(2, 1);
    mainGrid->addWidget(viewTable, 2, 0);
    // Shares the grid's cell, so the text appears centred over the album area without moving
    // anything.
    mainGrid->addWidget(noResultLabel, 2, 0, Qt::AlignCenter);
    mainGrid->setRowMinimumHeight(3, 33);
    pager->raise();

    IntAlbumIndexParts::ConnectIndexParts(this, viewTable, pager, orderRow, tagsFilter, chosenTagTitle,
                                          allTagsPopup);
    // Connected by signature text because parentPage is a plain QWidget pointer, whose type does
    // not declare the slot. Renaming the slot or changing its parameters still compiles and breaks
    // the connection only at run time, so both sides must be changed together.
    IntAlbumPageSupport::ConnectToHost(this, SIGNAL(signal_LoadListPage(QString, bool)), parentPage,
                                       SLOT(Slot_LoadListPage(QString, bool)));
}

// On the first show, asked is false, so the list is requested and showEvent then sets askedOnShow.
// The next call with the same tag and order clears that flag and returns without a reload. A third
// call with the same values reloads again, which is how a later refresh gets fresh albums.
void IntMainPageIndexCollectionsAlbums::SetListRequestArgs() {
    const int tag = tagsFilter->GetCurrentTagId();
    const QString tagText = tag > 0 ? QString::number(tag) : QString();
    const QString sort = orderRow->GetCurrentKey();
    // Testing asked is part of the comparison because listArgs is empty before the first request:
    // value() would then return an empty string, equal to the text for no tag.
    const bool same = asked && listArgs.value(QStringLiteral("tag")) == tagText &&
                      listArgs.value(QStringLiteral("sort")) == sort;
    if (askedOnShow && same) {
        askedOnShow = false;
        tagsFilter->LoadOnce();
        return;
    }
    // A real request ends the special case. If the user picks another tag before the page switch,
    // that choice reloads the grid, and the switch then reloads too instead of being skipped.
    askedOnShow = false;
    asked = true;
    // The arguments are stored before the reload, since the grid reads them through
    // GetListRequestArgs.
    listArgs.insert(QStringLiteral("tag"), tagText);
    listArgs.insert(QStringLiteral("sort"), sort);
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    driver->SetIndexAlbumsArg(QStringLiteral("tag"), tagText);
    driver->SetIndexAlbumsArg(QStringLiteral("sort"), sort);
    viewTable->ReloadFromFirstPage();
    tagsFilter->LoadOnce();
}

void IntMainPageIndexCollectionsAlbums::slot_my_item_clicked(int albumId, QString json, bool collected) {
    // The current album is recorded before the signal goes out, so whatever the parent loads in
    // response already finds the clicked album in the cache.
    Cache_DataDriver::Instance()->SetCurrentAlbumId(albumId);
    emit signal_LoadListPage(json, collected);
}

void IntMainPageIndexCollectionsAlbums::slot_no_result(bool none) {
    noResultLabel->setVisible(none);
}

void IntMainPageIndexCollectionsAlbums::Slot_SelectBarNeedChange(int page, int pageCount) {
    // The count is set before the page so the page falls within the new range: going from 2 pages
    // to page 4 of 5, the reverse order would name a page the bar does not have yet.
    pager->SetPageCount(pageCount);
    pager->SetCurrentPage(page, false);
}

void IntMainPageIndexCollectionsAlbums::slot_recv_total_count(int count) {
    countText->SetCount(count);
}

void IntMainPageIndexCollectionsAlbums::Slot_OrderMenuClick(int, int, QString) {
    // The signal's values are not used: the current order and tag are both read again from their
    // widgets, which is why changing one keeps the other.
    SetListRequestArgs();
}

void IntMainPageIndexCollectionsAlbums::Slot_TagsFilterChanged(int) {
    SetListRequestArgs();
}

void IntMainPageIndexCollectionsAlbums::slot_album_collect_clicked(int albumId, bool collected) {
    LogWriter::Instance()->Write(
        QStringLiteral("IntMainPageIndexCollectionsAlbums::slot_album_collect_clicked(int _album_id)=%1").arg(albumId),
        0);
    IntAlbumPageSupport::CollectAlbumAndTellTiles(this, albumId, collected);
}

void IntMainPageIndexCollectionsAlbums::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The edition's build shows the start page a few turns, up to a second or more, before the sign-in's
    // switch asks for its albums: until then it was an empty grid that said nothing. It asks at once, under
    // the loading mask, and the switch's ask that follows is this one.
    if (!asked) {
        SetListRequestArgs();
        // Set after the call, because SetListRequestArgs clears this flag on its way through.
        askedOnShow = true;
    }
}

void IntMainPageIndexCollectionsAlbums::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a bar 38 pixels high, a view of 800 by 700 puts it at y 662 with a width of 790.
    pager->setGeometry(0, height() - pager->height(), width() - 10, 38);
}
