#include "Father_Table.h"

#include <QVBoxLayout>

Father_Table::Father_Table(QWidget* parent, int scrollStyle, bool withRebuildTimer)
    : ListTableBase(parent, withRebuildTimer) {
    BuildFrame(scrollStyle);
}

void Father_Table::BuildFrame(int scrollStyle) {
    rowsLayout = new QVBoxLayout;
    ListTableBase::BuildFrame(scrollStyle, rowsLayout, true);
}
