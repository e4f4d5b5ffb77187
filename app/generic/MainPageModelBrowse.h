#pragma once

#include "IF_MainPageModelBrowse.h"

// A Generic model page (301-310, 314, and through its subclass 312): a white page holding the browse frame of
// its page id in the right-hand column of its grid. The frame comes from the browse library's maker; the page
// hands its list, page bar and filter bar on to the page manager.
class MainPageModelBrowse : public IF_MainPageModelBrowse {
    Q_OBJECT
public:
    MainPageModelBrowse(int pageId, QWidget* parent);

protected:
    QWidget* CreateBrowseFrame() override;

private:
    QWidget* m_parent = nullptr;
};
