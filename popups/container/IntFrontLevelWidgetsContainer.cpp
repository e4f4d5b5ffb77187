/*
 * Drives both the registration of keys and the making of forms from one table, so the two cannot
 * drift apart. The constructor announces each key, and CreateFormByKey later looks it up and calls
 * the maker beside it.
 */
#include "IntFrontLevelWidgetsContainer.h"
#include "IntPopupCommonWebUi.h"
#include "IntPopupCompleteModels.h"
#include "IntPopupDetailAndDownload.h"
#include "IntPopupGroupModelsUpload.h"
#include "IntPopupModelUpdateEditor.h"
#include "IntPopupModelUploadEditor.h"
#include "IntPopupTraderCenter.h"
#include "IntPopupUploadBackReport.h"
#include "IntPopupUserNoticeMsg.h"

namespace {

struct FormKey {
    const char* key;
    QWidget* (*make)(QWidget* container);
};

// Gives each form type a plain function that fits FormKey::make; the form needs a constructor
// taking the container.
template <typename Form> QWidget* Make(QWidget* container) {
    return new Form(container);
}

// A new popup needs just a row here. Keys must be unique, as the lookup stops at the first match.
const FormKey kForms[] = {
    {"PopupModelUploadEditor", Make<IntPopupModelUploadEditor>},
    {"PopupModelUpdateEditor", Make<IntPopupModelUpdateEditor>},
    {"PopupGroupModelsUpload", Make<IntPopupGroupModelsUpload>},
    {"PopupCompleteModels", Make<IntPopupCompleteModels>},
    {"PopupUserNoticeMsg", Make<IntPopupUserNoticeMsg>},
    {"PopupTraderCenter", Make<IntPopupTraderCenter>},
    {"PopupUploadBackReport", Make<IntPopupUploadBackReport>},
    {"PopupCommonWebUi", Make<IntPopupCommonWebUi>},
};

} // namespace

IntFrontLevelWidgetsContainer::IntFrontLevelWidgetsContainer(QWidget* parent)
    : IF_FrontLevelWidgetsContainer(parent) {
    setObjectName(QStringLiteral("IntFrontLevelWidgetsContainer"));
    InitThisUI();
    for (const FormKey& form : kForms)
        AddKey(QString::fromLatin1(form.key));
}

QWidget* IntFrontLevelWidgetsContainer::CreateFormByKey(QString key) {
    for (const FormKey& form : kForms) {
        if (key == QLatin1String(form.key))
            return form.make(this);
    }
    // Reached when no row equals the key, case included: "popupTraderCenter" gives null.
    return nullptr;
}

QWidget* IntFrontLevelWidgetsContainer::CreateDetailAndDownloadForm() {
    m_detailForm = new IntPopupDetailAndDownload(this);
    return m_detailForm;
}
