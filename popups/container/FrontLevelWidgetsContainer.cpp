#include "FrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "PopupPlaceholderForm.h"

FrontLevelWidgetsContainer::FrontLevelWidgetsContainer(QWidget* parent)
    : IF_FrontLevelWidgetsContainer(parent) {
    setObjectName(QStringLiteral("FrontLevelWidgetsContainer"));
    InitThisUI();
    AddKey(QStringLiteral("PopupNoticeOfChangeVersion"));
    AddKey(QStringLiteral("PopupGenericTraderCenter"));
}

QWidget* FrontLevelWidgetsContainer::CreateFormByKey(QString key) {
    // The notice and the trade centre are built later; until then their keys open placeholders of their size.
    if (key == QLatin1String("PopupNoticeOfChangeVersion"))
        return new PopupPlaceholderForm(key, QSize(800, 600), this);
    if (key == QLatin1String("PopupGenericTraderCenter"))
        return new PopupPlaceholderForm(key, QSize(953, 651), this);
    return nullptr;
}

QWidget* FrontLevelWidgetsContainer::CreateDetailAndDownloadForm() {
    m_detailForm = new IntPopupDetailAndDownload(this);
    return m_detailForm;
}
