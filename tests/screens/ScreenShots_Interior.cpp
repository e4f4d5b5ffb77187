#include "ScreenShotsSupport.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "DemoStore.h"
#include "EndpointConstants.h"
#include "FoldableTagsFilterAlbumTagsMine.h"
#include "FoldableTagsFilter_AllItemsList_Mine.h"
#include "FoldableTagsFilter_BtnMore.h"
#include "IF_WidgetMaker.h"
#include "IF_FoldableTagsFilter_ViewTable.h"
#include "IF_IntMainPageCollections.h"
#include "IntAlbumPageSupport.h"
#include "IntBrowseModeSmall.h"
#include "IntBottomBar.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "IntMainPageCollectionsObjects.h"
#include "IntMainPageSeachResult.h"
#include "IntMainPageSearchResultAlbums.h"
#include "IntModelStateButtons.h"
#include "IntIndexCollectionButton.h"
#include "IntPageSearchResultAlbum_RowItem.h"
#include "IntSearchResultButtonsWithNumber.h"
#include "IntSelectPagesBar.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "IntKeyChooser.h"
#include "IntKeyChooser_List.h"
#include "IntKeyChooser_RowItem.h"
#include "IntHotNewsWindow.h"
#include "IntMiniMain.h"
#include "IntMiniMainBottom.h"
#include "IntMiniMainMenu.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntMiniMainMineMenu_RowItem_2.h"
#include "IntMiniMainTop.h"
#include "IntMiniMainTradeMenu.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "Kiv_Item_DataDriver.h"
#include "IntSideBar_ViewTable_RowItem_2.h"
#include "IntSideBar_ViewTable_RowItem_Son.h"
#include "IntUi_KeySearcher.h"
#include "HotNews_DataDriver.h"
#include "Login2_DataDriver.h"
#include "SampleData.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "TagsFilterMenuTitle.h"
#include "UiDriverManager.h"
#include "filters/IntUi_GroupOrders.h"
#include "mainwindow/MainWindow.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "web/WebView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QScreen>

#include <algorithm>

// The shots of the Interior edition's shell, pages and parts.
namespace ScreenShots {

namespace {

// Until the Interior main window exists, its widgets are shot in windows of their own with the sample
// account signed in: the page manager works with the Interior pages' titles and filters for the time of a
// shot and goes back to the Generic edition's afterwards.
class InteriorPages {
public:
    InteriorPages() {
        SignedInGeneric();
        SwitchTo(1);
    }
    ~InteriorPages() { SwitchTo(3); }

private:
    static void SwitchTo(int source) {
        Login2_DataDriver::Instance()->SetLoginMode(source);
        UiDriverManager::Instance()->SetLoginSource(source);
        UiDriverManager::Instance()->BuildPageTitles();
    }
};

// A dark window of the Interior pages' colour.
QWidget* InteriorWindow(const char* name, int width, int height) {
    auto* window = new QWidget;
    window->setObjectName(QString::fromLatin1(name));
    window->setAttribute(Qt::WA_StyledBackground, true);
    window->setStyleSheet(QStringLiteral("#%1{background:rgb(23,32,42);}").arg(QString::fromLatin1(name)));
    window->resize(width, height);
    return window;
}

void Hover(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(widget, &enter);
}

// Until the page shows at least `count` Interior model tiles, each with its thumbnail.
void WaitForModelTiles(QWidget* page, int count) {
    auto tiles = [page] { return page->findChildren<IntBrowseModeSmall_RowItem*>(); };
    WaitFor([&tiles, count] { return tiles().size() >= count; }, 30000);
    WaitFor(
        [&tiles] {
            const auto all = tiles();
            return std::all_of(all.begin(), all.end(), [](IntBrowseModeSmall_RowItem* tile) {
                auto* thumb = tile->findChild<QLabel*>(QStringLiteral("thumbLabel"));
                return thumb && !thumb->pixmap().isNull();
            });
        },
        30000);
}

// The browse page of the user's uploads (709) with the sample account's models in every review state: the
// first 20 tiles with their thumbnails, priced ones with their strip, and the owner's options open on one.
QWidget* ShotInteriorModelGrid() {
    InteriorPages interior;
    QWidget* window = InteriorWindow("interiorModelGrid", 1400, 1000);
    QWidget* page = IF_WidgetMaker::Make(QStringLiteral("IntMainPageModelBrowse"), window, 709);
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(12, 12, 0, 0);
    layout->addWidget(page, 0, 0);
    window->show();
    UiDriverManager::Instance()->ReloadPageItems(709);
    WaitForModelTiles(page, 20);
    // The pointer on the second tile, its options open.
    const auto all = page->findChildren<IntBrowseModeSmall_RowItem*>();
    if (all.size() > 1) {
        Hover(all.at(1));
        if (auto* opener = all.at(1)->findChild<My_button*>(QStringLiteral("openEditButton")))
            opener->EmitClicked();
    }
    WaitForLoads(300);
    return window;
}

// The album pages' filter strip: the bar of the user's album tags folded at 450 px with "[更多]", the chosen
// tag's title under it and the album orders on the right; with the all-tags panel open when asked.
QWidget* TagStrip(bool panelOpen) {
    SignedInGeneric();
    QWidget* window = InteriorWindow(panelOpen ? "interiorTagBarOpen" : "interiorTagBar", 760, panelOpen ? 300 : 96);
    auto* bar = new FoldableTagsFilterAlbumTagsMine(0, window, 450);
    bar->setParent(window);
    bar->setGeometry(20, 16, 560, 24);
    auto* orders = new IntUi_GroupOrders(0, 1, window);
    orders->move(580, 12);
    auto* title = new TagsFilterMenuTitle(window);
    title->move(20, 54);
    title->hide();
    auto* panel = new FoldableTagsFilter_AllItemsList_Mine(window);
    panel->setGeometry(10, 40, 600, 240);
    panel->raise();
    panel->hide();
    IntAlbumPageSupport::ConnectTagsFilterParts(bar, title, panel);
    window->show();
    bar->LoadOnce();
    WaitFor([bar] { return bar->GetTable()->GetRowCount() > 0 && bar->GetTable()->RunningLoads() == 0; },
            10000);
    WaitForLoads(300);
    const auto tags = bar->GetTable()->GetTagList();
    if (tags.size() > 1)
        bar->slot_my_item_clicked(tags.at(1).first, tags.at(1).second);
    orders->slot_order_button_clicked(4);
    if (panelOpen) {
        if (auto* more = bar->findChild<FoldableTagsFilter_BtnMore*>(QStringLiteral("moreLink")))
            emit more->clicked();
        WaitFor([panel] { return panel->GetTable()->GetRowCount() > 0 && panel->GetTable()->RunningLoads() == 0; },
                10000);
        WaitForLoads(300);
    }
    return window;
}

QWidget* ShotInteriorTagBar() {
    return TagStrip(false);
}

QWidget* ShotInteriorTagBarOpen() {
    return TagStrip(true);
}

// The sort orders of the model pages and of the album pages, each with an order other than the first chosen.
QWidget* ShotInteriorSortRow() {
    QWidget* window = InteriorWindow("interiorSortRow", 420, 100);
    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    const QString style = QStringLiteral("color:rgb(188,190,193);font:12px;");
    auto* modelCaption = new QLabel(QStringLiteral("模型排序"), window);
    modelCaption->setStyleSheet(style);
    auto* albumCaption = new QLabel(QStringLiteral("精选集排序"), window);
    albumCaption->setStyleSheet(style);
    auto* modelOrders = new IntUi_GroupOrders(0, window);
    auto* albumOrders = new IntUi_GroupOrders(0, 1, window);
    modelOrders->slot_order_button_clicked(3);
    albumOrders->slot_order_button_clicked(4);
    grid->addWidget(modelCaption, 0, 0);
    grid->addWidget(modelOrders, 0, 1);
    grid->addWidget(albumCaption, 1, 0);
    grid->addWidget(albumOrders, 1, 1);
    window->show();
    return window;
}

// ---- The album blocks: the status bar, the album grid and one album ----

// The Interior status bar along the bottom of an 1000-pixel window: the notice icon and the user group at its
// right end.
QWidget* ShotInteriorStatusBar() {
    QWidget* window = InteriorWindow("interiorStatusBar", 1000, 29);
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new IntBottomBar(window), 0, 0);
    window->show();
    return window;
}

bool AlbumTilePicturesShown(IntPageCollectionsIndex_RowItem* tile) {
    auto* cover = tile->findChild<QLabel*>(QStringLiteral("coverLabel"));
    if (tile->GetCoverCount() < 2)
        return cover && !cover->pixmap().isNull();
    const int places = std::min(tile->GetCoverCount(), 4);
    for (int n = 1; n <= places; ++n) {
        auto* thumb = tile->findChild<QLabel*>(QStringLiteral("thumb%1").arg(n));
        if (!thumb || thumb->pixmap().isNull())
            return false;
    }
    return true;
}

// The index of the sample account's collection albums: the first page of 100 with single covers, mosaics
// and the default cover, and the options of the second tile open.
QWidget* ShotInteriorAlbumGrid() {
    InteriorPages interior;
    QWidget* window = InteriorWindow("interiorAlbumGrid", 1000, 800);
    auto* page = new IntMainPageCollectionsIndex_MyAlbum(window);
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(page, 0, 0);
    window->show();
    page->Refresh();
    auto tiles = [page] { return page->findChildren<IntPageCollectionsIndex_RowItem*>(); };
    WaitFor([&tiles] { return tiles().size() >= 100; }, 30000);
    // The tiles in sight have their pictures.
    WaitFor(
        [&tiles] {
            const auto all = tiles();
            return std::all_of(all.begin(), all.begin() + std::min<qsizetype>(all.size(), 15),
                               AlbumTilePicturesShown);
        },
        30000);
    const auto all = tiles();
    if (all.size() > 1) {
        Hover(all.at(1));
        if (auto* options = all.at(1)->findChild<My_button*>(QStringLiteral("optionsButton")))
            options->EmitClicked();
    }
    WaitForLoads(300);
    return window;
}

// The sample account's album of 230 models, opened from its index as the my-albums host does: the head with
// the title, creator, date, tags and introduction, "上传模型", and the first 20 model tiles with their
// thumbnails and "取消". The window is as wide as the page's four columns of tiles.
QWidget* ShotInteriorAlbumObjects() {
    InteriorPages interior;
    QWidget* window = InteriorWindow("interiorAlbumObjects", 850, 800);
    auto* index = new IntMainPageCollectionsIndex_MyAlbum(window);
    index->hide();
    index->Refresh();
    // The index lists the newest albums first and the large album is among the oldest, so it sits on a later
    // page: turn the pages the way the user would until its tile shows.
    auto* pager = index->findChild<IntSelectPagesBar*>(QStringLiteral("pager"));
    auto* grid = index->findChild<IntPageCollectionsIndex_ViewTable*>();
    QString json;
    int albumId = 0;
    for (int page = 1;; ++page) {
        // The tiles come a few at a time, and tiles of the page before may stay around for reuse: wait until
        // every album of the page shows in a tile of its own, and look only at those.
        QSet<int> shown;
        WaitFor(
            [index, grid, &shown] {
                shown.clear();
                if (grid) {
                    const auto entries = grid->GetEntries();
                    for (const JsonItemRecord& album : entries)
                        shown.insert(album.GetId());
                }
                if (shown.isEmpty())
                    return false;
                QSet<int> tiled;
                for (IntPageCollectionsIndex_RowItem* tile : index->findChildren<IntPageCollectionsIndex_RowItem*>())
                    if (!tile->isHidden())
                        tiled.insert(tile->GetAlbumId());
                return tiled.contains(shown);
            },
            30000);
        QList<IntPageCollectionsIndex_RowItem*> tiles;
        for (IntPageCollectionsIndex_RowItem* tile : index->findChildren<IntPageCollectionsIndex_RowItem*>())
            if (!tile->isHidden() && shown.contains(tile->GetAlbumId()))
                tiles << tile;
        for (IntPageCollectionsIndex_RowItem* tile : std::as_const(tiles)) {
            auto* models = tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("modelsCounter"));
            if (models && models->GetNumber() == 230) {
                json = tile->GetAlbumJson();
                albumId = tile->GetAlbumId();
                break;
            }
        }
        if (albumId > 0 || tiles.isEmpty() || !pager || !grid || page >= pager->GetPageCount())
            break;
        // The next page's albums replace this page's in the grid before its tiles come.
        const int firstBefore = *shown.constBegin();
        pager->SetCurrentPage(page + 1, true);
        WaitFor(
            [grid, firstBefore] {
                const auto entries = grid->GetEntries();
                return std::none_of(entries.begin(), entries.end(),
                                    [firstBefore](const JsonItemRecord& album) { return album.GetId() == firstBefore; });
            },
            30000);
    }
    auto* page = new IntMainPageCollectionsObjects(window);
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(page, 0, 0);
    page->SetEditable(true);
    window->show();
    Cache_DataDriver::Instance()->SetCurrentAlbumId(albumId);
    page->SetAlbumHead(json);
    page->SetCollected(false);
    page->Reload();
    WaitForModelTiles(page, 20);
    WaitForLoads(300);
    return window;
}


// ---- the Interior frame and its navigation ----

// The Interior edition's main window after the sample account's sign-in: the featured albums page (300) in
// the page host under its top strip, the left column and the status bar.
QWidget* ShotInteriorMain() {
    MainWindow* window = SignedInInterior();
    WaitForLoads(2000);
    return window;
}

// ---- the album pages in the Interior main window ----

// The main window on an album page that the user navigated to, once its album tiles show their covers.
QWidget* AlbumPageShot(int pageId) {
    MainWindow* window = SignedInInterior();
    ShowInteriorPage(pageId);
    QWidget* page = UiDriverManager::Instance()->GetPage(pageId);
    WaitFor(
        [page] {
            int shown = 0;
            for (IntPageCollectionsIndex_RowItem* tile : page->findChildren<IntPageCollectionsIndex_RowItem*>()) {
                if (!tile->isVisible())
                    continue;
                if (!tile->IsCoverShown())
                    return false;
                ++shown;
            }
            return shown > 0;
        },
        30000);
    WaitForLoads(500);
    return window;
}

// The featured albums (300) after sign-in: the first page of the general list.
QWidget* ShotInteriorFeatured() {
    return AlbumPageShot(300);
}

// The albums the sample account collected (712).
QWidget* ShotInteriorCollected() {
    return AlbumPageShot(712);
}

// The sample account's collection albums (713).
QWidget* ShotInteriorMyAlbums() {
    return AlbumPageShot(713);
}

// The sample account's sales albums (714).
QWidget* ShotInteriorSales() {
    return AlbumPageShot(714);
}

// One sales album opened from its tile: the review-state tabs with their counts over its models, each
// model not yet on sale with the reason on its picture.
QWidget* ShotInteriorSalesAlbum() {
    QWidget* window = AlbumPageShot(714);
    QWidget* page = UiDriverManager::Instance()->GetPage(714);
    const auto tiles = page->findChildren<IntPageCollectionsIndex_RowItem*>();
    if (!tiles.isEmpty()) {
        tiles.first()->slot_this_clicked();
        WaitForModelTiles(page, 1);
    }
    WaitForLoads(500);
    return window;
}

// The albums of the sample account's enterprise (715), seen by its owner.
QWidget* ShotInteriorEnterprise() {
    return AlbumPageShot(715);
}

// The left column's category tree of the first model page (700) on the column's dark ground: a room opened,
// a thing opened at level 3 and one of its styles chosen, the pointer on a second-level leaf.
QWidget* ShotInteriorCategoryTree() {
    SignedInInterior();
    QWidget* window = InteriorWindow("interiorCategoryTree", 280, 520);
    auto* menu = qobject_cast<IntSideBarFilterMenu*>(
        IF_WidgetMaker::MakePart(QStringLiteral("IntSideBarFilterMenu"), window, 301));
    menu->setGeometry(2, 8, 276, 504);
    QObject::connect(menu, &IntSideBarFilterMenu::signal_side_bar_filter_menu_item_clicked,
                     UiDriverManager::Instance(), &UiDriverManager::Slot_SideBarFilterMenuClick,
                     Qt::QueuedConnection);
    window->show();
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(700);
    IntSideBar_ViewTable* list = menu->GetList();
    WaitFor([list] { return list->GetBuiltPage() == 700 && list->GetRowCount() > 0; }, 10000);
    WaitForLoads(300);
    const auto rows = menu->findChildren<IntSideBar_ViewTable_RowItem_1*>();
    if (!rows.isEmpty()) {
        IntSideBar_ViewTable_RowItem_1* room = rows.first();
        room->slot_this_clicked();
        const auto things = room->findChildren<IntSideBar_ViewTable_RowItem_2*>();
        for (IntSideBar_ViewTable_RowItem_2* thing : things) {
            if (thing->IsFoldable()) {
                thing->slot_this_clicked();
                const auto styles = thing->findChildren<IntSideBar_ViewTable_RowItem_Son*>();
                if (styles.size() > 1)
                    styles.at(1)->slot_this_clicked();
                break;
            }
        }
        if (!things.isEmpty() && !things.first()->IsFoldable())
            Hover(things.first());
    }
    WaitForLoads(500);
    return window;
}

// The search box of the left column's user box with its scope list open under the chooser, "模  型" under
// the pointer. The list is a window of its own, so the shot is the screen around both.
QWidget* ShotInteriorSearchBox() {
    QWidget* window = InteriorWindow("interiorSearchBox", 300, 140);
    window->move(200, 200);
    auto* box = qobject_cast<IntUi_KeySearcher*>(IF_WidgetMaker::Make(QStringLiteral("IntUi_KeySearcher"), window));
    box->move(10, 14);
    box->GetEdit()->setText(QStringLiteral("北欧 沙发"));
    window->show();
    WaitForLoads(300);
    IntKeyChooser* chooser = box->GetChooser();
    chooser->slot_clicked_btn_drop_down();
    if (auto* row = chooser->GetList()->findChild<IntKeyChooser_RowItem*>(QStringLiteral("scope2")))
        Hover(row);
    WaitForLoads(400);
    QPixmap screen;
    if (QScreen* display = window->screen())
        screen = display->grabWindow(0, window->x(), window->y(), window->width(), window->height());
    chooser->GetList()->hide();
    window->hide();
    auto* shot = new QLabel;
    shot->setObjectName(QStringLiteral("interiorSearchBoxShot"));
    shot->setPixmap(screen);
    shot->resize(screen.size());
    return shot;
}

// ---- the Interior model pages and the search results, in the signed-in window's page host ----

// The page host of the signed-in Interior window (its top strip shows the page's title), with the page the
// page manager shows.
QWidget* InteriorPageHost(int pageId) {
    SignedInInterior();
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(pageId);
    return UiDriverManager::Instance()->GetPageMember(3);
}

// The first library page (700): its filter bar over the first tiles with their thumbnails.
QWidget* ShotInteriorModelPage() {
    QWidget* host = InteriorPageHost(700);
    WaitForModelTiles(UiDriverManager::Instance()->GetPage(700), 20);
    WaitForLoads(300);
    return host;
}

// The mask while a request of the start page runs: the turning picture above "loading..." on its dark
// panel, over that page, as a sign-in shows it until its albums come; the page host's title strip free.
QWidget* ShotInteriorLoadingMask() {
    InteriorPageHost(300);
    UiDriverManager* manager = UiDriverManager::Instance();
    WaitForLoads(1500);
    QWidget* start = manager->GetPage(300);
    manager->EmitApiStartLoading(start);
    QWidget* shot = AsOnScreen(manager->GetPageMember(3), 500);
    manager->EmitApiCloseLoading(start);
    return shot;
}

// 新建收藏集 while the album is made: the mask over the form alone, 取消 free.
QWidget* ShotInteriorAlbumFormWaiting() {
    MainWindow* window = SignedInInterior();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTheCollectionsPopForm(2);
    QWidget* form = nullptr;
    WaitFor(
        [window, &form] {
            form = window->findChild<QWidget*>(QStringLiteral("createContent"));
            return form && form->isVisible();
        },
        5000);
    if (!form)
        return nullptr;
    const int wait = manager->BeginWait(form);
    QWidget* shot = AsOnScreen(window, 500);
    manager->EndWait(wait);
    QMetaObject::invokeMethod(form->parentWidget(), "slot_mbtn_close_clicked");
    return shot;
}

// A tile's 下载 clicked while its points check is on its way: the turning picture beside the button's
// caption, the caption as readable as before; the close-up shows that tile alone, three times its size. The
// check of the sample service answers at once, so the page is drawn right after the click; the check's box
// that follows (a priced model, not downloaded) is closed unanswered, and nothing downloads.
QWidget* DownloadPreparing(bool closeUp) {
    QWidget* host = InteriorPageHost(700);
    QWidget* page = UiDriverManager::Instance()->GetPage(700);
    WaitForModelTiles(page, 20);
    WaitForLoads(300);
    IntBrowseModeSmall_RowItem* tile = nullptr;
    for (IntBrowseModeSmall_RowItem* shown : page->findChildren<IntBrowseModeSmall_RowItem*>()) {
        const ShowItemDataModel& item = shown->GetItem();
        if (shown->isVisible() && item.GetPrice() >= 1 && !item.GetSkpDownloaded()) {
            tile = shown;
            break;
        }
    }
    QWidget* button = tile ? tile->findChild<QWidget*>(QStringLiteral("actionButton")) : nullptr;
    if (!button)
        return nullptr;
    QMetaObject::invokeMethod(tile, "slot_btn_down_clicked");
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("screenPicture"));
    const QPixmap grabbed = closeUp ? tile->grab() : host->grab();
    picture->setPixmap(
        closeUp ? grabbed.scaled(grabbed.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation) : grabbed);
    picture->setFixedSize(picture->pixmap().size());
    QWidget* preparing = button->findChild<QWidget*>(QStringLiteral("downloadPreparing"));
    WaitFor([preparing] { return !preparing || preparing->isHidden(); }, 15000);
    return picture;
}

QWidget* ShotInteriorDownloadPreparing() {
    return DownloadPreparing(false);
}

QWidget* ShotInteriorDownloadPreparingCloseUp() {
    return DownloadPreparing(true);
}

// An upload's check of the models the service holds (上传模型) under way in one of the user's collection
// albums (713), played by a wait of that album itself: the mask over that album alone, its 返回 and 精选集
// free; or, once the user went back and opened another album, that album free of it.
QWidget* InteriorAlbumUploadCheck(bool otherAlbum) {
    MainWindow* window = SignedInInterior();
    ShowInteriorPage(713);
    UiDriverManager* manager = UiDriverManager::Instance();
    auto* page = qobject_cast<IF_IntMainPageCollections*>(manager->GetPage(713));
    if (!page)
        return window;
    const auto tilesIn = [page] {
        QList<IntPageCollectionsIndex_RowItem*> tiles;
        for (IntPageCollectionsIndex_RowItem* tile :
             page->GetIndexView()->findChildren<IntPageCollectionsIndex_RowItem*>())
            if (tile->isVisible() && tile->GetAlbumId() > 0)
                tiles << tile;
        return tiles;
    };
    const auto open = [&](int n) {
        WaitFor([&] { return tilesIn().size() > n; }, 30000);
        const auto tiles = tilesIn();
        if (tiles.size() > n)
            emit tiles.at(n)->findChild<Clickable_QLabel*>(QStringLiteral("albumPanel"))->clicked();
        WaitForModelTiles(page->GetObjectsView(), 1);
        WaitForLoads(1500);
    };
    open(0);
    const int wait = manager->BeginWait(page->GetObjectsView());
    if (otherAlbum) {
        page->Slot_page_objects_mbtn_return_back_clicked();
        open(1);
    }
    QWidget* shot = AsOnScreen(window, 500);
    manager->EndWait(wait);
    return shot;
}

QWidget* ShotInteriorAlbumUploadCheck() {
    return InteriorAlbumUploadCheck(false);
}

QWidget* ShotInteriorAlbumUploadCheckOtherAlbum() {
    return InteriorAlbumUploadCheck(true);
}

// The next wait after an error that ended without its close button: "loading..." with the turning
// picture alone, as any wait.
QWidget* ShotInteriorLoadingAfterError() {
    InteriorPageHost(300);
    UiDriverManager* manager = UiDriverManager::Instance();
    WaitForLoads(1500);
    manager->Slot_api_start_loading();
    manager->Slot_api_finish_loading({{QStringLiteral("code"), QStringLiteral("-1")}});
    manager->Slot_api_close_loading();
    QWidget* start = manager->GetPage(300);
    manager->EmitApiStartLoading(start);
    QWidget* shot = AsOnScreen(manager->GetPageMember(3), 500);
    manager->EmitApiCloseLoading(start);
    return shot;
}

// The first library page (700) while its list loads again, as after a category's click: "loading..." over
// that page alone, its name, count and tiles as they were; the left column and the window's buttons free.
QWidget* ShotInteriorModelPageLoading() {
    InteriorPageHost(700);
    UiDriverManager* manager = UiDriverManager::Instance();
    WaitForModelTiles(manager->GetPage(700), 20);
    WaitForLoads(300);
    emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(700);
    QWidget* shot = AsOnScreen(ClientWindow(), 500);
    emit Kiv_Item_DataDriver::Instance()->signal_api_finish_loading({}, 700);
    return shot;
}

// A model page whose list the service did not give: the failure line and its retry where the tiles and
// the no-result picture would be, and no count in the header. The list's end is played as a failed load
// ends.
QWidget* ShotInteriorModelListFailed() {
    QWidget* host = InteriorPageHost(701);
    QWidget* page = UiDriverManager::Instance()->GetPage(701);
    WaitForModelTiles(page, 20);
    WaitForLoads(300);
    if (auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>()) {
        emit table->signals_no_result(false);
        emit table->signals_load_failed(true);
    }
    emit UiDriverManager::Instance()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(701, -1);
    WaitForLoads(300);
    return host;
}

// The sample account's uploads (708) with the counts of each review state on the tabs, every state's mask
// on its tiles.
QWidget* ShotInteriorMyUploads() {
    QWidget* host = InteriorPageHost(708);
    auto* tabs = host->findChild<IntModelStateButtons*>(QStringLiteral("stateButtons"));
    WaitFor([tabs] { return tabs && tabs->Tab(0)->GetText() != QStringLiteral("全部"); }, 10000);
    WaitForModelTiles(UiDriverManager::Instance()->GetPage(709), 20);
    WaitForLoads(300);
    return host;
}

// What the sample account downloaded to this computer (710): its models, or its textures.
QWidget* MyDownloads(bool textures) {
    SignedInInterior();
    QString staticBase = QString::fromStdString(URL_STATIC);
    if (!staticBase.endsWith(QLatin1Char('/')))
        staticBase += QLatin1Char('/');
    DemoStore::SeedDownloads(SampleData(), staticBase);
    QWidget* host = InteriorPageHost(710);
    QWidget* list = UiDriverManager::Instance()->GetPage(711);
    WaitForModelTiles(list, 12);
    if (textures) {
        QWidget* page = UiDriverManager::Instance()->GetPage(710);
        if (auto* types = page->findChild<IntSearchResultButtons*>(QStringLiteral("typeButtons")))
            types->Slot_item_clicked(3);
        WaitFor([list] { return list->findChildren<IntBrowseModeSmall_RowItem*>().size() == 6; }, 30000);
        WaitForModelTiles(list, 6);
    }
    WaitForLoads(300);
    return host;
}

QWidget* ShotInteriorMyDownloads() {
    return MyDownloads(false);
}

QWidget* ShotInteriorMyDownloadedTextures() {
    return MyDownloads(true);
}

// A search of every scope as the search box starts it, then the tab of the results to show: the counts of
// the models and textures on their tabs and the albums' count over their grid.
QWidget* SearchResults(const QString& keyword, int tab) {
    SignedInInterior();
    UiDriverManager::Instance()->Slot_do_search(0, keyword);
    auto* page = qobject_cast<IntMainPageSeachResult*>(UiDriverManager::Instance()->GetPage(716));
    if (!page)
        return nullptr;
    auto tiles = [page] { return page->GetAlbumResults()->findChildren<IntPageSearchResultAlbum_RowItem*>(); };
    WaitFor([&tiles] { return !tiles().isEmpty(); }, 30000);
    WaitFor(
        [&tiles] {
            const auto all = tiles();
            return std::all_of(all.begin(), all.begin() + std::min<qsizetype>(all.size(), 10),
                               [](IntPageSearchResultAlbum_RowItem* tile) { return AlbumTilePicturesShown(tile); });
        },
        30000);
    if (tab > 1) {
        page->GetTypeButtons()->Slot_item_clicked(tab);
        WaitForModelTiles(UiDriverManager::Instance()->GetPage(tab == 2 ? 717 : 718), 1);
    }
    WaitForLoads(500);
    return UiDriverManager::Instance()->GetPageMember(3);
}

QWidget* ShotInteriorSearchResults() {
    return SearchResults(QStringLiteral("北欧"), 1);
}

QWidget* ShotInteriorSearchModels() {
    return SearchResults(QStringLiteral("北欧"), 2);
}

QWidget* ShotInteriorSearchTextures() {
    return SearchResults(QString::fromLatin1(SampleData::kSearchWord), 3);
}

// A search for a long text on the models tab: the title strip and the page's breadcrumb cut the text
// before the logo and before the count.
QWidget* ShotInteriorSearchLongText() {
    SignedInInterior();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_do_search(
        2, QStringLiteral("北欧风格客厅里的布艺沙发和实木茶几以及落地灯的整体搭配方案 全套 客厅餐厅卧室书房阳台的软装配色参考与全屋定制"));
    QWidget* page = manager->GetPage(717);
    WaitFor(
        [page] {
            QWidget* none = page ? page->findChild<QWidget*>(QStringLiteral("noResultLabel")) : nullptr;
            return !page || (none && none->isVisible()) || !page->findChildren<IntBrowseModeSmall_RowItem*>().isEmpty();
        },
        30000);
    WaitForLoads(500);
    return manager->GetPageMember(3);
}

// The second page of the sample account's collection albums: the count still tells all of them.
QWidget* ShotInteriorMyAlbumsPage2() {
    QWidget* window = AlbumPageShot(713);
    QWidget* page = UiDriverManager::Instance()->GetPage(713);
    auto* pager = page ? page->findChild<IntSelectPagesBar*>(QStringLiteral("pager")) : nullptr;
    if (!pager)
        return window;
    const auto first = page->findChildren<IntPageCollectionsIndex_RowItem*>();
    QPointer<IntPageCollectionsIndex_RowItem> before(first.isEmpty() ? nullptr : first.first());
    emit pager->currentPageChanged(300, 2);
    WaitFor([&before] { return !before; }, 30000);
    WaitFor(
        [page] {
            const auto tiles = page->findChildren<IntPageCollectionsIndex_RowItem*>();
            return !tiles.isEmpty() && std::all_of(tiles.begin(), tiles.end(), [](IntPageCollectionsIndex_RowItem* t) {
                return !t->isVisible() || t->IsCoverShown();
            });
        },
        30000);
    WaitForLoads(500);
    return window;
}

// A request that failed while a model search found nothing: the mask's message on its panel over the
// window and the page's no-result picture, with its close button under it.
QWidget* ShotInteriorLoadingError() {
    SignedInInterior();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_do_search(2, QStringLiteral("没有这样的素材"));
    QWidget* page = manager->GetPage(716);
    WaitFor(
        [page] {
            const auto labels = page->findChildren<QWidget*>(QStringLiteral("noResultLabel"));
            return std::any_of(labels.begin(), labels.end(), [](QWidget* label) { return label->isVisible(); });
        },
        30000);
    WaitForLoads(1500);
    // A call of the window's own failed: its message stands over the whole window.
    manager->Slot_api_start_loading();
    manager->Slot_api_finish_loading({{QStringLiteral("code"), QStringLiteral("-1")}});
    QWidget* shot = AsOnScreen(ClientWindow(), 500);
    QMetaObject::invokeMethod(manager->GetPageMember(99999), "slot_click_btn_error_close");
    return shot;
}

// ---- the left column in its three states, and the news window ----

IntMiniMain* InteriorColumn() {
    return qobject_cast<IntMiniMain*>(UiDriverManager::Instance()->GetPageMember(6));
}

// The Interior window with the library tab chosen: the icons of the model pages over the status bar with
// the users online, the points and unread notices of the sample account in the user box.
QWidget* ShotInteriorColumnIcons() {
    MainWindow* window = SignedInInterior();
    IntMiniMain* column = InteriorColumn();
    if (!column)
        return window;
    column->GetTop()->slot_btn_menu_clicked(1);
    // The count of users online without waiting for its turn in the sign-in's polls.
    UiDriverManager::Instance()->SetOnlineUsersPollInterval(0);
    QWidget* online = column->GetBottom()->findChild<QWidget*>(QStringLiteral("onlineCount"));
    WaitFor([online] { return online && online->isVisible(); }, 10000);
    WaitForLoads(1000);
    return window;
}

// The Interior window on the first model page: its category tree under "返回", a room and a thing opened
// and one of the thing's styles chosen.
QWidget* ShotInteriorColumnCategories() {
    MainWindow* window = SignedInInterior();
    IntMiniMain* column = InteriorColumn();
    if (!column)
        return window;
    column->GetTop()->slot_btn_menu_clicked(1);
    emit column->GetMiddle()->GetIconMenu()->GetButton(700)->Iclicked(700);
    IntSideBar_ViewTable* list = column->GetMiddle()->GetCategoryTree()->GetList();
    WaitFor([list] { return list->GetBuiltPage() == 700 && list->GetRowCount() > 0; }, 10000);
    WaitForLoads(300);
    const auto rooms = column->findChildren<IntSideBar_ViewTable_RowItem_1*>();
    if (!rooms.isEmpty()) {
        rooms.first()->slot_this_clicked();
        WaitForLoads(1000);
        for (IntSideBar_ViewTable_RowItem_2* thing :
             rooms.first()->findChildren<IntSideBar_ViewTable_RowItem_2*>()) {
            if (!thing->IsFoldable())
                continue;
            thing->slot_this_clicked();
            WaitForLoads(1000);
            const auto styles = thing->findChildren<IntSideBar_ViewTable_RowItem_Son*>();
            if (!styles.isEmpty())
                styles.first()->slot_this_clicked();
            break;
        }
    }
    WaitForLoads(1500);
    return window;
}

// The Interior window with the materials tab chosen: the mine menu with its first row marked, the sales
// hint on "我的销售集" and the trade panel under it.
QWidget* ShotInteriorColumnMine() {
    MainWindow* window = SignedInInterior();
    IntMiniMain* column = InteriorColumn();
    if (!column)
        return window;
    column->GetTop()->slot_btn_menu_clicked(2);
    IntMiniMainMineMenu* mine = column->GetMiddle()->GetMineMenu();
    WaitFor(
        [mine] {
            return mine->GetTradeMenu()->GetWebView() && mine->GetTradeMenu()->GetWebView()->isVisible();
        },
        20000);
    auto* sales = qobject_cast<IntMiniMainMineMenu_RowItem_2*>(mine->GetRows().value(1));
    WaitFor([sales] { return sales && sales->IsDotVisible(); }, 5000);
    WaitForLoads(1500);
    return window;
}

// The mine menu's trade panel after a click on "积分充值": the trader centre opens at its page, and the link
// keeps the focus in the panel, marked by its white text and no focus ring.
QWidget* ShotInteriorTradePanelClicked() {
    QWidget* window = ShotInteriorColumnMine();
    IntMiniMain* column = InteriorColumn();
    if (!column)
        return window;
    if (WebView* panel = column->GetMiddle()->GetMineMenu()->GetTradeMenu()->GetWebView()) {
        panel->window()->activateWindow();
        panel->setFocus();
        panel->RunScript(QStringLiteral("var a=document.getElementById('points');a.focus();a.click();"));
    }
    WaitForLoads(2500);
    return window;
}

// The Interior news window from the news icon: the head with the greeting and the design site's news page.
QWidget* ShotInteriorNews() {
    SignedInInterior();
    UiDriverManager* manager = UiDriverManager::Instance();
    IntMiniMain* column = InteriorColumn();
    if (!column)
        return nullptr;
    // The news window is made once a run; a Generic one of an earlier shot steps aside for this shot.
    const QPointer<QWidget> earlier = manager->GetPageMember(7);
    const bool other = earlier && !qobject_cast<IntHotNewsWindow*>(earlier);
    if (other)
        manager->RegisterPage(nullptr, 7);
    HotNews_DataDriver::Instance()->ApiGetClientNavBanners();
    column->GetTop()->slot_btn_menu_clicked(1);
    emit column->GetMiddle()->GetIconMenu()->GetButton(7)->Iclicked(7);
    auto* news = qobject_cast<IntHotNewsWindow*>(manager->GetPageMember(7));
    if (other)
        manager->RegisterPage(earlier, 7);
    if (!news || !news->GetWebView())
        return news;
    WaitFor([news] { return news->isVisible() && news->GetWaitingLabel()->isHidden(); }, 20000);
    WaitForLoads(800);
    return news;
}

} // namespace

void ShowInteriorPage(int pageId) {
    UiDriverManager* manager = UiDriverManager::Instance();
    auto* column = qobject_cast<IntMiniMain*>(manager->GetPageMember(6));
    if (!column) {
        manager->Slot_TopBar_TabNavigation_Switch(pageId);
        return;
    }
    auto* row = column->GetMiddle()->GetMineMenu()->findChild<IntSideBar_ViewTable_RowItem_Son*>(
        QStringLiteral("mineRow_%1").arg(pageId));
    if (row) {
        column->GetTop()->slot_btn_menu_clicked(2);
        row->slot_this_clicked();
        return;
    }
    column->GetTop()->slot_btn_menu_clicked(1);
    if (pageId != 300)
        manager->Slot_TopBar_TabNavigation_Switch(pageId);
}

const QList<Shot>& InteriorShots() {
    static const QList<Shot> shots = {
        {"interior-model-grid", ShotInteriorModelGrid},
        {"interior-tag-bar", ShotInteriorTagBar},
        {"interior-tag-bar-open", ShotInteriorTagBarOpen},
        {"interior-sort-row", ShotInteriorSortRow},
        {"interior-status-bar", ShotInteriorStatusBar},
        {"interior-album-grid", ShotInteriorAlbumGrid},
        {"interior-album-objects", ShotInteriorAlbumObjects},
        {"interior-main", ShotInteriorMain},
        {"interior-featured", ShotInteriorFeatured},
        {"interior-collected", ShotInteriorCollected},
        {"interior-my-albums", ShotInteriorMyAlbums},
        {"interior-sales", ShotInteriorSales},
        {"interior-sales-album", ShotInteriorSalesAlbum},
        {"interior-enterprise", ShotInteriorEnterprise},
        {"interior-category-tree", ShotInteriorCategoryTree},
        {"interior-search-box", ShotInteriorSearchBox},
        {"interior-model-page", ShotInteriorModelPage},
        {"interior-my-uploads", ShotInteriorMyUploads},
        {"interior-my-downloads", ShotInteriorMyDownloads},
        {"interior-my-downloads-textures", ShotInteriorMyDownloadedTextures},
        {"interior-search-results", ShotInteriorSearchResults},
        {"interior-search-models", ShotInteriorSearchModels},
        {"interior-search-textures", ShotInteriorSearchTextures},
        {"interior-search-long-text", ShotInteriorSearchLongText},
        {"interior-my-albums-page2", ShotInteriorMyAlbumsPage2},
        {"interior-loading-error", ShotInteriorLoadingError},
        {"interior-model-list-failed", ShotInteriorModelListFailed},
        {"interior-loading-mask", ShotInteriorLoadingMask},
        {"interior-album-form-waiting", ShotInteriorAlbumFormWaiting},
        {"interior-download-preparing", ShotInteriorDownloadPreparing},
        {"interior-download-preparing-close-up", ShotInteriorDownloadPreparingCloseUp},
        {"interior-album-upload-check", ShotInteriorAlbumUploadCheck},
        {"interior-album-upload-check-other-album", ShotInteriorAlbumUploadCheckOtherAlbum},
        {"interior-model-page-loading", ShotInteriorModelPageLoading},
        {"interior-loading-after-error", ShotInteriorLoadingAfterError},
        {"interior-column-icons", ShotInteriorColumnIcons},
        {"interior-column-categories", ShotInteriorColumnCategories},
        {"interior-column-mine", ShotInteriorColumnMine},
        {"interior-trade-panel-clicked", ShotInteriorTradePanelClicked},
        {"interior-news", ShotInteriorNews},
    };
    return shots;
}

} // namespace ScreenShots
