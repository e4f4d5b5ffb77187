#pragma once

#include "Father_Table_Flow_FastReload.h"
#include "UserProjectRecord.h"

#include <QMap>
#include <QMutex>

class MainPageTasksIndex;

// The components of the project page as picture tiles in ascending id order. The data is set on the GUI
// thread before a reload; the load only hands the rebuild back to the GUI thread. No paging.
class PageTasksIndex_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    explicit PageTasksIndex_ViewTable(MainPageTasksIndex* page);

    // Keeps the project id and a copy of its components.
    void SetData(const UserProjectRecord& project);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    MainPageTasksIndex* page = nullptr;
    QMap<int, UserProjectRecord> components;
    QMutex componentsMutex;
    int projectId = 0;
};
