#pragma once

#include "ListTableBase.h"

#include <QSize>

class FlowLayout;

// What both flow list bases add to the list bases: rows as wrapping tiles in a FlowLayout, a scroll back to
// the top on every clear, and signal_collide_bottom() whenever the vertical scroll value reaches its maximum
// (the subclass then asks for its next batch; the base neither remembers nor debounces it).
//
// A view that its rows do not fill has no scroll bar to reach the end of (a maximised window shows a first
// batch of tiles whole), so the base also emits signal_collide_bottom() when its rows are laid out, or the
// view grows, and they leave the view unfilled, once for each number of rows and size of the view: a
// subclass with more rows adds them and is asked again; one with no more adds none, and the asking stops.
// Hidden tables and tables still building their slices are not asked.
class ListFlowTableBase : public ListTableBase {
    Q_OBJECT

public:
    // Leaves that much free below the last row, so that a bar laid over the list's bottom edge hides no
    // row once the list is scrolled to its end.
    void SetBottomClearance(int pixels);
    // Whether a look at the rows filling the view is still to come (the list may ask for more then).
    bool IsFillCheckQueued() const { return m_fillCheckQueued; }

signals:
    void signal_collide_bottom();

public slots:
    void slot_scroll_value_changed(int value);

protected:
    ListFlowTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload);

    void BuildFrame(int scrollStyle);
    void ClearRows();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    FlowLayout* rowsLayout = nullptr;

private:
    // Queues one AskWhileNotFilled for after the layout has settled.
    void ScheduleFillCheck();
    void AskWhileNotFilled();

    bool m_fillCheckQueued = false;
    // The rows and view size of the last ask for more while the view was not filled.
    int m_askedAtRows = -1;
    QSize m_askedAtSize;
};
