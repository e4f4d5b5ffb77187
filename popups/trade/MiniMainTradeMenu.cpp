#include "MiniMainTradeMenu.h"
#include "FreedMemory.h"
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
    m_released = false;
    m_webView = WebViewSetup::MakeMenuView(this, m_grid);
    m_webView->Load(QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html")));
}

void MiniMainTradeMenu::Release() {
    if (!m_webView)
        return;
    WebView* view = m_webView;
    m_webView = nullptr;
    m_released = true;
    view->hide();
    FreedMemory::DeleteLater(view);
}

void MiniMainTradeMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_released)
        LoadOnce();
}

void MiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    emit Signal_OpenNewUrl(url.path());
}

void MiniMainTradeMenu::Slot_loadFinished(bool ok) {
    if (ok && m_webView)
        m_webView->show();
}
