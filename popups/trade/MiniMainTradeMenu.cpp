#include "MiniMainTradeMenu.h"
#include "UiHelpers.h"
#include "WebPopupPage.h"
#include "WebViewSetup.h"

#include <QGridLayout>
#include <QWebEngineView>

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
    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("tradeMenuView"));
    m_webView->setFixedSize(kWidth, kHeight);
    auto* page = new WebPopupPage(m_webView);
    m_webView->setPage(page);
    WebViewSetup::Prepare(m_webView, WebViewSetup::ScrollBars::None);
    m_grid->addWidget(m_webView, 0, 0);
    connect(page, &WebPopupPage::linkClicked, this, &MiniMainTradeMenu::Slot_OpenNewUrl);
    connect(m_webView, &QWebEngineView::loadFinished, this, &MiniMainTradeMenu::Slot_loadFinished);
    m_webView->hide();
    m_webView->load(QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html")));
}

void MiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    emit Signal_OpenNewUrl(url.path());
}

void MiniMainTradeMenu::Slot_loadFinished(bool ok) {
    if (ok)
        m_webView->show();
}
