/*
 * Threads the entries of a map into one linked chain per parent, in a single pass over it.
 */
#include "CategoryChildIndex.h"

CategoryChildIndex::CategoryChildIndex(const CategoryMap& categories) : list(categories) {
    const size_t n = size_t(list.size());
    entries.reserve(n);
    next.assign(n, kNone);
    groups.reserve(qsizetype(n));
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        const int position = int(entries.size());
        entries.push_back(it);
        Group& group = groups[it.value().GetMenuId()];
        // With positions 0, 2 and 5 below one parent, first stays 0, next[0] becomes 2 and next[2]
        // becomes 5.
        if (group.first == kNone)
            group.first = position;
        else
            next[size_t(group.last)] = position;
        group.last = position;
    }
}

int CategoryChildIndex::FirstChild(int parentId) const {
    const auto found = groups.constFind(parentId);
    return found == groups.constEnd() ? kNone : found->first;
}
