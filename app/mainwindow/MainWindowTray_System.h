/*
 * Declares the tray that stands on Qt's own tray icon, the one Create() falls back to when no
 * factory is installed and the desktop has a tray.
 */
#pragma once

#include "MainWindowTray.h"

class QSystemTrayIcon;

// The tray icon of the desktop's system tray.
class MainWindowTray_System : public MainWindowTray {
    Q_OBJECT
public:
    MainWindowTray_System();
    ~MainWindowTray_System() override;

    void SetIcon(const QIcon& icon) override;
    void SetContextMenu(QMenu* menu) override;
    void Show() override;
    void Hide() override;
    void ShowMessage(const QString& title, const QString& text, int milliseconds) override;

private:
    QSystemTrayIcon* m_icon = nullptr;
};
