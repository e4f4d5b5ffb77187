#pragma once

// Kept for compatibility: compiled into the client, created by nothing. Its only maker is the Generic detail
// popup, which nothing creates.

#include "detail/DownloadItemBehaviour.h"

#include <QString>

class My_button;
class QGridLayout;
class QLabel;

// The Generic download control for one file of one model: an 80 x 80 tile with the picture of the file
// kind, a download button that becomes an open-folder button once the file is on disk, a delete button and
// an unpacking note that blocks dragging while it shows. Every downloaded mark it reads or changes is the one
// of its own file kind.
class UiDownloadItem : public DownloadItemBehaviour {
    Q_OBJECT

public:
    // fileType: 1 SketchUp, 2 3ds Max, 3 UE4.
    UiDownloadItem(QWidget* parent, int fileType);

    void InitThisUI() override;
    void RevealDownloadedFile(QString localPath) override;
    void RefreshState() override;
    void ShowDownloadingState() override;
    void ShowNotDownloadedState() override;
    void SetItemData(int id, ShowItemDataModel item) override;
    virtual void OnAfterDelete();
    virtual void AfterChangeLoadStatus(bool downloaded);

    // The owner's report that the item's file finished; false when the id is another model's.
    bool OnItemFinishedLoading(int id, bool ok);
    void SetDownloadButtonIcon();
    // Hidden: dragging is allowed again.
    void SetUnzipLabelHidden(bool hidden);
    void SetTypeImage();

public slots:
    void slot_delete_skp_clicked();

protected:
    QGridLayout* mainGrid = nullptr;
    QGridLayout* barGrid = nullptr;
    QWidget* buttonBar = nullptr;
    My_button* downloadButton = nullptr;
    My_button* deleteButton = nullptr;
    QLabel* unzipLabel = nullptr;
};
