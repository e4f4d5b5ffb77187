/*
 * Fetches the user's projects through the data driver and builds a line for each one that has the
 * filtered status. A reload runs LoadData on a worker thread, which records the filter and the
 * outcome before requesting a rebuild; a tab change requests the rebuild directly and reuses the
 * fetched data. RebuildRows also tells the tasks page what to show, so changing the tab can change
 * the open project. The filter and the failure flag are atomic because both threads use them.
 */
#include "MiniMainTasksList_ViewTable.h"
#include "IF_MainPageTasks.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LoadFailedNotice.h"
#include "MiniMainTasksList_RowItem.h"
#include "ServiceCallOnWorker.h"
#include "StringMap.h"
#include "UiDriverManager.h"

#include <QMap>
#include <QMutexLocker>
#include <QVBoxLayout>

MiniMainTasksList_ViewTable::MiniMainTasksList_ViewTable(QWidget* parent, int)
    : FatherTableFastReload(parent, 3), m_parent(parent), m_failedNotice(LoadFailedNotice::Over(this)) {
    setObjectName(QStringLiteral("MiniMainTasksList_ViewTable"));
    // The column's own light text on its dark ground.
    m_failedNotice->SetTextColor(QStringLiteral("rgb(228,232,255)"));
    // The filter is read when retry is clicked, so the retry loads for the tab shown at that
    // moment.
    connect(m_failedNotice, &LoadFailedNotice::retryClicked, this, [this] { ReloadAsync(m_statusFilter); });
}

// The failure flag is left alone, so after a failed fetch both tabs go on showing the notice.
void MiniMainTasksList_ViewTable::SetStatusFilter(int status) {
    m_statusFilter = status;
    EmitReload();
}

void MiniMainTasksList_ViewTable::LoadData(int status) {
    m_statusFilter = status;
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    // The flag must be set before EmitReload, because RebuildRows reads it to choose between the
    // notice and the lines.
    m_loadFailed = !Kiv_UserProject_DataDriver::Instance()->ApiGetProjectList();
    manager->EmitApiCloseLoading(this);
    EmitReload();
}

void MiniMainTasksList_ViewTable::RebuildRows() {
    ClearRows();
    UiDriverManager* manager = UiDriverManager::Instance();
    // The driver may still keep an older list, or none: after a failure neither is the user's list.
    m_failedNotice->setVisible(m_loadFailed);
    if (m_loadFailed) {
        rowsLayout->addWidget(fillerWidget, 0, Qt::AlignTop);
        manager->Slot_load_my_task_project(IF_MainPageTasks::kProjectListFailed);
        return;
    }
    QMap<int, std::string> projects;
    Kiv_UserProject_DataDriver::Instance()->GetProjectsByStatus(projects, m_statusFilter);
    if (projects.isEmpty()) {
        rowsLayout->addWidget(fillerWidget, 0, Qt::AlignTop);
        // An empty status is reported as -1, separately from kProjectListFailed, so the tasks page
        // can tell "no projects" from "not loaded".
        manager->Slot_load_my_task_project(-1);
        return;
    }
    int firstId = 0;
    {
        QMutexLocker lock(&m_rowsBuildMutex);
        for (auto it = projects.constBegin(); it != projects.constEnd(); ++it) {
            auto* row = new MiniMainTasksList_RowItem(this, 0);
            rowsLayout->addWidget(row, 0, Qt::AlignTop);
            row->SetProjectData(it.key(), it.value());
            // QMap iterates in ascending key order, so this keeps the lowest id that is not 0 when
            // ids are positive: for 0, 12 and 40 it is 12. That project is opened after the loop,
            // once m_rowsBuildMutex is released.
            if (firstId == 0 && it.key() != 0)
                firstId = it.key();
            {
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(row);
            }
            connect(row, &MiniMainTasksList_RowItem::signal_this_clicked, this,
                    &MiniMainTasksList_ViewTable::slot_my_item_clicked);
            // Queued: no rebuild may delete the row whose button is still handling its click.
            connect(row, &MiniMainTasksList_RowItem::signal_btn_delete_clicked, this,
                    &MiniMainTasksList_ViewTable::slot_my_item_delete_clicked, Qt::QueuedConnection);
        }
    }
    rowsLayout->addWidget(fillerWidget, 0, Qt::AlignTop);
    if (firstId != 0)
        manager->Slot_load_my_task_project(firstId);
}

void MiniMainTasksList_ViewTable::slot_my_item_clicked(int projectId) {
    UiDriverManager::Instance()->Slot_load_my_task_project(projectId);
}

// The line is not removed here: after a successful delete it disappears because the fetched list
// no longer holds the project. A failed delete leaves the list as it is and only reports the
// message.
void MiniMainTasksList_ViewTable::slot_my_item_delete_clicked(int projectId) {
    RunServiceCallOnWorker(
        this, [projectId] { return Kiv_UserProject_DataDriver::Instance()->ApiDeleteProject(projectId); },
        [this](bool deleted) {
            if (deleted) {
                // The list that follows keeps the tab that is shown.
                ReloadAsync(m_statusFilter);
                return;
            }
            StringMap status;
            status.insert(QStringLiteral("errMsg"), QStringLiteral("错误：删除项目失败"));
            UiDriverManager::Instance()->Slot_api_finish_loading(status);
        });
}
