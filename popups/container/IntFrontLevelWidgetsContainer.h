#pragma once

#include "IF_FrontLevelWidgetsContainer.h"

// The Interior edition's front-level container: the model detail form, the upload and update editors and the
// web popups (group upload, model completion, user notices, trade centre, upload report, team pages).
class IntFrontLevelWidgetsContainer : public IF_FrontLevelWidgetsContainer {
    Q_OBJECT
public:
    explicit IntFrontLevelWidgetsContainer(QWidget* parent);

protected:
    QWidget* CreateFormByKey(QString key) override;
    QWidget* CreateDetailAndDownloadForm() override;
};
