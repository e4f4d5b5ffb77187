#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

class QIcon;
class QMenu;

// The main window's icon in the system tray. Not every desktop has a tray (a bare X server, a Wayland
// session without one), so the window reaches the tray only through this class: Create() gives none where
// no tray exists, and tests install a recording one.
class MainWindowTray : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<MainWindowTray*()>;

    ~MainWindowTray() override;

    virtual void SetIcon(const QIcon& icon) = 0;
    // The menu stays the caller's.
    virtual void SetContextMenu(QMenu* menu) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // A balloon with the information icon, shown for that many milliseconds.
    virtual void ShowMessage(const QString& title, const QString& text, int milliseconds) = 0;

    // A new tray icon from the installed factory, else the system's; null where the desktop has no tray.
    static MainWindowTray* Create();
    // Installs a factory; an empty one goes back to the system's tray.
    static void SetFactory(Factory factory);

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
};
