#include "SideBar_ViewTable.h"
#include "MenuItemDataModel.h"
#include "SideBar_ViewTable_RowItem_1.h"
#include "UiDriverManager.h"

#include <QMutexLocker>
#include <QVBoxLayout>

SideBar_ViewTable::SideBar_ViewTable(int pageId, bool followCurrentPage)
    : FatherTableFastReload(nullptr, 3), followCurrentPage(followCurrentPage), pageId(pageId) {}

void SideBar_ViewTable::LoadData(int) {
    selectedId = 0;
    EmitReload();
}

void SideBar_ViewTable::RebuildRows() {
    ClearRows();
    UiDriverManager* manager = UiDriverManager::Instance();
    const int page = followCurrentPage ? manager->GetCurrentMainPageId() : pageId.load();
    categoryTree = manager->GetPageCategoryTree(page);
    MenuItemDataModel* root = categoryTree.get();
    if (root && root->GetChildCount() > 0) {
        QMutexLocker buildLock(&buildMutex);
        for (MenuItemDataModel* child : root->GetChildren()) {
            auto* row = new SideBar_ViewTable_RowItem_1(this, pageId);
            rowsLayout->addWidget(row, 0, Qt::AlignTop);
            row->SetItemData(child->GetId(), child, true);
            {
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(row);
            }
            connect(row, &SideBar_ViewTable_RowItem::signal_this_clicked, this,
                    &SideBar_ViewTable::slot_my_item_clicked);
        }
    }
    rowsLayout->addWidget(fillerWidget, 1);
}

void SideBar_ViewTable::slot_my_item_clicked(int page, int id, MenuItemDataModel* node) {
    // The category chosen again keeps its mark.
    if (selectedId != 0 && selectedId != id) {
        QMutexLocker lock(&rowsMutex);
        for (QWidget* widget : rows) {
            auto* row = qobject_cast<SideBar_ViewTable_RowItem_1*>(widget);
            if (row && row->UnselectId(selectedId))
                break;
        }
    }
    selectedId = id;
    emit signal_my_item_clicked(page, id, node);
}
