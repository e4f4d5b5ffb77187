#pragma once

#include "list/IF_BrowseModeSmall_ViewTable.h"

class IntBrowseModeSmall;

// The Interior model table: its tiles are Interior model tiles of the table's page, which fetch their own
// thumbnails, so a rebuild asks for none.
class IntBrowseModeSmall_ViewTable : public IF_BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    IntBrowseModeSmall_ViewTable(IntBrowseModeSmall* ownerList, int pageId);

protected:
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
    void RequestThumbnails(const QList<ShowItemDataModel>&) override {}

private:
    IntBrowseModeSmall* interiorList = nullptr;
};
