#pragma once

#include "FoldableTagsFilter.h"
#include "IntAlbumPageSupport.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "IntSelectPagesBar.h"
#include "filters/IntUi_GroupOrders.h"

#include <QString>

class IntPageSearchResultAlbum_ResultNumberTxt;
class IntPageSearchResultAlbum_ResultTitle;
class QGridLayout;
class QWidget;

// What the Interior album index pages (the featured albums and the user's own albums) build and wire alike.
namespace IntAlbumIndexParts {

// The head row of an index's filter bar: the breadcrumb, the chosen tag's name (hidden until a tag is
// chosen) and the count, left to right 3 pixels apart, the rest of the row empty.
struct TitleRow {
    IntPageSearchResultAlbum_ResultTitle* breadcrumb = nullptr;
    IntPageSearchResultAlbum_ResultNumberTxt* countText = nullptr;
    TagsFilterMenuTitle* chosenTagTitle = nullptr;
    QGridLayout* grid = nullptr;
};

// The row's widgets in the bar, the count reading "共有 N <countNoun>"; the caller places the grid.
TitleRow BuildTitleRow(QWidget* bar, const QString& breadcrumb, const QString& countNoun);

// Wires an index's album grid, page bar, order row and tag bar to the page's slots of the same names, and
// its tag bar, chosen-tag title and all-tags panel to each other. The total count comes queued, as the grid
// sends it from its reload.
template <typename Page>
void ConnectIndexParts(Page* page, IntPageCollectionsIndex_ViewTable* grid, IntSelectPagesBar* pager,
                       IntUi_GroupOrders* orders, FoldableTagsFilter* tags, TagsFilterMenuTitle* title,
                       IF_FoldableTagsFilter_AllItemsList* panel) {
    QObject::connect(grid, &IntPageCollectionsIndex_ViewTable::signals_no_result, page,
                     &Page::slot_no_result);
    QObject::connect(grid, &IntPageCollectionsIndex_ViewTable::signal_send_total_count, page,
                     &Page::slot_recv_total_count, Qt::QueuedConnection);
    QObject::connect(pager, &IF_SelectPagesBar::currentPageChanged, grid,
                     &IntPageCollectionsIndex_ViewTable::Slot_SelectPageChanged);
    QObject::connect(grid, &IntPageCollectionsIndex_ViewTable::signals_SelectBarNeedChanged, page,
                     &Page::Slot_SelectBarNeedChange);
    QObject::connect(orders, &IntUi_GroupOrders::signal_sort_key_changed, page, &Page::Slot_OrderMenuClick);
    QObject::connect(tags, &FoldableTagsFilter::signals_clicked_tag_changed, page,
                     &Page::Slot_TagsFilterChanged);
    IntAlbumPageSupport::ConnectTagsFilterParts(tags, title, panel);
}

} // namespace IntAlbumIndexParts
