#pragma once

#include "IF_MainPageModelBrowse.h"

// An Interior model page: the eight library pages (700-707), and inside other pages the lists of the user's
// uploads (709), downloads (711), and the model (717) and texture (718) search results. It holds the Interior
// browse frame of its page id (filter bar over the tiles) on the Interior pages' background picture and
// registers under its id before the frame exists.
class IntMainPageModelBrowse : public IF_MainPageModelBrowse {
    Q_OBJECT
public:
    // The parent is kept, not made the Qt parent: the creator lays the page out.
    IntMainPageModelBrowse(int pageId, QWidget* parent);

protected:
    QWidget* CreateBrowseFrame() override;

private:
    QWidget* m_parent = nullptr;
};
