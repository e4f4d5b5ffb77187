#include "PageCollectionsIndex_ViewTable.h"
#include "Cache_DataDriver.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "PageCollectionsIndex_RowItem.h"
#include "UiDriverManager.h"

#include <QList>
#include <QMutexLocker>
#include <QPair>

PageCollectionsIndex_ViewTable::PageCollectionsIndex_ViewTable(QObject* owner, int)
    : Father_Table_Flow_FastReload(qobject_cast<QWidget*>(owner), 3), owner(owner) {}

void PageCollectionsIndex_ViewTable::Reload() {
    currentPage = 1;
    ReloadAsync(0);
}

void PageCollectionsIndex_ViewTable::LoadData(int) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    FetchPage();
    manager->EmitApiCloseLoading(this);
    EmitReload();
}

void PageCollectionsIndex_ViewTable::FetchPage() {
    int pageCount = 1;
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    // The index lists collection albums; the kind goes with this call alone, so that no other album list
    // that sets the shared arguments changes what this page shows.
    Kiv_UserCollections_DataDriver::Args args = driver->GetMyAlbumListArgs();
    args.insert(QStringLiteral("types"), QStringLiteral("1"));
    const int page = currentPage;
    const bool listed =
        driver->ApiGetAlbumList(args, 0, &pageCount, page, -1, Cache_DataDriver::Instance()->GetAlbumKind());
    {
        QMutexLocker lock(&albumsMutex);
        // After a failure the driver still holds an older list, which may be another page or tag: show none.
        if (listed)
            driver->GetAlbumList(&albums);
        else
            albums.clear();
        loadFailed = !listed;
    }
    emit signals_SelectBarNeedChanged(page, pageCount);
}

void PageCollectionsIndex_ViewTable::RebuildRows() {
    ClearRows();
    QList<QPair<int, JsonItemRecord>> page;
    bool failed = false;
    {
        QMutexLocker lock(&albumsMutex);
        failed = loadFailed;
        if (failed) {
            // Only the failure and its retry: a lone "新建相册" tile reads as an account without albums.
            albums.clear();
        } else if (currentPage == 1) {
            JsonItemRecord newAlbum;
            newAlbum.SetId(0);
            newAlbum.SetName(QStringLiteral("新建相册"));
            albums.insert(0, newAlbum);
        }
        for (auto it = albums.constBegin(); it != albums.constEnd(); ++it)
            page.append(qMakePair(it.key(), it.value()));
    }
    emit signals_load_failed(failed);
    if (page.isEmpty()) {
        emit signals_no_result(false);
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    emit signals_no_result(page.size() < 2);
    // A page of up to 100 albums is built a few tiles per turn of the event loop.
    BuildRowsInSlices(
        int(page.size()),
        [this, page](int i) {
            auto* tile = new PageCollectionsIndex_RowItem(this);
            tile->SetItemData(page.at(i).first, page.at(i).second);
            rowsLayout->addWidget(tile);
            {
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(tile);
            }
            connect(tile, SIGNAL(signal_this_clicked(int, QString)), owner,
                    SLOT(slot_my_item_clicked(int, QString)));
            connect(tile, SIGNAL(signal_album_delete(int)), owner, SLOT(slot_album_delete(int)));
        },
        [this] { rowsLayout->addWidget(fillerWidget); });
}

void PageCollectionsIndex_ViewTable::slot_collide_bottom() {}

void PageCollectionsIndex_ViewTable::Slot_SelectPageChanged(int, int page) {
    currentPage = page;
    ReloadAsync(0);
}
