#pragma once

#include "IF_TopPageIndexCollections.h"

#include <QString>

class My_button;
class QGridLayout;
class TopPageIndexCollectionsAlbums;
class TopPageIndexCollectionsObjects;
class TopPageIndexCollections_Searcher;
class TopPageIndexCollections_Top;
class Top_Page_Hot_Tags;

// The album top page "全部相册" (page 90001): all public albums searched by keyword or hot tag, over the
// middle area of the edition container. Unlike the content pages it shows and hides itself. A result tile
// opens the album in place of the results (sub-page 31602); its return link brings the results back as they
// were.
class TopPageIndexCollections : public IF_TopPageIndexCollections {
    Q_OBJECT
public:
    explicit TopPageIndexCollections(QWidget* parent);

    // Showing it the first time loads the hot tags and the first page of all albums.
    void ShowTopPage(bool show) override;
    // Shows the page searching the keywords (tagId below 1) or the hot tag, and logs the search remotely.
    void ShowSearch(QString keywords, int tagId) override;
    // 31601 the results, 31602 the album; reload fetches the sub-page again.
    void SwitchSubPage(int sub, bool reload);

public slots:
    void Slot_LoadIndexPage(int creatorId);
    void Slot_LoadListPage(QString albumJson);
    // A download started from this page's album view ended.
    void slot_item_Finishedloading(int modelId, bool ok);
    void Slot_BackToMain();

private:
    void InitThisUI();
    void LoadOnFirstShow();

    QGridLayout* layout = nullptr;
    QGridLayout* bodyLayout = nullptr;
    QGridLayout* panelLayout = nullptr;
    QGridLayout* leftLayout = nullptr;
    QGridLayout* viewLayout = nullptr;
    TopPageIndexCollections_Top* titleStrip = nullptr;
    QWidget* panel = nullptr;
    My_button* backButton = nullptr;
    TopPageIndexCollections_Searcher* searcher = nullptr;
    Top_Page_Hot_Tags* hotTags = nullptr;
    TopPageIndexCollectionsAlbums* results = nullptr;
    QWidget* viewHolder = nullptr;
    TopPageIndexCollectionsObjects* albumView = nullptr;
    QWidget* parentWidget = nullptr;
    bool firstShowPending = true;
};
