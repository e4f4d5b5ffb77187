#include "start/ClientWindows.h"
#include "RegisterTransferRoles.h"
#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"

MainWindow* CreateClientWindows(bool autoStart) {
    // The drivers that Init creates look their transfer roles up at once.
    RegisterTransferRoles();
    UiDriverManager::Instance()->Init();
    auto* mainWindow = new MainWindow(nullptr, autoStart);
    mainWindow->Init();
    return mainWindow;
}
