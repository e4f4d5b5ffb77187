#include "BridgingDragWidget.h"

#include <QMouseEvent>

namespace {
// The target's own handlers, called directly: a posted or sent event would go through the target's event
// filters and, when ignored there, on to its parents.
struct Handlers : QWidget {
    static void Press(QWidget* target, QMouseEvent* event) { (target->*(&Handlers::mousePressEvent))(event); }
    static void Move(QWidget* target, QMouseEvent* event) { (target->*(&Handlers::mouseMoveEvent))(event); }
};
} // namespace

BridgingDragWidget::BridgingDragWidget(QWidget* parent) : QWidget(parent) {}

void BridgingDragWidget::SetTarget(QWidget* target) {
    m_target = target;
}

void BridgingDragWidget::mousePressEvent(QMouseEvent* event) {
    if (m_target)
        Handlers::Press(m_target, event);
}

void BridgingDragWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_target)
        Handlers::Move(m_target, event);
}
