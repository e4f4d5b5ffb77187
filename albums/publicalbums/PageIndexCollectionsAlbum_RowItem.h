#pragma once

#include "mine/PageCollectionsIndex_RowItem.h"

// An album tile of the public album lists: the tile of the user's own albums without the delete button on
// hover.
class PageIndexCollectionsAlbum_RowItem : public PageCollectionsIndex_RowItem {
    Q_OBJECT
public:
    explicit PageIndexCollectionsAlbum_RowItem(PageCollectionsIndex_ViewTable* table);

protected:
    void MouseInLook() override;
    void MouseOutLook() override;
};
