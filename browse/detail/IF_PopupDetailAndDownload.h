#pragma once

#include "IF_DetailAndDownloadForm.h"
#include "ShowItemDataModel.h"

#include <QString>
#include <QWidget>

// The model detail popup as the popup container and the page manager drive it, whichever edition built the
// concrete popup. It lives in the container under the key "PopupDetailAndDownload"; downloads started from
// it carry the page id 318, under which the page manager reports their end (OnItemFinishedLoading).
//
// The slots are virtual: a concrete popup implements them by overriding, and a web view's loadStarted() and
// loadFinished(bool) connected to them through this base reach its overrides.
class IF_PopupDetailAndDownload : public QWidget, public IF_DetailAndDownloadForm {
    Q_OBJECT
public:
    // Made for the popup container, which places and shows it; the widget itself has no parent.
    explicit IF_PopupDetailAndDownload(QWidget* container);

    // Builds the popup; called from the concrete constructor.
    virtual void InitThisUI() = 0;
    virtual void SetTitle(QString title) = 0;
    // Loads the model's details by id and fills every part of the popup, the download items included.
    virtual void LoadModel(int modelId) = 0;
    // Shows the popup for that big picture and name.
    void ShowDetailImage(QString bigPictureUrl, QString name) override = 0;
    // LoadModel with the item's id, then ShowDetailImage with its big thumbnail address and name (an empty
    // address still loads the model).
    void ShowItem(ShowItemDataModel item) override = 0;
    // A download of the model ended: when it is the model on show and the popup is visible, LoadModel
    // again so that the download items show the new state; otherwise nothing. Invokable by name, so the
    // page manager reaches it without knowing this library.
    Q_INVOKABLE virtual void OnItemFinishedLoading(int modelId, int fileType) = 0;

signals:
    // For a popup that unpacks downloaded archives for its items.
    void signal_unzip_status_changed(int modelId, bool unzipping);
    // The popup closed itself.
    void signal_close_clicked();

public slots:
    // Hides the popup.
    virtual void slot_clicked_this_close() = 0;
    // Shows the waiting animation while the web view loads.
    virtual void Slot_loadStarted() = 0;
    // Hides the waiting animation.
    virtual void Slot_loadFinished(bool ok) = 0;
    // Hides the popup and emits signal_close_clicked().
    virtual void slot_mbtn_close_clicked() = 0;
};
