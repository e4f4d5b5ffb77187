#pragma once

#include "IF_BrowseView.h"

#include <QString>
#include <QWidget>

class IF_BrowseModeSmall_ViewTable;
class IF_SelectPagesBar;
class LoadFailedNotice;
class QGridLayout;
class QLabel;

// The model list of a model page: a flow of model tiles that wraps with the page's width, a page bar at the
// bottom and a "no result" picture that replaces the tiles when the page has no items (a failed load says so
// instead, with a retry). One page of items
// (140) comes from the page's data filter through the page manager; the table shows 20 tiles of it and 20
// more each time the user scrolls to the bottom. Downloads the tiles ask for go to the page manager under
// this list's page id, and the page manager tells the list when one ends.
class IF_BrowseModeSmall : public QWidget, public IF_BrowseView {
    Q_OBJECT
public:
    IF_BrowseModeSmall(QWidget* parent, int pageId);

    // Loads the filter's current page on a worker thread and rebuilds the tiles from the top.
    void ReloadAsync() override;
    IF_SelectPagesBar* GetPager() const { return pager; }
    IF_BrowseModeSmall_ViewTable* GetViewTable() const { return viewTable; }
    int GetPageId() const { return pageId; }
    void SetPageId(int id) { pageId = id; }

public slots:
    // A tile asks for its model's SketchUp file.
    void slot_item_clicked(int modelId, QString url);
    // A download started from this page ended; the tile of that model shows the outcome.
    void slot_item_Finishedloading(int modelId, bool ok) override;
    void slot_no_result(bool none);
    void slot_load_failed(bool failed);

protected:
    virtual IF_SelectPagesBar* CreatePagesBar() = 0;
    virtual IF_BrowseModeSmall_ViewTable* CreateViewTable() = 0;
    void resizeEvent(QResizeEvent* event) override;

    // Builds the table, the no-result picture and the page bar; the subclass's constructor calls it.
    void InitThisUI();
    // Where the page bar sits at the list's current size.
    virtual void PlacePagesBar() = 0;

    QGridLayout* layout = nullptr;
    IF_BrowseModeSmall_ViewTable* viewTable = nullptr;
    QLabel* noResultLabel = nullptr;
    LoadFailedNotice* loadFailedNotice = nullptr;
    IF_SelectPagesBar* pager = nullptr;
    QWidget* ownerWidget = nullptr;
    int pageId = 0;
};
