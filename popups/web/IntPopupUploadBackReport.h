#pragma once

#include "WebPopupFrame.h"

// The pre-check report of an album upload ("PopupUploadBackReport"): the client's page
// "qrc:/webui/uploadBackReport.html", which asks for the report with "GetReportData".
class IntPopupUploadBackReport : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupUploadBackReport(QWidget* parent);

protected:
    void ReloadForArgs(const QString& args) override;
    // "GetReportData": the report kept by the album driver as indented JSON with a line end ("null\n" when
    // there is none).
    QString AnswerCommand(const QString& command) override;
};
