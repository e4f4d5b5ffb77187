#pragma once

#include "Father_Table_Flow.h"
#include "ReloadNumbers.h"
#include "ShowItemDataModel.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>

#include <functional>

class BrowseModeSmall_RowItemBase;
class IF_BrowseModeSmall;
class QTimer;

// The flow table of a model list: the current page's items keyed by their position in the whole result,
// the tiles made from them, and the paging through them at the bottom (20 tiles at first, 20 more for each
// scroll to the bottom, never more than the page holds).
//
// Threads: LoadData runs on a worker and touches only the items and the paging numbers, under itemsMutex;
// the tiles are built, added and told about downloads on the GUI thread.
//
// A table whose tiles cost more to build (rowsInSlices) builds a batch of 20 across turns of the event loop,
// from a copy of the batch's items; a scroll to the bottom that comes meanwhile waits for the batch to end,
// where it would have come had the batch been built in one go.
//
// A page out of sight (another page of its window shown) keeps its items but not its tiles, which hold
// widgets and decoded thumbnails; shown again it builds as many tiles as it had from the same items, unless a
// reload is under way, whose rebuild makes them anyway. A page that leaves the view while a batch is still
// being built or a load runs lets its tiles go once that work has ended. So what a tile shows lives in the
// table's data, not on the tile: the items (a finished download marks its model's items even when no tile is
// there to hear it; a tile writes back what it changed of its item), the selected tile's key, and the keys of
// tiles taken out of the list; a running download is the page manager's. A reload starts all of these anew.
class IF_BrowseModeSmall_ViewTable : public Father_Table_Flow {
    Q_OBJECT
public:
    static constexpr int kRowStep = 20;

    IF_BrowseModeSmall_ViewTable(IF_BrowseModeSmall* ownerList, int pageId);

    // Marks the model's items downloaded (ok), then offers the end of the download to the tiles in order
    // until one takes it.
    void DispatchRowFinishedloading(int modelId, bool ok);
    // A tile changed its item (its file deleted, its download ended): the item it is built from again.
    void KeepRowItem(int key, const ShowItemDataModel& item);
    // A tile whose model left the list (collected into an album, its file deleted) is hidden, and stays
    // hidden when it is built again from the same items.
    void TakeRowOutOfList(QWidget* row);
    // The tiles of the model show whether its download points check is under way, whoever asked for it
    // (DownloadPayChecks): a tile built while it runs shows it too.
    void ShowPayCheck(int modelId, bool underWay);
    // The tile that shows the model now, if one does: a rebuild makes new tiles of the same items.
    BrowseModeSmall_RowItemBase* TileOfModel(int modelId);
    // A download the list asks for itself, as its tiles' requests do, when no tile shows the model any more.
    void RequestDownload(const ShowItemDataModel& item);
    // How many tiles may exist before the next scroll to the bottom.
    int GetRowLimit();
    int GetBeginKey();

signals:
    // After each load: whether the page holds no items. A failed load is not "none".
    void signals_no_result(bool none);
    // After each load, following signals_no_result: whether the page's request failed.
    void signals_load_failed(bool failed);

public slots:
    void slot_collide_bottom();

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Makes the tile of one item, adds it to the flow and the rows list and connects its download request.
    virtual void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) = 0;
    // What every CreateRow does with its new tile: into the flow, filled, into the rows list, its download
    // request to the owner list.
    void AddRow(BrowseModeSmall_RowItemBase* row, int key, const ShowItemDataModel& item);

    // The paging step after a walk that stopped at a limit.
    void RaiseRowLimit();
    // After a rebuild: the thumbnails of the new tiles that are not on disk yet, in key order.
    virtual void RequestThumbnails(const QList<ShowItemDataModel>& missing);
    // After a scroll to the bottom: the items of the tiles it added, in key order (their tiles ask for their
    // own thumbnails).
    virtual void RowsScrolledIn(const QList<ShowItemDataModel>&) {}

    // What a numbered fetch came to: a page with rows or without, a failed request (the table keeps what it
    // shows), or a result that a newer reload overtook (dropped, whatever it held).
    enum class Fetched { Rows, NoRows, Failed, Superseded };

    // Runs fetch(rows, firstKey) on a copy of the items and the first key with no lock held, so a rebuild on
    // the GUI thread never waits for the service or the store; the fetch returns false when its request
    // failed. Then, under itemsMutex, a result of the newest reload (`reload`, a number from `reloads`; 0 for
    // a list that does not number its reloads) is swapped in and the paging starts over.
    template <typename Fetch> Fetched FetchNewestItems(int reload, Fetch&& fetch) {
        QMap<int, ShowItemDataModel> rows;
        int first = 0;
        {
            QMutexLocker lock(&itemsMutex);
            rows = items;
            first = beginKey;
        }
        const bool fetched = fetch(rows, first);
        QMutexLocker lock(&itemsMutex);
        if (reload != 0 && !reloads.IsNewest(reload))
            return Fetched::Superseded;
        if (!fetched)
            return Fetched::Failed;
        items.swap(rows);
        beginKey = first;
        rowLimit = kRowStep;
        return items.isEmpty() ? Fetched::NoRows : Fetched::Rows;
    }
    // The unnumbered form for fetches that cannot fail: whatever they leave is shown. Returns whether the
    // page is empty.
    template <typename Fetch> bool FetchItems(Fetch&& fetch) {
        return FetchNewestItems(0, [&fetch](QMap<int, ShowItemDataModel>& rows, int& firstKey) {
                   fetch(rows, firstKey);
                   return true;
               }) == Fetched::NoRows;
    }

    IF_BrowseModeSmall* ownerList = nullptr;
    QMap<int, ShowItemDataModel> items;
    QMutex itemsMutex;
    int rowLimit = kRowStep;
    int beginKey = 0;
    int pageId = 0;
    // Numbers the reloads of a list that drops overtaken results (FetchNewestItems).
    ReloadNumbers reloads;
    // Set by a subclass's constructor: batches are built in slices.
    bool rowsInSlices = false;

private:
    using Batch = QList<QPair<int, ShowItemDataModel>>;
    // Makes the tiles of a batch, at once or in slices; done(items of the tiles whose thumbnail file is
    // missing, when wanted; else every item) after the last.
    void BuildBatch(const Batch& batch, bool picRequested, bool onlyMissing,
                    std::function<void(const QList<ShowItemDataModel>&)> done);

    // What every new tile takes from the table: its selection, its place out of the list, and the table's
    // hearing of its clicks.
    void RowMade(QWidget* row, int key);

    // The tiles and the window's view (see the class comment). GUI thread.
    enum class ViewState {
        InView,  // in its window's view, or hidden with the whole window, which shows the same page again
        Leaving, // out of the window's view with work under way that would make tiles after a clear (a batch
                 // being built, a load and its rebuild): the tiles go once it has ended
        Away,    // out of the window's view, the tiles gone: awayRows of them are built again when shown
    };
    enum class ViewEvent {
        Hidden,  // hideEvent
        Shown,   // showEvent
        Rebuilt, // RebuildRows made tiles of new items
        Look,    // a batch ended, or the look again while Leaving (a load ends on a worker, unseen here)
    };
    // Every change of the view state: the event, then what the state it leads to asks for.
    void OnView(ViewEvent event);
    void SetViewState(ViewState state);
    // Out of the window's view: a hidden or minimised window shows the same page again.
    bool OutOfView() const;
    // Builds again the first count tiles of the items, as they were when they went.
    void BuildAwayRows(int count);

    bool collidePending = false; // a scroll to the bottom came while a batch was built
    ViewState viewState = ViewState::InView;
    int awayRows = 0;            // Away: the tiles that went
    QTimer* leavingLook = nullptr; // runs while Leaving
    int selectedKey = -1;        // the tile last clicked, -1 none; GUI thread
    QSet<int> keysOutOfList;     // tiles hidden by TakeRowOutOfList; GUI thread
};
