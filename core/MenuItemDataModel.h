#pragma once

#include <QList>
#include <QString>

// One entry of a category tree or filter menu. Trees are built with `new` and belong to whoever receives
// the root: deleting an entry deletes everything below it, at any depth without a call per level, and an
// entry that still sits in its parent's children leaves that list as it goes, so the parent never deletes it
// a second time. Copying is refused because two copies would own the same children.
//
// Kinds: -1 the root of a tree, 0 a plain entry, the top-category id in the catalogue's trees, 1 spaces,
// 2 colours, 3 styles, 100 interior sub-categories.
class MenuItemDataModel {
public:
    // Kind, id and level 0, both texts empty (not null), no children, no parent.
    MenuItemDataModel();
    ~MenuItemDataModel();
    MenuItemDataModel(const MenuItemDataModel&) = delete;
    MenuItemDataModel& operator=(const MenuItemDataModel&) = delete;

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetLevel(int level) { m_level = level; }
    int GetLevel() const { return m_level; }
    void SetName(const QString& name) { m_name = name; }
    QString GetName() const { return m_name; }
    // The second text: the model count of a catalogue entry.
    void SetCountText(const QString& text) { m_countText = text; }
    QString GetCountText() const { return m_countText; }

    // Only records the parent; the parent's children stay as they are until AddChild.
    void SetParent(MenuItemDataModel* parent) { m_parent = parent; }
    MenuItemDataModel* GetParent() const { return m_parent; }

    // Appends the child (which this entry now owns) and counts it. A null child is ignored.
    void AddChild(MenuItemDataModel* child);
    // A copy of the children in insertion order; changing it changes nothing here.
    QList<MenuItemDataModel*> GetChildren() const { return m_children; }
    int GetChildCount() const { return m_childCount; }

private:
    int m_kind = 0;
    int m_id = 0;
    int m_level = 0;
    QString m_name;
    QString m_countText;
    QList<MenuItemDataModel*> m_children;
    int m_childCount = 0;
    MenuItemDataModel* m_parent = nullptr;
};
