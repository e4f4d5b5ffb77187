#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class Clickable_QLabel;
class FoldableTagsFilter;
class IF_FoldableTagsFilter_AllItemsList;
class IntIndexCollectionButton;
class IntPageCollectionsIndex_ViewTable;
class IntPageSearchResultAlbum_ResultNumberTxt;
class IntPageSearchResultAlbum_ResultTitle;
class IntSelectPagesBar;
class IntUi_GroupOrders;
class QGridLayout;
class QLabel;
class TagsFilterMenuTitle;

// An album index of the Interior edition: a head with the page's title tab and the create button, a bar
// with the breadcrumb, the count and the tag filter, the album grid, a hint under it and the page bar.
// Subclasses choose the grid, the tag filter and the request arguments, and call InitThisUI at the end of
// their constructors. A click on an album hands its JSON to the host page (signal_LoadListPage).
//
// The page deletes and collects albums through the service on a worker thread, under the loading mask,
// and tells the outcome in a tip.
class IntMainPageCollectionsIndex : public QWidget {
    Q_OBJECT
public:
    using Args = QMap<QString, QString>;

    explicit IntMainPageCollectionsIndex(QWidget* parent);

    // Writes the request arguments, reloads the grid from page 1 and loads the tag filter once.
    void Refresh();
    // The arguments the last SetListRequestArgs wrote, for the grid's next reload.
    Args GetListRequestArgs() const { return listArgs; }
    IntPageCollectionsIndex_ViewTable* GetViewTable() const { return viewTable; }

signals:
    void signal_LoadListPage(QString json, bool collected);
    void signals_no_result(bool none);

public slots:
    // 713 (the my-albums page) refreshes; any other page id does nothing.
    virtual void Slot_ReFresh(int pageId);
    virtual void Slot_mbtn_create_new_clicked();
    virtual void slot_album_collect_clicked(int albumId, bool collected);
    void slot_my_item_clicked(int albumId, QString json, bool collected);
    void slot_no_result(bool none);
    void slot_album_delete(int albumId);
    void Slot_SelectBarNeedChange(int page, int pageCount);
    void Slot_OrderMenuClick(int groupId, int orderId, QString key);
    void Slot_TagsFilterChanged(int tagId);
    void slot_recv_total_count(int count);

protected:
    virtual IntPageCollectionsIndex_ViewTable* CreateViewTable() = 0;
    virtual void InitTagsFilter() = 0;
    virtual void SetListRequestArgs() = 0;

    void InitThisUI();
    // Stores one request argument for the grid and in the album driver.
    void SetListArg(const QString& key, const QString& value);
    // The arguments of a list of the user's own albums of that kind: "types", the chosen tag ("" for none)
    // and "sort" "time".
    void SetMyAlbumListArgs(int kind);
    // The user's own album tags as the tag filter (450 px wide, fixed at 630 x 14) and their all-tags panel
    // at (20, 50), 810 x 170.
    void InitMineTagsFilter();
    void resizeEvent(QResizeEvent* event) override;

    QGridLayout* mainGrid = nullptr;
    QGridLayout* headGrid = nullptr;
    QGridLayout* barGrid = nullptr;
    QGridLayout* barTopGrid = nullptr;
    QWidget* headWidget = nullptr;
    IntIndexCollectionButton* titleTab = nullptr;
    Clickable_QLabel* createButton = nullptr;
    QWidget* barWidget = nullptr;
    IntPageSearchResultAlbum_ResultTitle* breadcrumb = nullptr;
    IntPageSearchResultAlbum_ResultNumberTxt* countText = nullptr;
    IntUi_GroupOrders* orderMenu = nullptr;
    FoldableTagsFilter* tagsFilter = nullptr;
    IF_FoldableTagsFilter_AllItemsList* allTagsPopup = nullptr;
    TagsFilterMenuTitle* chosenTagTitle = nullptr;
    IntPageCollectionsIndex_ViewTable* viewTable = nullptr;
    QLabel* hintLabel = nullptr;
    IntSelectPagesBar* pager = nullptr;
    QWidget* parentWidget = nullptr;

private:
    Args listArgs;
};
