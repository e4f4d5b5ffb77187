/*
 * Separates changing the search arguments from fetching: a keyword edit only stores the text,
 * while a confirmation or a newly chosen tag starts the asynchronous reload.
 */
#include "TopPageIndexCollectionsAlbums.h"
#include "TopPageIndexCollectionsAlbums_ViewTable.h"

TopPageIndexCollectionsAlbums::TopPageIndexCollectionsAlbums(QWidget* parent)
    : MainPageIndexCollectionsAlbums(parent, true) {
    header->hide();
}

void TopPageIndexCollectionsAlbums::Fetch() {
    table->ReloadAsync(0);
}

void TopPageIndexCollectionsAlbums::slot_search_keywords_changed(QString text) {
    // The cast is unchecked, so table must be of this type. Each edit overwrites the flag, but a
    // fetch does not reset it.
    keywordsChanged = static_cast<TopPageIndexCollectionsAlbums_ViewTable*>(table)->SetKeywords(text);
}

void TopPageIndexCollectionsAlbums::slot_search_keywords_clicked() {
    if (keywordsChanged)
        Fetch();
}

void TopPageIndexCollectionsAlbums::slot_choosed_tag_changed(int tagId) {
    if (static_cast<TopPageIndexCollectionsAlbums_ViewTable*>(table)->SetTag(tagId))
        Fetch();
}
