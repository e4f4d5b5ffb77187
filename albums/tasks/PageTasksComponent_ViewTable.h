#pragma once

#include "Father_Table_Flow_FastReload.h"
#include "UserProjectRecord.h"

#include <QList>
#include <QMap>
#include <QMutex>

class MainPageTasksComponent;

// The uploaded SketchUp versions of the component page as picture tiles: the first default version
// first, then every other version in ascending id (further versions marked default among them); with no
// default version all in ascending id. No paging.
class PageTasksComponent_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    explicit PageTasksComponent_ViewTable(MainPageTasksComponent* page);

    // Keeps the ids and a copy of the component's versions.
    void SetData(int projectId, const UserProjectRecord& component);

    // The version ids in the order the tiles show them.
    static QList<int> ShownOrder(const QMap<int, UserProjectRecord>& versions);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    MainPageTasksComponent* page = nullptr;
    QMap<int, UserProjectRecord> versions;
    QMutex versionsMutex;
    int projectId = 0;
    int componentId = 0;
};
