#pragma once

#include "ListTableBase.h"

class FlowLayout;

// What both flow list bases add to the list bases: rows as wrapping tiles in a FlowLayout, a scroll back to
// the top on every clear, and signal_collide_bottom() whenever the vertical scroll value reaches its maximum
// (the subclass then asks for its next page; the base neither remembers nor debounces it).
class ListFlowTableBase : public ListTableBase {
    Q_OBJECT

public:
    // Leaves that much free below the last row, so that a bar laid over the list's bottom edge hides no
    // row once the list is scrolled to its end.
    void SetBottomClearance(int pixels);

signals:
    void signal_collide_bottom();

public slots:
    void slot_scroll_value_changed(int value);

protected:
    ListFlowTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload);

    void BuildFrame(int scrollStyle);
    void ClearRows();

    FlowLayout* rowsLayout = nullptr;
};
