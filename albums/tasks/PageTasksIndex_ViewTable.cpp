/*
 * Keeps a copy of a project's components and turns it into tiles. SetData only stores the copy;
 * the tiles change when a reload runs LoadData, which asks for the rebuild at once, and
 * RebuildRows reads the copy under the same mutex.
 */
#include "PageTasksIndex_ViewTable.h"

#include "FlowLayout.h"
#include "MainPageTasksIndex.h"
#include "PageTasksIndex_RowItem.h"

#include "UiHelpers.h"

#include <QMutexLocker>

PageTasksIndex_ViewTable::PageTasksIndex_ViewTable(MainPageTasksIndex* owner)
    : Father_Table_Flow_FastReload(owner, 2), page(owner) {
    // White behind the white tiles, as the page around the list.
    SetBackgroundColor(contentWidget, 255, 255, 255, 0);
}

void PageTasksIndex_ViewTable::SetData(const UserProjectRecord& project) {
    QMutexLocker lock(&componentsMutex);
    projectId = project.GetId();
    components = project.GetComponents();
}

void PageTasksIndex_ViewTable::LoadData(int) {
    EmitReload();
}

void PageTasksIndex_ViewTable::RebuildRows() {
    ClearRows();
    QMutexLocker lock(&componentsMutex);
    if (components.isEmpty()) {
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    // QMap iterates by ascending key, which gives the tile order; as_const keeps the loop from
    // detaching the map.
    for (const UserProjectRecord& component : std::as_const(components)) {
        auto* tile = new PageTasksIndex_RowItem(this);
        tile->setObjectName(QStringLiteral("component_%1").arg(component.GetId()));
        rowsLayout->addWidget(tile);
        tile->SetItemData(projectId, component);
        // Taken while componentsMutex is held, so code that needs both must lock in this order.
        QMutexLocker rowsLock(&rowsMutex);
        rows.push_back(tile);
    }
}
