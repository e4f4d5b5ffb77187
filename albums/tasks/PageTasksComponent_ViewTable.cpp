#include "PageTasksComponent_ViewTable.h"

#include "FlowLayout.h"
#include "MainPageTasksComponent.h"
#include "PageTasksComponent_RowItem.h"

#include "UiHelpers.h"

#include <QMutexLocker>

PageTasksComponent_ViewTable::PageTasksComponent_ViewTable(MainPageTasksComponent* owner)
    : Father_Table_Flow_FastReload(owner, 2), page(owner) {
    // White behind the white tiles, as the page around the list.
    SetBackgroundColor(contentWidget, 255, 255, 255, 0);
}

void PageTasksComponent_ViewTable::SetData(int project, const UserProjectRecord& component) {
    QMutexLocker lock(&versionsMutex);
    projectId = project;
    componentId = component.GetId();
    versions = component.GetComponents();
}

void PageTasksComponent_ViewTable::LoadData(int) {
    EmitReload();
}

QList<int> PageTasksComponent_ViewTable::ShownOrder(const QMap<int, UserProjectRecord>& all) {
    // Listing only the first default and the versions that are not marked default would hide every
    // version of a component without a default, and every further default: all versions are shown.
    QList<int> order;
    int firstDefault = 0;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        if (it.value().GetItemList().value(QStringLiteral("is_default")) == QLatin1String("1")) {
            firstDefault = it.key();
            order << firstDefault;
            break;
        }
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        if (order.isEmpty() || it.key() != firstDefault)
            order << it.key();
    return order;
}

void PageTasksComponent_ViewTable::RebuildRows() {
    ClearRows();
    QMutexLocker lock(&versionsMutex);
    if (versions.isEmpty()) {
        rowsLayout->addWidget(fillerWidget);
        return;
    }
    for (int versionId : ShownOrder(versions)) {
        auto* tile = new PageTasksComponent_RowItem(this);
        tile->setObjectName(QStringLiteral("version_%1").arg(versionId));
        rowsLayout->addWidget(tile);
        tile->SetItemData(projectId, componentId, versions.value(versionId));
        {
            QMutexLocker rowsLock(&rowsMutex);
            rows.push_back(tile);
        }
        // Queued: the page reloads the list in answer, and the tile whose button was clicked must not be
        // deleted while its click is still being handled.
        connect(tile, &PageTasksComponent_RowItem::signal_delete_skp, page,
                &MainPageTasksComponent::slot_delete_skp, Qt::QueuedConnection);
        connect(tile, &PageTasksComponent_RowItem::signal_set_default_skp, page,
                &MainPageTasksComponent::slot_set_default_skp, Qt::QueuedConnection);
        connect(tile, &PageTasksComponent_RowItem::signal_head_pic_loaded, page,
                &MainPageTasksComponent::slot_reload_component_pic);
    }
}
