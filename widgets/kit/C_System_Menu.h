#pragma once

#include <QWidget>

class My_button;
class QVBoxLayout;

// The system pop-up with one button: logout, reported as signal_menu_button_click(1).
class C_System_Menu : public QWidget {
    Q_OBJECT
public:
    explicit C_System_Menu(QWidget* parent = nullptr);

signals:
    void signal_menu_button_click(int which);

public slots:
    void slot_click_logout();

private:
    void InitThisUI();

    QWidget* m_owner = nullptr;
    QVBoxLayout* m_layout = nullptr;
    My_button* m_logout = nullptr;
};
