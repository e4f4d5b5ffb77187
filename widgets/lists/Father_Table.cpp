/*
 * Gives the list base a column layout for its rows; both public and fast-reload construction end
 * in the same BuildFrame.
 */
#include "Father_Table.h"

#include <QVBoxLayout>

Father_Table::Father_Table(QWidget* parent, int scrollStyle, bool withRebuildTimer)
    : Father_Table(parent, scrollStyle, withRebuildTimer, false) {}

Father_Table::Father_Table(QWidget* parent, int scrollStyle, bool withRebuildTimer, bool fastReload)
    : ListTableBase(parent, withRebuildTimer, fastReload) {
    BuildFrame(scrollStyle);
}

void Father_Table::BuildFrame(int scrollStyle) {
    // Made first, as the base's BuildFrame sets it on the content widget, which then owns it.
    rowsLayout = new QVBoxLayout;
    ListTableBase::BuildFrame(scrollStyle, rowsLayout, true);
}
