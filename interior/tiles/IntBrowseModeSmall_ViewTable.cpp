#include "IntBrowseModeSmall_ViewTable.h"
#include "IntBrowseModeSmall.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"

#include <QFileInfo>

namespace {

// The tiles have queued the pictures they lack at the back of the shared downloader; here they move to its
// head in key order (the last one first, since each goes before all others). A picture already on disk, or
// whose address has no local file, was never queued.
void PicturesFirst(const QList<ShowItemDataModel>& items) {
    UtilityLoopDownloaderRole* downloader = nullptr;
    UiDriverManager* manager = UiDriverManager::Instance();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QString url = it->GetThumbUrl();
        if (url.isEmpty())
            continue;
        const QString local = manager->GetPicLocalPath(url);
        if (local.isEmpty() || QFileInfo::exists(local))
            continue;
        if (!downloader)
            downloader = UtilityDownloadManager::Instance()->GetLoopDownloader();
        if (!downloader)
            return;
        downloader->AddTaskWithUrl(it->GetId(), url, true);
    }
}

} // namespace

IntBrowseModeSmall_ViewTable::IntBrowseModeSmall_ViewTable(IntBrowseModeSmall* ownerList, int pageId)
    : IF_BrowseModeSmall_ViewTable(ownerList, pageId), interiorList(ownerList) {
    // A page of Interior tiles built in one go holds the GUI thread too long.
    rowsInSlices = true;
}

void IntBrowseModeSmall_ViewTable::CreateRow(int key, const ShowItemDataModel& item, bool picRequested) {
    auto* row = new IntBrowseModeSmall_RowItem(this, pageId, picRequested);
    AddRow(row, key, item);
    connect(row, &IntBrowseModeSmall_RowItem::signal_remove_load, interiorList,
            &IntBrowseModeSmall::slot_item_remove_load);
}

void IntBrowseModeSmall_ViewTable::RequestThumbnails(const QList<ShowItemDataModel>& missing) {
    PicturesFirst(missing);
}

void IntBrowseModeSmall_ViewTable::RowsScrolledIn(const QList<ShowItemDataModel>& items) {
    // The user scrolled to them: they are what is looked at now.
    PicturesFirst(items);
    // A view that one batch did not fill asks for the next ones by itself: the tiles already in sight, still
    // waiting for their pictures, stay ahead of those that came in below them.
    QList<ShowItemDataModel> inSight;
    for (QWidget* row : Rows()) {
        auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(row);
        if (tile && !tile->IsThumbShown() && !tile->visibleRegion().isEmpty())
            inSight.append(tile->GetItem());
    }
    PicturesFirst(inSight);
}
