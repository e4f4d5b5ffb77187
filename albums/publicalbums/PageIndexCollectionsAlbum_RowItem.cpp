#include "PageIndexCollectionsAlbum_RowItem.h"

PageIndexCollectionsAlbum_RowItem::PageIndexCollectionsAlbum_RowItem(PageCollectionsIndex_ViewTable* table)
    : PageCollectionsIndex_RowItem(table) {}

void PageIndexCollectionsAlbum_RowItem::enterEvent(QEnterEvent*) {}

void PageIndexCollectionsAlbum_RowItem::leaveEvent(QEvent*) {}
