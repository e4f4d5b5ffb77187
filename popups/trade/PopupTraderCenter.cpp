/*
 * Joins a trade menu and a design-site page in one popup frame. Opening the popup loads both, and
 * a menu click returns as a path that is turned into a full address and handled like a link. When
 * the frame's web view is released, the menu's goes with it.
 */
#include "PopupTraderCenter.h"
#include "DesignPageAddress.h"
#include "MiniMainTradeMenu.h"
#include "WebPopupPoints.h"

namespace {

WebPopupFrame::Style GenericTraderStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupGenericTraderCenter");
    style.title = QStringLiteral("积分中心");
    style.width = 953;
    style.background = QColor(36, 50, 64);
    style.links = WebPopupFrame::Links::DesignSiteReopened;
    style.waiting = true;
    style.sideWidth = 110;
    return style;
}

} // namespace

PopupTraderCenter::PopupTraderCenter(QWidget* parent) : WebPopupFrame(GenericTraderStyle(), parent) {
    m_menu = new MiniMainTradeMenu(this);
    PlaceInSideColumn(m_menu);
    connect(m_menu, &MiniMainTradeMenu::Signal_OpenNewUrl, this, &PopupTraderCenter::Slot_OpenNewUrlStr);
}

void PopupTraderCenter::ReloadForArgs(const QString& args) {
    m_menu->LoadOnce();
    OpenDesignPage(args);
}

void PopupTraderCenter::Slot_OpenNewUrlStr(QString path) {
    QString base = DesignPageAddress::DesignBase();
    // The menu path brings its own leading slash, so a base ending in "/" plus "/pay/withdraw"
    // would otherwise have two.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    Slot_OpenNewUrl(QUrl(base + path));
}

void PopupTraderCenter::AfterWebViewReleased() {
    m_menu->Release();
}

QString PopupTraderCenter::AnswerCommand(const QString& command) {
    return WebPopupPoints::Answer(command);
}
