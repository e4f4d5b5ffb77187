#pragma once

// Kept for compatibility: compiled into the client, created by nothing. The client's tray icon belongs to
// the main window.

#include <QSystemTrayIcon>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

// A small test window with a "Hello World" button and a tray icon whose menu minimises, maximises or restores
// the window or quits the application; the button and clicks on the icon show test balloons.
class Window : public QWidget {
    Q_OBJECT

public:
    Window();

    // The title of the balloon a tray activation shows; empty for the reasons that show none.
    static QString BalloonTitle(QSystemTrayIcon::ActivationReason reason);

public slots:
    void showMessage();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void CreateActions();
    void CreateTrayIcon();
    void ShowBalloon(const QString& title);

    QPushButton* button = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* minimiseAction = nullptr;
    QAction* maximiseAction = nullptr;
    QAction* restoreAction = nullptr;
    QAction* quitAction = nullptr;
};
