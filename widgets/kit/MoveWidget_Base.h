#pragma once

#include <QPoint>
#include <QWidget>

class QMouseEvent;

// The base of the frameless windows the user drags by their title bar. The subclass calls the three
// handlers from its own mouse handlers for the area that drags the window. A window released above the top
// of the screen comes back down to y = 0.
class MoveWidget_Base : public QWidget {
    Q_OBJECT
public:
    explicit MoveWidget_Base(QWidget* parent = nullptr);

    void OnMousePress(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseRelease(QMouseEvent* event);

protected:
    QPoint m_pressGlobal;
    QPoint m_dragOffset;
    QPoint m_lastPos;
    bool m_dragging = false;
    QWidget* m_owner = nullptr;
};
