#pragma once

#include <QString>
#include <QWidget>

class IF_IntMainPageIndexCollectionsObjects;
class IntMainPageIndexCollectionsAlbums;
class IntSearchResultButtons;
class QGridLayout;

// Page 300, the Interior edition's start page ("素材推荐"): the featured albums ("精选集") and, in the same
// cell, one album's models. The page manager's refresh of the start page (each navigation to it, the first
// right after sign-in) shows the albums from page 1 with the tag and the order the user chose; a click on an
// album shows its models (sub-page 31602), and the album view's back button shows the albums as they were,
// without asking the service again. GUI thread.
class IntMainPageIndexCollections : public QWidget {
    Q_OBJECT
public:
    explicit IntMainPageIndexCollections(QWidget* parent);

    // 31601: the album view, its list asked again from page 1; 31602: the album's models reloaded and
    // shown. Other codes do nothing.
    void SwitchSubPage(int code);
    void ReloadIndex();

    IntMainPageIndexCollectionsAlbums* GetAlbumsView() const { return albumsView; }
    IF_IntMainPageIndexCollectionsObjects* GetObjectsView() const { return objectsView; }

public slots:
    void Slot_ReFresh();
    void Slot_LoadIndexPage(int userId);
    void Slot_LoadListPage(QString json, bool collected);
    void Slot_page_objects_mbtn_return_back_clicked();
    void slot_item_Finishedloading(int modelId, bool ok);

private:
    void InitThisUI();

    QGridLayout* grid = nullptr;
    IntSearchResultButtons* resultTypes = nullptr;
    QWidget* line = nullptr;
    IntMainPageIndexCollectionsAlbums* albumsView = nullptr;
    IF_IntMainPageIndexCollectionsObjects* objectsView = nullptr;
    QWidget* parentWidget = nullptr;
};
