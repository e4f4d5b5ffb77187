#pragma once

#include "IntPageCollectionsIndex_RowItem.h"

// A tile of the albums the user collected: always shown as collected, its counter reading "取消"
// ("取消收藏"), whose click asks to uncollect the album; no options button under the pointer.
class IntPageCollectedAlbumsIndex_RowItem : public IntPageCollectionsIndex_RowItem {
    Q_OBJECT
public:
    IntPageCollectedAlbumsIndex_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);

public slots:
    void SetItemData(int key, JsonItemRecord item) override;
    void slot_ql_collect_clicked() override;

protected:
    void MouseInLook() override {}
    void MouseOutLook() override {}
};
