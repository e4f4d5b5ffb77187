#pragma once

#include <QWidget>

class IF_BrowseView;
class IF_SelectPagesBar;
class IF_Ui_FilterBar;

// A model browse page of either edition (Generic 301-310, 312, 314; Interior 700-707, 709, 711, 717, 718):
// its list, the list's page bar and the filter bar, which the page manager reaches by page id. The page
// registers itself under the id its creator passes.
class IF_MainPageModelBrowse : public QWidget {
    Q_OBJECT
public:
    IF_MainPageModelBrowse(QWidget* parent, int pageId);

    int GetPageId() const { return m_pageId; }

    // Null while the page has none.
    virtual IF_BrowseView* GetBrowseView() = 0;
    virtual IF_SelectPagesBar* GetPager() = 0;
    virtual IF_Ui_FilterBar* GetFilterBar() = 0;

private:
    int m_pageId = 0;
};
