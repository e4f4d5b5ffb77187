#pragma once

#include "IntBrowseModeSmall_ViewTable.h"

#include <atomic>

class IF_IntMainPageIndexCollectionsObjects;
class IntBrowseModeSmall_RowItem;
class LoadFailedNotice;

// The model grid of one album: the album's models in service pages of 100, shown 20 at a time and 20 more
// at each scroll to the bottom, as Interior model tiles. The album is the item cache's current one; the
// grid starts again from page 1 whenever the album upload queue changes.
//
// Threads: a reload copies the album and the page on the GUI thread and numbers itself; its fetch runs on
// a worker into a map of its own, and only the newest reload's answer is swapped in (FetchNewestItems) and
// moves the page bar. A failed request keeps the tiles and the page bar and says so in a tip; with no tile in
// view (an album just opened) it says so over the grid as well, with a retry. The tiles are rebuilt by the
// list base's timer on the GUI thread.
class IntPageIndexCollectionsObjects_ViewTable : public IntBrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    IntPageIndexCollectionsObjects_ViewTable(IF_IntMainPageIndexCollectionsObjects* ownerPage, int unused = 0);

    // Page 1, the old tiles removed at once.
    void ReloadFromFirstPage();
    // The page asked for last, again.
    void ReloadCurrentPage();
    int GetCurrentPage() const { return currentPage; }

signals:
    void signals_SelectBarNeedChanged(int page, int pageCount);

public slots:
    void Slot_SelectPageChanged(int barId, int page);
    void slot_reinit_load();

protected:
    void LoadData(int reload) override;
    // Worker thread: one page of the album's models into rows (keys from 1), the number of pages into
    // *pageCount. False when the request failed. The base asks for the album's contents.
    virtual bool FetchPage(int albumId, int page, QMap<int, ShowItemDataModel>& rows, int* pageCount);
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;
    // Into the flow, filled, into the rows list, its download click to the owner page.
    void AddTile(IntBrowseModeSmall_RowItem* tile, int key, const ShowItemDataModel& item);

    IF_IntMainPageIndexCollectionsObjects* ownerPage = nullptr;
    std::atomic<int> currentPage{1};

private:
    struct PageRequest {
        int albumId = 0;
        int page = 1;
    };
    void StartReload();
    // GUI thread: the newest answer failed (or not); the notice shows when no tile is left in view.
    void ShowLoadFailed(bool failed);

    ReloadRequests<PageRequest> requests;
    LoadFailedNotice* loadFailedNotice = nullptr;
    int shownPage = 1;               // the page of the items shown; under itemsMutex
};
