#pragma once
// What the client benches do as the user against the sample data, in either edition: the model pages and
// their tiles, the categories a user can pick, a visit to one.
#include <QList>
#include <QPair>

class BrowseModeSmall_RowItemBase;
class IF_BrowseModeSmall_ViewTable;
class MenuItemDataModel;
class QLabel;
class QObject;
class QWidget;

namespace ClientBench {

struct Edition {
    const char* name;
    int source;    // login source
    int modelPage; // 商品模型
    // A page whose catalogue holds at least 40 models: after the first batch of 20 tiles, a scroll to its
    // end brings in more.
    int longPage;
};
constexpr Edition kInterior{"interior", 2, 700, 701};
constexpr Edition kGeneric{"generic", 3, 301, 306};

// The model list of a page of either edition; null without one.
IF_BrowseModeSmall_ViewTable* TableOf(QWidget* page);
// The new tiles of a model page of either edition (MarkAllOld marks the others).
QList<BrowseModeSmall_RowItemBase*> NewTiles(QWidget* page);
void MarkAllOld();
// A tile shows what it has to show: its thumbnail, or the default picture of a model without an address.
bool TileDone(BrowseModeSmall_RowItemBase* tile);
// The tile a thumbnail label belongs to, when it shows the thumbnail of a new tile.
bool NewThumbShownOn(QObject* o);
QLabel* ThumbLabelOf(BrowseModeSmall_RowItemBase* tile);
// Covers still queued from the previous round would hold up this one: waits for the picture downloaders to
// be idle.
void WaitForIdleDownloaders();

// The categories a user can pick, top pages first (the page itself, its whole catalogue), then the first
// level below each page's root: (page, node); a null node is the page as the tab opens it.
QList<QPair<int, MenuItemDataModel*>> Categories(const Edition& edition);
// Opens one category and waits until its tiles show their pictures (or the page stays empty).
bool Visit(int page, MenuItemDataModel* node);

} // namespace ClientBench
