#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "sidebar/CategoryTreeRowParts.h"
#include "MenuItemDataModel.h"
#include "TreeWalk.h"
#include "UiDriverManager.h"

#include <QMutexLocker>
#include <QVBoxLayout>

#include <cstddef>
#include <memory>

namespace {

// The first entry below parent with the id, depth first, each entry before its children.
MenuItemDataModel* FindEntry(MenuItemDataModel* parent, int id) {
    MenuItemDataModel* found = nullptr;
    TreeWalk::DepthFirst(parent->GetChildren(), nullptr,
                         [&found, id](MenuItemDataModel* entry, std::nullptr_t,
                                      QList<MenuItemDataModel*>& children, std::nullptr_t&) {
                             if (entry->GetId() == id) {
                                 found = entry;
                                 return TreeWalk::Next::End;
                             }
                             children = entry->GetChildren();
                             return TreeWalk::Next::Into;
                         });
    return found;
}

} // namespace

IntSideBar_ViewTable::IntSideBar_ViewTable(int pageId, bool followCurrentPage)
    : FatherTableFastReload(nullptr, 3), followCurrentPage(followCurrentPage), pageId(pageId) {}

void IntSideBar_ViewTable::LoadData(int) {
    selectedId = 0;
    EmitReload();
}

void IntSideBar_ViewTable::RebuildRows() {
    ClearRows();
    rowBuilder.reset();
    UiDriverManager* manager = UiDriverManager::Instance();
    const int page = followCurrentPage ? manager->GetCurrentMainPageId() : pageId.load();
    // The builder holds the tree while rows are still to be made from it; the rows keep ids only.
    const std::shared_ptr<MenuItemDataModel> tree = manager->GetPageCategoryTree(page);
    builtPage = page;
    builtRoot = tree.get();
    selectedId = 0;
    auto builder = std::make_shared<CategoryTreeRowParts::PlannedRowBuilder>(
        QStringLiteral("the category tree of page %1").arg(page),
        [this](MenuItemDataModel* entry) {
            QMutexLocker buildLock(&buildMutex);
            auto* row = new IntSideBar_ViewTable_RowItem_1(pageId, this);
            PlaceRowBeforeFiller(row);
            row->SetItemData(entry->GetId(), entry, true);
            connect(row, &IntSideBar_ViewTable_RowItem::signal_this_clicked, this,
                    &IntSideBar_ViewTable::slot_my_item_clicked);
            return row;
        },
        [](QWidget* parentRow, MenuItemDataModel* entry) {
            return static_cast<IntSideBar_ViewTable_RowItem*>(parentRow)->AddChildRow(entry);
        },
        [this](int count, std::function<void(int)> build) { BuildRowsInSlices(count, std::move(build)); });
    rowsWaitForShow = !builder->StartTop(tree, rowsLayout, fillerWidget, isVisible());
    if (!rowsWaitForShow)
        rowBuilder = builder;
}

int IntSideBar_ViewTable::MakeChildRows(IntSideBar_ViewTable_RowItem* row) {
    // Only from the tree the rows stand for, and only while the filter still holds it.
    const std::shared_ptr<MenuItemDataModel> tree = UiDriverManager::Instance()->GetPageCategoryTree(builtPage);
    if (!rowBuilder || !tree || tree.get() != builtRoot)
        return 0;
    MenuItemDataModel* entry = FindEntry(tree.get(), row->GetId());
    return entry ? rowBuilder->BuildChildren(row, entry, tree) : 0;
}

MenuItemDataModel* IntSideBar_ViewTable::EntryFor(int id) {
    MenuItemDataModel* root = UiDriverManager::Instance()->GetPageFilterValue(builtPage);
    if (!root || root != builtRoot)
        return nullptr;
    return FindEntry(root, id);
}

void IntSideBar_ViewTable::showEvent(QShowEvent* event) {
    FatherTableFastReload::showEvent(event);
    if (rowsWaitForShow)
        RebuildAfterPaint();
}

void IntSideBar_ViewTable::slot_my_item_clicked(int page, int id, MenuItemDataModel* node) {
    if (!node) {
        // The row stood for a tree the filter no longer holds: nothing is chosen, and the rows follow the
        // current tree once the click has been handled.
        ReloadAsync(0);
        return;
    }
    // The entry chosen again keeps its mark.
    if (selectedId != 0 && selectedId != id)
        UnmarkPrevious(selectedId);
    selectedId = id;
    emit signal_my_item_clicked(page, id, node);
}

void IntSideBar_ViewTable::UnmarkPrevious(int previousId) {
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = qobject_cast<IntSideBar_ViewTable_RowItem_1*>(widget);
        if (row && row->UnmarkIfId(previousId))
            return;
    }
}
