#include "IntPageCollectionsIndex_ViewTable.h"
#include "IntAlbumCoversInView.h"
#include "FlowLayout.h"
#include "IntMainPageCollectionsIndex.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "LoadFailedNotice.h"
#include "UiDriverManager.h"

#include <QList>
#include <QMutexLocker>
#include <QPair>

namespace {

// The same albums in the same places, as the service sent them.
bool SameAlbums(const IntPageCollectionsIndex_ViewTable::AlbumMap& a,
                const IntPageCollectionsIndex_ViewTable::AlbumMap& b) {
    if (a.size() != b.size())
        return false;
    for (auto i = a.constBegin(), j = b.constBegin(); i != a.constEnd(); ++i, ++j) {
        if (i.key() != j.key() || i->GetId() != j->GetId() || i->GetName() != j->GetName() ||
            i->GetJson() != j->GetJson() || i->IsCollected() != j->IsCollected())
            return false;
    }
    return true;
}

} // namespace

IntPageCollectionsIndex_ViewTable::IntPageCollectionsIndex_ViewTable(QWidget* owner, int)
    : Father_Table_Flow_FastReload(owner, 3), ownerPage(owner), coversInView(new IntAlbumCoversInView(this)),
      loadFailedNotice(LoadFailedNotice::Over(this)) {
    // A page of 100 tiles is 2,000 widgets: a tab switch that showed and hid them all froze the window.
    ShowOnlyRowsInView();
    loadFailedNotice->SetTextColor(QStringLiteral("rgb(178,178,178)"));
    connect(this, &IntPageCollectionsIndex_ViewTable::signals_load_failed, loadFailedNotice, &QWidget::setVisible);
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, this,
            &IntPageCollectionsIndex_ViewTable::ReloadCurrentPage);
}

void IntPageCollectionsIndex_ViewTable::ReloadFromFirstPage() {
    currentPage = 1;
    StartReload();
}

void IntPageCollectionsIndex_ViewTable::ReloadCurrentPage() {
    StartReload();
}

void IntPageCollectionsIndex_ViewTable::Slot_SelectPageChanged(int, int page) {
    currentPage = page;
    StartReload();
}

IntPageCollectionsIndex_ViewTable::AlbumMap IntPageCollectionsIndex_ViewTable::GetEntries() {
    QMutexLocker lock(&entriesMutex);
    return entries;
}

IntPageCollectionsIndex_ViewTable::Args IntPageCollectionsIndex_ViewTable::RequestArgs() {
    return Args();
}

void IntPageCollectionsIndex_ViewTable::StartReload() {
    PageRequest request;
    request.page = currentPage;
    request.args = RequestArgs();
    // The page shows that it loads from the moment it asks, not from a turn later when its worker's first
    // word reaches the GUI thread: a start page shown at sign-in is otherwise an empty grid meanwhile. A grid
    // going away starts no load; should it go before its load runs, its going ends the wait.
    if (LoadsWelcome())
        UiDriverManager::Instance()->EmitApiStartLoading(this);
    ReloadAsync(requests.Start(reloads, request));
}

void IntPageCollectionsIndex_ViewTable::LoadData(int reload) {
    PageRequest request = requests.Take(reload);
    UiDriverManager* manager = UiDriverManager::Instance();
    AlbumMap albums;
    int pageCount = 1;
    int total = 0;
    const bool fetched = FetchPage(request, albums, &pageCount, &total);

    // Each load ends its own wait; the mask stays while a newer reload of the grid still loads.
    manager->EmitApiCloseLoading(this);
    // The signals go out under the lock, so the page bar and the count follow the newest answer only.
    QMutexLocker lock(&entriesMutex);
    if (!reloads.IsNewest(reload))
        return;
    // The page shown again asks for its albums again, and mostly gets what its tiles show already: they stay.
    // Rebuilt, a page of 100 tiles was deleted and made anew, its covers read again, for the same picture.
    const bool unchanged = fetched && !loadFailed && !albums.isEmpty() && request.page == shownPage &&
                           SameAlbums(albums, entries);
    loadFailed = !fetched && (ClearsOnFailure() || entries.isEmpty());
    emit signals_load_failed(loadFailed);
    if (!fetched) {
        manager->ShowCollectionTip(QStringLiteral("相册列表获取失败"));
        if (!ClearsOnFailure()) {
            // What is shown stays, with its page: a later reload of the current page asks for it again.
            currentPage = shownPage;
            return;
        }
        // Nothing of an earlier list passes for the answer, nor does a count of 0 (below 0: not known).
        albums.clear();
        request.page = 1;
        currentPage = 1;
        pageCount = 1;
        total = -1;
    }
    entries.swap(albums);
    shownPage = request.page;
    emit signals_SelectBarNeedChanged(request.page, pageCount);
    emit signal_send_total_count(total);
    if (!unchanged)
        EmitReload();
}

void IntPageCollectionsIndex_ViewTable::RebuildRows() {
    ClearRows();
    BuildTiles();
}

void IntPageCollectionsIndex_ViewTable::BuildTiles() {
    QList<QPair<int, JsonItemRecord>> albums;
    std::optional<bool> none;
    {
        QMutexLocker lock(&entriesMutex);
        albums.reserve(entries.size());
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
            albums.append(qMakePair(it.key(), it.value()));
        // A failure is not "no albums".
        none = loadFailed ? std::optional<bool>(false) : NoResultFor(entries);
    }
    if (none)
        emit signals_no_result(*none);
    if (albums.isEmpty()) {
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    // A page of up to 100 tiles is built a few tiles per turn of the event loop; a newer rebuild drops what
    // this one has still to build, so the tiles read the albums from this copy.
    BuildRowsInSlices(
        int(albums.size()),
        [this, albums](int i) {
            const QPair<int, JsonItemRecord>& album = albums.at(i);
            IntPageCollectionsIndex_RowItem* tile = CreateRowItem();
            tile->setObjectName(QStringLiteral("album_%1").arg(album.second.GetId()));
            rowsLayout->addWidget(tile);
            tile->SetItemData(album.first, album.second);
            {
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(tile);
            }
            ConnectRowItem(tile);
        },
        [this] {
            rowsLayout->addWidget(fillerWidget);
            coversInView->Schedule();
        });
}

std::optional<bool> IntPageCollectionsIndex_ViewTable::NoResultFor(const AlbumMap& shown) const {
    if (shown.isEmpty())
        return std::nullopt;
    return shown.size() < 2;
}

IntPageCollectionsIndex_RowItem* IntPageCollectionsIndex_ViewTable::CreateRowItem() {
    return new IntPageCollectionsIndex_RowItem(this);
}

void IntPageCollectionsIndex_ViewTable::ConnectRowItem(IntPageCollectionsIndex_RowItem* tile) {
    auto* page = qobject_cast<IntMainPageCollectionsIndex*>(ownerPage);
    if (!page)
        return;
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_this_clicked, page,
            &IntMainPageCollectionsIndex::slot_my_item_clicked);
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_album_delete, page,
            &IntMainPageCollectionsIndex::slot_album_delete);
    connect(tile, &IntPageCollectionsIndex_RowItem::signal_ql_collect_clicked, page,
            &IntMainPageCollectionsIndex::slot_album_collect_clicked);
}
