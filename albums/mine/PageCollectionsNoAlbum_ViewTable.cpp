/*
 * Lists the user's unfiled models or, in mode 1, the downloaded ones, one page at a time. Reload
 * and the page bar set currentPage and start ReloadAsync; LoadData then fetches that page from the
 * service or the local filter and reports the page count and an empty result by signal. CreateRow
 * builds the tile class that fits the mode, and a tile's own signal later takes it out of the
 * list. Mode and page are atomics because the loading worker reads them too.
 */
#include "PageCollectionsNoAlbum_ViewTable.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageCollectionsNoAlbum.h"
#include "PageCollectionsLocalDownload_RowItem.h"
#include "PageCollectionsNoAlbum_RowItem.h"
#include "UI_DataFilter_Generic.h"
#include "UiDriverManager.h"

#include <QDebug>
#include <QMutexLocker>

PageCollectionsNoAlbum_ViewTable::PageCollectionsNoAlbum_ViewTable(MainPageCollectionsNoAlbum* owner)
    : IF_BrowseModeSmall_ViewTable(owner, 300), owner(owner) {}

PageCollectionsNoAlbum_ViewTable::~PageCollectionsNoAlbum_ViewTable() {
    delete localFilter;
}

void PageCollectionsNoAlbum_ViewTable::Reload() {
    currentPage = 1;
    ClearRows();
    ReloadAsync(0);
}

void PageCollectionsNoAlbum_ViewTable::LoadData(int) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    // Starts at 1, so a fetch that leaves the count untouched still gives the page bar one page.
    int pageCount = 1;
    const bool none = FetchItems([this, &pageCount](QMap<int, ShowItemDataModel>& rows, int& firstKey) {
        if (mode == 1)
            FetchLocalPage(rows, firstKey, pageCount);
        else
            FetchServerPage(rows, firstKey, pageCount);
    });
    emit signals_SelectBarNeedChanged(currentPage, pageCount);
    emit signals_no_result(none);
    dirty = true;
    manager->EmitApiCloseLoading(this);
}

void PageCollectionsNoAlbum_ViewTable::FetchServerPage(QMap<int, ShowItemDataModel>& rows, int& firstKey,
                                                       int& pageCount) {
    firstKey = 0;
    Kiv_UserCollections_DataDriver::Instance()->ApiGetModelsNotInAlbum(&rows, &pageCount, currentPage, -1);
}

void PageCollectionsNoAlbum_ViewTable::FetchLocalPage(QMap<int, ShowItemDataModel>& rows, int& firstKey,
                                                      int& pageCount) {
    // Made once and kept for later pages; the destructor deletes it, and deleting null is harmless
    // if mode 1 was never loaded.
    if (!localFilter) {
        localFilter = new UI_DataFilter_Generic(0, QString());
        localFilter->ResetArgs(1);
    }
    localFilter->RequestTotal();
    localFilter->SetCurrentPage(currentPage);
    localFilter->FillPage(rows, firstKey);
    pageCount = localFilter->GetPageCount();
    // The page is read back from the filter, so the page bar shows the page the filter ended on,
    // which need not be the one asked for.
    currentPage = localFilter->GetCurrentPage();
    qDebug() << "current_page_id_:" << currentPage;
}

// A mode other than 0 or 1 returns before anything is created, so no row enters the layout or the
// list.
void PageCollectionsNoAlbum_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    BrowseModeSmall_RowItem* row = nullptr;
    if (mode == 1)
        row = new PageCollectionsLocalDownload_RowItem(this, picRequested);
    else if (mode == 0)
        row = new PageCollectionsNoAlbum_RowItem(this, picRequested);
    else
        return;
    rowsLayout->addWidget(row);
    row->SetItemData(key, item);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, owner,
            &MainPageCollectionsNoAlbum::slot_item_clicked);
    // The cast gives null for the other tile class, so each tile is connected only to the removal
    // signal it has.
    if (auto* local = qobject_cast<PageCollectionsLocalDownload_RowItem*>(row))
        connect(local, &PageCollectionsLocalDownload_RowItem::signal_remove_skp, this,
                &PageCollectionsNoAlbum_ViewTable::slot_remove_skp);
    if (auto* server = qobject_cast<PageCollectionsNoAlbum_RowItem*>(row))
        connect(server, &PageCollectionsNoAlbum_RowItem::signal_collected_succ, this,
                &PageCollectionsNoAlbum_ViewTable::slot_collected_succ);
}

void PageCollectionsNoAlbum_ViewTable::Slot_SelectPageChanged(int, int page) {
    currentPage = page;
    ReloadAsync(0);
}

// Both removal slots check the mode, so a signal from a tile of the other list is ignored after a
// switch.
void PageCollectionsNoAlbum_ViewTable::slot_remove_skp(QWidget* row) {
    if (mode == 1)
        TakeRowOutOfList(row);
}

void PageCollectionsNoAlbum_ViewTable::slot_collected_succ(QWidget* row) {
    if (mode == 0)
        TakeRowOutOfList(row);
}
