#pragma once

#include "list/IF_BrowseModeSmall_ViewTable.h"

#include <atomic>

class MainPageCollectionsNoAlbum;
class UI_DataFilter_Generic;

// The model tiles of the unfiled models page: in mode 0 the user's models that are in no album on the
// service (100 a page), in mode 1 the models downloaded to this computer (140 a page, through a local data
// filter made on first use).
class PageCollectionsNoAlbum_ViewTable : public IF_BrowseModeSmall_ViewTable {
    Q_OBJECT
public:
    explicit PageCollectionsNoAlbum_ViewTable(MainPageCollectionsNoAlbum* owner);
    ~PageCollectionsNoAlbum_ViewTable() override;

    void SetMode(int mode) { this->mode = mode; }
    int GetMode() const { return mode; }
    // From page 1, without the tiles of the list shown before.
    void Reload();

signals:
    void signals_SelectBarNeedChanged(int page, int pageCount);

public slots:
    void Slot_SelectPageChanged(int barId, int page);
    // A tile's model left the list (its local file deleted, or collected into an album): its tile goes.
    void slot_remove_skp(QWidget* row);
    void slot_collected_succ(QWidget* row);

protected:
    void LoadData(int arg) override;
    void CreateRow(int key, const ShowItemDataModel& item, bool picRequested) override;

private:
    // Under itemsMutex; each sets the page count.
    // Both fill the page's rows on the loading worker, outside the items lock.
    void FetchServerPage(QMap<int, ShowItemDataModel>& rows, int& firstKey, int& pageCount);
    void FetchLocalPage(QMap<int, ShowItemDataModel>& rows, int& firstKey, int& pageCount);

    MainPageCollectionsNoAlbum* owner = nullptr;
    std::atomic<int> currentPage{1};
    std::atomic<int> mode{0};
    UI_DataFilter_Generic* localFilter = nullptr;
};
