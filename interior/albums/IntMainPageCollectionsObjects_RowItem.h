#pragma once

#include "IntBrowseModeSmall_RowItem.h"

// A model tile in one of the user's own albums: its collect counter reads "取消" ("取消收藏") and takes the
// model out of the album instead. The page id is the tile's own (316 for the album pages, 714 for the sales
// albums, whose tiles tell a model's review state).
class IntMainPageCollectionsObjects_RowItem : public IntBrowseModeSmall_RowItem {
    Q_OBJECT
public:
    IntMainPageCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid, int pageId, bool picRequested);

    void SetItemData(int key, ShowItemDataModel item) override;

signals:
    // (the model's album entry id, the model id)
    void signal_remove_collection(int albumEntryId, int modelId);

public slots:
    void slot_btn_add_to_collections_clicked() override;
};
