#include "IntMiniMainTradeMenu.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WebPopupPage.h"
#include "WebViewSetup.h"

#include <QDebug>
#include <QGridLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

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
    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("tradeMenuView"));
    m_webView->setFixedSize(kWidth, kHeight);
    auto* page = new WebPopupPage(m_webView);
    m_webView->setPage(page);
    WebViewSetup::Prepare(m_webView, WebViewSetup::ScrollBars::None);
    // The page carries only relative links, which are handed on: it has no business with remote addresses.
    m_webView->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_grid->addWidget(m_webView, 0, 0);
    connect(page, &WebPopupPage::linkClicked, this, &IntMiniMainTradeMenu::Slot_OpenNewUrl);
    connect(m_webView, &QWebEngineView::loadFinished, this, &IntMiniMainTradeMenu::Slot_loadFinished);
    m_webView->hide();
    m_webView->load(QUrl(QStringLiteral("qrc:/webui/innerTradeMenu.html")));
}

void IntMiniMainTradeMenu::Reset() {}

void IntMiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    const QString path = url.path();
    qDebug() << "urlStr" << path;
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupTraderCenter"),
                                                                    path);
}

void IntMiniMainTradeMenu::Slot_loadFinished(bool ok) {
    if (ok)
        m_webView->show();
}
