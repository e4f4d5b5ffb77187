#pragma once

class MainWindow;

// The end of start-up that builds the windows: the transfer roles, the page manager with every data driver,
// then the main window, which shows the login window. Returns the main window (never deleted).
MainWindow* CreateClientWindows(bool autoStart);
