#pragma once

#include "Father_Table_Flow_Row.h"
#include "ShowItemDataModel.h"

#include <QPoint>
#include <QString>

#include <functional>

class QDrag;
class QLabel;

// The base of every model tile: the model it shows, the thumbnail poll, the drag of the downloaded SketchUp
// file out of the client and the reveal of that file. What a tile looks like and how it downloads is the
// concrete tile's.
//
// The tile's model crosses signals by value (signal_item_clicked); such connections are direct, between
// objects of the GUI thread.
class BrowseModeSmall_RowItemBase : public Father_Table_Flow_Row {
    Q_OBJECT
public:
    // Runs a prepared drag; by default QDrag::exec with the copy action. Tests look at the drag instead.
    using DragRunner = std::function<void(QDrag& drag)>;

    BrowseModeSmall_RowItemBase(Father_Table_Flow* ownerTable, int kind, bool picRequested);

    virtual void ShowThumbnail(QString path) = 0;
    virtual void SetPicRequested(bool requested) { picRequested = requested; }
    virtual void InitThisUI() = 0;
    virtual void ShowDownloadedState() = 0;
    virtual void ShowDownloadingState() = 0;
    virtual void ShowNotDownloadedState() = 0;
    virtual void SetItemData(int key, ShowItemDataModel item) = 0;
    // False when the model is not this tile's; true when the tile took the notice.
    virtual bool OnItemFinishedLoading(int modelId, bool ok) = 0;
    virtual void SetDownloadButtonIcon() = 0;

    // Shows the file in its folder with a hint on dragging; a missing file drops the tile back to not
    // downloaded.
    virtual void RevealDownloadedFile(QString path);
    // Drags a copy of the downloaded file named after the model, then records the use; nothing while that
    // copy is being made.
    virtual void StartDragModel();
    // Drags the file at path, then records the use.
    void StartDragModel(const QString& path);
    // A left press 20 pixels below the tile's top, at its centre.
    virtual void SimulatePressAtRow();
    // After the local file was deleted.
    virtual void OnAfterDelete() = 0;

    const ShowItemDataModel& GetItem() const { return item; }
    int GetItemKey() const { return itemKey; }
    bool IsDownloading() const { return downloading; }
    bool IsThumbShown() const { return thumbShown; }
    bool IsPolling() const { return thumbTimerId != 0; }
    int GetPollTicks() const { return pollTicks; }
    void SetBusy(bool on) { busy = on; }

    // For tests: how drags run (empty: QDrag::exec), the poll period and how many ticks a tile waits.
    static void SetDragRunner(DragRunner runner);
    static void SetThumbPollPeriodMs(int ms);
    static void SetThumbPollLimit(int ticks);

signals:
    void signal_this_clicked(int modelId, QString skpUrl);
    void signal_btn_look_big_pic_clicked(QString bigThumbUrl, QString name);
    void signal_btn_add_to_collections_clicked(int modelId);
    void signal_item_clicked(ShowItemDataModel item);

public slots:
    virtual void slot_this_clicked() = 0;
    virtual void slot_look_good_clicked() = 0;
    virtual void slot_delete_skp_clicked() = 0;
    virtual void slot_btn_look_big_pic_clicked() = 0;
    virtual void slot_btn_add_to_collections_clicked() = 0;
    virtual void Slot_collected_succ(int modelId) = 0;
    virtual void slot_item_clicked() = 0;

protected:
    // The points check of a download click (PassDownloadPayCheck): once it passes, the tile that shows the
    // clicked model shows the download, and start asks for it, through the clicked tile, or the tile built
    // in its place when the list was built again meanwhile, or none (nullptr) when the list shows the model
    // no more: the click is not lost with its tile. A click while the model's check is on its way joins it,
    // and a second one of the same list (or tile) starts nothing. Until the check has answered, the clicked
    // control shows its loading state, so the click is seen to have been taken however long the service
    // takes.
    using DownloadStart = std::function<void(BrowseModeSmall_RowItemBase* via, const ShowItemDataModel& clicked)>;
    void PassPayCheckThenDownload(DownloadStart start);
    // The control a download click comes from (none by default).
    virtual QWidget* DownloadControl() const { return nullptr; }
    // The tile changed its item: its list builds it from the changed one when it is built again.
    void KeepItemInList();
    // The tile's model left its list (collected, its file deleted): hidden, and built hidden again.
    void TakeOutOfList();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Whether the model's downloaded file is there (one look at its metadata).
    bool HasDownloadedFile() const;

    static int ThumbPollPeriodMs();
    static int ThumbPollLimit();

    Father_Table_Flow* ownerTable = nullptr;
    int thumbTimerId = 0;
    int pollTicks = 0;
    int itemKey = -1;
    ShowItemDataModel item;
    int rowKind = 0;
    bool thumbShown = false;
    QString picPath;
    QPoint pressPos;
    bool downloading = false;
    bool picRequested = false;
    bool busy = false;

public:
    // The download control's loading state: a turning picture over it. The list shows it on a tile it builds
    // while its model's check is still on its way.
    void ShowPreparingDownload(bool on);

private:
    QLabel* preparingMark = nullptr; // made at the first check
};
