#pragma once

#include "web/WebView.h"

class QGridLayout;

// The set-up every popup web view shares: local pages may reach remote addresses, no context menu, and
// the scroll bars the popup turns off.
namespace WebViewSetup {

void Prepare(WebView* view, WebView::ScrollBars bars);

// A trade menu's page view, of the account session of that serial: the menu's size, in the first cell of
// grid, without scroll bars, handing its links to the menu's Slot_OpenNewUrl(QUrl) and its loading to
// Slot_loadFinished(bool); hidden until that shows it, and then in the menu pages' own background until the
// page paints. The menu loads the page.
WebView* MakeMenuView(QWidget* menu, QGridLayout* grid, quint64 session);

} // namespace WebViewSetup
