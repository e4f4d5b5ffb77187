#include "WebViewSetup.h"

#include <QColor>
#include <QGridLayout>

namespace WebViewSetup {

namespace {
// The background of both trade menu pages, the dark blue of the columns they stand in.
const QColor kMenuBackground(36, 50, 64);
} // namespace

void Prepare(WebView* view, WebView::ScrollBars bars) {
    view->SetRemoteAccessForLocalPages(true);
    view->SetNoContextMenu();
    view->SetScrollBars(bars);
}

WebView* MakeMenuView(QWidget* menu, QGridLayout* grid, quint64 session) {
    auto* view = new WebView(menu, WebView::Pages::Any, session);
    view->setObjectName(QStringLiteral("tradeMenuView"));
    view->setFixedSize(menu->size());
    view->DelegateLinks();
    Prepare(view, WebView::ScrollBars::None);
    // Shown once its page has loaded, the view stood white until the page's first picture came.
    view->SetBackgroundColor(kMenuBackground);
    grid->addWidget(view, 0, 0);
    QObject::connect(view, SIGNAL(linkClicked(QUrl)), menu, SLOT(Slot_OpenNewUrl(QUrl)));
    QObject::connect(view, SIGNAL(loadFinished(bool)), menu, SLOT(Slot_loadFinished(bool)));
    view->hide();
    return view;
}

} // namespace WebViewSetup
