#pragma once

#include "mine/PageCollectionsIndex_ViewTable.h"

#include <QString>

class PageIndexCollectionsAlbum_RowItem;

// The album grid of the public album index: one page of 100 recommended public albums (the block's creator
// id 0) or of one user's albums. No "新建相册" tile and no deletion; the first album's JSON goes out so that
// the block can title a user's list. A failed request shows no album rather than the previous page, and says
// that it failed (signals_load_failed).
class PageIndexCollectionsAlbums_ViewTable : public PageCollectionsIndex_ViewTable {
    Q_OBJECT
public:
    // owner: the MainPageIndexCollectionsAlbums whose creator id chooses the list.
    explicit PageIndexCollectionsAlbums_ViewTable(QObject* owner);

signals:
    void signal_send_data(QString albumJson);

public slots:
    void FetchPage() override;

protected:
    void RebuildRows() override;
    // The tile of one album; the top page's results make their own kind.
    virtual PageIndexCollectionsAlbum_RowItem* CreateTile();
};
