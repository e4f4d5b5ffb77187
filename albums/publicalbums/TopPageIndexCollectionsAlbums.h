#pragma once

#include "MainPageIndexCollectionsAlbums.h"

// The result grid of the album top page: all public albums that match the keywords or the hot tag, one page
// of 100 at a time, without header. The arguments change as the user types or picks a tag; a confirmed
// search fetches only when the last edit changed them, a tag only when it differs from the current one.
class TopPageIndexCollectionsAlbums : public MainPageIndexCollectionsAlbums {
    Q_OBJECT
public:
    explicit TopPageIndexCollectionsAlbums(QWidget* parentPage);

    // Fetches the current page with the current arguments.
    void Fetch();

public slots:
    void slot_search_keywords_changed(QString text);
    void slot_search_keywords_clicked();
    void slot_choosed_tag_changed(int tagId);

private:
    bool keywordsChanged = false;
};
