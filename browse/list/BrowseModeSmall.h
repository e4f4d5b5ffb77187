#pragma once

#include "IF_BrowseModeSmall.h"

// The Generic model list: white, with the Generic page bar.
class BrowseModeSmall : public IF_BrowseModeSmall {
    Q_OBJECT
public:
    BrowseModeSmall(QWidget* parent, int pageId);

protected:
    IF_SelectPagesBar* CreatePagesBar() override;
    IF_BrowseModeSmall_ViewTable* CreateViewTable() override;
    void PlacePagesBar() override;
};
