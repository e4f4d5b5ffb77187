#pragma once

#include "ListTableBase.h"

class QVBoxLayout;

// Base of the vertical lists: rows in a column inside a scroll area. A subclass loads in LoadData (worker
// thread) and marks `dirty` when its data is complete; the 500 ms timer, when the table has one, then
// rebuilds the rows on the GUI thread through RebuildRows. A table is born dirty, so its first tick rebuilds
// once even before any load; loads ending within one interval fold into one rebuild.
class Father_Table : public ListTableBase {
    Q_OBJECT

public:
    Father_Table(QWidget* parent, int scrollStyle, bool withRebuildTimer);

protected:
    // For the fast-reload variant.
    Father_Table(QWidget* parent, int scrollStyle, bool withRebuildTimer, bool fastReload);

    void BuildFrame(int scrollStyle);

    QVBoxLayout* rowsLayout = nullptr;
};
