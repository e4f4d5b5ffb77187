#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class FoldableTagsFilter;
class IF_FoldableTagsFilter_AllItemsList;
class IntPageIndexCollectionsAlbums_ViewTable;
class IntPageSearchResultAlbum_ResultNumberTxt;
class IntPageSearchResultAlbum_ResultTitle;
class IntSelectPagesBar;
class IntUi_GroupOrders;
class QGridLayout;
class QLabel;
class TagsFilterMenuTitle;

// The album view of the featured albums page: the breadcrumb "素材推荐 > 精选集 > " with the chosen tag and
// the count ("共有 N 个精选集"), the service's hot album tags and the four album orders, the grid of
// recommended albums with its no-result text, and the page bar. A new tag or order asks again from page 1
// and keeps the other one. A click on an album hands its JSON to the parent page (signal_LoadListPage).
//
// Collecting an album goes to the service on a worker thread, under the loading mask; the outcome is a tip
// and the page manager's "AddAlbumCollection" broadcast, from which the clicked tile updates itself.
class IntMainPageIndexCollectionsAlbums : public QWidget {
    Q_OBJECT
public:
    using Args = QMap<QString, QString>;

    explicit IntMainPageIndexCollectionsAlbums(QWidget* parentPage);

    // Whose albums the page lists; 0, the only value this edition sets, is the recommended list. The grid
    // lists the recommended albums whatever it is: nothing asks for one user's albums here.
    void SetUserId(int id) { userId = id; }
    int GetUserId() const { return userId; }
    // Writes the tag and the order as the request arguments (also into the album driver), reloads the grid
    // from page 1 and loads the tag bar once. The view shown before anything asked asks itself; the first ask
    // after that one with the same tag and order is taken as that one.
    void SetListRequestArgs();
    // The arguments SetListRequestArgs wrote last ("tag", "sort"), for the grid's next reload.
    Args GetListRequestArgs() const { return listArgs; }
    IntPageIndexCollectionsAlbums_ViewTable* GetViewTable() const { return viewTable; }

signals:
    void signal_LoadListPage(QString json, bool collected);

public slots:
    void slot_my_item_clicked(int albumId, QString json, bool collected);
    void slot_no_result(bool none);
    void Slot_SelectBarNeedChange(int page, int pageCount);
    void slot_recv_total_count(int count);
    void Slot_OrderMenuClick(int groupId, int orderId, QString key);
    void Slot_TagsFilterChanged(int tagId);
    void slot_album_collect_clicked(int albumId, bool collected);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* mainGrid = nullptr;
    QGridLayout* filterGrid = nullptr;
    QGridLayout* titleGrid = nullptr;
    QWidget* filterArea = nullptr;
    IntPageSearchResultAlbum_ResultTitle* breadcrumb = nullptr;
    IntPageSearchResultAlbum_ResultNumberTxt* countText = nullptr;
    IntUi_GroupOrders* orderRow = nullptr;
    FoldableTagsFilter* tagsFilter = nullptr;
    IF_FoldableTagsFilter_AllItemsList* allTagsPopup = nullptr;
    TagsFilterMenuTitle* chosenTagTitle = nullptr;
    IntPageIndexCollectionsAlbums_ViewTable* viewTable = nullptr;
    QLabel* noResultLabel = nullptr;
    IntSelectPagesBar* pager = nullptr;
    QWidget* parentPage = nullptr;
    int userId = 0;
    Args listArgs;
    // The grid was asked for albums once.
    bool asked = false;
    // The grid's albums were asked for when the view first showed, and no ask came since: the next ask with
    // the same tag and order is that one.
    bool askedOnShow = false;
};
