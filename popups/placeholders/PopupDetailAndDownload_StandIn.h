#pragma once

#include "IF_DetailAndDownloadForm.h"
#include "PopupPlaceholderForm.h"

// The model detail form of the front-level container until the detail popup itself is built: a placeholder
// form of the detail popup's size that shows the model it was asked for.
class PopupDetailAndDownload_StandIn : public PopupPlaceholderForm, public IF_DetailAndDownloadForm {
    Q_OBJECT
public:
    explicit PopupDetailAndDownload_StandIn(QWidget* container);

    void ShowDetailImage(QString bigPictureUrl, QString name) override;
    void ShowItem(ShowItemDataModel item) override;
};
