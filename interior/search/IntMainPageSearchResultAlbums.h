#pragma once

#include <QString>
#include <QWidget>

class IntPageSearchResultAlbum_ResultNumberTxt;
class IntPageSearchResultAlbums_ViewTable;
class IntSelectPagesBar;
class IntUi_GroupOrders;
class QGridLayout;
class QLabel;

// The album results of a search: the count ("搜索结果 > 精选集 > 共有 N 个精选集"), the album orders, the grid
// of result tiles with the no-result label over it, and the page bar. The keyword is the album driver's
// search argument "keywords", which the search page sets; this widget adds the sort key and reloads.
//
// Collecting and uncollecting an album go to the service on a worker thread, under the loading mask; the
// outcome is a tip and the "AddAlbumCollection" broadcast, from which the clicked tile updates itself.
class IntMainPageSearchResultAlbums : public QWidget {
    Q_OBJECT
public:
    explicit IntMainPageSearchResultAlbums(QWidget* owner);

    // "sort" := the orders' current key, then the grid from page 1.
    void SetListRequestArgs();
    IntPageSearchResultAlbums_ViewTable* GetViewTable() const { return m_viewTable; }
    IntUi_GroupOrders* GetOrders() const { return m_orders; }

signals:
    void signal_LoadListPage(QString json, bool collected);
    void signals_no_result(bool none);

public slots:
    void slot_my_item_clicked(int albumId, QString json, bool collected);
    void slot_no_result(bool none);
    void slot_album_collect_clicked(int albumId, bool collected);
    void Slot_SelectBarNeedChange(int page, int pageCount);
    void Slot_OrderMenuClick(int groupId, int orderId, QString key);
    void slot_recv_total_count(int count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_filterGrid = nullptr;
    QWidget* m_filterStrip = nullptr;
    IntPageSearchResultAlbum_ResultNumberTxt* m_countText = nullptr;
    IntUi_GroupOrders* m_orders = nullptr;
    IntPageSearchResultAlbums_ViewTable* m_viewTable = nullptr;
    QLabel* m_noResultLabel = nullptr;
    IntSelectPagesBar* m_pager = nullptr;
    QWidget* m_owner = nullptr;
};
