#include "UI_DataFilterArgs.h"
#include "FilterMenuValue.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

void UI_DataFilterArgs::ResetCommon() {
    categoryId = 0;
    thirdCategoryId = 0;
    spaceId = 0;
    styleId = 0;
    colorId = 0;
    type = 0;
    hasLink = 0;
    isFree = -1;
    modelType = -1;
    categoryType = 0;
    attributes.clear();
    order.clear();
}

void UI_DataFilterArgs::Reset() {
    ResetCommon();
    isLocal = 0;
    if (code != 11)
        keyword.clear();
}

void UI_DataFilterArgs::ResetForKeySearch() {
    ResetCommon();
}

void UI_DataFilterArgs::CollectChildCategories(const QMap<int, FilterMenuValue>& categories) {
    childCategoryIds.clear();

    // Children per parent, each list in ascending id order because the map is walked in that order.
    QHash<int, std::vector<int>> children;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        children[it.value().GetMenuId()].push_back(it.key());

    QSet<int> taken;
    taken.insert(categoryId);
    // Explicit stack instead of recursion: deep service trees cannot overflow the thread's stack either.
    struct Frame {
        const std::vector<int>* list;
        size_t next;
    };
    std::vector<Frame> stack;
    auto pushChildrenOf = [&](int parent) {
        auto found = children.constFind(parent);
        if (found != children.constEnd())
            stack.push_back({&found.value(), 0});
    };
    pushChildrenOf(categoryId);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.list->size()) {
            stack.pop_back();
            continue;
        }
        const int id = (*top.list)[top.next++];
        if (taken.contains(id))
            continue;
        taken.insert(id);
        childCategoryIds.push_back(id);
        pushChildrenOf(id); // invalidates `top`; it is not used again in this turn
    }
}

QString UI_DataFilterArgs::CategoryIdListText() const {
    QString text = QString::number(categoryId);
    for (int id : childCategoryIds)
        text += QLatin1Char(',') + QString::number(id);
    return text;
}
