#pragma once

#include <QString>
#include <QWidget>

class LoadFailedNotice;
class My_Label_Tabs;
class My_button;
class PageIndexCollectionsAlbum_SimpleTags;
class PageIndexCollectionsAlbums_ViewTable;
class QGridLayout;
class QLabel;
class SelectPagesBar;
class TopPageIndexCollections_Searcher;

// The album grid of the public album index (sub-page 31601 of page 300): the recommended public albums, or
// the albums of one user, one page of 100 at a time, under a header with the title, a compact keyword search
// and at most five hot tags, both of which hand over to the album top page. A list the service did not give
// says so, with a retry, in place of the albums.
class MainPageIndexCollectionsAlbums : public QWidget {
    Q_OBJECT
public:
    // parentPage: the MainPageIndexCollections that shows the album a tile opens.
    explicit MainPageIndexCollectionsAlbums(QWidget* parentPage);

    // 0: the recommended albums; otherwise the user whose albums are listed.
    void SetCreatorId(int id) { creatorId = id; }
    int GetCreatorId() const { return creatorId; }
    // The title, then page 1 of the list; the hot tags load once in the block's life.
    void Reload();
    void SetTitle();

signals:
    void signal_LoadListPage(QString albumJson);
    void signals_no_result(bool none);

public slots:
    void slot_my_item_clicked(int albumId, QString albumJson);
    void slot_no_result(bool none);
    void slot_load_failed(bool failed);
    void slot_album_delete(int albumId);
    void Slot_SelectBarNeedChange(int page, int pages);
    void Slot_mbtn_goto_toplist_clicked();
    void slot_recv_data(QString albumJson);
    void slot_search_keywords_clicked();
    void slot_tag_item_clicked(int tagId);

protected:
    // The album top page's block: its own result table, no search and no hot tags in the header.
    MainPageIndexCollectionsAlbums(QWidget* parentPage, bool forTopPage);

    void resizeEvent(QResizeEvent* event) override;

    QGridLayout* layout = nullptr;
    QGridLayout* headerLayout = nullptr;
    QWidget* header = nullptr;
    QLabel* titleLabel = nullptr;
    My_Label_Tabs* userTab = nullptr;
    My_button* allAlbumsButton = nullptr;
    PageIndexCollectionsAlbums_ViewTable* table = nullptr;
    QLabel* noResultLabel = nullptr;
    LoadFailedNotice* loadFailedNotice = nullptr;
    SelectPagesBar* pageBar = nullptr;
    TopPageIndexCollections_Searcher* searcher = nullptr;
    PageIndexCollectionsAlbum_SimpleTags* tagStrip = nullptr;
    QWidget* parentPage = nullptr;
    int creatorId = 0;

private:
    void InitThisUI(bool forTopPage);
    void PlaceTagStrip();
};
