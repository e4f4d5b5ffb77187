#pragma once

#include "IntPageCollectionsIndex_RowItem.h"

// One album of the search results: the album tile without hover (no options button, so no edit or delete).
// After its own collect click the tile hears the next "AddAlbumCollection" broadcast and, when the request
// succeeded for its album, turns its collections counter and its collected flag over, so the next click
// sends the opposite request.
class IntPageSearchResultAlbum_RowItem : public IntPageCollectionsIndex_RowItem {
    Q_OBJECT
public:
    IntPageSearchResultAlbum_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);

public slots:
    // "AddAlbumCollection" with "<album id>/<1 success, 0 failure>/<1 was collected, 0 was not>".
    void Slot_Action_Msg_Recv(QString action, QString args) override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
