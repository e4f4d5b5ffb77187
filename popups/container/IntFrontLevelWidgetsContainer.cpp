#include "IntFrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "IntPopupModelUpdateEditor.h"
#include "IntPopupModelUploadEditor.h"
#include "PopupPlaceholderForm.h"

#include <QSize>

namespace {

struct WebPopupKey {
    const char* key;
    QSize size;
};

// The web popups are built later; until then their keys open placeholders of their size.
const WebPopupKey kWebPopups[] = {
    {"PopupGroupModelsUpload", QSize(500, 400)}, {"PopupCompleteModels", QSize(843, 651)},
    {"PopupUserNoticeMsg", QSize(843, 651)},     {"PopupTraderCenter", QSize(843, 651)},
    {"PopupUploadBackReport", QSize(843, 651)},  {"PopupCommonWebUi", QSize(843, 651)},
};

} // namespace

IntFrontLevelWidgetsContainer::IntFrontLevelWidgetsContainer(QWidget* parent)
    : IF_FrontLevelWidgetsContainer(parent) {
    setObjectName(QStringLiteral("IntFrontLevelWidgetsContainer"));
    InitThisUI();
    AddKey(QStringLiteral("PopupModelUploadEditor"));
    AddKey(QStringLiteral("PopupModelUpdateEditor"));
    for (const WebPopupKey& popup : kWebPopups)
        AddKey(QString::fromLatin1(popup.key));
}

QWidget* IntFrontLevelWidgetsContainer::CreateFormByKey(QString key) {
    if (key == QLatin1String("PopupModelUploadEditor"))
        return new IntPopupModelUploadEditor(this);
    if (key == QLatin1String("PopupModelUpdateEditor"))
        return new IntPopupModelUpdateEditor(this);
    for (const WebPopupKey& popup : kWebPopups) {
        if (key == QLatin1String(popup.key))
            return new PopupPlaceholderForm(key, popup.size, this);
    }
    return nullptr;
}

QWidget* IntFrontLevelWidgetsContainer::CreateDetailAndDownloadForm() {
    m_detailForm = new IntPopupDetailAndDownload(this);
    return m_detailForm;
}
