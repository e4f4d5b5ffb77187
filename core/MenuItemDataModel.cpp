#include "MenuItemDataModel.h"

#include <utility>
#include <vector>

MenuItemDataModel::MenuItemDataModel() : m_name(QLatin1String("")), m_countText(QLatin1String("")) {}

MenuItemDataModel::~MenuItemDataModel() {
    if (m_parent && m_parent->m_children.removeOne(this))
        --m_parent->m_childCount;
    // The subtree is taken apart here, entry by entry in the order a delete per child would reach them,
    // rather than by each child's own destructor: that would take a call per level, and a parent chain of
    // categories can be far deeper than the thread's stack allows. Every entry leaves with neither parent
    // nor children, so its own destructor has nothing left to walk; all are freed at the end, so an entry
    // that names a parent other than the one holding it finds that parent still there.
    std::vector<std::pair<MenuItemDataModel*, MenuItemDataModel*>> pending; // entry, the one holding it
    std::vector<MenuItemDataModel*> taken;
    auto takeChildren = [&pending](MenuItemDataModel* holder) {
        QList<MenuItemDataModel*> children;
        children.swap(holder->m_children);
        holder->m_childCount = 0;
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            pending.emplace_back(*it, holder);
    };
    takeChildren(this);
    while (!pending.empty()) {
        const auto [entry, holder] = pending.back();
        pending.pop_back();
        // An entry held here that names another parent leaves that parent's children as well.
        if (entry->m_parent != holder && entry->m_parent && entry->m_parent->m_children.removeOne(entry))
            --entry->m_parent->m_childCount;
        entry->m_parent = nullptr;
        takeChildren(entry);
        taken.push_back(entry);
    }
    for (MenuItemDataModel* entry : taken)
        delete entry;
}

void MenuItemDataModel::AddChild(MenuItemDataModel* child) {
    if (!child)
        return;
    m_children.append(child);
    ++m_childCount;
}
