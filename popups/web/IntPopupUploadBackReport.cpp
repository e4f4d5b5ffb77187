/*
 * Shows a bundled report page and supplies its data on request. The page loads without using the
 * arguments, and its "GetReportData" command is answered with the stored check result as JSON
 * text.
 */
#include "IntPopupUploadBackReport.h"
#include "Kiv_UserCollections_DataDriver.h"

#include <json/json.h>

namespace {

WebPopupFrame::Style ReportStyle() {
    WebPopupFrame::Style style;
    style.key = QStringLiteral("PopupUploadBackReport");
    style.title = QStringLiteral("上传模型-预处理结果");
    style.background = QColor(255, 255, 255);
    style.titleWidth = 320;
    return style;
}

} // namespace

IntPopupUploadBackReport::IntPopupUploadBackReport(QWidget* parent) : WebPopupFrame(ReportStyle(), parent) {}

void IntPopupUploadBackReport::ReloadForArgs(const QString& args) {
    Q_UNUSED(args);
    LoadPage(QUrl(QStringLiteral("qrc:/webui/uploadBackReport.html")));
}

QString IntPopupUploadBackReport::AnswerCommand(const QString& command) {
    // Other commands get a null string. The report is fetched from the driver at each request, not
    // kept here.
    if (command != QLatin1String("GetReportData"))
        return QString();
    const Json::Value report = Kiv_UserCollections_DataDriver::Instance()->GetJson(
        QStringLiteral("ApiGetModelsUploadCheckListByMd5"), QStringLiteral("BackReport"));
    return QString::fromStdString(Json::StyledWriter().write(report));
}
