/*
 * Gives the base frame its list and filter bar, both newly made as children of the frame under its
 * page id.
 */
#include "Ui_BrowseFrame.h"
#include "filters/Ui_FilterBar.h"
#include "list/BrowseModeSmall.h"

Ui_BrowseFrame::Ui_BrowseFrame(QWidget* owner, int id) : IF_Ui_BrowseFrame(owner, id) {
    InitThisUI();
}

QWidget* Ui_BrowseFrame::CreateListView() {
    return new BrowseModeSmall(this, pageId);
}

IF_Ui_FilterBar* Ui_BrowseFrame::CreateFilterBar() {
    return new Ui_FilterBar(this, pageId);
}
