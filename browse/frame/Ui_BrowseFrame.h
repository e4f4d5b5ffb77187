#pragma once

#include "IF_Ui_BrowseFrame.h"

// The body of a Generic model page: the Generic filter bar over the Generic model list.
class Ui_BrowseFrame : public IF_Ui_BrowseFrame {
    Q_OBJECT
public:
    Ui_BrowseFrame(QWidget* ownerPage, int pageId);

protected:
    QWidget* CreateListView() override;
    IF_Ui_FilterBar* CreateFilterBar() override;
};
