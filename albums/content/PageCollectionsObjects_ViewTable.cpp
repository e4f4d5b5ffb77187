/*
 * Loads one page of the current album and turns its items into tiles. Each way to reload sets
 * currentPage first and then calls ReloadAsync; LoadData fetches the rows for that page and
 * reports page count, emptiness and failure by signals. CreateRow builds a tile per item and wires
 * its clicks and removals to the page. A change in the upload queue starts again from page 1.
 */
#include "PageCollectionsObjects_ViewTable.h"
#include "Cache_DataDriver.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageCollectionsObjects.h"
#include "PageCollectionsObjects_RowItem.h"
#include "UiDriverManager.h"
#include "thumbplugin/PopupWindowToMakeThumb.h"

#include <QCursor>
#include <QMutexLocker>

PageCollectionsObjects_ViewTable::PageCollectionsObjects_ViewTable(MainPageCollectionsObjects* owner)
    : BrowseModeSmall_ViewTable(nullptr, 316), page(owner) {
    setParent(owner);
    thumbHelp = new PopupWindowToMakeThumb(this);
    thumbHelp->setObjectName(QStringLiteral("thumbHelp"));
    thumbHelp->hide();
    connect(Kiv_UserCollections_DataDriver::Instance(),
            &Kiv_UserCollections_DataDriver::signal_file_upload_list_changed, this,
            &PageCollectionsObjects_ViewTable::slot_reinit_load, Qt::QueuedConnection);
}

void PageCollectionsObjects_ViewTable::ReloadFromFirstPage() {
    // Set before ReloadAsync, because LoadData takes the page from this field and not from its
    // argument.
    currentPage = 1;
    ClearRows();
    ReloadAsync(0);
}

void PageCollectionsObjects_ViewTable::Slot_SelectPageChanged(int, int newPage) {
    currentPage = newPage;
    ReloadAsync(0);
}

void PageCollectionsObjects_ViewTable::slot_show_how_make_thumb() {
    thumbHelp->move(QCursor::pos());
    thumbHelp->show();
}

void PageCollectionsObjects_ViewTable::slot_reinit_load() {
    ReloadFromFirstPage();
}

void PageCollectionsObjects_ViewTable::LoadData(int) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    // Read once, so the request, the choice to add the upload tile and the page reported to the
    // select bar agree. If the user goes from page 2 to 3 during the load, this run still asks for
    // 2 and reports 2.
    const int shownPage = currentPage;
    int pages = 1;
    bool loaded = true;
    const bool none = FetchItems([shownPage, &pages, &loaded](QMap<int, ShowItemDataModel>& rows, int& firstKey) {
        loaded = Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumObjects(
            Cache_DataDriver::Instance()->GetCurrentAlbumId(), &rows, &pages, shownPage, true, -1);
        // A failed page shows its failure alone: a lone upload tile reads as an empty album.
        if (!loaded)
            rows.clear();
        else if (shownPage == 1) {
            // Key 0 is what makes SetItemData build the upload tile, and QMap's ordering puts it
            // ahead of entries with positive keys.
            ShowItemDataModel upload;
            upload.SetId(0);
            upload.SetName(QStringLiteral("上传模型"));
            rows.insert(0, upload);
        }
        // firstKey() must not be called on an empty map, so a failed or empty page reports 0.
        firstKey = rows.isEmpty() ? 0 : rows.firstKey();
    });
    emit signals_SelectBarNeedChanged(shownPage, pages);
    // A failed load also leaves no rows, so "no result" is reported only when the service did
    // answer.
    emit signals_no_result(none && loaded);
    emit signals_load_failed(!loaded);
    dirty = true;
    manager->EmitApiCloseLoading(this);
}

void PageCollectionsObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* row = new PageCollectionsObjects_RowItem(this, picRequested);
    row->setObjectName(QStringLiteral("tile_%1").arg(key));
    rowsLayout->addWidget(row);
    row->SetItemData(key, item);
    {
        // The lock covers only the push into rows; building and filling the tile happen outside
        // it.
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    connect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, page,
            &MainPageCollectionsObjects::slot_item_clicked);
    connect(row, &PageCollectionsObjects_RowItem::signal_remove_collection, page,
            &MainPageCollectionsObjects::slot_remove_collection);
}
