/*
 * Lays out an album index page and keeps its grid, tag filter, count and page bar in step. A
 * changed tag or order leads to Refresh, which has the subclass write the request arguments and
 * then reloads the grid; the grid's signals in turn update the count, the hint and the page bar.
 * Opening an album makes it the cache's current one and then signals the host. Deleting and
 * collecting run on a worker thread and reload the grid when they return, whatever the outcome.
 * InitThisUI has to run before the other methods, since they use the widgets it creates.
 */
#include "IntMainPageCollectionsIndex.h"
#include "Clickable_QLabel.h"
#include "FoldableTagsFilter.h"
#include "FoldableTagsFilterAlbumTagsMine.h"
#include "FoldableTagsFilter_AllItemsList_Mine.h"
#include "IF_FoldableTagsFilter_AllItemsList.h"
#include "IntAlbumIndexParts.h"
#include "IntAlbumPageSupport.h"
#include "IntIndexCollectionButton.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"
#include "IntSelectPagesBar.h"
#include "InteriorResources.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "TagsFilterMenuTitle.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "filters/IntUi_GroupOrders.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {
constexpr int kMyAlbumsPage = 713;
} // namespace

IntMainPageCollectionsIndex::IntMainPageCollectionsIndex(QWidget* parent) : QWidget(parent), parentWidget(parent) {
    InitInteriorImages();
}

// Calls the pure virtual CreateViewTable and InitTagsFilter, so it cannot run in this class's own
// constructor, where the subclass part does not exist yet.
void IntMainPageCollectionsIndex::InitThisUI() {
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);

    headWidget = new QWidget(this);
    headWidget->setObjectName(QStringLiteral("headWidget"));
    headWidget->setFixedHeight(58);
    titleTab = new IntIndexCollectionButton(headWidget, 80, 26);
    titleTab->setObjectName(QStringLiteral("titleTab"));
    titleTab->SetIdAndText(1, QStringLiteral("我的收藏集"));
    titleTab->SetSelected(true);
    createButton = new Clickable_QLabel(headWidget);
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setFixedSize(110, 34);
    createButton->setAlignment(Qt::AlignCenter);
    createButton->setText(QStringLiteral("新建收藏集"));
    createButton->setStyleSheet(QStringLiteral(
        ".Clickable_QLabel{background:rgb(225,123,37);border:rgb(225,123,37) solid 1px;border-radius:3px;"
        "color:rgb(253,253,253);font:bold 12px;}"));
    auto* headLine = new QWidget(headWidget);
    headLine->setObjectName(QStringLiteral("headLine"));
    headLine->setFixedHeight(2);
    SetBackgroundImage(headLine, QStringLiteral(":images/kiv_interior/main/index/bg_head_center_line.png"), 0, false);
    headGrid = new QGridLayout(headWidget);
    ZeroGridLayoutSpacing(headGrid);
    headGrid->setColumnMinimumWidth(0, 16);
    headGrid->setColumnStretch(1, 1);
    headGrid->setColumnMinimumWidth(2, 22);
    headGrid->setRowStretch(0, 1);
    // Tab and create button share one cell, held apart by their left and right alignment.
    headGrid->addWidget(titleTab, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    headGrid->addWidget(createButton, 0, 1, Qt::AlignRight | Qt::AlignBottom);
    headGrid->addWidget(headLine, 1, 0, 1, 3);

    barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("barWidget"));
    barWidget->setFixedHeight(96);
    const IntAlbumIndexParts::TitleRow titleRow = IntAlbumIndexParts::BuildTitleRow(
        barWidget, QStringLiteral("我的模型 > 我的收藏集 > "), QStringLiteral("个收藏集"));
    breadcrumb = titleRow.breadcrumb;
    countText = titleRow.countText;
    chosenTagTitle = titleRow.chosenTagTitle;
    barTopGrid = titleRow.grid;
    orderMenu = new IntUi_GroupOrders(0, 1, barWidget);
    orderMenu->setObjectName(QStringLiteral("orderMenu"));
    orderMenu->hide();
    // Has to set both tagsFilter and allTagsPopup: the first is placed in the bar just below, and
    // both are wired and used at the end of this method.
    InitTagsFilter();
    barGrid = new QGridLayout(barWidget);
    ZeroGridLayoutSpacing(barGrid);
    barGrid->setColumnMinimumWidth(0, 16);
    barGrid->setColumnStretch(1, 1);
    barGrid->setColumnMinimumWidth(3, 22);
    barGrid->setRowMinimumHeight(0, 55);
    barGrid->setRowStretch(2, 1);
    barGrid->addLayout(barTopGrid, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    barGrid->addWidget(tagsFilter, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    barGrid->addWidget(orderMenu, 1, 2, Qt::AlignRight | Qt::AlignVCenter);

    viewTable = CreateViewTable();
    viewTable->setObjectName(QStringLiteral("albumGrid"));
    hintLabel = new QLabel(this);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    // Dark grey would not read on the dark page.
    hintLabel->setStyleSheet(QStringLiteral("color:%1;font:16px;").arg(QLatin1String(kInteriorLightText)));
    hintLabel->setText(QStringLiteral("提示：您可以把模型收藏到相册内"));
    hintLabel->hide();

    // The page bar is put in no layout. Row 3 of the main grid only keeps 33 pixels free at the
    // bottom, and resizeEvent places the bar itself.
    pager = new IntSelectPagesBar(300, 3, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setGeometry(12, 613, 765, 30);
    pager->raise();

    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->addWidget(headWidget, 0, 0);
    mainGrid->addWidget(barWidget, 1, 0);
    mainGrid->setRowStretch(2, 1);
    mainGrid->addWidget(viewTable, 2, 0);
    // The hint shares the grid's cell, so showing or hiding it moves nothing else.
    mainGrid->addWidget(hintLabel, 2, 0, Qt::AlignCenter);
    mainGrid->setRowMinimumHeight(3, 33);
    pager->raise();

    // Comes after the parts are built, because the connections take the widget pointers as they
    // are at this moment.
    IntAlbumIndexParts::ConnectIndexParts(this, viewTable, pager, orderMenu, tagsFilter, chosenTagTitle,
                                          allTagsPopup);
    IntAlbumPageSupport::ConnectToHost(this, SIGNAL(signal_LoadListPage(QString, bool)), parentWidget,
                                       SLOT(Slot_LoadListPage(QString, bool)));
    connect(createButton, &Clickable_QLabel::clicked, this,
            &IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked);

    pager->SetPageCount(1);
    // The panel was created before the grid and the page bar, and later siblings lie on top, so
    // without the raise it would open beneath them.
    allTagsPopup->raise();
    allTagsPopup->hide();
}

// Both copies must change together: GetListRequestArgs hands out the page's own, while the driver
// keeps another. A key written again replaces its old value, and no key is ever removed from the
// page's copy.
void IntMainPageCollectionsIndex::SetListArg(const QString& key, const QString& value) {
    listArgs.insert(key, value);
    Kiv_UserCollections_DataDriver::Instance()->SetMyAlbumListArg(key, value);
}

void IntMainPageCollectionsIndex::SetMyAlbumListArgs(int kind) {
    const int tag = tagsFilter->GetCurrentTagId();
    SetListArg(QStringLiteral("types"), QString::number(kind));
    // A cleared tag is written as an empty text instead of being left out, since the tag of the
    // previous request would otherwise stay in the arguments. Tag 12 gives "12"; 0 or a negative
    // id gives "".
    SetListArg(QStringLiteral("tag"), tag > 0 ? QString::number(tag) : QString());
    SetListArg(QStringLiteral("sort"), QStringLiteral("time"));
}

void IntMainPageCollectionsIndex::InitMineTagsFilter() {
    auto* filter = new FoldableTagsFilterAlbumTagsMine(0, this, 450);
    filter->setParent(barWidget);
    filter->setObjectName(QStringLiteral("tagsFilter"));
    filter->setFixedSize(630, 14);
    tagsFilter = filter;
    allTagsPopup = new FoldableTagsFilter_AllItemsList_Mine(this);
    allTagsPopup->setObjectName(QStringLiteral("allTagsPopup"));
    allTagsPopup->setParent(this);
    // The panel belongs to the page and not to the bar, which is 96 pixels high and would cut it
    // off: it reaches from y 50 to 220, across the bar (58 to 154) and into the grid.
    allTagsPopup->setGeometry(20, 50, 810, 170);
}

void IntMainPageCollectionsIndex::Refresh() {
    // The arguments go first, as the reload is to ask with the tag chosen now.
    SetListRequestArgs();
    viewTable->ReloadFromFirstPage();
    tagsFilter->LoadOnce();
}

void IntMainPageCollectionsIndex::Slot_ReFresh(int pageId) {
    if (pageId == kMyAlbumsPage)
        Refresh();
}

void IntMainPageCollectionsIndex::Slot_mbtn_create_new_clicked() {
    // The same form that ChooseAlbum shows for the new-album tile, so button and tile lead to one
    // place.
    UiDriverManager::Instance()->Slot_ShowTheCollectionsPopForm(2);
}

void IntMainPageCollectionsIndex::slot_my_item_clicked(int albumId, QString json, bool collected) {
    // ChooseAlbum has already made the album current when the signal goes out, so a host that
    // reads the cache in its slot finds this album. For id 0 no signal is sent.
    if (IntAlbumPageSupport::ChooseAlbum(albumId))
        emit signal_LoadListPage(json, collected);
}

void IntMainPageCollectionsIndex::slot_no_result(bool none) {
    hintLabel->setVisible(none);
}

void IntMainPageCollectionsIndex::slot_album_delete(int albumId) {
    if (albumId == 0)
        return;
    // The callback may use this page freely: RunCall drops it when the page is gone before the
    // service answers.
    IntAlbumPageSupport::RunCall(
        this, [albumId] { return Kiv_UserCollections_DataDriver::Instance()->ApiDeleteAlbum(albumId); },
        [this](bool deleted) {
            UiDriverManager::Instance()->ShowCollectionTip(deleted ? QStringLiteral("相册删除成功")
                                                                   : QStringLiteral("相册删除失败"));
            viewTable->ReloadCurrentPage();
        });
}

void IntMainPageCollectionsIndex::slot_album_collect_clicked(int albumId, bool collected) {
    LogWriter::Instance()->Write(
        QStringLiteral("IntMainPageCollectionsIndex::slot_album_collect_clicked(int _album_id)=%1").arg(albumId), 0);
    // The outcome is ignored here because CollectAlbum has already shown the tip. An id below 1
    // brings neither tip nor reload.
    IntAlbumPageSupport::CollectAlbum(this, albumId, collected, [this](bool) { viewTable->ReloadCurrentPage(); });
}

// The way back from grid to page bar; the bar's currentPageChanged goes the other way, straight to
// the grid. The page count is set before the page.
void IntMainPageCollectionsIndex::Slot_SelectBarNeedChange(int page, int pageCount) {
    pager->SetPageCount(pageCount);
    pager->SetCurrentPage(page, false);
}

void IntMainPageCollectionsIndex::Slot_OrderMenuClick(int, int, QString) {
    Refresh();
}

// The id is not needed: SetMyAlbumListArgs reads the chosen tag from the filter itself. Refresh
// starts again at page 1, because the old page number belongs to a different list.
void IntMainPageCollectionsIndex::Slot_TagsFilterChanged(int) {
    Refresh();
}

void IntMainPageCollectionsIndex::slot_recv_total_count(int count) {
    countText->SetCount(count);
}

void IntMainPageCollectionsIndex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Leaves 10 pixels free at the right, so a page 840 wide gets a bar of 830.
    pager->setGeometry(0, height() - pager->height(), width() - 10, 38);
}
