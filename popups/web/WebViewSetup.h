#pragma once

class QWebEngineView;

// The set-up every popup web view shares: local pages may reach remote addresses, no context menu, and
// the scroll bars the popup turns off.
namespace WebViewSetup {

enum class ScrollBars {
    Both,         // the page's own
    NoHorizontal, // only the vertical one
    None,
};

void Prepare(QWebEngineView* view, ScrollBars bars);

} // namespace WebViewSetup
