#pragma once

#include "IdNameRecord.h"

// One entry of a filter menu: the value's id and name, and the menu it belongs to (the attribute
// group; for category lists the parent category, 0 for a top entry).
class FilterMenuValue : public IdNameRecord {
public:
    FilterMenuValue() = default;
    FilterMenuValue(int id, const QString& name, int menuId) : IdNameRecord(id, name), m_menuId(menuId) {}

    int GetMenuId() const { return m_menuId; }
    void SetMenuId(int menuId) { m_menuId = menuId; }

private:
    int m_menuId = 0;
};
