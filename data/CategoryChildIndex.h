#pragma once

#include "FilterMenuValue.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <cstddef>
#include <vector>

// The entries of one category list (id -> entry, menu id = parent) grouped by parent in a single pass, so
// that a category tree is built in time that grows with the tree rather than with the list, and with no
// scan of the list per level. Each entry is known by its position in the list's ascending id order; the
// entries below one parent are linked from the first to the last, so every group keeps that order. The
// index holds its own copy of the list and never changes after it is made.
class CategoryChildIndex {
public:
    using CategoryMap = QMap<int, FilterMenuValue>;
    static constexpr int kNone = -1;

    explicit CategoryChildIndex(const CategoryMap& categories = CategoryMap());

    int Count() const { return int(entries.size()); }
    // The position of the first entry below parentId, kNone when it has none.
    int FirstChild(int parentId) const;
    // The position of the entry after this one below the same parent, kNone after the last.
    int NextSibling(int position) const { return next[size_t(position)]; }
    int Id(int position) const { return entries[size_t(position)].key(); }
    QString Name(int position) const { return entries[size_t(position)].value().GetName(); }

private:
    struct Group {
        int first = kNone;
        int last = kNone;
    };
    CategoryMap list; // what the positions stand for
    std::vector<CategoryMap::const_iterator> entries;
    std::vector<int> next;
    QHash<int, Group> groups;
};
