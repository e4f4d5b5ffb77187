#include "MiniMainTradeMenu.h"
#include "UiHelpers.h"
#include "WebViewSetup.h"

#include <QGridLayout>

namespace {
const int kWidth = 110;
const int kHeight = 243;
} // namespace

MiniMainTradeMenu::MiniMainTradeMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tradeMenu"));
    setFixedSize(kWidth, kHeight);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
}

void MiniMainTradeMenu::LoadOnce() {
    if (m_webView)
        return;
    m_webView = new WebView(this);
    m_webView->setObjectName(QStringLiteral("tradeMenuView"));
    m_webView->setFixedSize(kWidth, kHeight);
    m_webView->DelegateLinks();
    WebViewSetup::Prepare(m_webView, WebView::ScrollBars::None);
    m_grid->addWidget(m_webView, 0, 0);
    connect(m_webView, &WebView::linkClicked, this, &MiniMainTradeMenu::Slot_OpenNewUrl);
    connect(m_webView, &WebView::loadFinished, this, &MiniMainTradeMenu::Slot_loadFinished);
    m_webView->hide();
    m_webView->Load(QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html")));
}

void MiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    emit Signal_OpenNewUrl(url.path());
}

void MiniMainTradeMenu::Slot_loadFinished(bool ok) {
    if (ok)
        m_webView->show();
}
