/*
 * Offers two popup forms by key and makes each as its own child when CreateFormByKey is asked for
 * it. A new form needs both an AddKey call and a branch there.
 */
#include "FrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "PopupNoticeOfChangeVersion.h"
#include "PopupTraderCenter.h"

FrontLevelWidgetsContainer::FrontLevelWidgetsContainer(QWidget* parent)
    : IF_FrontLevelWidgetsContainer(parent) {
    setObjectName(QStringLiteral("FrontLevelWidgetsContainer"));
    InitThisUI();
    AddKey(QStringLiteral("PopupNoticeOfChangeVersion"));
    AddKey(QStringLiteral("PopupGenericTraderCenter"));
}

QWidget* FrontLevelWidgetsContainer::CreateFormByKey(QString key) {
    if (key == QLatin1String("PopupNoticeOfChangeVersion"))
        return new PopupNoticeOfChangeVersion(this);
    if (key == QLatin1String("PopupGenericTraderCenter"))
        return new PopupTraderCenter(this);
    // Keys match exactly, case included; another key yields null, which callers must expect.
    return nullptr;
}

QWidget* FrontLevelWidgetsContainer::CreateDetailAndDownloadForm() {
    m_detailForm = new IntPopupDetailAndDownload(this);
    return m_detailForm;
}
