#pragma once

#include "IF_FrontLevelWidgetsContainer.h"

// The Generic edition's front-level container: the model detail form, the version-change notice
// ("PopupNoticeOfChangeVersion") and the trade centre ("PopupGenericTraderCenter").
class FrontLevelWidgetsContainer : public IF_FrontLevelWidgetsContainer {
    Q_OBJECT
public:
    explicit FrontLevelWidgetsContainer(QWidget* parent);

protected:
    QWidget* CreateFormByKey(QString key) override;
    QWidget* CreateDetailAndDownloadForm() override;
};
