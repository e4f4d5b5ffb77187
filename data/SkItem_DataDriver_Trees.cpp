// Category trees, filter menus and the local search of a page filter.
#include "CategoryChildIndex.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "TreeWalk.h"
#include "UI_DataFilterArgs.h"

#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cstddef>
#include <utility>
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

// The positions of the entries below one parent, in ascending id order, as the tree walk lists entries:
// followed along the index's own links, read front to back, with nothing allocated per parent.
class Siblings {
public:
    Siblings() = default;
    Siblings(const CategoryChildIndex& index, int parentId)
        : m_index(&index), m_first(index.FirstChild(parentId)), m_position(m_first) {
        for (int p = m_first; p != CategoryChildIndex::kNone; p = index.NextSibling(p))
            ++m_count;
    }
    int size() const { return m_count; }
    // The walk reads the entries in order: each is one link on from the last one read.
    int operator[](std::size_t i) const {
        if (int(i) < m_at) {
            m_at = 0;
            m_position = m_first;
        }
        for (; m_at < int(i); ++m_at)
            m_position = m_index->NextSibling(m_position);
        return m_position;
    }

private:
    const CategoryChildIndex* m_index = nullptr;
    int m_first = CategoryChildIndex::kNone;
    int m_count = 0;
    mutable int m_position = CategoryChildIndex::kNone;
    mutable int m_at = 0;
};

// Appends below parent every entry whose parent is parentId, each with its own children, in ascending id
// order at every level, depth first. Each category is placed once (the categories in `taken` stand for
// the root and are never placed): bad data in which a category is its own ancestor ends here.
void AddCategoryChildren(MenuItemDataModel* parent, int parentId, int kind,
                         const CategoryChildIndex& children, const QSet<int>& taken,
                         std::vector<bool>& placed) {
    TreeWalk::DepthFirst(
        Siblings(children, parentId), parent,
        [&](int position, MenuItemDataModel* above, Siblings& below, MenuItemDataModel*& context) {
            const int id = children.Id(position);
            if (placed[size_t(position)] || taken.contains(id))
                return TreeWalk::Next::Past;
            placed[size_t(position)] = true;
            MenuItemDataModel* node = NewNode(kind, id, children.Name(position), above);
            above->AddChild(node);
            below = Siblings(children, id);
            context = node;
            return TreeWalk::Next::Into;
        });
}
} // namespace

std::shared_ptr<const CategoryChildIndex>
SkItem_DataDriver::IndexOf(const std::shared_ptr<const CategoryChildIndex>& index, QMutex& mutex) {
    static const std::shared_ptr<const CategoryChildIndex> empty = std::make_shared<CategoryChildIndex>();
    QMutexLocker lock(&mutex);
    return index ? index : empty;
}

MenuItemDataModel* SkItem_DataDriver::FindCategoryNode(int topCategoryId) {
    MenuItemDataModel* root = NewNode(-1, -1, QString(), nullptr);
    if (topCategoryId == kMyModels) {
        const auto children = IndexOf(myModelCategoryIndex, myModelCategoriesMutex);
        std::vector<bool> placed(size_t(children->Count()), false);
        AddCategoryChildren(root, 0, kMyModels, *children, QSet<int>(), placed);
        return root;
    }
    QSet<int> ids;
    GetRelatedCategoryIds(topCategoryId, ids);
    if (ids.isEmpty())
        return root;
    root->SetId(*ids.constBegin());
    const auto children = IndexOf(modelCategoryIndex, modelCategoriesMutex);
    // The entries below any related category, in ascending id order: the order of their positions.
    std::vector<int> tops;
    for (int id : std::as_const(ids))
        for (int p = children->FirstChild(id); p != CategoryChildIndex::kNone; p = children->NextSibling(p))
            tops.push_back(p);
    if (ids.size() > 1)
        std::sort(tops.begin(), tops.end());
    // The related categories stand for the root itself, so none of them reappears below it.
    std::vector<bool> placed(size_t(children->Count()), false);
    for (int position : tops) {
        const int id = children->Id(position);
        if (placed[size_t(position)] || ids.contains(id))
            continue;
        placed[size_t(position)] = true;
        MenuItemDataModel* child = NewNode(topCategoryId, id, children->Name(position), root);
        root->AddChild(child);
        AddCategoryChildren(child, id, topCategoryId, *children, ids, placed);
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
