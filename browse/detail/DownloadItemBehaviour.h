#pragma once

#include "IF_UiDownloadItem.h"
#include "rows/DownloadPayCheck.h"

#include <QString>

class QEnterEvent;
class QEvent;
class QMouseEvent;

// What the download items of both editions do alike: the download click with its checks, the reveal of a
// downloaded file with the drag hint, and the drag of the file out of the client. A concrete item builds its
// widgets, shows its states and deletes its file; it names at construction the few points where the editions
// differ. GUI thread only; the checks' service calls run on the service-call pool, and the download is asked
// for when their answers come.
//
// The owner connects signal_this_clicked to its download and calls SetItemData again once the download
// ended; signal_show_warning carries the texts meant for a tip. The points check is the model's
// (PassDownloadPayCheck): a click while a tile's check of the same model runs joins it, and the item shows
// that check as its own.
class DownloadItemBehaviour : public IF_UiDownloadItem {
    Q_OBJECT
public:
    // Where the editions differ.
    struct Manner {
        // The box about a damaged file name asks (question icon) rather than informs.
        bool damagedNameAsks = false;
        DownloadPayCheckForm pay;
        // A move while dragging is off goes on to the parent instead of ending here.
        bool passMoveWhileDragOff = false;
    };

    bool IsDownloading() const { return downloading; }
    // The popup that holds the item closed: what its clicks still wait for (the permission and points
    // checks) comes to nothing, with no box and no download, and its next click starts anew.
    void LeaveChecks();

signals:
    void signal_this_clicked(int id, int fileKind, QString file);
    void signal_show_warning(QString text);

public slots:
    // Reveals a downloaded file; otherwise runs the permission, name and points checks and asks the owner
    // for the download.
    void slot_this_clicked();

protected:
    DownloadItemBehaviour(QWidget* parent, int fileKind, const Manner& manner);

    // The local file of the item: the downloaded path, for a 3ds Max file the scene found in its folder.
    QString LocalFile() const;
    // Shows the file in its folder and the drag hint in a tray tip; false, doing nothing, when it is gone.
    bool RevealWithDragHint(const QString& path);
    // Whether the points check of the item's model is under way, whichever control asked for it: a click
    // meanwhile joins it. Nothing here.
    virtual void ShowPayCheckState(bool underWay);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool downloading = false;
    bool dragEnabled = true;

private:
    // The name and points checks of a click, and the download when they pass.
    void CheckNameAndPay(const ShowItemDataModel& clicked, const QString& file);

    Manner manner;
    // The checks of a click are on their way.
    bool checking = false;
};
