#pragma once

#include "detail/IF_UiDownloadItem.h"

#include <QString>

class My_button;
class MyButtonAlphaBack;
class QEnterEvent;
class QEvent;
class QGridLayout;
class QLabel;
class QMouseEvent;

// The 260 x 65 control of the Interior detail popup for one file of one model: downloads it after the
// permission and points checks, shows whether it is on disk or on its way, opens its folder, deletes the
// local copy and drags the downloaded file out. The file kind is fixed at construction: 1 the SketchUp
// file, 2 the 3ds Max file, any other value the UE4 package. GUI thread only; the checks are synchronous.
//
// The owner connects signal_this_clicked to its download and calls SetItemData again once the download
// ended; signal_show_warning carries the texts meant for a tip.
class IntUiDownloadItem : public IF_UiDownloadItem {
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
    bool IsDownloading() const { return downloading; }

signals:
    void signal_this_clicked(int id, int fileKind, QString file);
    void signal_show_warning(QString text);

public slots:
    void slot_this_clicked();
    // Removes the local copy (and, for a 3ds Max file or a UE4 package, its unpacked folder beside it) and
    // shows the item as not downloaded. Nothing outside the download folder, and never the folder itself, is
    // removed.
    void slot_delete_skp_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The local file of the item: the downloaded path, for a 3ds Max file the scene found in its folder.
    QString LocalFile() const;
    // The points check and, when asked for, the purchase; true when the download may go ahead.
    bool CheckPayment();
    // The cache's and the record's downloaded marks cleared, the not-downloaded look shown.
    void ResetToNotDownloaded();

    bool downloading = false;
    bool dragEnabled = true;

    QGridLayout* grid = nullptr;
    My_button* downloadButton = nullptr;
    My_button* downloadedMark = nullptr;
    MyButtonAlphaBack* openButton = nullptr;
    MyButtonAlphaBack* deleteButton = nullptr;
    QLabel* downloadingLabel = nullptr;
};
