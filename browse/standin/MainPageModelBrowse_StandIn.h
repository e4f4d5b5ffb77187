#pragma once

#include "IF_MainPageModelBrowse.h"

class BrowseModeSmall;
class QGridLayout;

// What a Generic model page is until the browse frame with its filter bar exists: the page's model list
// with its page bar, registered under the page's id. It has no filter bar.
class MainPageModelBrowse_StandIn : public IF_MainPageModelBrowse {
    Q_OBJECT
public:
    MainPageModelBrowse_StandIn(QWidget* parent, int pageId);

    IF_BrowseView* GetBrowseView() override;
    IF_SelectPagesBar* GetPager() override;
    IF_Ui_FilterBar* GetFilterBar() override { return nullptr; }

    BrowseModeSmall* GetList() const { return m_list; }

private:
    QGridLayout* m_layout = nullptr;
    BrowseModeSmall* m_list = nullptr;
};
