/*
 * Shows the user's albums page by page, with a hint when there are none and a notice with a retry
 * when loading fails. The table drives the rest through signals: it reports an empty list, a
 * failed load and a changed page count, while the page bar sends the user's page choice back to
 * it. Picking an album stores its id in the item cache and emits signal_LoadListPage; entry 0
 * opens the create form instead.
 */
#include "MainPageCollectionsIndex.h"
#include "AlbumEdits.h"
#include "AlbumHeadParts.h"
#include "AlbumResources.h"
#include "Cache_DataDriver.h"
#include "LoadFailedNotice.h"
#include "My_Label_Tabs.h"
#include "My_button.h"
#include "PageCollectionsIndex_ViewTable.h"
#include "SelectPagesBar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

MainPageCollectionsIndex::MainPageCollectionsIndex(QWidget* parent) : QWidget(parent), owner(parent) {
    InitThisUI();
}

void MainPageCollectionsIndex::InitThisUI() {
    InitAlbumImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    header = new QWidget(this);
    header->setObjectName(QStringLiteral("indexHeader"));
    headerLayout = new QGridLayout(header);
    ZeroGridLayoutSpacing(headerLayout);
    headerLayout->setColumnMinimumWidth(0, 5);
    headerLayout->setColumnStretch(1, 1);
    tabLabel = new My_Label_Tabs(header);
    tabLabel->setObjectName(QStringLiteral("tabLabel"));
    tabLabel->setFixedHeight(60);
    headerLayout->addWidget(tabLabel, 0, 1, Qt::AlignBottom);

    allAlbumsButton = new My_button(2, header);
    allAlbumsButton->setObjectName(QStringLiteral("allAlbumsButton"));
    allAlbumsButton->SetImageFile(QStringLiteral(":images/kiv/collections/btn_all_albums.png"));
    // The button is in no layout, so resizeEvent places it again; raise() keeps it above the tab
    // label that spans the header.
    allAlbumsButton->move(750, 25);
    allAlbumsButton->raise();
    connect(allAlbumsButton, &My_button::clicked, this,
            &MainPageCollectionsIndex::Slot_mbtn_goto_toplist_clicked);

    albumTable = new PageCollectionsIndex_ViewTable(this);
    albumTable->setObjectName(QStringLiteral("albumTable"));
    hintLabel = new QLabel(QStringLiteral("提示：您可以把模型收藏到相册内"), this);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:16px;"));
    hintLabel->hide();
    loadFailedNotice = new LoadFailedNotice(this);

    // The bar is also outside mainLayout and gets its geometry from resizeEvent.
    pageBar = AlbumHeadParts::MakePageBar(this, albumTable);

    mainLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainLayout);
    mainLayout->setRowMinimumHeight(0, 60);
    mainLayout->addWidget(header, 0, 0);
    mainLayout->setRowMinimumHeight(1, 20);
    mainLayout->setRowStretch(2, 1);
    mainLayout->addWidget(albumTable, 2, 0);
    // Table, hint and notice share one grid cell, so either message appears centred over the table
    // area without moving anything.
    mainLayout->addWidget(hintLabel, 2, 0, Qt::AlignCenter);
    mainLayout->addWidget(loadFailedNotice, 2, 0, Qt::AlignCenter);

    connect(albumTable, &PageCollectionsIndex_ViewTable::signals_no_result, this,
            &MainPageCollectionsIndex::slot_no_result);
    connect(albumTable, &PageCollectionsIndex_ViewTable::signals_load_failed, this,
            &MainPageCollectionsIndex::slot_load_failed);
    // The page the user was on, again.
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, albumTable, [this] { albumTable->ReloadAsync(0); });
    // The bar and the table are linked both ways: a page picked here reaches the table, and the
    // table's own count and page come back through Slot_SelectBarNeedChange.
    connect(pageBar, &IF_SelectPagesBar::currentPageChanged, albumTable,
            &PageCollectionsIndex_ViewTable::Slot_SelectPageChanged);
    connect(albumTable, &PageCollectionsIndex_ViewTable::signals_SelectBarNeedChanged, this,
            &MainPageCollectionsIndex::Slot_SelectBarNeedChange);
}

void MainPageCollectionsIndex::Reload() {
    albumTable->Reload();
}

void MainPageCollectionsIndex::slot_my_item_clicked(int albumId, QString albumJson) {
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    // The id is cached before either branch, so entry 0 leaves 0 there as the current album.
    cache->SetCurrentAlbumId(albumId);
    if (albumId == 0) {
        // The create form reads its kind from this cache entry, so it must be written before the
        // form is opened.
        cache->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"), QStringLiteral("1"));
        UiDriverManager::Instance()->Slot_ShowTheCollectionsPopForm(2);
    } else {
        emit signal_LoadListPage(albumJson);
    }
}

void MainPageCollectionsIndex::slot_no_result(bool none) {
    hintLabel->setVisible(none);
}

void MainPageCollectionsIndex::slot_load_failed(bool failed) {
    loadFailedNotice->setVisible(failed);
    // An empty list after a failed load says nothing about the user's albums, so the hint gives
    // way to the notice. A successful load leaves the hint to slot_no_result.
    if (failed)
        hintLabel->hide();
}

void MainPageCollectionsIndex::slot_album_delete(int albumId) {
    // 0 is the entry for a new album and has nothing to delete.
    if (albumId == 0)
        return;
    AlbumEdits::DeleteAlbum(this, albumId, [this] { albumTable->ReloadAsync(0); });
}

void MainPageCollectionsIndex::Slot_SelectBarNeedChange(int page, int pageCount) {
    // The count goes in before the page, so that the page number is set against the new range.
    pageBar->SetPageCount(pageCount);
    pageBar->SetCurrentPage(page, false);
}

void MainPageCollectionsIndex::Slot_mbtn_goto_toplist_clicked() {
    UiDriverManager::Instance()->Slot_return_album_toplist();
}

void MainPageCollectionsIndex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For a page of 900 by 600 and a bar 30 high this gives x 12, y 570 and width 850, leaving 38
    // px free on the right.
    pageBar->setGeometry(12, height() - pageBar->height(), width() - 50, 30);
    // Keeps the button flush with the right edge: 100 px wide on a 900 px page, it starts at 800.
    allAlbumsButton->move(width() - allAlbumsButton->width(), 25);
}
