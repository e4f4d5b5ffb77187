#pragma once

#include "FatherTableFastReload.h"

#include <QMap>
#include <QMutex>
#include <QString>

class MainPageTasksSubuserListview;

// The sub-users of the signed-in account, one row each in ascending id order. A load fetches them on the
// base's worker thread inside the page manager's loading signals; the rows are built on the GUI thread.
class MainPageTasksSubuserListview_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    explicit MainPageTasksSubuserListview_ViewTable(MainPageTasksSubuserListview* popup);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    QMap<int, QString> users; // id -> display name
    QMutex usersMutex;
    MainPageTasksSubuserListview* popup = nullptr;
};
