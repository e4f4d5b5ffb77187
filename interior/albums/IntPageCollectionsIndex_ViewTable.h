#pragma once

#include "Father_Table_Flow_FastReload.h"
#include "JsonItemRecord.h"
#include "ReloadNumbers.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>
#include <optional>

class IntAlbumCoversInView;
class IntPageCollectionsIndex_RowItem;
class LoadFailedNotice;

// The album grid of the Interior album pages: one page of up to 100 album tiles, paged by the page bar
// (never by scrolling to the bottom).
//
// Threads: a reload copies what it asks for (the page and the request arguments) on the GUI thread and
// numbers itself; its fetch runs on a worker into a map of its own. Only the newest reload's answer is
// swapped in, under the grid's mutex, and only it moves the page bar and the count; an overtaken answer is
// dropped. A failed request keeps the tiles, the page bar and the count as they are and says so in a tip;
// a grid that must not show an old list as the answer empties itself instead (ClearsOnFailure). A failure
// that leaves no tile in view says so over the grid, with a retry, instead of the owner's no-result state.
// The tiles are rebuilt on the GUI thread, a few per turn of the event loop.
class IntPageCollectionsIndex_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    using AlbumMap = QMap<int, JsonItemRecord>; // position in the answer from 1 -> album
    using Args = QMap<QString, QString>;

    // What one reload asks for, copied when it starts.
    struct PageRequest {
        int page = 1;
        Args args;
    };

    IntPageCollectionsIndex_ViewTable(QWidget* ownerPage, int unused = 0);

    // Page 1.
    void ReloadFromFirstPage();
    // The page asked for last, again.
    void ReloadCurrentPage();
    int GetCurrentPage() const { return currentPage; }
    // The albums shown.
    AlbumMap GetEntries();

signals:
    void signals_no_result(bool none);
    void signals_SelectBarNeedChanged(int page, int pageCount);
    void signal_send_total_count(int count);
    // After each answer of the newest reload: whether it failed with no tile left in view.
    void signals_load_failed(bool failed);

public slots:
    void slot_collide_bottom() {}
    void Slot_SelectPageChanged(int barId, int page);

protected:
    void LoadData(int reload) override;
    void RebuildRows() override;
    // Worker thread: the albums of the request's page into `albums` (keys from 1), the number of pages into
    // *pageCount and the number the count text shows into *total. False when the request failed.
    virtual bool FetchPage(const PageRequest& request, AlbumMap& albums, int* pageCount, int* total) = 0;
    // GUI thread, when a reload starts: the arguments it sends. None in the base.
    virtual Args RequestArgs();
    virtual IntPageCollectionsIndex_RowItem* CreateRowItem();
    // The tile's clicks, delete and collect to the owner page.
    virtual void ConnectRowItem(IntPageCollectionsIndex_RowItem* tile);
    // After a rebuild: whether the owner page's no-result text shows for the albums shown; no value leaves
    // it as it is. The base, for the user's own albums: one album counts as none (the page then hints at
    // collecting models), and no album leaves the text alone. Any thread, under the grid's mutex.
    virtual std::optional<bool> NoResultFor(const AlbumMap& shown) const;
    // Whether a failed request empties the grid (page 1 of 1, count 0) rather than keep what it shows.
    virtual bool ClearsOnFailure() const { return false; }

    QWidget* ownerPage = nullptr;
    AlbumMap entries;
    QMutex entriesMutex;
    std::atomic<int> currentPage{1};

private:
    void StartReload();
    // GUI thread: tells the owner page what NoResultFor says of the albums shown, then builds a tile per
    // album in slices (see BuildRowsInSlices), then the filler.
    void BuildTiles();

    ReloadNumbers reloads;
    ReloadRequests<PageRequest> requests;
    IntAlbumCoversInView* coversInView = nullptr; // the covers of the tiles in view first
    LoadFailedNotice* loadFailedNotice = nullptr;
    bool loadFailed = false;         // the newest answer failed and left no album; under entriesMutex
    int shownPage = 1;               // the page of the albums in `entries`; under entriesMutex
};
