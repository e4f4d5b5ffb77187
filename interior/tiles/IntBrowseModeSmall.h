#pragma once

#include "list/IF_BrowseModeSmall.h"

// The Interior model list: the flow of Interior model tiles of one page with the Interior page bar, on the
// page's own dark background. A tile that deleted its downloaded file has the list load its page again.
class IntBrowseModeSmall : public IF_BrowseModeSmall {
    Q_OBJECT
public:
    IntBrowseModeSmall(QWidget* parent, int pageId);

public slots:
    void slot_item_remove_load(int modelId);

protected:
    IF_SelectPagesBar* CreatePagesBar() override;
    IF_BrowseModeSmall_ViewTable* CreateViewTable() override;
    void PlacePagesBar() override;
};
