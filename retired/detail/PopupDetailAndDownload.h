#pragma once

// Kept for compatibility: compiled into the client, created by nothing. Both editions create the Interior
// detail popup instead.

#include "detail/IF_PopupDetailAndDownload.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QUrl>

class BridgingDragWidget;
class IF_FrontLevelWidgetsContainer;
class MyButtonAlphaBack;
class MyUiDragEnableChooser;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QMovie;
class UiDownloadItem;
class UiDownloadItem_UE4;
class WebView;

// The Generic model detail popup (page 398): a big picture of the model beside its detail page, one download
// item per file the model offers, two choosers of the default drag kind, a warning line and close buttons.
// A 3ds Max archive downloaded through it is unpacked beside itself on a worker thread, the finished model's
// own archive, and a failed unpacking is shown on the warning line.
class PopupDetailAndDownload : public IF_PopupDetailAndDownload {
    Q_OBJECT

public:
    explicit PopupDetailAndDownload(IF_FrontLevelWidgetsContainer* container);

    void InitThisUI() override;
    void SetTitle(QString title) override;
    void SetItem(int id);
    void LoadDetailPage(QString pictureUrl, QString title);
    void ShowItem(ShowItemDataModel item) override;
    void StartUnzip(int id, int fileType);
    void StartUnzipThread(int id, QString path);
    // Unpacks the model's downloaded archive beside itself: a ".zip" or a ".3vq" (7z with the archive
    // password); any other file, or none, is left alone. True when the archive unpacked, or when there was
    // nothing to unpack.
    static bool UnzipWorker(int id, QString path);

    // The base's names for the same operations.
    void LoadModel(int modelId) override { SetItem(modelId); }
    void ShowDetailImage(QString bigPictureUrl, QString name) override {
        LoadDetailPage(bigPictureUrl, name);
    }
    void OnItemFinishedLoading(int modelId, int fileType) override { StartUnzip(modelId, fileType); }

    int GetCurrentModelId() const { return currentModelId; }
    UiDownloadItem* GetItem(int fileType) const;
    MyUiDragEnableChooser* GetChooser(int kind) const;
    // The item the picture area hands its drags to.
    QWidget* GetDragTarget() const { return dragTarget; }

public slots:
    void slot_clicked_this_close() override;
    void Slot_loadStarted() override;
    void Slot_loadFinished(bool ok) override;
    void slot_mbtn_close_clicked() override;
    void slot_item_download_clicked(int modelId, int fileType, QString fileAddress);
    void slot_unzip_status_changed(int modelId, bool done);
    void slot_chooser_clicked(int kind);
    void slot_show_warning(QString text);
    void openUrlSlot(QUrl url);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void SetDragTarget(UiDownloadItem* item);
    // The worker's end, on the GUI thread: the unpacking note goes, and a failure shows on the warning line.
    void FinishUnzip(int id, bool ok);

    QGridLayout* mainGrid = nullptr;
    QGridLayout* areaAGrid = nullptr;
    QGridLayout* areaBGrid = nullptr;
    QGridLayout* downloadRowGrid = nullptr;
    QWidget* areaA = nullptr;
    QWidget* areaB = nullptr;
    WebView* pictureView = nullptr;
    WebView* detailView = nullptr;
    BridgingDragWidget* dragBridge = nullptr;
    QLabel* waitingLabel = nullptr;
    QMovie* waitingMovie = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* downloadCaption = nullptr;
    QLabel* infoCaption = nullptr;
    QWidget* downloadRow = nullptr;
    UiDownloadItem* skpItem = nullptr;
    UiDownloadItem* maxItem = nullptr;
    UiDownloadItem_UE4* ue4Item = nullptr;
    QLabel* warningLabel = nullptr;
    MyButtonAlphaBack* closeButton = nullptr;
    QWidget* chooserHolder = nullptr;
    MyUiDragEnableChooser* maxChooser = nullptr;
    MyUiDragEnableChooser* skpChooser = nullptr;
    My_button_Style_B* windowCloseButton = nullptr;
    IF_FrontLevelWidgetsContainer* container = nullptr;
    ShowItemDataModel shownItem;
    QString lastPictureUrl;
    int lastPictureSide = 0;
    int currentModelId = 0;
    int warningTimerId = 0;
    int warningTicks = 0;
    QList<int> unzippingIds;
    QMutex unzippingMutex;
    QWidget* dragTarget = nullptr;
};
