#pragma once

#include "IF_IntMainPageIndexCollectionsObjects.h"

// One enterprise album (page 715's sub-page 31602): every member edits its title and tags and uploads into
// it (as enterprise models); only the enterprise owner edits its introduction and takes models out of it.
// The service enforces the same rights: its refusal of a removal is told with the owner rule's tip.
class IntMainPageBizCollectionsObjects : public IF_IntMainPageIndexCollectionsObjects {
    Q_OBJECT
public:
    explicit IntMainPageBizCollectionsObjects(QWidget* host);

    // As the frame's, but the introduction stays read-only for anyone but the owner.
    void SetEditable(bool editable) override;

protected:
    IntPageIndexCollectionsObjects_ViewTable* CreateViewTable() override;
    void ShowRemovalRefused() override;
};
