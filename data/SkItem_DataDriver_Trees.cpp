// Category trees, filter menus and the local search of a page filter.
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "UI_DataFilterArgs.h"

#include <QSet>

namespace {
constexpr int kMyModels = 13; // the top category of the user's own models

MenuItemDataModel* NewNode(int kind, int id, const QString& name, MenuItemDataModel* parent) {
    auto* node = new MenuItemDataModel();
    node->SetKind(kind);
    node->SetId(id);
    node->SetName(name);
    node->SetLevel(parent ? parent->GetLevel() + 1 : 0);
    node->SetParent(parent);
    return node;
}

// Appends below parent every entry whose parent is parentId, each with its own children, in ascending id
// order. Each category is placed once: bad data in which a category is its own ancestor ends here.
void AddCategoryChildren(MenuItemDataModel* parent, int parentId, int kind,
                         const SkItem_DataDriver::CategoryMap& categories, QSet<int>& placed) {
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it) {
        if (it.value().GetMenuId() != parentId || placed.contains(it.key()))
            continue;
        placed.insert(it.key());
        MenuItemDataModel* node = NewNode(kind, it.key(), it.value().GetName(), parent);
        AddCategoryChildren(node, it.key(), kind, categories, placed);
        parent->AddChild(node);
    }
}
} // namespace

MenuItemDataModel* SkItem_DataDriver::FindCategoryNode(int topCategoryId) {
    MenuItemDataModel* root = NewNode(-1, -1, QString(), nullptr);
    QSet<int> placed;
    if (topCategoryId == kMyModels) {
        const CategoryMap mine = CopyOf(myModelCategories, myModelCategoriesMutex);
        AddCategoryChildren(root, 0, kMyModels, mine, placed);
        return root;
    }
    QSet<int> ids;
    GetRelatedCategoryIds(topCategoryId, ids);
    if (ids.isEmpty())
        return root;
    root->SetId(*ids.constBegin());
    // The related categories stand for the root itself, so none of them reappears below it.
    placed = ids;
    const CategoryMap categories = CopyOf(modelCategories, modelCategoriesMutex);
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it) {
        if (!ids.contains(it.value().GetMenuId()) || placed.contains(it.key()))
            continue;
        placed.insert(it.key());
        MenuItemDataModel* child = NewNode(topCategoryId, it.key(), it.value().GetName(), root);
        AddCategoryChildren(child, it.key(), topCategoryId, categories, placed);
        root->AddChild(child);
    }
    return root;
}

MenuItemDataModel* SkItem_DataDriver::BuildMenu(int kind, const QString& rootName, const RecordMap& entries) {
    MenuItemDataModel* root = NewNode(kind, -1, rootName, nullptr);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        root->AddChild(NewNode(kind, it.key(), it.value().GetName(), root));
    return root;
}

MenuItemDataModel* SkItem_DataDriver::BuildSpaceMenu() {
    return BuildMenu(1, QStringLiteral("所有空间"), CopyOf(spaces, spacesMutex));
}

MenuItemDataModel* SkItem_DataDriver::BuildColorMenu() {
    return BuildMenu(2, QStringLiteral("所有颜色"), CopyOf(colors, colorsMutex));
}

MenuItemDataModel* SkItem_DataDriver::BuildStyleMenu() {
    return BuildMenu(3, QStringLiteral("所有风格"), CopyOf(styles, stylesMutex));
}

MenuItemDataModel* SkItem_DataDriver::BuildSubCategoryMenu() {
    return BuildMenu(100, QStringLiteral("所有小类"), CopyOf(interiorCategories, interiorCategoriesMutex));
}

bool SkItem_DataDriver::SearchLocal(UI_DataFilterArgs& args, ItemMap& results) {
    results.clear();
    PrepareChildCategories(args);
    if (args.GetCode() == 2)
        LocalStoreDataDriver::Instance()->SearchLocalItems(args, results);
    else
        LocalStoreDataDriver::Instance()->SearchLoadedModels(args, results);
    return true;
}

void SkItem_DataDriver::PrepareChildCategories(UI_DataFilterArgs& args) {
    if (args.GetCategoryId() < 1)
        return;
    args.CollectChildCategories(args.GetCode() == 2 ? CopyOf(textureCategories, textureCategoriesMutex)
                                                    : CopyOf(modelCategories, modelCategoriesMutex));
}

void SkItem_DataDriver::FillFilterCtgSonList_2(UI_DataFilterArgs& args) {
    if (args.GetCategoryId() < 1)
        return;
    LogWriter::Instance()->Write(QStringLiteral(" SkItem_DataDriver::FillFilterCtgSonList_2 run!"), 0);
    if (args.GetCode() == 2) {
        args.CollectChildCategories(CopyOf(textureCategories, textureCategoriesMutex));
        return;
    }
    QList<int> ids;
    LocalStoreDataDriver::Instance()->GetCategoryIdsLike(args.GetCategoryId(), ids);
    args.SetChildList(std::list<int>(ids.cbegin(), ids.cend()));
}
