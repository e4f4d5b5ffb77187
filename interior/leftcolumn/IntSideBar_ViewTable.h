#pragma once

#include "FatherTableFastReload.h"

#include <QMutex>

#include <atomic>
#include <memory>

class IntSideBar_ViewTable_RowItem;
class MenuItemDataModel;
namespace CategoryTreeRowParts {
class PlannedRowBuilder;
}

// The list of the Interior category tree: one level-1 row per child of the page filter's root category,
// each holding its level-2 rows and their level-3 rows, made when it is first opened. It remembers the entry chosen last, so that a choice
// elsewhere in the tree un-marks it.
//
// The entries belong to the page's data filter, which replaces its whole tree at every sign-in and clears it
// at sign-out. So no row keeps a pointer into a tree: rows keep entry ids, and this list is the one place that
// turns an id into an entry, looked up afresh in the tree the filter holds now. When that is no longer the
// tree the rows were built from, the choice is dropped and the rows are rebuilt from the current tree.
class IntSideBar_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    IntSideBar_ViewTable(int pageId, bool followCurrentPage);

    void SetPageId(int id) { pageId = id; }
    int GetPageId() const { return pageId; }
    int GetSelectedId() const { return selectedId; }
    // The page whose tree the rows show (the current main page when following it).
    int GetBuiltPage() const { return builtPage; }

    // The entry of that id in the page filter's current tree, when the rows still stand for that tree; null
    // otherwise. GUI thread.
    MenuItemDataModel* EntryFor(int id);
    // Makes the rows of the children of row's entry in row, opened for the first time, when the rows still
    // stand for the filter's tree; returns how many rows it holds.
    int MakeChildRows(IntSideBar_ViewTable_RowItem* row);

signals:
    void signal_my_item_clicked(int pageId, int id, MenuItemDataModel* node);

public slots:
    void slot_my_item_clicked(int pageId, int id, MenuItemDataModel* node);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;
    void showEvent(QShowEvent* event) override;

private:
    // Un-marks the entry chosen before, wherever it is in the tree.
    void UnmarkPrevious(int previousId);

    std::atomic<bool> followCurrentPage{false};
    std::atomic<int> pageId{0};
    QMutex buildMutex;
    std::atomic<int> selectedId{0};
    // The last rebuild found a long tree while the list was out of sight: its rows are made when it is shown.
    bool rowsWaitForShow = false;
    // The tree the rows stand for: its page and root. The root is only compared, never followed.
    int builtPage = 0;
    const MenuItemDataModel* builtRoot = nullptr;
    // Makes the rows of the last rebuild.
    std::shared_ptr<CategoryTreeRowParts::PlannedRowBuilder> rowBuilder;
};
