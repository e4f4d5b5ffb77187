#include "WebViewSetup.h"

#include <QGridLayout>

namespace WebViewSetup {

void Prepare(WebView* view, WebView::ScrollBars bars) {
    view->SetRemoteAccessForLocalPages(true);
    view->SetNoContextMenu();
    view->SetScrollBars(bars);
}

WebView* MakeMenuView(QWidget* menu, QGridLayout* grid) {
    auto* view = new WebView(menu);
    view->setObjectName(QStringLiteral("tradeMenuView"));
    view->setFixedSize(menu->size());
    view->DelegateLinks();
    Prepare(view, WebView::ScrollBars::None);
    grid->addWidget(view, 0, 0);
    QObject::connect(view, SIGNAL(linkClicked(QUrl)), menu, SLOT(Slot_OpenNewUrl(QUrl)));
    QObject::connect(view, SIGNAL(loadFinished(bool)), menu, SLOT(Slot_loadFinished(bool)));
    view->hide();
    return view;
}

} // namespace WebViewSetup
