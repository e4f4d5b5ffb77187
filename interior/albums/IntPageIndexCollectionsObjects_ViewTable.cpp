/*
 * Loads one page of an album's models on a worker and turns the rows into tiles for the owner
 * page. Every way to reload ends in StartReload, which stores the album and page under a reload
 * number; LoadData takes them back by that number and reports the outcome through signals.
 * currentPage is the page wanted and shownPage the page last loaded, so a failed request can go
 * back to it. Subclasses can replace FetchPage for another source and CreateRow for another tile,
 * with AddTile as their shared part.
 */
#include "IntPageIndexCollectionsObjects_ViewTable.h"
#include "Cache_DataDriver.h"
#include "FlowLayout.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntPageCollectionsObjects_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LoadFailedNotice.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QMutexLocker>
#include <QScrollArea>

namespace {
// The album pages download for the featured page's id.
constexpr int kDownloadPageId = 300;
} // namespace

IntPageIndexCollectionsObjects_ViewTable::IntPageIndexCollectionsObjects_ViewTable(
    IF_IntMainPageIndexCollectionsObjects* owner, int)
    : IntBrowseModeSmall_ViewTable(nullptr, kDownloadPageId), ownerPage(owner) {
    // The base was given a null parent, so the grid is tied to the owner page here, and Qt deletes
    // it along with that page.
    setParent(owner);
    SetBackgroundImage(this, QString(), 0, false);
    SetBackgroundImage(scrollArea, QString(), 0, false);
    SetBackgroundImage(contentWidget, QString(), 0, false);
    // Queued, so the reload runs later from this object's event loop, never inside the driver's
    // emit, whichever thread that comes from.
    connect(Kiv_UserCollections_DataDriver::Instance(), &Kiv_UserCollections_DataDriver::signal_file_upload_list_changed,
            this, &IntPageIndexCollectionsObjects_ViewTable::slot_reinit_load, Qt::QueuedConnection);
    loadFailedNotice = LoadFailedNotice::Over(this);
    loadFailedNotice->SetTextColor(QStringLiteral("rgb(178,178,178)"));
    // LoadData emits this from a worker; the automatic connection then queues it, so the notice is
    // touched on the GUI thread only.
    connect(this, &IF_BrowseModeSmall_ViewTable::signals_load_failed, this,
            &IntPageIndexCollectionsObjects_ViewTable::ShowLoadFailed);
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, this,
            &IntPageIndexCollectionsObjects_ViewTable::ReloadCurrentPage);
}

// Successful answers arrive here too, with false, and that hides an earlier notice.
void IntPageIndexCollectionsObjects_ViewTable::ShowLoadFailed(bool failed) {
    const bool nothingInView = failed && GetRowCount() == 0;
    // Not the no-result picture of an earlier, empty album either.
    if (nothingInView)
        emit signals_no_result(false);
    loadFailedNotice->setVisible(nothingInView);
}

// The page must be set before StartReload copies it. Clearing the rows first also means that a
// failure finds no tile and brings up the notice.
void IntPageIndexCollectionsObjects_ViewTable::ReloadFromFirstPage() {
    currentPage = 1;
    ClearRows();
    StartReload();
}

void IntPageIndexCollectionsObjects_ViewTable::ReloadCurrentPage() {
    StartReload();
}

void IntPageIndexCollectionsObjects_ViewTable::Slot_SelectPageChanged(int, int page) {
    currentPage = page;
    StartReload();
}

void IntPageIndexCollectionsObjects_ViewTable::slot_reinit_load() {
    ReloadFromFirstPage();
}

// The worker gets this copy, so a change of album or page during the fetch cannot mix one album's
// id with another's page.
void IntPageIndexCollectionsObjects_ViewTable::StartReload() {
    PageRequest request;
    request.albumId = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    request.page = currentPage;
    ReloadAsync(requests.Start(reloads, request));
}

void IntPageIndexCollectionsObjects_ViewTable::LoadData(int reload) {
    const PageRequest request = requests.Take(reload);
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    int pageCount = 1;
    const Fetched fetched = FetchNewestItems(reload, [this, &request, &pageCount](QMap<int, ShowItemDataModel>& rows,
                                                                                  int& firstKey) {
        const bool ok = FetchPage(request.albumId, request.page, rows, &pageCount);
        // firstKey() may not be called on an empty map, so an empty page gives 0.
        firstKey = rows.isEmpty() ? 0 : rows.firstKey();
        return ok;
    });
    if (fetched != Fetched::Superseded) {
        // The signals go out under the lock, so the page bar follows the newest answer only.
        QMutexLocker lock(&itemsMutex);
        // Asked again under the lock: a newer reload may have started after FetchNewestItems
        // returned, and this answer must then change nothing.
        if (reloads.IsNewest(reload)) {
            emit signals_load_failed(fetched == Fetched::Failed);
            if (fetched == Fetched::Failed) {
                // Going from page 2 to page 5 and failing puts currentPage back to 2, in step with
                // the page bar, which was not moved.
                currentPage = shownPage;
                manager->ShowCollectionTip(QStringLiteral("相册模型获取失败"));
            } else {
                shownPage = request.page;
                emit signals_SelectBarNeedChanged(request.page, pageCount);
                emit signals_no_result(fetched == Fetched::NoRows);
                dirty = true;
                // The tiles follow their data at once; the 500 ms tick would only add waiting.
                RebuildSoon();
            }
        }
    }
    // Reached for superseded and failed answers as well, so each start of the loading display has
    // its close.
    manager->EmitApiCloseLoading(this);
}

bool IntPageIndexCollectionsObjects_ViewTable::FetchPage(int albumId, int page, QMap<int, ShowItemDataModel>& rows,
                                                         int* pageCount) {
    return Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumObjects(albumId, &rows, pageCount, page, false, -1);
}

void IntPageIndexCollectionsObjects_ViewTable::AddTile(IntBrowseModeSmall_RowItem* tile, int key,
                                                       const ShowItemDataModel& item) {
    tile->setObjectName(QStringLiteral("model_%1").arg(item.GetId()));
    rowsLayout->addWidget(tile);
    // The tile is filled before it enters rows, so code that walks the list under rowsMutex does
    // not meet an empty one.
    tile->SetItemData(key, item);
    {
        QMutexLocker lock(&rowsMutex);
        rows.push_back(tile);
    }
    connect(tile, &BrowseModeSmall_RowItemBase::signal_this_clicked, ownerPage,
            &IF_IntMainPageIndexCollectionsObjects::slot_item_clicked);
}

void IntPageIndexCollectionsObjects_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* tile = new IntPageCollectionsObjects_RowItem(this, 316, picRequested);
    AddTile(tile, key, item);
    // Connected here and not in AddTile, which knows the tile only by its base class, without this
    // signal.
    connect(tile, &IntPageCollectionsObjects_RowItem::signal_remove_collection, ownerPage,
            &IF_IntMainPageIndexCollectionsObjects::slot_remove_collection);
}
