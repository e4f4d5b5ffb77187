#pragma once

#include <QWidget>

class My_button;
class QLabel;
class ZB_From_A;

// Kept for compatibility: nothing in the client creates it.
// The title bar of a ZB_From_A, a child of it: a logo, a hidden title and the close button; dragging the bar
// drags the window.
class QDialogtopbar_A : public QWidget {
    Q_OBJECT
public:
    explicit QDialogtopbar_A(ZB_From_A* owner);

    // The title label stays hidden; the text is kept all the same.
    void SetTitle(const QString& title);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_leftLabel = nullptr;
    QLabel* m_spareLabel = nullptr;
    ZB_From_A* m_owner = nullptr;
    My_button* m_logoButton = nullptr;
    My_button* m_closeButton = nullptr;
    QLabel* m_titleLabel = nullptr;
};
