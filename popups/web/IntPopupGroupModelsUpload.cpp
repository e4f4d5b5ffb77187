/*
 * Chooses one of three bundled pages from the kind of user and the argument, then sets the title,
 * width and page together. Each opening starts from the defaults, so nothing carries over from the
 * one before.
 */
#include "IntPopupGroupModelsUpload.h"
#include "Login_DataDriver.h"

namespace {

WebPopupFrame::Style GroupStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupGroupModelsUpload");
    style.title = QStringLiteral("上传模型");
    style.width = 500;
    style.height = 400;
    style.background = QColor(238, 238, 238);
    style.titleWidth = 0;
    style.compact = true;
    style.viewShown = WebPopupFrame::ViewShown::WhenLoadedWell;
    // The data bridge ("ClientDataBrige") answers only while the page is one of the client's own.
    style.clientPages = true;
    return style;
}

} // namespace

IntPopupGroupModelsUpload::IntPopupGroupModelsUpload(QWidget* parent) : WebPopupFrame(GroupStyle(), parent) {}

void IntPopupGroupModelsUpload::ReloadForArgs(const QString& args) {
    QString page = QStringLiteral("uploadToMyAlbum");
    QString title = QStringLiteral("上传模型");
    int width = 500;
    if (Login_DataDriver::Instance()->IsBizUser()) {
        // The comparison is exact and case-sensitive, and every other argument, also an empty one,
        // means upload. For a user without an enterprise even "collect" keeps the upload title and
        // page.
        if (args == QLatin1String("collect")) {
            page = QStringLiteral("collectToBizAlbum");
            title = QStringLiteral("收藏模型");
        } else {
            page = QStringLiteral("uploadToBizAlbum");
            width = 580;
        }
    }
    SetTitle(title);
    SetCompactWidth(width);
    LoadPage(QUrl(QStringLiteral("qrc:/webui/%1.html").arg(page)));
}
