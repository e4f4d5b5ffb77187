/*
 * Emits four mouse events as signals that carry Qt's own event pointer, so a receiver must use it
 * during the call and not keep it.
 */
#include "C_QWidget.h"

#include <QEnterEvent>
#include <QMouseEvent>

C_QWidget::C_QWidget(QWidget* parent) : QWidget(parent) {}

void C_QWidget::enterEvent(QEnterEvent* event) {
    emit signalsenterEvent(event);
}

void C_QWidget::leaveEvent(QEvent* event) {
    emit signalsleaveEvent(event);
}

void C_QWidget::mousePressEvent(QMouseEvent* event) {
    emit signalsMousePEvent(event);
}

void C_QWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit signalsMouseREvent(event);
}
