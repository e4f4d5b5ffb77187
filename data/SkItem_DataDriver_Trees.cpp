// Category trees, filter menus and the local search of a page filter.
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "UI_DataFilterArgs.h"

#include <QHash>
#include <QSet>

#include <vector>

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

// The entries of one list grouped by parent in a single pass. Each entry is known by its position in the
// list's ascending id order; the entries below one parent are linked from the first to the last, so every
// group keeps that order.
class ChildIndex {
public:
    explicit ChildIndex(const SkItem_DataDriver::CategoryMap& categories) {
        const size_t n = size_t(categories.size());
        entries.reserve(n);
        next.assign(n, kNone);
        groups.reserve(qsizetype(n));
        for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
            const int position = int(entries.size());
            entries.push_back(it);
            Group& group = groups[it.value().GetMenuId()];
            if (group.first == kNone)
                group.first = position;
            else
                next[size_t(group.last)] = position;
            group.last = position;
        }
    }

    static constexpr int kNone = -1;
    // The position of the first entry below parentId, kNone when it has none.
    int FirstChild(int parentId) const {
        const auto found = groups.constFind(parentId);
        return found == groups.constEnd() ? kNone : found->first;
    }
    // The position of the entry after this one below the same parent, kNone after the last.
    int NextSibling(int position) const { return next[size_t(position)]; }
    int Count() const { return int(entries.size()); }
    int Id(int position) const { return entries[size_t(position)].key(); }
    QString Name(int position) const { return entries[size_t(position)].value().GetName(); }

private:
    struct Group {
        int first = kNone;
        int last = kNone;
    };
    std::vector<SkItem_DataDriver::CategoryMap::const_iterator> entries;
    std::vector<int> next;
    QHash<int, Group> groups;
};

// Appends below parent every entry whose parent is parentId, each with its own children, in ascending id
// order at every level, depth first. Each category is placed once (the categories in `taken` stand for
// the root and are never placed): bad data in which a category is its own ancestor ends here. The levels
// are walked with a stack of their own rather than a call per level, so a parent chain of any length
// cannot exhaust the thread's stack.
void AddCategoryChildren(MenuItemDataModel* parent, int parentId, int kind, const ChildIndex& children,
                         const QSet<int>& taken, std::vector<bool>& placed) {
    struct Level {
        MenuItemDataModel* node;
        int next; // position of the next entry to look at, kNone when done
    };
    std::vector<Level> levels{{parent, children.FirstChild(parentId)}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const int position = level.next;
        if (position == ChildIndex::kNone) {
            levels.pop_back();
            continue;
        }
        level.next = children.NextSibling(position);
        const int id = children.Id(position);
        if (placed[size_t(position)] || taken.contains(id))
            continue;
        placed[size_t(position)] = true;
        MenuItemDataModel* node = NewNode(kind, id, children.Name(position), level.node);
        level.node->AddChild(node);
        levels.push_back({node, children.FirstChild(id)}); // `level` is not used past this point
    }
}
} // namespace

MenuItemDataModel* SkItem_DataDriver::FindCategoryNode(int topCategoryId) {
    MenuItemDataModel* root = NewNode(-1, -1, QString(), nullptr);
    if (topCategoryId == kMyModels) {
        const CategoryMap mine = CopyOf(myModelCategories, myModelCategoriesMutex);
        const ChildIndex children(mine);
        std::vector<bool> placed(size_t(children.Count()), false);
        AddCategoryChildren(root, 0, kMyModels, children, QSet<int>(), placed);
        return root;
    }
    QSet<int> ids;
    GetRelatedCategoryIds(topCategoryId, ids);
    if (ids.isEmpty())
        return root;
    root->SetId(*ids.constBegin());
    // The related categories stand for the root itself, so none of them reappears below it.
    const CategoryMap categories = CopyOf(modelCategories, modelCategoriesMutex);
    const ChildIndex children(categories);
    std::vector<bool> placed(size_t(children.Count()), false);
    int position = 0;
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it, ++position) {
        if (!ids.contains(it.value().GetMenuId()) || ids.contains(it.key()) || placed[size_t(position)])
            continue;
        placed[size_t(position)] = true;
        MenuItemDataModel* child = NewNode(topCategoryId, it.key(), it.value().GetName(), root);
        root->AddChild(child);
        AddCategoryChildren(child, it.key(), topCategoryId, children, ids, placed);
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
