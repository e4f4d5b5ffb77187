#pragma once

#include "IF_IntMainPageIndexCollectionsObjects.h"

// One of the user's own collection albums (the my-albums host's sub-page 31602): the one-album page whose
// tiles take models out of the album. It uploads into collection albums until its host sets another kind.
class IntMainPageCollectionsObjects : public IF_IntMainPageIndexCollectionsObjects {
    Q_OBJECT
public:
    explicit IntMainPageCollectionsObjects(QWidget* parent);

protected:
    IntPageIndexCollectionsObjects_ViewTable* CreateViewTable() override;
};
