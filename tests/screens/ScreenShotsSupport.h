#pragma once

#include "ScreenShots.h"

#include <functional>

class MainWindow;
class QWidget;

// What every table of shots shares: the one client window of the run and the sample account's sign-ins.
namespace ScreenShots {

// The client started up to its login window (page 4); the makers of every library are registered.
QWidget* LoginWindow();
// The client's one main window (null before LoginWindow()).
MainWindow* ClientWindow();
// The Generic edition after the sample account's sign-in through the login window's own call.
QWidget* SignedInGeneric();
// The Interior edition after the sample account's sign-in through the login window (source 2); shots of the
// Generic edition afterwards sign in to it again.
MainWindow* SignedInInterior();
// The Generic edition's window signed in directly, in normal (false) or mini mode (true).
MainWindow* GenericWindow(bool miniMode);
// Runs the event loop until the condition holds, at most the time limit.
void WaitFor(const std::function<bool()>& done, int limitMs);
// Runs the event loop for the time given, so lists load on their workers and pictures arrive.
void WaitForLoads(int milliseconds);

// The tables of each area, in the order tools/screens takes them after the shots of ScreenShots.cpp.
const QList<Shot>& GenericShots();
const QList<Shot>& InteriorShots();
const QList<Shot>& UploadShots();
const QList<Shot>& SideWindowShots();

} // namespace ScreenShots
