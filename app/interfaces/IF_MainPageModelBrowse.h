#pragma once

#include <QWidget>

class IF_BrowseView;
class IF_SelectPagesBar;
class IF_Ui_FilterBar;
class QGridLayout;

// A model browse page of either edition (Generic 301-310, 312, 314; Interior 700-707, 709, 711, 717, 718):
// its list, the list's page bar and the filter bar, which the page manager reaches by page id. The page
// registers itself under the id its creator passes.
//
// An edition's page makes its browse frame (CreateBrowseFrame, through InitUi) and hands on the frame's
// parts; a page without a frame answers null for each.
class IF_MainPageModelBrowse : public QWidget {
    Q_OBJECT
public:
    IF_MainPageModelBrowse(QWidget* parent, int pageId);

    int GetPageId() const { return m_pageId; }

    // Null while the page has none.
    virtual IF_BrowseView* GetBrowseView();
    virtual IF_SelectPagesBar* GetPager();
    // Makes the bar first when the frame left it for later.
    virtual IF_Ui_FilterBar* GetFilterBar();
    // The bar, or null while it is still to be made.
    IF_Ui_FilterBar* FilterBarIfMade();
    // The bar's menus reloaded now, or as soon as the frame makes the bar.
    void ReloadFilterMenus();
    // Asks the frame to reload its list on a worker thread.
    void ReloadList();
    QWidget* GetBrowseFrame() const { return m_frame; }

protected:
    // Makes the edition's frame for the page id with the page as parent. None in the base.
    virtual QWidget* CreateBrowseFrame();
    // The frame, in the right-hand column of a grid without spacing; the left-hand column stays empty.
    void InitUi();

    QWidget* m_frame = nullptr;

private:
    QGridLayout* m_layout = nullptr;
    int m_pageId = 0;
};
