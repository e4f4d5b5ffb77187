/*
 * Shows the design page for one model and has the views that depend on it refreshed once the page
 * closes the popup.
 */
#include "IntPopupCompleteModels.h"
#include "UiDriverManager.h"
#include "WebPopupPageUnder.h"

namespace {

WebPopupFrame::Style CompleteStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupCompleteModels");
    style.title = QStringLiteral("完善模型信息");
    style.fixedSize = false;
    style.viewShown = WebPopupFrame::ViewShown::AtRequest;
    return style;
}

} // namespace

IntPopupCompleteModels::IntPopupCompleteModels(QWidget* parent) : WebPopupFrame(CompleteStyle(), parent) {}

void IntPopupCompleteModels::ReloadForArgs(const QString& args) {
    // The argument is appended as it comes: "42" gives "model/complate/42".
    OpenDesignPage(QStringLiteral("model/complate/") + args);
}

void IntPopupCompleteModels::AfterClosedByPage() {
    WebPopupPageUnder::Refresh();
    UiDriverManager::Instance()->RequestCompletedModelsRefresh();
}
