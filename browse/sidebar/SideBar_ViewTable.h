#pragma once

#include "FatherTableFastReload.h"

#include <QMutex>

#include <atomic>
#include <memory>

class MenuItemDataModel;
class SideBar_ViewTable_RowItem;
namespace CategoryTreeRowParts {
class PlannedRowBuilder;
}

// The first-level rows of the side-bar category menu, each holding its second-level rows and their leaves,
// made when it is first opened. Remembers the one category selected last, so that selecting another clears
// its mark.
class SideBar_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    SideBar_ViewTable(int pageId, bool followCurrentPage);

    void SetPageId(int id) { pageId = id; }
    int GetPageId() const { return pageId; }
    int GetSelectedId() const { return selectedId; }
    // Makes the rows of node's children in row, opened for the first time; returns how many rows it holds.
    int MakeChildRows(SideBar_ViewTable_RowItem* row, MenuItemDataModel* node);

signals:
    void signal_my_item_clicked(int pageId, int id, MenuItemDataModel* node);

public slots:
    void slot_my_item_clicked(int pageId, int id, MenuItemDataModel* node);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;
    void showEvent(QShowEvent* event) override;

private:
    // The tree the rows show: kept while they exist, so a node a row hands out is never one that is gone.
    std::shared_ptr<MenuItemDataModel> categoryTree;
    // Makes the rows of the last rebuild.
    std::shared_ptr<CategoryTreeRowParts::PlannedRowBuilder> rowBuilder;
    std::atomic<bool> followCurrentPage{false};
    std::atomic<int> pageId{0};
    QMutex buildMutex;
    std::atomic<int> selectedId{0};
    // The last rebuild found a long tree while the list was out of sight: its rows are made when it is shown.
    bool rowsWaitForShow = false;
};
