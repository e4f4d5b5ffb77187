/*
 * Shows the collect button on hover, except on rows with a negative id, and reports the row by
 * signal once its file is deleted.
 */
#include "PageCollectionsLocalDownload_RowItem.h"

PageCollectionsLocalDownload_RowItem::PageCollectionsLocalDownload_RowItem(
    IF_BrowseModeSmall_ViewTable* table, bool picRequested)
    : BrowseModeSmall_RowItem(table, 31603, picRequested) {}

void PageCollectionsLocalDownload_RowItem::MouseInLook() {
    if (item.GetId() < 0)
        return;
    if (QWidget* collect = findChild<QWidget*>(QStringLiteral("collectButton")))
        collect->show();
}

void PageCollectionsLocalDownload_RowItem::OnAfterDelete() {
    emit signal_remove_skp(this);
}
