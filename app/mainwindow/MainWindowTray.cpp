/*
 * Picks the tray icon the main window gets: an installed factory comes first, and the desktop is
 * asked for a tray only when there is none.
 */
#include "MainWindowTray.h"
#include "MainWindowTray_System.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex& factoryMutex() {
    static QMutex mutex;
    return mutex;
}
MainWindowTray::Factory& installedFactory() {
    static MainWindowTray::Factory factory;
    return factory;
}
} // namespace

MainWindowTray::~MainWindowTray() = default;

MainWindowTray* MainWindowTray::Create() {
    Factory factory;
    {
        // Copied out under the lock, called after it: a factory that itself calls SetFactory would
        // deadlock on this non-recursive mutex.
        QMutexLocker lock(&factoryMutex());
        factory = installedFactory();
    }
    if (factory)
        return factory();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return new MainWindowTray_System();
}

void MainWindowTray::SetFactory(Factory factory) {
    QMutexLocker lock(&factoryMutex());
    installedFactory() = std::move(factory);
}
