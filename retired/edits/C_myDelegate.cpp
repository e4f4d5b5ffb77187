/*
 * Writes a trace chosen by the event type, then leaves the event and the result to
 * QStyledItemDelegate.
 */
#include "C_myDelegate.h"
#include "DebugStream.h"

#include <QEvent>

C_myDelegate::C_myDelegate(QObject* owner) : m_owner(owner) {}

bool C_myDelegate::eventFilter(QObject* object, QEvent* event) {
    const DebugStream trace(0);
    trace << (event->type() == QEvent::HoverMove ? "在它上面" : "不在它上面");
    return QStyledItemDelegate::eventFilter(object, event);
}
