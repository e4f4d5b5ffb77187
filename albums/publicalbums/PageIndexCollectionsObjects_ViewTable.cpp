/*
 * Loads one page of the current album's models and shows them as tiles wired to the view. Reload
 * and Slot_SelectPageChanged store the page number and call ReloadAsync, LoadData requests the
 * stored page, and CreateRow makes the tile of one model. LoadData also reports the page count, an
 * empty album and a failure.
 */
#include "PageIndexCollectionsObjects_ViewTable.h"
#include "Cache_DataDriver.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageIndexCollectionsObjects.h"
#include "UiDriverManager.h"
#include "rows/BrowseModeSmall_RowItem.h"

#include <QMutexLocker>

namespace {
// The kind of the tiles: the public album index's page id.
constexpr int kRowKind = 300;
} // namespace

PageIndexCollectionsObjects_ViewTable::PageIndexCollectionsObjects_ViewTable(
    MainPageIndexCollectionsObjects* owner)
    : BrowseModeSmall_ViewTable(nullptr, kRowKind), view(owner) {
    // The base constructor got a null first argument; setting the parent here makes the view own
    // the table.
    setParent(owner);
}

void PageIndexCollectionsObjects_ViewTable::Reload() {
    page = 1;
    ClearRows();
    ReloadAsync(0);
}

void PageIndexCollectionsObjects_ViewTable::Slot_SelectPageChanged(int, int newPage) {
    page = newPage;
    ReloadAsync(0);
}

void PageIndexCollectionsObjects_ViewTable::LoadData(int) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    // One copy of the atomic serves both the request and the signal, so a page change during the
    // load cannot mix two numbers.
    const int current = page;
    int pages = 1;
    bool loaded = true;
    // pages and loaded are captured by reference and read right after the call, so FetchItems has
    // to run this callback before it returns.
    const bool none = FetchItems([current, &pages, &loaded](QMap<int, ShowItemDataModel>& rows, int& firstKey) {
        loaded = Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumObjects(
            Cache_DataDriver::Instance()->GetCurrentAlbumId(), &rows, &pages, current, false, -1);
        // A failed page shows its failure alone, not the models of the page or album before.
        if (!loaded)
            rows.clear();
        // firstKey must not be called on an empty map, hence the 0.
        firstKey = rows.isEmpty() ? 0 : rows.firstKey();
    });
    emit signals_SelectBarNeedChanged(current, pages);
    // A failed request leaves no rows either, so emptiness counts only when the request succeeded:
    // none true with loaded false sends false here and true as the failure.
    emit signals_no_result(none && loaded);
    emit signals_load_failed(!loaded);
    dirty = true;
    // Closes the loading state opened at the top; an early return added in between would leave it
    // open.
    manager->EmitApiCloseLoading(this);
}

void PageIndexCollectionsObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item,
                                                      bool picRequested) {
    auto* row = new BrowseModeSmall_RowItem(this, kRowKind, picRequested);
    rowsLayout->addWidget(row);
    row->SetItemData(key, item);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, view,
            &MainPageIndexCollectionsObjects::slot_item_clicked);
}
