#include "ListFlowTableBase.h"

#include "FlowLayout.h"

#include <QEvent>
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
    connect(scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ScheduleFillCheck(); });
    contentWidget->installEventFilter(this);
    scrollArea->viewport()->installEventFilter(this);
}

void ListFlowTableBase::ClearRows() {
    scrollArea->verticalScrollBar()->setValue(0);
    ListTableBase::ClearRows();
    m_askedAtRows = -1;
}

bool ListFlowTableBase::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == contentWidget && event->type() == QEvent::LayoutRequest) ||
        (scrollArea && watched == scrollArea->viewport() && event->type() == QEvent::Resize))
        ScheduleFillCheck();
    return ListTableBase::eventFilter(watched, event);
}

void ListFlowTableBase::showEvent(QShowEvent* event) {
    ListTableBase::showEvent(event);
    ScheduleFillCheck();
}

void ListFlowTableBase::ScheduleFillCheck() {
    if (m_fillCheckQueued || !scrollArea)
        return;
    m_fillCheckQueued = true;
    // Queued: the layout request being delivered now places the rows first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fillCheckQueued = false;
            AskWhileNotFilled();
        },
        Qt::QueuedConnection);
}

void ListFlowTableBase::AskWhileNotFilled() {
    if (!isVisible() || IsBuildingSlices() || !LoadsWelcome())
        return;
    const int count = GetRowCount();
    if (count == 0 || scrollArea->verticalScrollBar()->maximum() > 0)
        return;
    // Rows added in the last turn are shown by calls queued behind them and measure nothing until then: a
    // check that came first would find the view unfilled. It looks again once they are shown.
    const QWidget* newest = Rows().back();
    if (newest && newest->isHidden() && !newest->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        ScheduleFillCheck();
        return;
    }
    const QWidget* view = scrollArea->viewport();
    // The rows' own height, not the content widget's, which the scroll area stretches to the view.
    if (rowsLayout->totalHeightForWidth(view->width()) > view->height())
        return;
    if (count == m_askedAtRows && view->size() == m_askedAtSize)
        return;
    m_askedAtRows = count;
    m_askedAtSize = view->size();
    emit signal_collide_bottom();
}

void ListFlowTableBase::slot_scroll_value_changed(int value) {
    if (value >= scrollArea->verticalScrollBar()->maximum())
        emit signal_collide_bottom();
}

void ListFlowTableBase::SetBottomClearance(int pixels) {
    rowsLayout->setContentsMargins(0, 0, 0, qMax(0, pixels));
}
