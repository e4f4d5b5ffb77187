#pragma once

#include "IntMainPageCollectionsObjects_RowItem.h"

// A model tile of an enterprise album, built for page 715: the enterprise owner's "取消" takes the model out
// of the album; for every other member the button is hidden, and a click that reaches it anyway is refused
// with "只有企业主才能取消收藏/删除模型。" and asks nothing of the service. The owner flag is read at each use;
// the service decides again (the page tells its refusal the same way).
class IntMainPageBizCollectionsObjects_RowItem : public IntMainPageCollectionsObjects_RowItem {
    Q_OBJECT
public:
    IntMainPageBizCollectionsObjects_RowItem(Father_Table_Flow* ownerGrid, bool picRequested);

    void SetItemData(int key, ShowItemDataModel item) override;

public slots:
    void slot_btn_add_to_collections_clicked() override;
};
