#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "FatherTableFastReload.h"

#include <QMutex>

// The entry rows of one level of the sort side bar: the children of the page's chosen category, in the
// order of the data filter's position map.
class SortBarInnerPage_ViewTable : public FatherTableFastReload {
    Q_OBJECT

public:
    explicit SortBarInnerPage_ViewTable(int pageId);

protected:
    // Reads nothing: the rebuild reads the page's entries on the GUI thread.
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    QMutex buildMutex;
    int pageId = 0;
};
