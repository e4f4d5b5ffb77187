/*
 * Fetches one page of public albums into a shared map and turns that map into tiles. FetchPage
 * fills albums and loadFailed under albumsMutex; RebuildRows reads both under the same mutex,
 * reports failure or emptiness by signals and closes the layout with the filler widget. The
 * owner's creator id chooses between one user's list and the top albums.
 */
#include "PageIndexCollectionsAlbums_ViewTable.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageIndexCollectionsAlbums.h"
#include "PageIndexCollectionsAlbum_RowItem.h"

#include <QMutexLocker>

PageIndexCollectionsAlbums_ViewTable::PageIndexCollectionsAlbums_ViewTable(QObject* ownerBlock)
    : PageCollectionsIndex_ViewTable(ownerBlock) {}

void PageIndexCollectionsAlbums_ViewTable::FetchPage() {
    int pages = 1;
    // Read once, so that the request and the page bar signal name the same page even if
    // currentPage changes meanwhile.
    const int page = currentPage;
    auto* block = qobject_cast<MainPageIndexCollectionsAlbums*>(owner);
    // An owner of another type gives a null block and therefore id 0, which selects the top
    // albums.
    const int creatorId = block ? block->GetCreatorId() : 0;
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    // Held through the request because the driver writes straight into albums; a rebuild waits
    // here until the map is complete.
    QMutexLocker lock(&albumsMutex);
    bool listed = false;
    if (creatorId != 0) {
        // That user's collection albums, whatever another album list left in the shared arguments.
        listed = driver->ApiGetAlbumList({{QStringLiteral("types"), QStringLiteral("1")}}, creatorId, &pages,
                                         page, -1, 0);
        if (listed)
            driver->GetAlbumList(&albums);
    } else {
        listed = driver->ApiGetTopAlbums(&albums, &pages, page);
    }
    // A failed request shows its failure, never the albums of an earlier list under this title.
    if (!listed)
        albums.clear();
    loadFailed = !listed;
    // Released before the signal, so that directly connected slots do not run while the map is
    // locked.
    lock.unlock();
    emit signals_SelectBarNeedChanged(page, pages);
}

void PageIndexCollectionsAlbums_ViewTable::RebuildRows() {
    ClearRows();
    QMutexLocker lock(&albumsMutex);
    emit signals_load_failed(loadFailed);
    if (albums.isEmpty()) {
        // A failure is not "no albums".
        emit signals_no_result(!loadFailed);
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    emit signals_no_result(false);
    bool first = true;
    for (auto it = albums.constBegin(); it != albums.constEnd(); ++it) {
        if (first) {
            // Only the entry with the smallest key is sent, once per rebuild; an empty list sends
            // nothing.
            emit signal_send_data(QString::fromStdString(it.value().GetJson()));
            first = false;
        }
        PageIndexCollectionsAlbum_RowItem* tile = CreateTile();
        tile->setObjectName(QStringLiteral("album_%1").arg(it.value().GetId()));
        rowsLayout->addWidget(tile);
        tile->SetItemData(it.key(), it.value());
        {
            // rowsMutex is taken inside albumsMutex here. Code that needs both must keep this
            // order, or two threads can block each other.
            QMutexLocker rowsLock(&rowsMutex);
            rows.push_back(tile);
        }
        if (auto* block = qobject_cast<MainPageIndexCollectionsAlbums*>(owner))
            connect(tile, &PageCollectionsIndex_RowItem::signal_this_clicked, block,
                    &MainPageIndexCollectionsAlbums::slot_my_item_clicked);
    }
    rowsLayout->addWidget(fillerWidget);
}

PageIndexCollectionsAlbum_RowItem* PageIndexCollectionsAlbums_ViewTable::CreateTile() {
    return new PageIndexCollectionsAlbum_RowItem(this);
}
