#pragma once

#include "IF_BrowseModeSmall_ViewTable.h"

class BrowseModeSmall;

// The Generic model table: its tiles are Generic model tiles of the table's page.
class BrowseModeSmall_ViewTable : public IF_BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    BrowseModeSmall_ViewTable(BrowseModeSmall* ownerList, int pageId);

protected:
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
};
