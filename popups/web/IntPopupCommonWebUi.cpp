/*
 * Opens a design-site page under a title that comes in the same argument string, and leaves the
 * page's commands to WebPopupPoints.
 */
#include "IntPopupCommonWebUi.h"
#include "WebPopupPoints.h"

#include <QStringList>

namespace {

WebPopupFrame::Style CommonStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupCommonWebUi");
    style.background = QColor(255, 255, 255);
    style.links = WebPopupFrame::Links::DesignSiteReopened;
    style.waiting = true;
    return style;
}

} // namespace

IntPopupCommonWebUi::IntPopupCommonWebUi(QWidget* parent) : WebPopupFrame(CommonStyle(), parent) {}

void IntPopupCommonWebUi::ReloadForArgs(const QString& args) {
    const QStringList parts = args.split(QLatin1Char('|'));
    // Parts after the second are ignored: "Team|a|b" opens "a" under the title "Team".
    if (parts.size() < 2)
        return;
    SetTitle(parts.at(0));
    OpenDesignPage(parts.at(1));
}

QString IntPopupCommonWebUi::AnswerCommand(const QString& command) {
    return WebPopupPoints::Answer(command);
}
