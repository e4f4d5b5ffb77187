#pragma once

#include "Father_Table.h"

#include <QMutex>

// The rows of a Generic attribute menu's popup: "全部     " (all values) first, then the values of the group
// in ascending value id, as the page's data filter holds them at the rebuild.
class ListMenu_ViewTable : public Father_Table {
    Q_OBJECT

public:
    ListMenu_ViewTable(int pageId, int menuIndex);

    void SetGroupId(int id) { groupId = id; }

protected:
    // Worker thread: the rows are made from the filter on the GUI thread at the next tick.
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    int menuIndex = 0;
    int pageId = 0;
    int groupId = 0;
    QMutex buildMutex;
};
