/*
 * Passes the tray calls on to a Qt tray icon and relays its activation as the base class's signal,
 * so the window deals with the base class alone.
 */
#include "MainWindowTray_System.h"

#include <QIcon>
#include <QSystemTrayIcon>

MainWindowTray_System::MainWindowTray_System() : m_icon(new QSystemTrayIcon(this)) {
    connect(m_icon, &QSystemTrayIcon::activated, this, &MainWindowTray::activated);
}

// The icon is a child of this object and goes with it.
MainWindowTray_System::~MainWindowTray_System() = default;

void MainWindowTray_System::SetIcon(const QIcon& icon) {
    m_icon->setIcon(icon);
}

void MainWindowTray_System::SetContextMenu(QMenu* menu) {
    m_icon->setContextMenu(menu);
}

void MainWindowTray_System::Show() {
    m_icon->show();
}

void MainWindowTray_System::Hide() {
    m_icon->hide();
}

void MainWindowTray_System::ShowMessage(const QString& title, const QString& text, int milliseconds) {
    m_icon->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
}
