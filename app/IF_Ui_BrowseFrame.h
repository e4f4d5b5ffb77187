#pragma once

class IF_BrowseView;
class IF_SelectPagesBar;
class IF_Ui_FilterBar;

// The browse frame of a model page (a filter bar over the model list) as the page shells of app/ reach it.
// The frame classes of the browse library implement it beside their widget base; a page shell makes its
// frame with IF_WidgetMaker::MakePart("Ui_BrowseFrame", page, pageId) and hands these on to the page manager.
class IF_Ui_BrowseFrame {
public:
    virtual ~IF_Ui_BrowseFrame() = default;

    // Null while the frame has none.
    virtual IF_BrowseView* GetBrowseView() = 0;
    virtual IF_SelectPagesBar* GetPager() = 0;
    virtual IF_Ui_FilterBar* GetFilterBar() = 0;
    // Restarts the frame's list load on a worker thread.
    virtual void ReloadAsync() = 0;
};
