#pragma once

#include "WebPopupFrame.h"

// The album chooser of an upload or a collection ("PopupGroupModelsUpload", arguments "" or "collect"): one
// of the client's own pages, which reaches the client's data through "ClientDataBrige" besides its popup.
// A user of no enterprise always gets "uploadToMyAlbum.html" (500 wide); an enterprise user gets
// "uploadToBizAlbum.html" (580 wide), or "collectToBizAlbum.html" (500 wide) when collecting.
class IntPopupGroupModelsUpload : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupGroupModelsUpload(QWidget* parent);

protected:
    void ReloadForArgs(const QString& args) override;
};
