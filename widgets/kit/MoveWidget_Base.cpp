/*
 * Moves a window with the mouse by keeping the cursor at a fixed offset from the window's corner
 * between press and release.
 */
#include "MoveWidget_Base.h"

#include <QMouseEvent>

MoveWidget_Base::MoveWidget_Base(QWidget* parent) : QWidget(parent), m_owner(parent) {}

void MoveWidget_Base::OnMousePress(QMouseEvent* event) {
    m_lastPos = pos();
    m_pressGlobal = event->globalPosition().toPoint();
    // Pressed at (500,300) on a window at (400,280), the offset is (100,20).
    m_dragOffset = m_pressGlobal - m_lastPos;
    m_dragging = true;
}

void MoveWidget_Base::OnMouseMove(QMouseEvent* event) {
    if (!m_dragging)
        return;
    move(event->globalPosition().toPoint() - m_dragOffset);
}

void MoveWidget_Base::OnMouseRelease(QMouseEvent* event) {
    m_lastPos = pos();
    if (m_lastPos.y() < 0)
        move(m_lastPos.x(), 0);
    m_dragging = false;
}
