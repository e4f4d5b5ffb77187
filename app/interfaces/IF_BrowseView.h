#pragma once

// The model list of a browse page as the page manager reaches it: reloading the page its data filter
// stands on, and the end of a model-file download started from this page. The list widgets of both
// editions implement it beside their widget base.
class IF_BrowseView {
public:
    virtual ~IF_BrowseView() = default;

    // Loads the filter's current page on a worker thread and rebuilds the rows on the GUI thread.
    virtual void ReloadAsync() = 0;
    // The download of the model's file ended; the row of that model shows the outcome.
    virtual void slot_item_Finishedloading(int modelId, bool ok) = 0;
};
