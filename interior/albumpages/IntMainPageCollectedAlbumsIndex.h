#pragma once

#include "IntMainPageCollectionsIndex.h"

// The index of page 712: the albums the user collected ("收藏的精选集"), newest collected first, without a
// create button; the service's hot album tags stay hidden, so the list asks with "sort" "time" and no tag.
// The page manager's navigation to 712 reloads the list from page 1, also behind an album that is open.
class IntMainPageCollectedAlbumsIndex : public IntMainPageCollectionsIndex {
    Q_OBJECT
public:
    explicit IntMainPageCollectedAlbumsIndex(QWidget* host);

    // The arguments SetListRequestArgs wrote last, for the grid's next reload.
    Args GetCollectedArgs() const { return collectedArgs; }

public slots:
    void Slot_ReFresh(int pageId) override;

protected:
    IntPageCollectionsIndex_ViewTable* CreateViewTable() override;
    void InitTagsFilter() override;
    // "tag" (the chosen tag, "" for none) and "sort" "time", also into the album driver's collected-album
    // arguments.
    void SetListRequestArgs() override;

private:
    Args collectedArgs;
};
