/*
 * Fetches the users on a worker thread and turns them into rows on the GUI thread. The users map
 * is what the two threads share, guarded by usersMutex; LoadData replaces it and then calls
 * EmitReload to have the rows built.
 */
#include "MainPageTasksSubuserListview_ViewTable.h"

#include "Kiv_UserProject_DataDriver.h"
#include "MainPageTasksSubuserListview.h"
#include "MainPageTasksSubuserListview_RowItem.h"
#include "UiDriverManager.h"

#include <QMutexLocker>
#include <QVBoxLayout>

namespace {

constexpr int kStretch = 32;

} // namespace

MainPageTasksSubuserListview_ViewTable::MainPageTasksSubuserListview_ViewTable(
    MainPageTasksSubuserListview* owner)
    : FatherTableFastReload(owner, 3), popup(owner) {}

void MainPageTasksSubuserListview_ViewTable::LoadData(int) {
    UiDriverManager::Instance()->EmitApiStartLoading(this);
    QMap<int, QString> fetched;
    {
        // The lock is held just for the copy, so the GUI thread does not wait on usersMutex for
        // the length of the request.
        QMutexLocker lock(&usersMutex);
        fetched = users;
    }
    // The driver leaves the map as it was when the request fails.
    Kiv_UserProject_DataDriver::Instance()->ApiGetSubUsers(fetched);
    {
        QMutexLocker lock(&usersMutex);
        users = fetched;
    }
    UiDriverManager::Instance()->EmitApiCloseLoading(this);
    EmitReload();
}

void MainPageTasksSubuserListview_ViewTable::RebuildRows() {
    ClearRows();
    QMutexLocker lock(&usersMutex);
    // With no users, the filler alone takes up the layout.
    if (users.isEmpty()) {
        rowsLayout->addWidget(fillerWidget, kStretch);
        return;
    }
    for (auto it = users.constBegin(); it != users.constEnd(); ++it) {
        auto* row = new MainPageTasksSubuserListview_RowItem(this);
        row->setObjectName(QStringLiteral("subUser_%1").arg(it.key()));
        rowsLayout->addWidget(row, kStretch);
        row->SetItemData(it.key(), it.value());
        {
            // rowsMutex is taken while usersMutex is held. Code needing both must keep this order,
            // or two threads could block each other.
            QMutexLocker rowsLock(&rowsMutex);
            rows.push_back(row);
        }
        connect(row, &MainPageTasksSubuserListview_RowItem::signal_this_clicked, popup,
                &MainPageTasksSubuserListview::slot_my_item_clicked);
    }
    // Added after the last row, so the filler stays at the bottom.
    rowsLayout->addWidget(fillerWidget, kStretch);
}
