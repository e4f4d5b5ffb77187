#pragma once

#include "FatherTableFastReload.h"

#include <QMutex>

#include <atomic>

class LoadFailedNotice;

// The mini column's project list: fetches the user's team projects on a worker thread and shows those of the
// status filter (0 running, 1 finished) in ascending id order; a line opens its project on the tasks page,
// and the creator can delete it. A fetch that fails shows no line but the failure with its retry, on both
// tabs, and has the tasks page say so too: an empty list would read as an account without projects.
class MiniMainTasksList_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    MiniMainTasksList_ViewTable(QWidget* parent, int);

    // Shows the projects of the status from what was fetched last, without a request.
    void SetStatusFilter(int status);
    int GetStatusFilter() const { return m_statusFilter; }
    // Whether the last fetch failed (what the list shows until a fetch succeeds).
    bool LastLoadFailed() const { return m_loadFailed; }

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
    std::atomic<bool> m_loadFailed{false};
    LoadFailedNotice* m_failedNotice = nullptr;
    QMutex m_rowsBuildMutex;
};
