#include "MenuItemDataModel.h"
#include "TreeWalk.h"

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
    std::vector<MenuItemDataModel*> taken;
    QList<MenuItemDataModel*> children;
    children.swap(m_children);
    m_childCount = 0;
    TreeWalk::DepthFirst(std::move(children), this,
                         [&taken](MenuItemDataModel* entry, MenuItemDataModel* holder,
                                  QList<MenuItemDataModel*>& below, MenuItemDataModel*& context) {
                             // An entry held here that names another parent leaves that parent's children
                             // as well.
                             if (entry->m_parent != holder && entry->m_parent &&
                                 entry->m_parent->m_children.removeOne(entry))
                                 --entry->m_parent->m_childCount;
                             entry->m_parent = nullptr;
                             below.swap(entry->m_children);
                             entry->m_childCount = 0;
                             context = entry;
                             taken.push_back(entry);
                             return TreeWalk::Next::Into;
                         });
    for (MenuItemDataModel* entry : taken)
        delete entry;
}

void MenuItemDataModel::AddChild(MenuItemDataModel* child) {
    if (!child)
        return;
    m_children.append(child);
    ++m_childCount;
}
