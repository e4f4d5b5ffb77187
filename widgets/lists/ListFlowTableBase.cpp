#include "ListFlowTableBase.h"

#include "FlowLayout.h"

#include <QScrollArea>
#include <QScrollBar>

ListFlowTableBase::ListFlowTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload)
    : ListTableBase(parent, withRebuildTimer, fastReload) {}

void ListFlowTableBase::BuildFrame(int scrollStyle) {
    // The gaps between tiles come from the style (-1), not from the layout's zeroed spacing.
    rowsLayout = new FlowLayout(-1, -1, -1);
    ListTableBase::BuildFrame(scrollStyle, rowsLayout, false);
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ListFlowTableBase::slot_scroll_value_changed);
}

void ListFlowTableBase::ClearRows() {
    scrollArea->verticalScrollBar()->setValue(0);
    ListTableBase::ClearRows();
}

void ListFlowTableBase::slot_scroll_value_changed(int value) {
    if (value >= scrollArea->verticalScrollBar()->maximum())
        emit signal_collide_bottom();
}

void ListFlowTableBase::SetBottomClearance(int pixels) {
    rowsLayout->setContentsMargins(0, 0, 0, qMax(0, pixels));
}
