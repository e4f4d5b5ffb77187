#include "HJ_QLabel.h"

HJ_QLabel::HJ_QLabel(QWidget* parent) : QLabel(parent) {}

// QWidget's own handlers, not QLabel's: a caption never joins in text selection, so the parent sees
// every press and release.
void HJ_QLabel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
}

void HJ_QLabel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
}

void HJ_QLabel::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
}

void HJ_QLabel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}
