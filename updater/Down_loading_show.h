#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class My_button;
class ZB_Schedule;

// The small frameless progress window of an update step: picture background, picture bar, white percent
// text and a back button that fades the window out while the download goes on. Dragged by any point.
class Down_loading_show : public QWidget {
    Q_OBJECT
public:
    Down_loading_show();

    void SetValue(int percent);

public slots:
    void slot_showover();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_closing = false;
    QLabel* m_percent = nullptr;
    My_button* m_back = nullptr;
    ZB_Schedule* m_bar = nullptr;
    bool m_dragging = false;
    QPoint m_windowPos;
    QPoint m_pressOffset;
    QPoint m_pressScreenPos;
};
