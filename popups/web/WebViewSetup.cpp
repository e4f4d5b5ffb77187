#include "WebViewSetup.h"

namespace WebViewSetup {

void Prepare(WebView* view, WebView::ScrollBars bars) {
    view->SetRemoteAccessForLocalPages(true);
    view->SetNoContextMenu();
    view->SetScrollBars(bars);
}

} // namespace WebViewSetup
