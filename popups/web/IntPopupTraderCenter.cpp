/*
 * Shows a design-site page in a web popup and adds a refresh button to the frame's title bar. The
 * button reloads the page or shows a tip, depending on the current address, and page commands go
 * to WebPopupPoints.
 */
#include "IntPopupTraderCenter.h"
#include "AppResources.h"
#include "IF_UiNotifier.h"
#include "My_button.h"
#include "WebPopupPoints.h"
#include "web/WebView.h"

namespace {

WebPopupFrame::Style TraderStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupTraderCenter");
    style.title = QStringLiteral("积分中心");
    style.background = QColor(255, 255, 255);
    style.links = WebPopupFrame::Links::DesignSiteReopened;
    style.waiting = true;
    return style;
}

} // namespace

IntPopupTraderCenter::IntPopupTraderCenter(QWidget* parent) : WebPopupFrame(TraderStyle(), parent) {
    InitAppResources();
    auto* refresh = new My_button(1, TitleBar());
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->SetToolTipText(QStringLiteral("刷新支付页面"));
    refresh->SetImageFile(QStringLiteral(":images/kiv/mini/btn_refresh.png"));
    // Measured from the right edge: a 900 wide popup with a 36 wide close button puts it at 900 -
    // 36 - 60 = 804.
    refresh->move(Width() - CloseButton()->width() - 60, 11);
    refresh->raise();
    connect(refresh, &My_button::clicked, this, &IntPopupTraderCenter::slot_click_mbtn_payInBrower);
}

void IntPopupTraderCenter::ReloadForArgs(const QString& args) {
    OpenDesignPage(args);
}

QString IntPopupTraderCenter::AnswerCommand(const QString& command) {
    return WebPopupPoints::Answer(command);
}

void IntPopupTraderCenter::slot_click_mbtn_payInBrower() {
    // The view is tested first because there may be none to reload; the tip is shown then too.
    if (GetWebView() && GetCurrentUrl().toString().contains(QLatin1String("alipay"), Qt::CaseInsensitive)) {
        GetWebView()->Reload();
        return;
    }
    UiNotify::ShowTip(QStringLiteral("仅当界面是支付宝付款界面时，才会刷新。"));
}
