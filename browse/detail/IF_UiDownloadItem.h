#pragma once

#include "ShowItemDataModel.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// The control for one file of one model in a detail popup (SketchUp file, 3ds Max file or UE4 package): the
// base every concrete item derives from. It keeps the model, the file type and the press position, answers
// which file the item stands for and whether it is downloaded, and runs the drag of the downloaded file out
// of the client. GUI thread only.
//
// A concrete item, in its constructor: adds its "downloading" flag (false) and its drag-allowed flag (true),
// builds itself with InitThisUI. In its mouseMoveEvent, once the left button moved startDragDistance() from
// pressPos and the file at UiDriverManager::GetItemLocalPath(GetModelFileName()) exists, it starts the page
// manager's drag monitor (Slot_timer_monitor_drag_start) and calls StartDragModel with that path.
// DownloadItemBehaviour does both for the items of both editions.
class IF_UiDownloadItem : public QWidget {
    Q_OBJECT
public:
    // fileType: 1 SketchUp file, 2 3ds Max file, any other value UE4 package. The parent is the popup that
    // makes the item.
    IF_UiDownloadItem(QWidget* parent, int fileType);

    // Builds the item's widgets; called from the concrete constructor.
    virtual void InitThisUI() = 0;
    // Shows the downloaded file in its folder and the drag hint in a tray tip.
    virtual void RevealDownloadedFile(QString path) = 0;
    // The downloaded or the not-downloaded look, as HasFileForType says.
    virtual void RefreshState() = 0;
    // Shows "正在下载中...".
    virtual void ShowDownloadingState() = 0;
    // Shows the download button again unless the file is downloaded.
    virtual void ShowNotDownloadedState() = 0;
    // Stores key and item; for a model id of 0 or more also RefreshState and downloading = false.
    virtual void SetItemData(int key, ShowItemDataModel item) = 0;

    // The item's file address for its type: the SketchUp, 3ds Max or UE4 file.
    QString GetModelFileName() const;
    // The item's downloaded mark for its type.
    bool HasFileForType() const;
    // Drags the downloaded file at localPath out of the client; returns when the drop has ended. A SketchUp
    // file goes as a local-file URL; a 3ds Max file carries nothing and, dropped outside the main window,
    // is imported into 3ds Max by a typed command; a UE4 package carries nothing. The use is then reported
    // with flag 2.
    void StartDragModel(QString localPath);

    int GetFileType() const { return fileType; }
    int GetItemKey() const { return itemKey; }
    const ShowItemDataModel& GetItem() const { return item; }

protected:
    QPointer<QWidget> ownerWidget; // the popup that made the item
    int itemKey = -1;
    ShowItemDataModel item;
    int fileType = 1;
    QPoint pressPos; // where the left button went down
};
