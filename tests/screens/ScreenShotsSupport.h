#pragma once

#include "ScreenShots.h"

#include <QString>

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
// The window after a sign-in through the login window with the login source (3 Generic, 2 Interior,
// 4 Interior co-work) and a sample account ("demo", the enterprise's owner, or "member"); later shots sign
// in again to what they need.
MainWindow* SignedInAs(int source, const QString& account);
// The Generic edition's window after the sample account's sign-in, in normal (false) or mini mode (true).
MainWindow* GenericWindow(bool miniMode);
// An Interior page as the user reaches it through the left column: a page of "我的素材" (713, 714, 715,
// 708, 710, 712) by its row under that tab, any other with the library tab chosen first.
void ShowInteriorPage(int pageId);
// Runs the event loop until the condition holds, at most the time limit.
void WaitFor(const std::function<bool()>& done, int limitMs);
// The window as the screen shows it after the time given, with the popups and tips over it: a grab of the
// screen's pixels, so what a separate popup window draws (or fails to draw) is in the picture too.
QWidget* AsOnScreen(QWidget* window, int afterMs);
// Runs the event loop for the time given, so lists load on their workers and pictures arrive.
void WaitForLoads(int milliseconds);

// The login window with its list of login sources open, before any sign-in.
QWidget* ShotLoginSources();

// The tables of each area, in the order tools/screens takes them after the shots of ScreenShots.cpp.
const QList<Shot>& GenericShots();
const QList<Shot>& InteriorShots();
const QList<Shot>& UploadShots();
const QList<Shot>& SideWindowShots();
const QList<Shot>& EditionShots();

} // namespace ScreenShots
