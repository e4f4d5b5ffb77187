/*
 * Loads the notice page through the sign-in redirect at each request of its key, and has the page
 * below refreshed once its own page closes it.
 */
#include "IntPopupUserNoticeMsg.h"
#include "WebPopupPageUnder.h"

namespace {

WebPopupFrame::Style NoticeStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupUserNoticeMsg");
    style.title = QStringLiteral("用户消息通知");
    style.fixedSize = false;
    // The view shows while the page still loads.
    style.viewShown = WebPopupFrame::ViewShown::AtRequest;
    return style;
}

} // namespace

IntPopupUserNoticeMsg::IntPopupUserNoticeMsg(QWidget* parent) : WebPopupFrame(NoticeStyle(), parent) {}

void IntPopupUserNoticeMsg::ReloadForArgs(const QString& args) {
    Q_UNUSED(args);
    OpenDesignPage(QStringLiteral("notice/page/mine"));
}

void IntPopupUserNoticeMsg::AfterClosedByPage() {
    WebPopupPageUnder::Refresh();
}
