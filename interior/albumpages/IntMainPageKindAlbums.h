#pragma once

#include "IF_IntMainPageCollections.h"

// The host of the user's own albums of one kind (713 collection, 714 sales, 715 enterprise): the page's
// albums open editable; the user's navigation to the page reloads its index, also with an album open; a web
// popup that changed an album's models reloads the open album when it names this page. Which created
// albums reload the index is each page's (Slot_ReFresh()).
class IntMainPageKindAlbums : public IF_IntMainPageCollections {
    Q_OBJECT
public:
    IntMainPageKindAlbums(QWidget* parent, int pageId);

    using IF_IntMainPageCollections::Slot_ReFresh;
    int GetPageId() const { return pageId; }

public slots:
    void Slot_ReFresh(int pageId);
    void Slot_ReFresh_ObjectsListPage(int pageId) override;

protected:
    // After InitThisUI: the navigation connected, the page registered.
    void InitKindHost();
    // The albums open editable.
    void SetUpObjectsView() override;

private:
    int pageId = 0;
};
