#pragma once

#include <QWidget>

class MoveWidget_Base;
class My_button;
class QLabel;
class QMouseEvent;

// The 567 x 30 title bar of the small frameless side windows (settings, single model upload, UE4 tools): a
// title, a minimise and a close button. Pressing and dragging the bar moves the window it belongs to.
class WindowUserSetting_Head : public QWidget {
    Q_OBJECT
public:
    // window: the frameless window the bar moves and whose slots its two buttons call.
    explicit WindowUserSetting_Head(MoveWidget_Base* window);

    void SetTitle(const QString& title);
    QString GetTitle() const;
    My_button* GetMinimizeButton() const { return m_minimize; }
    My_button* GetCloseButton() const { return m_close; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    My_button* m_minimize = nullptr;
    My_button* m_close = nullptr;
    QLabel* m_separator1 = nullptr;
    QLabel* m_separator2 = nullptr;
    QLabel* m_title = nullptr;
    MoveWidget_Base* m_window = nullptr;
};
