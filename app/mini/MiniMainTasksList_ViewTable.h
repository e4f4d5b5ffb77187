#pragma once

#include "FatherTableFastReload.h"

#include <QMutex>

#include <atomic>

// The mini column's project list: fetches the user's team projects on a worker thread and shows those of the
// status filter (0 running, 1 finished) in ascending id order; a line opens its project on the tasks page,
// and the creator can delete it.
class MiniMainTasksList_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    MiniMainTasksList_ViewTable(QWidget* parent, int);

    // Shows the projects of the status from what was fetched last, without a request.
    void SetStatusFilter(int status);
    int GetStatusFilter() const { return m_statusFilter; }

public slots:
    void slot_my_item_clicked(int projectId);
    void slot_my_item_delete_clicked(int projectId);

protected:
    // Worker thread: fetches the list, then has the lines rebuilt.
    void LoadData(int status) override;
    void RebuildRows() override;

private:
    QWidget* m_parent = nullptr;
    std::atomic<int> m_statusFilter{0};
    QMutex m_rowsBuildMutex;
};
