#pragma once

#include <QLabel>
#include <QRect>

// Kept for compatibility: nothing in the client creates it.
// A square crop frame inside its parent: dragged inside, it moves within the area (from (0,0) of the parent);
// dragged by the grip in its bottom-right corner, it resizes, staying square, at least 10 pixels and within
// the area. Every release emits overmove(); the receiver reads the result with GetBoxRect.
class ZB_MoveBox : public QLabel {
    Q_OBJECT
public:
    // The two further arguments are not used.
    ZB_MoveBox(QWidget* parent, int = 0, int = 0);

    void SetArea(int w, int h);
    // Only the box's own record; the widget itself keeps its size.
    void SetBoxSize(int w, int h);
    QRect& GetBoxRect();
    int Mode() const { return m_mode; }

signals:
    void overmove();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_grip = nullptr;
    int m_mode = 0; // 0 idle, 1 moving, 2 resizing
    int m_offsetX = 0;
    int m_offsetY = 0;
    QWidget* m_bounds = nullptr;
    int m_areaWidth = 400;
    int m_areaHeight = 400;
    int m_boxX = 0;
    int m_boxY = 0;
    int m_boxWidth = 100;
    int m_boxHeight = 100;
    QRect m_boxRect;
};
