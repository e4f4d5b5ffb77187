#pragma once

#include "IntPageCollectionsIndex_RowItem.h"

// A tile of the enterprise albums: no collections counter and no collect; the options button ("编辑",
// "删除") only for the enterprise owner, whose flag is read at each hover.
class IntMainPageBizCollections_RowItem : public IntPageCollectionsIndex_RowItem {
    Q_OBJECT
public:
    IntMainPageBizCollections_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);

public slots:
    void SetItemData(int key, JsonItemRecord item) override;
    void slot_ql_collect_clicked() override {}

protected:
    void MouseInLook() override;
};
