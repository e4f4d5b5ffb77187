#pragma once

#include "UiDriverManager.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowTray.h"

#include <QRect>
#include <QtTest>

#include <memory>

// The client window of a signed-in user on a 1920 x 1040 screen area, for tests of the Generic edition's
// window with the real page manager.
class GenericShellWindow : public MainWindow {
public:
    GenericShellWindow() : MainWindow(nullptr, false) {}

    // After UiDriverManager::Init: the window without tray icon, the login window hidden, the Generic edition
    // built and the window shown and exposed; null when it is not exposed.
    static std::unique_ptr<GenericShellWindow> Open() {
        MainWindowTray::SetFactory([] { return nullptr; });
        auto window = std::make_unique<GenericShellWindow>();
        window->Init();
        if (QWidget* login = UiDriverManager::Instance()->GetPageMember(4))
            login->hide();
        window->SwitchEdition(3);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), StateWaitMs()))
            return nullptr;
        return window;
    }
    // The tray factory back to the client's own.
    static void Close(std::unique_ptr<GenericShellWindow>& window) {
        window.reset();
        MainWindowTray::SetFactory({});
    }

protected:
    QRect AvailableScreenArea() const override { return QRect(0, 0, 1920, 1040); }
    bool IsSignedIn() const override { return true; }
};
