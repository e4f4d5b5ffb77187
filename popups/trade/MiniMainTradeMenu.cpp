/*
 * Hosts a bundled menu page in a fixed-size column. LoadOnce makes the web view, Release lets it
 * go and notes that in m_released, and showEvent relies on that note to make the view again.
 * Clicked links leave as a signal that carries the path.
 */
#include "MiniMainTradeMenu.h"
#include "AccountSession.h"
#include "ClosedViewRelease.h"
#include "UiHelpers.h"
#include "WebViewSetup.h"

#include <QGridLayout>

namespace {
const int kWidth = 110;
const int kHeight = 243;

QUrl MenuPage() {
    return QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html"));
}
} // namespace

MiniMainTradeMenu::MiniMainTradeMenu(QWidget* parent)
    : QWidget(parent), m_session(AccountSession::OfThisWork().serial) {
    setObjectName(QStringLiteral("tradeMenu"));
    setFixedSize(kWidth, kHeight);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
}

void MiniMainTradeMenu::LoadOnce() {
    if (m_webView)
        return;
    m_released = false;
    m_webView = WebViewSetup::MakeMenuView(this, m_grid, m_session);
    m_webView->Load(MenuPage());
}

void MiniMainTradeMenu::Release() {
    if (!m_webView)
        return;
    m_released = true;
    ClosedViewRelease::LetGo(m_webView);
}

void MiniMainTradeMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before a release the address passed is empty, so a first show loads nothing and the owner's
    // LoadOnce call decides when the menu first loads.
    ClosedViewRelease::ReloadWhenShown(m_webView, m_released ? MenuPage() : QUrl(), [this] { LoadOnce(); });
}

void MiniMainTradeMenu::Slot_OpenNewUrl(QUrl url) {
    emit Signal_OpenNewUrl(url.path());
}

void MiniMainTradeMenu::Slot_loadFinished(bool ok) {
    if (ok && m_webView)
        m_webView->show();
}
