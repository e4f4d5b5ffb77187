/*
 * Builds the album results view and passes messages between its order menu, grid and page bar. A
 * change of order stores the new sort key in the album driver and reloads the grid from page 1.
 * The grid answers with signals that set the count text, the page bar and the no-result label.
 * Clicks and collects on tiles come back here through the grid's ConnectRowItem and go on to
 * IntAlbumPageSupport.
 */
#include "IntMainPageSearchResultAlbums.h"
#include "IntAlbumPageSupport.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbums_ViewTable.h"
#include "IntSelectPagesBar.h"
#include "InteriorResources.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "UiHelpers.h"
#include "filters/IntUi_GroupOrders.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

IntMainPageSearchResultAlbums::IntMainPageSearchResultAlbums(QWidget* owner) : QWidget(owner), m_owner(owner) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntMainPageSearchResultAlbums"));
    InitThisUI();
}

void IntMainPageSearchResultAlbums::InitThisUI() {
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);

    m_filterStrip = new QWidget(this);
    m_filterStrip->setObjectName(QStringLiteral("filterStrip"));
    m_filterStrip->setFixedHeight(96);
    m_countText = new IntPageSearchResultAlbum_ResultNumberTxt(m_filterStrip);
    m_countText->setObjectName(QStringLiteral("countText"));
    m_countText->SetKeywordAndCount(QString(), 0);
    m_orders = new IntUi_GroupOrders(0, 1, m_filterStrip);
    m_orders->setObjectName(QStringLiteral("orderMenu"));
    m_viewTable = new IntPageSearchResultAlbums_ViewTable(this);
    m_viewTable->setObjectName(QStringLiteral("albumGrid"));
    m_noResultLabel = new QLabel(this);
    m_noResultLabel->setObjectName(QStringLiteral("noResultLabel"));
    // Dark grey would not read on the dark page.
    m_noResultLabel->setStyleSheet(QStringLiteral("color:%1;font:16px;").arg(QLatin1String(kInteriorLightText)));
    m_noResultLabel->setText(QStringLiteral("抱歉：没有找到符合条件的相册内容"));
    m_noResultLabel->hide();
    m_pager = new IntSelectPagesBar(300, 3, this);
    m_pager->setObjectName(QStringLiteral("pager"));
    m_pager->setGeometry(1, 740, 765, 38);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->addWidget(m_filterStrip, 0, 0);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowMinimumHeight(1, 20);
    m_grid->setRowStretch(2, 1);
    m_grid->addWidget(m_viewTable, 2, 0);
    // The label shares cell (2, 0) with the grid and was created after it, so it is drawn centred
    // over the grid while visible.
    m_grid->addWidget(m_noResultLabel, 2, 0, Qt::AlignCenter);
    m_grid->setRowStretch(3, 0);
    // Row 3 holds no widget; it keeps 33 pixels free for the page bar, which no layout manages and
    // resizeEvent places.
    m_grid->setRowMinimumHeight(3, 33);

    m_filterGrid = new QGridLayout(m_filterStrip);
    ZeroGridLayoutSpacing(m_filterGrid);
    m_filterGrid->setColumnMinimumWidth(0, 16);
    // Empty column 2 takes the spare width, which pushes the orders to the right, 22 pixels short
    // of the edge.
    m_filterGrid->setColumnStretch(2, 1);
    m_filterGrid->setColumnMinimumWidth(4, 22);
    m_filterGrid->setRowMinimumHeight(0, 48);
    m_filterGrid->setRowMinimumHeight(1, 32);
    m_filterGrid->setRowMinimumHeight(2, 16);
    // Rows 0 to 2 need 48 + 32 + 16 = 96 pixels, the strip's whole fixed height, so row 5 gets
    // nothing until one of these numbers changes.
    m_filterGrid->setRowStretch(5, 1);
    m_filterGrid->addWidget(m_countText, 0, 1);
    m_filterGrid->addWidget(m_orders, 1, 3);
    // The bar is 38 pixels high over a 33 pixel row, so its top 5 pixels lie over the grid's cell
    // and it has to be on top.
    m_pager->raise();

    connect(m_viewTable, &IntPageCollectionsIndex_ViewTable::signals_no_result, this,
            &IntMainPageSearchResultAlbums::slot_no_result);
    // Queued, so the count is set from the event loop after the emitting code has moved on, not
    // inside the emit.
    connect(m_viewTable, &IntPageCollectionsIndex_ViewTable::signal_send_total_count, this,
            &IntMainPageSearchResultAlbums::slot_recv_total_count, Qt::QueuedConnection);
    // The host is known here just as a QWidget, so signal and slot are given as text. The compiler
    // does not check them: a change to either signature has to be repeated in these strings.
    IntAlbumPageSupport::ConnectToHost(this, SIGNAL(signal_LoadListPage(QString, bool)), m_owner,
                                       SLOT(Slot_LoadListPage(QString, bool)));
    connect(m_pager, &IF_SelectPagesBar::currentPageChanged, m_viewTable,
            &IntPageCollectionsIndex_ViewTable::Slot_SelectPageChanged);
    connect(m_viewTable, &IntPageCollectionsIndex_ViewTable::signals_SelectBarNeedChanged, this,
            &IntMainPageSearchResultAlbums::Slot_SelectBarNeedChange);
    connect(m_orders, &IntUi_GroupOrders::signal_sort_key_changed, this,
            &IntMainPageSearchResultAlbums::Slot_OrderMenuClick);
    m_pager->SetPageCount(1);
}

void IntMainPageSearchResultAlbums::SetListRequestArgs() {
    // The key has to be stored before the reload, since the grid takes its arguments from the
    // driver when it asks for a page.
    Kiv_UserCollections_DataDriver::Instance()->SetSearchAlbumsArg(QStringLiteral("sort"), m_orders->GetCurrentKey());
    m_viewTable->ReloadFromFirstPage();
}

void IntMainPageSearchResultAlbums::slot_my_item_clicked(int albumId, QString json, bool collected) {
    // The list page is opened only if ChooseAlbum accepts the album; otherwise the click ends
    // here.
    if (IntAlbumPageSupport::ChooseAlbum(albumId))
        emit signal_LoadListPage(json, collected);
}

void IntMainPageSearchResultAlbums::slot_no_result(bool none) {
    m_noResultLabel->setVisible(none);
}

void IntMainPageSearchResultAlbums::slot_album_collect_clicked(int albumId, bool collected) {
    LogWriter::Instance()->Write(
        QStringLiteral("IntMainPageIndexCollectionsAlbums::slot_album_collect_clicked(int _album_id)=%1").arg(albumId),
        0);
    IntAlbumPageSupport::CollectAlbumAndTellTiles(this, albumId, collected);
}

void IntMainPageSearchResultAlbums::Slot_SelectBarNeedChange(int page, int pageCount) {
    // The count goes first, so the current page is set on a bar that already has the new number of
    // pages.
    m_pager->SetPageCount(pageCount);
    m_pager->SetCurrentPage(page, false);
}

// The signal's arguments are ignored: SetListRequestArgs reads the key back from the menu, which
// must therefore have updated its current key before it emits.
void IntMainPageSearchResultAlbums::Slot_OrderMenuClick(int, int, QString) {
    SetListRequestArgs();
}

void IntMainPageSearchResultAlbums::slot_recv_total_count(int count) {
    m_countText->SetKeywordAndCount(QString(), count);
}

void IntMainPageSearchResultAlbums::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the bar at the bottom edge: in a widget 765 wide and 600 high, a 38 pixel bar goes to
    // y = 562 with a width of 755.
    m_pager->setGeometry(0, height() - m_pager->height(), width() - 10, 38);
}
