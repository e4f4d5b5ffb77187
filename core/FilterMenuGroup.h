#pragma once

#include "FilterMenuValue.h"
#include "IdNameRecord.h"

#include <QMap>

// One attribute group of a category: the attribute's id and name and its values by value id, so a
// walk over the values always goes in ascending id order.
class FilterMenuGroup : public IdNameRecord {
public:
    FilterMenuGroup() = default;

    QMap<int, FilterMenuValue> GetValues() const { return m_values; }
    void SetValues(const QMap<int, FilterMenuValue>& values) { m_values = values; }

private:
    QMap<int, FilterMenuValue> m_values;
};
