#pragma once

#include "IntPageCollectionsIndex_RowItem.h"

// A tile of the featured albums: never the options button, and its collections counter follows the
// outcome of its own collect click. From that click on the tile hears the page manager's action broadcast
// until the answer for its own album comes: an "AddAlbumCollection" success ("<album>/1/<0 collect,
// 1 uncollect>") turns the counter (chosen and +1, or not chosen and -1, never below 0) and the collected
// flag, so the next click asks for the opposite; a failure ("<album>/0/...") changes nothing. The answer of
// another tile's click is that tile's, and this one keeps waiting. The grid is not reloaded for it.
class IntPageIndexCollectionsAlbum_RowItem : public IntPageCollectionsIndex_RowItem {
    Q_OBJECT
public:
    IntPageIndexCollectionsAlbum_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);

public slots:
    void Slot_Action_Msg_Recv(QString action, QString args) override;

protected:
    void MouseInLook() override {}
    void MouseOutLook() override {}
};
