#pragma once

#include "web/WebView.h"

// The set-up every popup web view shares: local pages may reach remote addresses, no context menu, and
// the scroll bars the popup turns off.
namespace WebViewSetup {

void Prepare(WebView* view, WebView::ScrollBars bars);

} // namespace WebViewSetup
