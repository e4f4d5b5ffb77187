#pragma once

#include <QString>
#include <QWidget>

class MainPageIndexCollectionsAlbums;
class MainPageIndexCollectionsObjects;
class QGridLayout;

// Page 300 of the Generic edition, the public album index: the grid of recommended public albums or of one
// user's albums (sub-page 31601), and the album a tile opens (sub-page 31602). Shown after sign-in and from
// the album tab; the page manager refreshes it with Signal_Refresh_MainPageIndexCollections.
class MainPageIndexCollections : public QWidget {
    Q_OBJECT
public:
    explicit MainPageIndexCollections(QWidget* parent);

    // 31601 the grid, 31602 the album; the sub-page is reloaded whenever it is switched to.
    void SwitchSubPage(int sub);

public slots:
    void Slot_ReFresh();
    // The signed-in user's own albums open the my-albums page (316); any other id lists that user's albums,
    // 0 the recommended ones.
    void Slot_LoadIndexPage(int creatorId);
    void Slot_LoadListPage(QString albumJson);
    // A download started from this page ended.
    void slot_item_Finishedloading(int modelId, bool ok);

private:
    QGridLayout* layout = nullptr;
    MainPageIndexCollectionsAlbums* albums = nullptr;
    MainPageIndexCollectionsObjects* albumView = nullptr;
    QWidget* parentWidget = nullptr;
};
