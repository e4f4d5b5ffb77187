#pragma once

#include "list/BrowseModeSmall_ViewTable.h"

#include <atomic>

class MainPageCollectionsObjects;
class PopupWindowToMakeThumb;

// The tiles of one of the user's albums, 100 album entries to a service page. Page 1 starts with the upload
// tile and the uploads queued for the album; the list starts again from page 1 whenever the upload queue
// changes.
class PageCollectionsObjects_ViewTable : public BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    explicit PageCollectionsObjects_ViewTable(MainPageCollectionsObjects* page);

    // Page 1, the old tiles removed at once.
    void ReloadFromFirstPage();
    int GetCurrentPage() const { return currentPage; }
    PopupWindowToMakeThumb* GetThumbHelp() const { return thumbHelp; }

signals:
    void signals_SelectBarNeedChanged(int page, int pages);

public slots:
    void Slot_SelectPageChanged(int barId, int page);
    void slot_show_how_make_thumb();
    void slot_reinit_load();

protected:
    void LoadData(int arg) override;
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;

private:
    MainPageCollectionsObjects* page = nullptr;
    PopupWindowToMakeThumb* thumbHelp = nullptr;
    std::atomic<int> currentPage{1};
};
