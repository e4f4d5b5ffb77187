#pragma once

#include <QWidget>

class C_Box_Change;

// Kept for compatibility: nothing in the client creates it.
// The 3-pixel handle on a title cell's right edge: dragging it sideways widens or narrows the cell, never
// below 80 pixels.
class c_Move_Box : public QWidget {
    Q_OBJECT
public:
    c_Move_Box(C_Box_Change* cell, int style);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_style = 0;
    C_Box_Change* m_cell = nullptr;
    int m_lastX = 0;
    bool m_dragging = false;
};
