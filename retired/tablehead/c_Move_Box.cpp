/*
 * Turns mouse drags on the handle into new widths for its cell: press stores the position, move
 * applies the change, release ends it.
 */
#include "c_Move_Box.h"
#include "C_Box_Change.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QMouseEvent>

namespace {
const int kNarrowest = 80;
} // namespace

c_Move_Box::c_Move_Box(C_Box_Change* cell, int style) : m_style(style), m_cell(cell) {
    InitRetiredImages();
    setFixedWidth(3);
    SetBackgroundImage(this,
                       style == 0 ? QStringLiteral(":/images/sys_vertical.png")
                                  : QStringLiteral(":/images/sys_vertical_a.png"),
                       0, false);
    setCursor(Qt::SplitHCursor);
}

void c_Move_Box::mousePressEvent(QMouseEvent* event) {
    m_lastX = int(event->globalPosition().x());
    m_dragging = true;
}

void c_Move_Box::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !m_cell)
        return;
    // Global, since the handle moves along with the cell's edge and local positions would shift
    // under it.
    const int globalX = int(event->globalPosition().x());
    int w = m_cell->width() + (globalX - m_lastX);
    // Each move adds only the newest step: 120 and +10 give 130.
    m_lastX = globalX;
    if (w <= kNarrowest)
        w = kNarrowest;
    m_cell->SetWidth(w);
}

void c_Move_Box::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}
