/*
 * A label that the mouse can move within an area or resize as a square by a grip in its corner. A
 * press picks the mode (1 moves, 2 resizes, 0 does nothing) and stores an offset, moves apply it,
 * and the release clears the mode and emits overmove(). The limits come from SetArea and the
 * stored box size, so both must be set before a drag.
 */
#include "ZB_MoveBox.h"
#include "RetiredResources.h"

#include <QGridLayout>
#include <QMouseEvent>

#include <algorithm>

ZB_MoveBox::ZB_MoveBox(QWidget* parent, int, int) : QLabel(parent), m_bounds(parent) {
    InitRetiredImages();
    setStyleSheet(QStringLiteral("border: 1px #6490b6; border-style:solid;"
                                 "background-image:url(:/images/information_move_dian.png);"));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    setLayout(grid);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowMinimumHeight(1, 6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    grid->setColumnMinimumWidth(1, 6);
    m_grip = new QLabel;
    m_grip->setObjectName(QStringLiteral("grip"));
    m_grip->setFixedSize(6, 6);
    m_grip->setStyleSheet(
        QStringLiteral("border: 0px;background-image:url(:/images/change_head_right_bottom_dian.png);"));
    m_grip->setCursor(Qt::SizeFDiagCursor);
    grid->addWidget(m_grip, 1, 1);
}

void ZB_MoveBox::SetArea(int w, int h) {
    m_areaWidth = w;
    m_areaHeight = h;
}

// Only the stored numbers change; the widget itself keeps its size.
void ZB_MoveBox::SetBoxSize(int w, int h) {
    m_boxWidth = w;
    m_boxHeight = h;
}

QRect& ZB_MoveBox::GetBoxRect() {
    m_boxRect = QRect(m_boxX, m_boxY, m_boxWidth, m_boxHeight);
    return m_boxRect;
}

void ZB_MoveBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    // The grip is a plain label that ignores presses, so they arrive here in this widget's
    // coordinates.
    if (m_grip->geometry().contains(at)) {
        m_mode = 2;
        // Pointer minus size: at width 100 and x 500 this is 400, so a pointer at 530 asks for
        // width 130.
        m_offsetX = global.x() - width();
        m_offsetY = global.y() - height();
    } else if (at.x() != 0 && at.y() != 0 && at.x() + 1 != width() && at.y() + 1 != height()) {
        m_mode = 1;
        m_offsetX = global.x() - x();
        m_offsetY = global.y() - y();
        setCursor(Qt::SizeAllCursor);
    } else {
        m_mode = 0;
    }
}

void ZB_MoveBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (m_mode == 1) {
        int nx = std::max(global.x() - m_offsetX, 0);
        int ny = std::max(global.y() - m_offsetY, 0);
        // The upper limit is applied last: area 300 and box 100 stop x at 200.
        nx = std::min(nx, m_areaWidth - m_boxWidth);
        ny = std::min(ny, m_areaHeight - m_boxHeight);
        m_boxX = nx;
        m_boxY = ny;
        setGeometry(nx, ny, width(), height());
    } else if (m_mode == 2) {
        int nw = global.x() - m_offsetX;
        int nh = global.y() - m_offsetY;
        if (m_boxX + nw > m_areaWidth)
            nw = m_areaWidth - m_boxX;
        if (m_boxY + nh > m_areaHeight)
            nh = m_areaHeight - m_boxY;
        // The smaller side wins, and the minimum of 10 beats the area limit. In a 300 x 200 area
        // with the box at (250, 100), a wish for 80 x 90 becomes 50 x 90, then 50 x 50.
        const int side = std::max(std::min(nw, nh), 10);
        m_boxWidth = m_boxHeight = side;
        setGeometry(x(), y(), side, side);
        // An earlier resize has pinned the size, so setGeometry alone could not change it again.
        setFixedSize(side, side);
    }
}

void ZB_MoveBox::mouseReleaseEvent(QMouseEvent*) {
    if (m_mode == 1)
        setCursor(Qt::ArrowCursor);
    m_mode = 0;
    emit overmove();
}
