#include "ScreenShotsSupport.h"
#include "IntPopupDetailAndDownload.h"
#include "Kiv_Item_DataDriver.h"
#include "SearchResultList.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "mainwindow/WindowTipStack.h"
#include "Ui_KeySearcher.h"
#include "CallExecutor.h"
#include "Clickable_QLabel.h"
#include "mainwindow/MainWindow.h"
#include "IF_MainPageCollectionsObjects.h"
#include "mine/MainPageCollectionsIndex.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "mine/PageCollectionsIndex_ViewTable.h"
#include "publicalbums/MainPageIndexCollectionsAlbums.h"
#include "publicalbums/MainPageIndexCollectionsObjects.h"
#include "publicalbums/PageIndexCollectionsAlbum_RowItem.h"
#include "rows/BrowseModeSmall_RowItemBase.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

// The shots of the Generic edition's window that show what the window draws over its pages: the search
// count under the mini column's search box, the tips of a desktop without a tray, and the detail popup of
// a model whose record could not be had; and an Interior model page in the maximised window.
namespace {

// Types a keyword into the mini column's search box and searches; the box's searcher, or none.
Ui_KeySearcher* SearchFromTheMiniColumn(QWidget* window, const QString& text) {
    auto* searcher = window->findChild<Ui_KeySearcher*>();
    auto* edit = searcher ? searcher->findChild<QLineEdit*>() : nullptr;
    if (!edit)
        return nullptr;
    edit->clear();
    edit->insert(text);
    searcher->Slot_click_btn_ok();
    return searcher;
}

// A keyword searched from the mini column: the result page and, over the column, the count of models found.
QWidget* ShotSearchCount() {
    QWidget* window = ScreenShots::GenericWindow(false);
    // The news window a sign-in's poll opens over the main window is closed, as the user would close it.
    if (QWidget* news = UiDriverManager::Instance()->GetPageMember(7); news && news->isVisible())
        QMetaObject::invokeMethod(news, "slot_btn_window_close_clicked");
    window->raise();
    window->activateWindow();
    Ui_KeySearcher* searcher = SearchFromTheMiniColumn(window, QStringLiteral("沙发"));
    if (!searcher)
        return window;
    auto* count = searcher->findChild<SearchResultList*>();
    ScreenShots::WaitFor([count] { return count && count->isVisible(); }, 30000);
    // The picture is taken at once, as the popup first shows.
    return ScreenShots::AsOnScreen(window, 0);
}

// Two tips of a desktop without a system tray, near the bottom of the window.
QWidget* ShotWindowTips() {
    auto* window = qobject_cast<MainWindow*>(ScreenShots::SignedInGeneric());
    if (!window)
        return nullptr;
    window->Slot_ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的收藏:"),
                                             QStringLiteral("模型收藏失败"), QString());
    window->Slot_ShowMessageToTrayIconBubble(2, QStringLiteral("Vuzuduzi_温馨提示:"),
                                             QStringLiteral("请先选择一个相册"), QString());
    return window;
}

// The detail popup asked for a model the service does not know.
QWidget* ShotDetailPopupUnavailable() {
    QWidget* window = ScreenShots::SignedInGeneric();
    ShowItemDataModel unknown;
    unknown.SetId(99999);
    UiDriverManager::Instance()->Slot_ShowDetailAndDownload(unknown);
    ScreenShots::WaitFor(
        [] {
            // The failure shows once the service has answered, on a worker.
            QWidget* popup = UiDriverManager::Instance()->GetPageMember(398);
            return popup && popup->isVisible() && CallExecutor::AnswersUnderWay().load() == 0;
        },
        15000);
    return window;
}

// The detail popup while its model's record is on its way: the mask over the popup alone, its ✕ and 关闭
// free.
QWidget* ShotDetailPopupWaiting() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    ShowItemDataModel unknown;
    unknown.SetId(99998);
    manager->Slot_ShowDetailAndDownload(unknown);
    QWidget* popup = manager->GetPageMember(398);
    ScreenShots::WaitFor([popup] { return popup && popup->isVisible() && CallExecutor::AnswersUnderWay().load() == 0; },
                         15000);
    // The record's own wait is over by now (the sample service knows no such model): the popup's look while
    // it is asked, and one of the popup's waits, stand in for it.
    if (auto* detail = qobject_cast<IntPopupDetailAndDownload*>(popup))
        detail->ShowLoading();
    // The failure's tip, and the earlier ones, would not have come yet.
    for (WindowTipStack* tips : window->findChildren<WindowTipStack*>())
        tips->Clear();
    const int wait = manager->BeginWait(popup);
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    manager->EndWait(wait);
    return shot;
}

// A model page (Generic 301, Interior 700) in the window maximised on the 1920 x 1080 screen, scrolled to
// its end: the first batch of 20 tiles fits without a scroll bar, so the list loads the next batches until
// its tiles reach past the view. The window goes back to its normal size after the picture. The Interior
// page only: the sample data's Generic categories hold fewer than 20 models each.
QWidget* MaximisedModelPage(bool interior) {
    MainWindow* window =
        interior ? ScreenShots::SignedInInterior() : qobject_cast<MainWindow*>(ScreenShots::SignedInGeneric());
    if (!window)
        return nullptr;
    const int pageId = interior ? 700 : 301;
    window->switch_normal_max_size();
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(pageId);
    QWidget* page = UiDriverManager::Instance()->GetPage(pageId);
    QScrollBar* bar = nullptr;
    ScreenShots::WaitFor(
        [page, &bar] {
            for (auto* area : page->findChildren<QScrollArea*>())
                if (area->isVisible() && area->widget() &&
                    area->widget()->findChild<BrowseModeSmall_RowItemBase*>())
                    bar = area->verticalScrollBar();
            return bar && bar->maximum() > 0;
        },
        30000);
    if (bar)
        bar->setValue(bar->maximum());
    ScreenShots::WaitFor(
        [page] {
            const auto tiles = page->findChildren<BrowseModeSmall_RowItemBase*>();
            return tiles.size() > 20 && std::all_of(tiles.begin(), tiles.end(), [](BrowseModeSmall_RowItemBase* tile) {
                       return !tile->isVisible() || tile->visibleRegion().isEmpty() || tile->IsThumbShown();
                   });
        },
        30000);
    QWidget* picture = ScreenShots::AsOnScreen(window, 500);
    window->switch_normal_max_size();
    return picture;
}

QWidget* ShotInteriorModelPageMaximised() {
    return MaximisedModelPage(true);
}

// A request that failed: the mask's message over the Generic page, with its close button under it.
QWidget* ShotLoadingError() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_api_start_loading();
    manager->Slot_api_finish_loading({{QStringLiteral("code"), QStringLiteral("-1")}});
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    QMetaObject::invokeMethod(manager->GetPageMember(99999), "slot_click_btn_error_close");
    return shot;
}

// The mask while a request runs: the turning picture above "loading..." on its panel.
QWidget* ShotLoadingMask() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    ScreenShots::WaitForLoads(1500);
    manager->Slot_api_start_loading();
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    manager->Slot_api_close_loading();
    return shot;
}

// The first model page while its list loads again, as after a category's click: "loading..." over that
// page alone, its name and tiles as they were; the mini column free.
QWidget* ShotModelPageLoading() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_TopBar_TabNavigation_Switch(301);
    ScreenShots::WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(301);
            return page && page->findChildren<BrowseModeSmall_RowItemBase*>().size() >= 8;
        },
        30000);
    ScreenShots::WaitForLoads(1500);
    // The page's list asks again (filter 1 is the page's), as a category's click has it ask.
    emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(1);
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    emit Kiv_Item_DataDriver::Instance()->signal_api_finish_loading({}, 1);
    return shot;
}

// A model page shown for the first time while its list loads: no tile and no count yet, so its page bar
// shows no page.
QWidget* ShotModelPageFirstLoad() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    // Shown as the visit shows it, before the list's first answer (filter 2 is the page's).
    manager->SwitchPage(302, true);
    emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(2);
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    emit Kiv_Item_DataDriver::Instance()->signal_api_finish_loading({}, 2);
    manager->Slot_TopBar_TabNavigation_Switch(301);
    return shot;
}

// The user's album index when the album list failed: the failure line and its retry, no "新建相册" tile
// and no hint. The list's end is played as a failed load ends.
QWidget* ShotMyAlbumsFailed() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(false);
    manager->Slot_TopBar_TabNavigation_Switch(316);
    manager->Slot_CollectionPage_Switch(31601);
    ScreenShots::WaitForLoads(3000);
    if (auto* index = window->findChild<MainPageCollectionsIndex*>()) {
        // No tile stays in view after a failed load.
        index->Table()->hide();
        index->slot_no_result(false);
        index->slot_load_failed(true);
    }
    return ScreenShots::AsOnScreen(window, 300);
}

// A public album list whose request failed, on the album start page (300) or the album top page: the
// failure line and its retry where the albums would be, not "抱歉：没有找到符合条件的相册内容". The list's end is
// played as a failed load ends.
QWidget* PublicAlbumsFailed(bool topPage) {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(topPage);
    if (!topPage)
        manager->Slot_TopBar_TabNavigation_Switch(300);
    ScreenShots::WaitForLoads(3000);
    QWidget* page = topPage ? manager->GetPageMember(90001) : manager->GetPage(300);
    if (!page)
        return window;
    if (!topPage)
        QMetaObject::invokeMethod(page, "Slot_LoadIndexPage", Q_ARG(int, 0));
    ScreenShots::WaitForLoads(1500);
    if (auto* albums = page->findChild<MainPageIndexCollectionsAlbums*>()) {
        // No tile stays in view after a failed load.
        if (QWidget* grid = albums->findChild<QWidget*>(QStringLiteral("albumGrid")))
            grid->hide();
        albums->slot_no_result(false);
        albums->slot_load_failed(true);
    }
    return ScreenShots::AsOnScreen(window, 300);
}

QWidget* ShotAlbumIndexFailed() {
    return PublicAlbumsFailed(false);
}

QWidget* ShotAlbumTopPageFailed() {
    return PublicAlbumsFailed(true);
}

// A public album whose models the service did not give: its head over the failure line and its retry.
QWidget* ShotAlbumViewFailed() {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(false);
    manager->Slot_TopBar_TabNavigation_Switch(300);
    QWidget* page = manager->GetPage(300);
    if (!page)
        return window;
    QMetaObject::invokeMethod(page, "Slot_LoadIndexPage", Q_ARG(int, 0));
    ScreenShots::WaitFor([page] { return !page->findChildren<PageIndexCollectionsAlbum_RowItem*>().isEmpty(); },
                         30000);
    const auto tiles = page->findChildren<PageIndexCollectionsAlbum_RowItem*>();
    if (!tiles.isEmpty())
        QMetaObject::invokeMethod(tiles.first(), "slot_this_clicked");
    ScreenShots::WaitForLoads(3000);
    if (auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView")))
        view->slot_load_failed(true);
    return ScreenShots::AsOnScreen(window, 300);
}

// A long text searched from the mini column: the result page's title with it.
QWidget* ShotSearchLongText() {
    QWidget* window = ScreenShots::SignedInGeneric();
    Ui_KeySearcher* searcher =
        SearchFromTheMiniColumn(window, QStringLiteral("北欧风格客厅里的布艺沙发和实木茶几以及落地灯的整体搭配方案 全套"));
    if (!searcher)
        return window;
    ScreenShots::WaitForLoads(3000);
    if (auto* count = searcher->findChild<SearchResultList*>())
        count->hide();
    return ScreenShots::AsOnScreen(window, 300);
}

// An upload's check of the models the service holds (上传SKP模型) under way in one of the user's albums,
// played by a wait of that album itself: the mask over that album alone, its 返回相册列表 free; or, once the
// user went back and opened another album, that album free of it.
QWidget* AlbumUploadCheck(bool otherAlbum) {
    QWidget* window = ScreenShots::SignedInGeneric();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(false);
    manager->Slot_TopBar_TabNavigation_Switch(316);
    manager->Slot_CollectionPage_Switch(31601);
    QWidget* page = manager->GetPage(316);
    auto* index = page ? page->findChild<MainPageCollectionsIndex*>() : nullptr;
    auto* album = page ? page->findChild<IF_MainPageCollectionsObjects*>() : nullptr;
    if (!index || !album)
        return window;
    const auto tilesIn = [index] {
        QList<PageCollectionsIndex_RowItem*> tiles;
        for (PageCollectionsIndex_RowItem* tile : index->findChildren<PageCollectionsIndex_RowItem*>())
            if (tile->isVisible() && tile->GetAlbumId() > 0)
                tiles << tile;
        return tiles;
    };
    const auto open = [&](int n) {
        ScreenShots::WaitFor([&] { return tilesIn().size() > n; }, 30000);
        const auto tiles = tilesIn();
        if (tiles.size() > n)
            emit tiles.at(n)->findChild<Clickable_QLabel*>(QStringLiteral("tileContent"))->clicked();
        ScreenShots::WaitForLoads(2500);
    };
    open(0);
    const int wait = manager->BeginWait(album);
    if (otherAlbum) {
        QMetaObject::invokeMethod(page, "Slot_LoadIndexPage");
        open(1);
    }
    QWidget* shot = ScreenShots::AsOnScreen(window, 500);
    manager->EndWait(wait);
    return shot;
}

QWidget* ShotAlbumUploadCheck() {
    return AlbumUploadCheck(false);
}

QWidget* ShotAlbumUploadCheckOtherAlbum() {
    return AlbumUploadCheck(true);
}

} // namespace

namespace ScreenShots {

QWidget* AsOnScreen(QWidget* window, int afterMs) {
    // An earlier shot may have hidden the window, and the screen holds only what is shown on it: a hidden
    // window came out black.
    window->show();
    window->raise();
    WaitForLoads(afterMs);
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect at(window->mapToGlobal(QPoint(0, 0)), window->size());
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("screenPicture"));
    picture->setPixmap(screen->grabWindow(0, at.x(), at.y(), at.width(), at.height()));
    picture->setFixedSize(at.size());
    return picture;
}

const QList<Shot>& GenericShots() {
    static const QList<Shot> shots = {
        {"search-count", ShotSearchCount},
        {"window-tips", ShotWindowTips},
        {"detail-popup-unavailable", ShotDetailPopupUnavailable},
        {"detail-popup-waiting", ShotDetailPopupWaiting},
        {"interior-model-page-maximised", ShotInteriorModelPageMaximised},
        {"loading-error", ShotLoadingError},
        {"loading-mask", ShotLoadingMask},
        {"model-page-loading", ShotModelPageLoading},
        {"model-page-first-load", ShotModelPageFirstLoad},
        {"my-albums-failed", ShotMyAlbumsFailed},
        {"album-index-failed", ShotAlbumIndexFailed},
        {"album-top-page-failed", ShotAlbumTopPageFailed},
        {"album-view-failed", ShotAlbumViewFailed},
        {"album-upload-check", ShotAlbumUploadCheck},
        {"album-upload-check-other-album", ShotAlbumUploadCheckOtherAlbum},
        {"search-long-text", ShotSearchLongText},
    };
    return shots;
}

} // namespace ScreenShots
