#pragma once

#include "list/IF_BrowseModeSmall_ViewTable.h"

class IntBrowseModeSmall;

// The Interior model table: its tiles are Interior model tiles of the table's page, which queue their own
// thumbnails on the shared picture downloader. That downloader also carries the album covers of other pages
// (the start page queues some hundreds), one picture per tick: the pictures of the tiles the user is looking
// at are moved to the head of its queue once they are built, so that what waits there waits behind them.
class IntBrowseModeSmall_ViewTable : public IF_BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    IntBrowseModeSmall_ViewTable(IntBrowseModeSmall* ownerList, int pageId);

protected:
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
    void RequestThumbnails(const QList<ShowItemDataModel>& missing) override;
    void RowsScrolledIn(const QList<ShowItemDataModel>& items) override;

private:
    IntBrowseModeSmall* interiorList = nullptr;
};
