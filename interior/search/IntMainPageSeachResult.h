#pragma once

#include <QString>
#include <QWidget>

class Clickable_QLabel;
class IntMainPageIndexCollectionsObjects;
class IntMainPageModelBrowse;
class IntMainPageSearchResultAlbums;
class IntSearchResultButtonsWithNumber;
class QGridLayout;

// The search results (page 716): the result-type tabs with their counts, "返回推荐精选集", and four views on
// one spot: the album results, one album opened from them, the model results (page 717) and the texture
// results (page 718). A search from the search box arrives as the page manager's Signal_do_search; its
// scope (0 all, 1 albums, 2 models, 3 textures) decides which searches run and which view shows. The keyword
// lives in the album driver's search arguments and in the filters of 717 and 718; a new search overwrites it.
// The model and texture results are made after the page itself (see MakeResultsLater).
class IntMainPageSeachResult : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 716;
    static constexpr int kModelPageId = 717;
    static constexpr int kTexturePageId = 718;

    explicit IntMainPageSeachResult(QWidget* parent);

    // 31601: the album results reloaded from page 1 and shown; 31602: the album opened (reloaded) and shown.
    void SwitchSubPage(int subPageId);

    IntSearchResultButtonsWithNumber* GetTypeButtons() const { return m_buttons; }
    IntMainPageSearchResultAlbums* GetAlbumResults() const { return m_albums; }
    IntMainPageIndexCollectionsObjects* GetAlbumView() const { return m_albumView; }
    // Made on their first look-up, if the page manager has not made them yet.
    IntMainPageModelBrowse* GetModelResults();
    IntMainPageModelBrowse* GetTextureResults();

public slots:
    void Slot_start_search(int scope, QString keyword);
    // 0 or 1 the albums, 2 the models, 3 the textures; any other type changes nothing.
    void Slot_switch_page(int type);
    // The count of page 717 or 718 on its tab.
    void Slot_UpdateItemsCount(int pageId, int count);
    void Slot_mbtn_back_clicked();
    void Slot_LoadListPage(QString json, bool collected);
    void Slot_page_objects_mbtn_return_back_clicked();
    // The signed-in user's own albums are the my-albums page (713); any other creator: the album results.
    void Slot_LoadIndexPage(int creatorId);

private:
    void InitThisUI();
    // The keyword into a model page's filter, its first page of results and its title.
    void SearchModelPage(int pageId, const QString& keyword, const QString& title);
    // The window's title strip names the result tab shown (type as Slot_switch_page takes it).
    void AnnounceShownTab(int type);
    // The model or texture results are pages of their own (717, 718), each made by the page manager on its
    // first look-up or on a later turn of its own: with them the search page took one long turn to make.
    void MakeResultsLater(IntMainPageModelBrowse** member, int pageId);
    void MakeResults(IntMainPageModelBrowse** member, int pageId);
    IntMainPageModelBrowse* Results(IntMainPageModelBrowse** member, int pageId);

    QGridLayout* m_grid = nullptr;
    IntSearchResultButtonsWithNumber* m_buttons = nullptr;
    IntMainPageSearchResultAlbums* m_albums = nullptr;
    IntMainPageIndexCollectionsObjects* m_albumView = nullptr;
    IntMainPageModelBrowse* m_models = nullptr;
    IntMainPageModelBrowse* m_textures = nullptr;
    Clickable_QLabel* m_backLabel = nullptr;
    QWidget* m_owner = nullptr;
    QString m_keyword; // of the last search; empty before the first
};
