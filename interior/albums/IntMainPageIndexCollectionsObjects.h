#pragma once

#include "IF_IntMainPageIndexCollectionsObjects.h"

// One album of the featured, search and collected album pages: the album's models, collected or not, never
// edited.
class IntMainPageIndexCollectionsObjects : public IF_IntMainPageIndexCollectionsObjects {
    Q_OBJECT
public:
    explicit IntMainPageIndexCollectionsObjects(QWidget* parent);

protected:
    IntPageIndexCollectionsObjects_ViewTable* CreateViewTable() override;
};
