#pragma once

#include "detail/DownloadItemBehaviour.h"

#include <QString>

class My_button;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// The 260 x 65 control of the Interior detail popup for one file of one model: downloads it after the
// permission and points checks, shows whether it is on disk or on its way, opens its folder, deletes the
// local copy and drags the downloaded file out. The file kind is fixed at construction: 1 the SketchUp
// file, 2 the 3ds Max file, any other value the UE4 package. While the model's points check runs, whichever
// control asked for it, a turning picture beside the download button shows it; a download of the file under
// way, wherever it was asked for, shows "正在下载中..." until the file has come. GUI thread only; the checks
// run on the service-call pool.
class IntUiDownloadItem : public DownloadItemBehaviour {
    Q_OBJECT
public:
    IntUiDownloadItem(QWidget* parent, int fileKind);

    void InitThisUI() override;
    // Shows the downloaded file in its folder and the drag hint; a file that vanished only loses its mark.
    void RevealDownloadedFile(QString path) override;
    void RefreshState() override;
    void ShowDownloadingState() override;
    void ShowNotDownloadedState() override;
    void SetItemData(int id, ShowItemDataModel data) override;

    // Hooks for a derived item; nothing here.
    virtual void OnAfterDelete();
    virtual void AfterChangeLoadStatus(bool downloaded);

    void SetDownloadButtonIcon();

public slots:
    // Removes the local copy (and, for a 3ds Max file or a UE4 package, its unpacked folder beside it) and
    // shows the item as not downloaded. Nothing outside the download folder, and never the folder itself, is
    // removed.
    void slot_delete_skp_clicked();

protected:
    void ShowPayCheckState(bool underWay) override;

private:
    // The cache's and the record's downloaded marks cleared, the not-downloaded look shown.
    void ResetToNotDownloaded();
    // A download of the item's file that the page manager runs shows as under way until it ends; nothing
    // when the file is here or no download runs.
    void FollowRunningDownload();
    // The end of a download of a model file.
    void OnFileFinished(int modelId, int kind, bool ok);

    QGridLayout* grid = nullptr;
    My_button* downloadButton = nullptr;
    My_button* downloadedMark = nullptr;
    MyButtonAlphaBack* openButton = nullptr;
    MyButtonAlphaBack* deleteButton = nullptr;
    QLabel* downloadingLabel = nullptr;
    QLabel* payCheckMark = nullptr; // made at the first check shown
    bool following = false;         // a running download of the item's file shows until it ends
};
