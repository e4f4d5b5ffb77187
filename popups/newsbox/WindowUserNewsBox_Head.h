#pragma once

#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class WindowUserNewsBox;

// The head of the user news box (600 x 60): the signed-in account, the number of unread news, and the
// minimise and close buttons. Dragging it moves the box.
class WindowUserNewsBox_Head : public QWidget {
    Q_OBJECT
public:
    explicit WindowUserNewsBox_Head(WindowUserNewsBox* owner);

    // "【%1】 - 新闻窗口" with the account cut to five full-width columns.
    void SetTitleName(const QString& account);
    // "未读新闻（%1）".
    void SetUnreadCount(int count);

signals:
    void signal_btn_window_minimize_clicked();
    void signal_btn_window_close_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WindowUserNewsBox* m_owner = nullptr;
    QGridLayout* m_grid = nullptr;
    My_button* m_minimizeButton = nullptr;
    My_button* m_closeButton = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_unread = nullptr;
};
