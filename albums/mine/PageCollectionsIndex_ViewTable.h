#pragma once

#include "Father_Table_Flow_FastReload.h"
#include "JsonItemRecord.h"

#include <QMap>
#include <QMutex>

#include <atomic>

// The album tiles of the album index: one page of the user's own collection albums (100 a page), with the
// "新建相册" tile (key 0) in front on page 1. A page loads on a worker thread; the tiles are rebuilt on the
// GUI thread.
class PageCollectionsIndex_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    // The owner is the page whose slots the tiles are connected to.
    PageCollectionsIndex_ViewTable(QObject* owner, int unused = 0);

    // From page 1.
    void Reload();
    int GetCurrentPage() const { return currentPage; }

signals:
    // True when the page holds no album of the user (at most the "新建相册" tile). A failed load is not
    // "none".
    void signals_no_result(bool none);
    // After each rebuild: whether the page's list request failed. Such a page shows no tile at all, not even
    // "新建相册", so it cannot pass for a user without albums.
    void signals_load_failed(bool failed);
    void signals_SelectBarNeedChanged(int page, int pageCount);

public slots:
    // The index pages only through its page bar.
    void slot_collide_bottom();
    void Slot_SelectPageChanged(int barId, int page);
    // Fills the map with the current page; a failed call leaves it empty.
    virtual void FetchPage();

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

    QObject* owner = nullptr;
    QMap<int, JsonItemRecord> albums;
    QMutex albumsMutex;
    std::atomic<int> currentPage{1};
    bool loadFailed = false; // the last FetchPage's request failed (under albumsMutex)
};
