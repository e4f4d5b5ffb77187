#pragma once

#include "IF_WindowUserNewsBox.h"
#include "MoveWidget_Base.h"

class My_button;
class QGridLayout;
class WindowUserNewsBox_Head;
class WindowUserNewsBox_ViewTable;

// "Halvo新闻", the user news box of the Generic edition (page 10): a frameless window of 600 x 530 listing
// the unread news messages of the local store, newest first, with the account and the unread count in its
// head. A row click opens the message's link and marks it read; "open all" opens every listed link, "ignore
// all" only marks them read. Links leave for the browser only when they are web addresses.
//
// The page manager makes it on the first press of the news button and toggles it with every press.
class WindowUserNewsBox : public MoveWidget_Base, public IF_WindowUserNewsBox {
    Q_OBJECT
public:
    explicit WindowUserNewsBox(QWidget* parent = nullptr);

    void ReloadNews() override;
    void SetUnreadCount(int count) override;
    void MarkAllNews(bool open);

    WindowUserNewsBox_Head* GetHead() const { return m_head; }
    WindowUserNewsBox_ViewTable* GetViewTable() const { return m_table; }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    void slot_btn_open_all_clicked();
    void slot_btn_ignor_all_clicked();

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_bodyGrid = nullptr;
    QGridLayout* m_centreGrid = nullptr;
    WindowUserNewsBox_Head* m_head = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_leftLine = nullptr;
    QWidget* m_rightLine = nullptr;
    QWidget* m_toolbar = nullptr;
    My_button* m_openAllButton = nullptr;
    My_button* m_ignoreAllButton = nullptr;
    WindowUserNewsBox_ViewTable* m_table = nullptr;
    QWidget* m_bottom = nullptr;
};
