#pragma once

#include "list/BrowseModeSmall_ViewTable.h"

#include <atomic>

class MainPageIndexCollectionsObjects;

// The models of the public album being viewed, 100 to a service page: the item cache's current album, shown
// as Generic model tiles 20 at a time (20 more at each scroll to the bottom) whose download clicks reach the
// view.
class PageIndexCollectionsObjects_ViewTable : public BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    explicit PageIndexCollectionsObjects_ViewTable(MainPageIndexCollectionsObjects* view);

    // Page 1 of the album, the old tiles removed at once.
    void Reload();
    int GetPage() const { return page; }

signals:
    void signals_SelectBarNeedChanged(int page, int pages);

public slots:
    void Slot_SelectPageChanged(int barId, int page);

protected:
    void LoadData(int arg) override;
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;

private:
    MainPageIndexCollectionsObjects* view = nullptr;
    std::atomic<int> page{1};
};
