#pragma once

#include "IF_MainPageModelBrowse.h"

class QGridLayout;

// A Generic model page (301-310, 314, and through its subclass 312): a white page holding the browse frame of
// its page id in the right-hand column of its grid. The frame comes from the browse library's maker; the page
// hands its list, page bar and filter bar on to the page manager.
class MainPageModelBrowse : public IF_MainPageModelBrowse {
    Q_OBJECT
public:
    MainPageModelBrowse(int pageId, QWidget* parent);

    IF_BrowseView* GetBrowseView() override;
    IF_SelectPagesBar* GetPager() override;
    IF_Ui_FilterBar* GetFilterBar() override;
    // Asks the frame to reload its list on a worker thread.
    void ReloadList();
    QWidget* GetBrowseFrame() const { return m_frame; }

protected:
    // Makes the frame for the page id with the page as parent and keeps it.
    virtual QWidget* CreateBrowseFrame();
    void InitUi();

private:
    QGridLayout* m_layout = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_parent = nullptr;
};
