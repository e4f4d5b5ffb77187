/*
 * Shows a local web page whose links open the trader centre. The first show event makes the view
 * through LoadOnce; a set m_webView is what marks this as done, so the pointer, and with it
 * GetWebView, is null until then.
 */
#include "IntMiniMainTradeMenu.h"
#include "AccountSession.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WebViewSetup.h"

#include <QDebug>
#include <QGridLayout>

namespace {
const int kWidth = 276;
const int kHeight = 243;
} // namespace

IntMiniMainTradeMenu::IntMiniMainTradeMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IntMiniMainTradeMenu"));
    setFixedSize(kWidth, kHeight);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
}

void IntMiniMainTradeMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LoadOnce();
}

void IntMiniMainTradeMenu::LoadOnce() {
    if (m_webView)
        return;
    m_webView = WebViewSetup::MakeMenuView(this, m_grid, AccountSession::OfThisWork().serial);
    // The page carries only relative links, which are handed on: it has no business with remote addresses.
    m_webView->SetRemoteAccessForLocalPages(false);
    m_webView->Load(QUrl(QStringLiteral("qrc:/webui/innerTradeMenu.html")));
}

void IntMiniMainTradeMenu::Reset() {}

void IntMiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    // Only the path is handed on; a query or fragment is dropped, so "/pay/withdraw?a=1" opens
    // "/pay/withdraw".
    const QString path = url.path();
    qDebug() << "urlStr" << path;
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupTraderCenter"),
                                                                    path);
}

void IntMiniMainTradeMenu::Slot_loadFinished(bool ok) {
    // Needs the view made by LoadOnce. After a failed load the view's visibility is left as it
    // was.
    if (ok)
        m_webView->show();
}
