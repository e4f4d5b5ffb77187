#pragma once

#include <QWidget>

class QLabel;

// The login window (page 4) until the real sign-in window is built: a fixed 280 x 700 window with the
// client's name and the last signed-in account. Closing it ends the client, as nothing else can be reached
// before a sign-in.
class LoginWindow_StandIn : public QWidget {
    Q_OBJECT
public:
    LoginWindow_StandIn();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_logo = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_account = nullptr;
};
