#include "Clickable_QLabel.h"

#include <QMouseEvent>

Clickable_QLabel::Clickable_QLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void Clickable_QLabel::SetPassMouseEvents(bool pass) {
    m_passMouseEvents = pass;
}

void Clickable_QLabel::SetId(int id) {
    m_id = id;
}

void Clickable_QLabel::mousePressEvent(QMouseEvent* event) {
    if (m_passMouseEvents)
        event->ignore();
    m_pressed = true;
}

void Clickable_QLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_passMouseEvents)
        event->ignore();
    if (!m_pressed)
        return;
    m_pressed = false;
    emit clicked();
    emit Iclicked(m_id);
}
