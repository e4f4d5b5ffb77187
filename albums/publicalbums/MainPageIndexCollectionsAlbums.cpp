/*
 * Shows a grid of albums under a header and passes clicks on to the holding page or to the album
 * top page. creatorId decides the mode: 0 lists recommended albums with search and tags, any other
 * id lists one user's albums without them. Reload sets the header and starts the table, whose
 * signals come back to set the page bar, the empty or failed notice and the owner's name in the
 * title. An opened album travels as JSON through signal_LoadListPage to the parent page.
 */
#include "MainPageIndexCollectionsAlbums.h"
#include "AlbumEdits.h"
#include "AlbumHeadParts.h"
#include "AlbumResources.h"
#include "AlbumJson.h"
#include "Cache_DataDriver.h"
#include "LoadFailedNotice.h"
#include "My_Label_Tabs.h"
#include "My_button.h"
#include "PageIndexCollectionsAlbum_SimpleTags.h"
#include "PageIndexCollectionsAlbums_ViewTable.h"
#include "SelectPagesBar.h"
#include "TextHelpers.h"
#include "TopPageIndexCollectionsAlbums_ViewTable.h"
#include "TopPageIndexCollections_Searcher.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

namespace {
// The free space the hot tags keep before the all-albums button.
constexpr int kTagStripGap = 10;
} // namespace

// The public constructor builds the index variant; the protected one lets a derived block ask for
// the top page's variant.
MainPageIndexCollectionsAlbums::MainPageIndexCollectionsAlbums(QWidget* parent)
    : MainPageIndexCollectionsAlbums(parent, false) {}

MainPageIndexCollectionsAlbums::MainPageIndexCollectionsAlbums(QWidget* parent, bool forTopPage)
    : QWidget(parent), parentPage(parent) {
    InitThisUI(forTopPage);
}

// Order matters here: the table must exist before the page bar is made for it, and the all-albums
// button before PlaceTagStrip measures against it.
void MainPageIndexCollectionsAlbums::InitThisUI(bool forTopPage) {
    InitAlbumImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(60);
    titleLabel = new QLabel(header);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:15px;"));
    titleLabel->setGeometry(50, 25, 250, 28);

    userTab = new My_Label_Tabs(header);
    userTab->setObjectName(QStringLiteral("userTab"));
    userTab->SetTitle(QStringLiteral("TA的相册"));
    userTab->setFixedHeight(60);
    userTab->hide();
    headerLayout = new QGridLayout(header);
    ZeroGridLayoutSpacing(headerLayout);
    headerLayout->setColumnMinimumWidth(0, 5);
    headerLayout->setColumnStretch(1, 1);
    headerLayout->addWidget(userTab, 0, 1, Qt::AlignBottom);

    allAlbumsButton = new My_button(2, header);
    allAlbumsButton->setObjectName(QStringLiteral("allAlbumsButton"));
    allAlbumsButton->SetImageFile(QStringLiteral(":images/kiv/collections/btn_all_albums.png"));
    // A starting place only: resizeEvent moves the button to the right edge.
    allAlbumsButton->move(750, 25);
    allAlbumsButton->raise();

    // Both tables are held through the same base pointer, so the connections below serve either
    // variant.
    if (forTopPage)
        table = new TopPageIndexCollectionsAlbums_ViewTable(this);
    else
        table = new PageIndexCollectionsAlbums_ViewTable(this);
    table->setObjectName(QStringLiteral("albumGrid"));
    noResultLabel = new QLabel(QStringLiteral("抱歉：没有找到符合条件的相册内容"), this);
    noResultLabel->setObjectName(QStringLiteral("noResultLabel"));
    noResultLabel->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:16px;"));
    noResultLabel->hide();
    loadFailedNotice = new LoadFailedNotice(this);
    pageBar = AlbumHeadParts::MakePageBar(this, table);

    // In the top page's variant searcher and tagStrip stay null, so code that runs in both
    // variants must test them before use.
    if (!forTopPage) {
        searcher = new TopPageIndexCollections_Searcher(header);
        searcher->setObjectName(QStringLiteral("searcher"));
        searcher->SetCompact();
        searcher->setFixedSize(300, 34);
        searcher->move(180, 22);
        searcher->raise();
        tagStrip = new PageIndexCollectionsAlbum_SimpleTags(header);
        tagStrip->setObjectName(QStringLiteral("tagStrip"));
        tagStrip->setFixedSize(200, 34);
        tagStrip->move(500, 22);
        tagStrip->raise();
        PlaceTagStrip();
    }

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(header, 0, 0);
    layout->setRowStretch(0, 0);
    layout->setRowMinimumHeight(1, 20);
    layout->setRowStretch(2, 1);
    layout->addWidget(table, 2, 0);
    // The two messages share the table's cell and are centred over it; the grid itself stays
    // visible behind them.
    layout->addWidget(noResultLabel, 2, 0, Qt::AlignCenter);
    layout->addWidget(loadFailedNotice, 2, 0, Qt::AlignCenter);
    // The bar is in no layout: resizeEvent places it, and raising it keeps it above the table.
    pageBar->raise();

    connect(table, &PageIndexCollectionsAlbums_ViewTable::signals_no_result, this,
            &MainPageIndexCollectionsAlbums::slot_no_result);
    connect(table, &PageIndexCollectionsAlbums_ViewTable::signals_load_failed, this,
            &MainPageIndexCollectionsAlbums::slot_load_failed);
    // The same page of the same list again.
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, table, [this] { table->ReloadAsync(0); });
    // Queued, so slot_recv_data runs from the event loop and not inside the table's emit; by then
    // the creator may have changed, which the slot checks.
    connect(table, &PageIndexCollectionsAlbums_ViewTable::signal_send_data, this,
            &MainPageIndexCollectionsAlbums::slot_recv_data, Qt::QueuedConnection);
    // The holding page's slot is found by name: the public index and the top page both have it.
    connect(this, &MainPageIndexCollectionsAlbums::signal_LoadListPage, this, [this](QString albumJson) {
        if (parentPage)
            QMetaObject::invokeMethod(parentPage, "Slot_LoadListPage", Q_ARG(QString, albumJson));
    });
    connect(pageBar, &SelectPagesBar::currentPageChanged, table,
            &PageIndexCollectionsAlbums_ViewTable::Slot_SelectPageChanged);
    connect(table, &PageIndexCollectionsAlbums_ViewTable::signals_SelectBarNeedChanged, this,
            &MainPageIndexCollectionsAlbums::Slot_SelectBarNeedChange);
    connect(allAlbumsButton, &My_button::clicked, this,
            &MainPageIndexCollectionsAlbums::Slot_mbtn_goto_toplist_clicked);
    if (searcher) {
        connect(searcher, &TopPageIndexCollections_Searcher::signal_click_btn_ok, this,
                &MainPageIndexCollectionsAlbums::slot_search_keywords_clicked);
        connect(tagStrip, &PageIndexCollectionsAlbum_SimpleTags::signal_tag_item_clicked, this,
                &MainPageIndexCollectionsAlbums::slot_tag_item_clicked);
    }
}

void MainPageIndexCollectionsAlbums::Reload() {
    SetTitle();
    table->Reload();
    if (tagStrip)
        tagStrip->LoadTags();
}

// With the starting positions, the button at 750 and the strip at 500, the strip may take 750 - 10
// - 500 = 240 pixels.
void MainPageIndexCollectionsAlbums::PlaceTagStrip() {
    // 200 pixels do not hold five tags: the strip takes what its tags need, up to the all-albums button.
    if (tagStrip)
        tagStrip->FitInto(allAlbumsButton->x() - kTagStripGap - tagStrip->x());
}

// For a single user the title text is left alone here, because the name is known only when
// slot_recv_data gets an album of his; only the search and the tags are hidden.
void MainPageIndexCollectionsAlbums::SetTitle() {
    if (creatorId == 0)
        titleLabel->setText(QStringLiteral("网友相册推荐"));
    if (searcher) {
        searcher->setVisible(creatorId == 0);
        tagStrip->setVisible(creatorId == 0);
    }
}

// Album id 0 is the tile for making a new album: it leaves a createNewAlbum mark in the cache and
// opens the pop-up form. For a real album the id must be in the cache before the signal goes out,
// because the album view reloads from the cache's current album.
void MainPageIndexCollectionsAlbums::slot_my_item_clicked(int albumId, QString albumJson) {
    Cache_DataDriver::Instance()->SetCurrentAlbumId(albumId);
    if (albumId != 0) {
        emit signal_LoadListPage(albumJson);
        return;
    }
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"),
                                            QStringLiteral("1"));
    UiDriverManager::Instance()->Slot_ShowTheCollectionsPopForm(2);
}

void MainPageIndexCollectionsAlbums::slot_no_result(bool none) {
    noResultLabel->setVisible(none);
}

// A failed load is not an empty one, so the no-result text goes and the two centred messages never
// lie over each other. A success only takes the notice away; slot_no_result decides about the
// text.
void MainPageIndexCollectionsAlbums::slot_load_failed(bool failed) {
    loadFailedNotice->setVisible(failed);
    if (failed)
        noResultLabel->hide();
}

// The list is reloaded from the callback handed to DeleteAlbum, not straight after the call, so it
// does not ask for the albums before the deletion has been dealt with.
void MainPageIndexCollectionsAlbums::slot_album_delete(int albumId) {
    if (albumId == 0)
        return;
    AlbumEdits::DeleteAlbum(this, albumId, [this] { table->ReloadAsync(0); });
}

void MainPageIndexCollectionsAlbums::Slot_SelectBarNeedChange(int page, int pages) {
    pageBar->SetPageCount(pages);
    pageBar->SetCurrentPage(page, false);
}

// The button works in two steps: from one user's albums, say creatorId 57, it goes back to the
// recommended list, and from there a second click opens the top page.
void MainPageIndexCollectionsAlbums::Slot_mbtn_goto_toplist_clicked() {
    if (creatorId == 0) {
        UiDriverManager::Instance()->Slot_ShowTopAlbum(true);
        return;
    }
    creatorId = 0;
    Reload();
}

void MainPageIndexCollectionsAlbums::slot_recv_data(QString albumJson) {
    // Data that arrives after a return to the recommended list is dropped, or a user's name would
    // replace that list's title.
    if (creatorId == 0)
        return;
    AlbumJson album;
    if (!album.Parse(albumJson))
        return;
    // A creator's name can be a mobile number, so it is masked before it is shown.
    titleLabel->setText(MaskMobileNumber(album.creatorName) + QStringLiteral("的相册"));
    SetTitle();
}

// The text is copied out before the box is cleared. A keyword search passes tag id 0 and a tag
// click passes an empty text, so the top page gets one criterion at a time.
void MainPageIndexCollectionsAlbums::slot_search_keywords_clicked() {
    const QString text = searcher->GetSearchText();
    UiDriverManager::Instance()->Slot_ShowTopAlbumToSearch(text, 0);
    searcher->ClearSearchText();
}

void MainPageIndexCollectionsAlbums::slot_tag_item_clicked(int tagId) {
    UiDriverManager::Instance()->Slot_ShowTopAlbumToSearch(QString(), tagId);
}

void MainPageIndexCollectionsAlbums::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button moves first, since the width of the tag strip is worked out from its x.
    allAlbumsButton->move(width() - allAlbumsButton->width(), 25);
    PlaceTagStrip();
    // At a width of 1000 the bar runs from x 12 to 962, along the bottom edge.
    pageBar->setGeometry(12, height() - pageBar->height(), width() - 50, 30);
}
