/*
 * Builds the category rows from the tree the driver manager holds and keeps track of the one
 * selected id. RebuildRows takes the tree and starts a builder for the first level; deeper rows
 * are made through MakeChildRows when their parent opens. Clicks from all three levels arrive in
 * slot_my_item_clicked, which clears the former mark and passes the click on.
 */
#include "SideBar_ViewTable.h"
#include "CategoryTreeRowParts.h"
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
    // Rows hold plain pointers into the old tree, so they are cleared before categoryTree lets go
    // of it.
    ClearRows();
    rowBuilder.reset();
    UiDriverManager* manager = UiDriverManager::Instance();
    const int page = followCurrentPage ? manager->GetCurrentMainPageId() : pageId.load();
    categoryTree = manager->GetPageCategoryTree(page);
    auto builder = std::make_shared<CategoryTreeRowParts::PlannedRowBuilder>(
        QStringLiteral("the side bar of page %1").arg(page),
        [this](MenuItemDataModel* entry) {
            QMutexLocker buildLock(&buildMutex);
            // The row gets the table's own page id, not that of the tree shown: a following table
            // made for page 5 while page 2 is current shows the tree of 2 and reports 5.
            auto* row = new SideBar_ViewTable_RowItem_1(this, pageId);
            PlaceRowBeforeFiller(row);
            row->SetItemData(entry->GetId(), entry, true);
            connect(row, &SideBar_ViewTable_RowItem::signal_this_clicked, this,
                    &SideBar_ViewTable::slot_my_item_clicked);
            return row;
        },
        [](QWidget* parentRow, MenuItemDataModel* entry) {
            return static_cast<SideBar_ViewTable_RowItem*>(parentRow)->AddChildRow(entry);
        },
        [this](int count, std::function<void(int)> build) { BuildRowsInSlices(count, std::move(build)); });
    rowsWaitForShow = !builder->StartTop(categoryTree, rowsLayout, fillerWidget, isVisible());
    // Kept only when it has started; without a builder MakeChildRows returns 0.
    if (!rowsWaitForShow)
        rowBuilder = builder;
}

int SideBar_ViewTable::MakeChildRows(SideBar_ViewTable_RowItem* row, MenuItemDataModel* node) {
    // The rows' nodes belong to the tree the table holds.
    return rowBuilder ? rowBuilder->BuildChildren(row, node, categoryTree) : 0;
}

void SideBar_ViewTable::showEvent(QShowEvent* event) {
    FatherTableFastReload::showEvent(event);
    if (rowsWaitForShow)
        RebuildAfterPaint();
}

void SideBar_ViewTable::slot_my_item_clicked(int page, int id, MenuItemDataModel* node) {
    // The category chosen again keeps its mark.
    if (selectedId != 0 && selectedId != id) {
        QMutexLocker lock(&rowsMutex);
        // Going from 7 to 9, the rows are asked in turn to unselect 7, and the search ends at the
        // one that finds it.
        for (QWidget* widget : rows) {
            auto* row = qobject_cast<SideBar_ViewTable_RowItem_1*>(widget);
            if (row && row->UnselectId(selectedId))
                break;
        }
    }
    selectedId = id;
    emit signal_my_item_clicked(page, id, node);
}
