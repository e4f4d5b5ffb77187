#include "Clickable_QLabel.h"

#include <QMouseEvent>
#include <QPointer>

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
    // A handler may let the label go with its row (a list rebuilt while the click waits on something): then
    // neither the label nor its parents are touched again, and the release goes no further up.
    const QPointer<Clickable_QLabel> alive(this);
    emit clicked();
    if (!alive) {
        event->accept();
        return;
    }
    emit Iclicked(m_id);
    if (!alive)
        event->accept();
}
