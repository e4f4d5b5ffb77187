/*
 * Builds a page whose single grid cell holds the model list. The page keeps no pager of its own:
 * it asks the list for it, so both getters depend on the list created in the constructor.
 */
#include "MainPageModelBrowse_StandIn.h"
#include "UiHelpers.h"
#include "list/BrowseModeSmall.h"

#include <QGridLayout>

MainPageModelBrowse_StandIn::MainPageModelBrowse_StandIn(QWidget* parent, int pageId)
    : IF_MainPageModelBrowse(parent, pageId) {
    setObjectName(QStringLiteral("MainPageModelBrowse_%1").arg(pageId));
    m_list = new BrowseModeSmall(this, pageId);
    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->addWidget(m_list, 0, 0);
}

IF_BrowseView* MainPageModelBrowse_StandIn::GetBrowseView() {
    return m_list;
}

IF_SelectPagesBar* MainPageModelBrowse_StandIn::GetPager() {
    return m_list->GetPager();
}
