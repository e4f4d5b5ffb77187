/*
 * Adapts the shared small browse page to a table that does its own paging. The base build runs
 * first, then the bar's page signal is moved from the page manager to the table and the grid is
 * rearranged. From then on paging is a loop: the bar tells the table which page is wanted, and the
 * table reports the page and page count back for the bar to show. Mode changes and reloads are
 * passed straight to the table.
 */
#include "MainPageCollectionsNoAlbum.h"
#include "PageCollectionsNoAlbum_ViewTable.h"
#include "SelectPagesBar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

MainPageCollectionsNoAlbum::MainPageCollectionsNoAlbum(QWidget* parent) : IF_BrowseModeSmall(parent, 31603) {
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides; during the base constructor they would not.
    InitThisUI();
}

void MainPageCollectionsNoAlbum::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    IF_BrowseModeSmall::InitThisUI();
    // This page pages its own table, not a data filter of the page manager.
    disconnect(pager, &IF_SelectPagesBar::currentPageChanged, UiDriverManager::Instance(), nullptr);
    connect(pager, &IF_SelectPagesBar::currentPageChanged, Table(),
            &PageCollectionsNoAlbum_ViewTable::Slot_SelectPageChanged);
    connect(Table(), &PageCollectionsNoAlbum_ViewTable::signals_SelectBarNeedChanged, this,
            &MainPageCollectionsNoAlbum::Slot_SelectBarNeedChange);

    // An empty header row above the tiles.
    layout->removeWidget(viewTable);
    // removeWidget only ends the layout's hold: both widgets stay children of the page and are
    // placed again in row 4 below.
    layout->removeWidget(noResultLabel);
    layout->setRowStretch(0, 0);
    layout->setRowMinimumHeight(0, 48);
    layout->setRowMinimumHeight(1, 0);
    headerLayout = new QGridLayout();
    layout->addLayout(headerLayout, 0, 1, Qt::AlignLeft);
    layout->setRowMinimumHeight(3, 8);
    layout->setRowStretch(4, 1);
    layout->addWidget(viewTable, 4, 1);
    layout->addWidget(noResultLabel, 4, 1, Qt::AlignCenter);
    // The page bar lies over the tiles' bottom edge.
    viewTable->SetBottomClearance(pager->height());
}

IF_SelectPagesBar* MainPageCollectionsNoAlbum::CreatePagesBar() {
    auto* bar = new SelectPagesBar(300, 3, this);
    bar->setGeometry(12, 613, 765, 30);
    bar->SetPageCount(1);
    return bar;
}

IF_BrowseModeSmall_ViewTable* MainPageCollectionsNoAlbum::CreateViewTable() {
    return new PageCollectionsNoAlbum_ViewTable(this);
}

void MainPageCollectionsNoAlbum::PlacePagesBar() {
    // Keeps the bar on the bottom edge: a page 800 wide and 600 high with a bar 30 high puts it at
    // y 570, from x 12 to 762.
    pager->setGeometry(12, height() - pager->height(), width() - 50, 30);
}

PageCollectionsNoAlbum_ViewTable* MainPageCollectionsNoAlbum::Table() const {
    return static_cast<PageCollectionsNoAlbum_ViewTable*>(viewTable);
}

void MainPageCollectionsNoAlbum::SetServerMode() {
    Table()->SetMode(0);
}

void MainPageCollectionsNoAlbum::SetLocalMode() {
    Table()->SetMode(1);
}

int MainPageCollectionsNoAlbum::GetMode() const {
    return Table()->GetMode();
}

void MainPageCollectionsNoAlbum::Reload() {
    Table()->Reload();
}

void MainPageCollectionsNoAlbum::Slot_SelectBarNeedChange(int page, int pageCount) {
    pager->SetPageCount(pageCount);
    pager->SetCurrentPage(page, false);
}
