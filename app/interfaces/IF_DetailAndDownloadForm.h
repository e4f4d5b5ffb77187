#pragma once

#include "ShowItemDataModel.h"

#include <QString>

// What the popup container needs of the model detail popup (page 398, key "PopupDetailAndDownload") without
// knowing the library that builds it. The concrete popup is a QWidget that also derives from this.
class IF_DetailAndDownloadForm {
public:
    virtual ~IF_DetailAndDownloadForm() = default;
    // Shows the popup with the model it shows; the picture and the name are the caller's hint only.
    virtual void ShowDetailImage(QString bigPictureUrl, QString name) = 0;
    // Loads the item's model by id, then shows the popup.
    virtual void ShowItem(ShowItemDataModel item) = 0;
};
