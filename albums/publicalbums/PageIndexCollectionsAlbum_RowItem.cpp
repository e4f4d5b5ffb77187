/*
 * Both hover hooks of the base tile are overridden with empty bodies, so the hover effects of the
 * base class do not run for these tiles.
 */
#include "PageIndexCollectionsAlbum_RowItem.h"

PageIndexCollectionsAlbum_RowItem::PageIndexCollectionsAlbum_RowItem(PageCollectionsIndex_ViewTable* table)
    : PageCollectionsIndex_RowItem(table) {}

void PageIndexCollectionsAlbum_RowItem::MouseInLook() {}

void PageIndexCollectionsAlbum_RowItem::MouseOutLook() {}
