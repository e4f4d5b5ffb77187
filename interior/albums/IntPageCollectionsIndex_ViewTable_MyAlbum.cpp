#include "IntPageCollectionsIndex_ViewTable_MyAlbum.h"
#include "Cache_DataDriver.h"
#include "IntMainPageCollectionsIndex.h"
#include "Kiv_UserCollections_DataDriver.h"

#include <algorithm>

IntPageCollectionsIndex_ViewTable_MyAlbum::IntPageCollectionsIndex_ViewTable_MyAlbum(QWidget* owner, int unused)
    : IntPageCollectionsIndex_ViewTable(owner, unused) {}

IntPageCollectionsIndex_ViewTable::Args IntPageCollectionsIndex_ViewTable_MyAlbum::RequestArgs() {
    auto* page = qobject_cast<IntMainPageCollectionsIndex*>(ownerPage);
    Args args = page ? page->GetListRequestArgs() : Kiv_UserCollections_DataDriver::Instance()->GetMyAlbumListArgs();
    const int tag = Cache_DataDriver::Instance()->GetAlbumKind();
    if (tag > 0)
        args.insert(QStringLiteral("tag"), QString::number(tag));
    return args;
}

bool IntPageCollectionsIndex_ViewTable_MyAlbum::FetchPage(const PageRequest& request, AlbumMap& albums,
                                                          int* pageCount, int* total) {
    *pageCount = 1;
    // The answer's own albums: the driver's shared list may hold another caller's by the time it is read.
    int count = 0;
    if (!Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumList(request.args, 0, pageCount, request.page, -1, 0,
                                                                     &albums, &count))
        return false;
    // The count tells all the user's albums, not those of the page shown; an answer without a count still
    // counts what it lists.
    *total = std::max(count, int(albums.size()));
    return true;
}
