#include "MenuItemDataModel.h"

MenuItemDataModel::MenuItemDataModel() : m_name(QLatin1String("")), m_countText(QLatin1String("")) {}

MenuItemDataModel::~MenuItemDataModel() {
    if (m_parent && m_parent->m_children.removeOne(this))
        --m_parent->m_childCount;
    // Taken out first, so a child leaving its parent finds nothing to remove here.
    QList<MenuItemDataModel*> children;
    children.swap(m_children);
    m_childCount = 0;
    for (MenuItemDataModel* child : children) {
        if (child->m_parent == this)
            child->m_parent = nullptr;
        delete child;
    }
}

void MenuItemDataModel::AddChild(MenuItemDataModel* child) {
    if (!child)
        return;
    m_children.append(child);
    ++m_childCount;
}
