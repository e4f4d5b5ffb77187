#pragma once

#include "IF_Ui_BrowseFrame.h"

// The body of an Interior model page: the Interior filter bar over the Interior model list. The list comes
// from the maker registered for "IntBrowseModeSmall" (the Interior edition's pages); without one the frame
// shows the bar over an empty place and the page manager finds no list to reload.
class Int_Ui_BrowseFrame : public IF_Ui_BrowseFrame {
    Q_OBJECT
public:
    Int_Ui_BrowseFrame(QWidget* ownerPage, int pageId);

protected:
    QWidget* CreateListView() override;
    IF_Ui_FilterBar* CreateFilterBar() override;
};
