#pragma once

#include "IF_IntMainPageCollections.h"

// Page 713, "我的收藏集": the user's own collection albums (kind 1) and, opened from them, one album whose
// title, introduction and tags the user edits and into which models are uploaded. It reloads its index when
// the user navigates to it (even with an album open), and after an album was created only when that album
// is a collection album ("1" under "createNewAlbum"/"type" in the item cache's texts); a web popup that
// changed an album's models reloads the open album when it names this page.
class IntMainPageCollections : public IF_IntMainPageCollections {
    Q_OBJECT
public:
    explicit IntMainPageCollections(QWidget* parent);

public slots:
    void Slot_ReFresh() override;
    void Slot_ReFresh(int pageId);
    void Slot_ReFresh_ObjectsListPage(int pageId) override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
