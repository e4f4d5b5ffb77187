#include "ScreenShotsSupport.h"
#include "Cache_DataDriver.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntMiniMain.h"
#include "IntMiniMainTop.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "UiDriverManager.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainTop.h"
#include "mini/MiniMenuCodes.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "rows/DownloadPayCheck.h"

#include <QLabel>

#include <algorithm>
#include <functional>

// The shots that complete the tour of both editions: the ways into each edition (the login sources, the
// co-work window, the enterprise member), the pages no other table shows, and the empty states of the
// Interior pages.
namespace ScreenShots {

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// Until the grid shows at least `count` tiles of the row type and every tile in view has its thumbnail, or
// the grid says it found nothing.
template <typename Tile> void WaitForTilesOrNone(QWidget* page, int count) {
    WaitFor(
        [page, count] {
            QWidget* none = page->findChild<QWidget*>(QStringLiteral("noResultLabel"));
            if (none && none->isVisible())
                return true;
            int shown = 0;
            for (Tile* tile : page->findChildren<Tile*>()) {
                if (!tile->isVisible())
                    continue;
                auto* thumb = tile->template findChild<QLabel*>(QStringLiteral("thumbLabel"));
                if (!thumb || thumb->pixmap().isNull())
                    return false;
                ++shown;
            }
            return shown >= count;
        },
        30000);
    WaitForLoads(500);
}

// Until the page's no-result text shows.
void WaitForNoResult(QWidget* page) {
    WaitFor(
        [page] {
            const auto labels = page->findChildren<QWidget*>(QStringLiteral("noResultLabel"));
            return std::any_of(labels.begin(), labels.end(),
                               [](QWidget* label) { return label->isVisible(); });
        },
        30000);
    WaitForLoads(500);
}

} // namespace

// The login window with its list of login sources open: Generic (first row), Interior, Interior co-work.
// Before any sign-in, as a fresh install shows it.
QWidget* ShotLoginSources() {
    auto* login = qobject_cast<LoginScreen*>(LoginWindow());
    if (!login)
        return nullptr;
    login->show();
    login->raise();
    WaitForLoads(300);
    if (auto* chooser = login->findChild<QWidget*>(QStringLiteral("sourceChooser")))
        QMetaObject::invokeMethod(chooser, "Slot_click_this");
    WaitForLoads(400);
    QWidget* shot = AsOnScreen(login, 0);
    if (QWidget* list = login->findChild<QWidget*>(QStringLiteral("sourceList")))
        list->hide();
    login->hide();
    return shot;
}

namespace {

// The user's own model categories of the Generic edition (314, "我的模型"), from the mini column's app
// button.
QWidget* ShotMyModels() {
    MainWindow* window = GenericWindow(false);
    auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(window->GetContainer());
    if (!container)
        return window;
    // A popup the shots before left open is closed, as the user would close it.
    if (QWidget* front = Manager()->GetPageMember(99998))
        QMetaObject::invokeMethod(front, "Slot_CloseFrontLevelWidgetsContainer");
    container->GetMiniMain()->GetTop()->slot_btn_menu_clicked(MiniMenuCodes::kMyModels);
    QWidget* page = Manager()->GetPage(314);
    WaitFor(
        [page] {
            const auto rows = page->findChildren<BrowseModeSmall_RowItem*>();
            return rows.size() >= 8 &&
                   std::all_of(rows.begin(), rows.end(), [](BrowseModeSmall_RowItem* row) {
                       return !row->isVisible() || row->IsThumbShown();
                   });
        },
        30000);
    WaitForLoads(300);
    return window;
}

// The co-work edition (third row of the login sources) of the enterprise's owner: the column's icons with
// the co-work models and team management, on the co-work model page (707).
QWidget* ShotCowork() {
    MainWindow* window = SignedInAs(4, QStringLiteral("demo"));
    auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
    if (!column)
        return window;
    column->GetTop()->slot_btn_menu_clicked(1);
    Manager()->Slot_TopBar_TabNavigation_Switch(707);
    WaitForTilesOrNone<IntBrowseModeSmall_RowItem>(Manager()->GetPage(707), 8);
    return window;
}

// The detail popup (398) for the model, opened as a click on its tile opens it, once it waits no more for the
// model's details and `ready` holds for it.
void OpenDetailPopup(const ShowItemDataModel& item, const std::function<bool(QWidget*)>& ready) {
    Manager()->Slot_ShowDetailAndDownload(item);
    QWidget* popup = Manager()->GetPageMember(398);
    WaitFor(
        [popup, &ready] {
            QWidget* waiting = popup->findChild<QWidget*>(QStringLiteral("waitingLabel"));
            return popup->isVisible() && waiting && waiting->isHidden() && ready(popup);
        },
        15000);
}

// A tile of the Interior library's first page (700) whose model's SketchUp file is not on this computer; null
// when every one is.
IntBrowseModeSmall_RowItem* LibraryTileNotDownloaded() {
    Manager()->Slot_TopBar_TabNavigation_Switch(700);
    QWidget* page = Manager()->GetPage(700);
    WaitForTilesOrNone<IntBrowseModeSmall_RowItem>(page, 8);
    const auto tiles = page->findChildren<IntBrowseModeSmall_RowItem*>();
    auto notDownloaded = std::find_if(tiles.begin(), tiles.end(), [](IntBrowseModeSmall_RowItem* tile) {
        return !Cache_DataDriver::Instance()->IsSkpLoaded(tile->GetItem().GetId());
    });
    return notDownloaded == tiles.end() ? nullptr : *notDownloaded;
}

// The detail popup over the Interior window for a model with a 3ds Max file, as a click on its tile on the
// first library page opens it.
QWidget* ShotInteriorDetailPopup() {
    MainWindow* window = SignedInAs(2, QStringLiteral("demo"));
    Manager()->Slot_TopBar_TabNavigation_Switch(700);
    QWidget* page = Manager()->GetPage(700);
    WaitForTilesOrNone<IntBrowseModeSmall_RowItem>(page, 8);
    const auto tiles = page->findChildren<IntBrowseModeSmall_RowItem*>();
    auto withMax = std::find_if(tiles.begin(), tiles.end(), [](IntBrowseModeSmall_RowItem* tile) {
        return !tile->GetItem().GetMaxFile().isEmpty();
    });
    if (withMax == tiles.end())
        withMax = tiles.begin();
    if (withMax == tiles.end())
        return window;
    OpenDetailPopup((*withMax)->GetItem(), [](QWidget* popup) {
        QWidget* similar = popup->findChild<QWidget*>(QStringLiteral("recommendItem0"));
        return similar && !similar->isHidden();
    });
    WaitForLoads(1000);
    return window;
}

// The Interior detail popup opened while its model's SketchUp file is still on its way (asked for from a
// tile, or from the popup before it was closed): "正在下载中..." beside the download button. The sample
// service sends a file at once, so the page manager's mark of a running download stands for one, and goes
// once the picture is saved (which lets the window settle first).
QWidget* ShotInteriorDetailPopupDownloading() {
    MainWindow* window = SignedInAs(2, QStringLiteral("demo"));
    IntBrowseModeSmall_RowItem* tile = LibraryTileNotDownloaded();
    if (!tile)
        return window;
    const ShowItemDataModel item = tile->GetItem();
    const int key = Cache_DataDriver::DownloadKey(item.GetId(), 1);
    Cache_DataDriver::Instance()->AddDownloadingModel(key);
    OpenDetailPopup(item, [](QWidget* popup) {
        QWidget* downloading = popup->findChild<QWidget*>(QStringLiteral("downloadingLabel"));
        return downloading && downloading->isVisible();
    });
    WaitForLoads(1000);
    AfterSave([key] { Cache_DataDriver::Instance()->RemoveDownloadingModel(key); });
    return window;
}

// The Interior detail popup opened while the points check of its model, asked for by the model's tile, is on
// its way: the turning picture beside 下载模型, whose click joins that check. The sample service answers a
// check at once, so the check's news to the controls that show the model stands for one, and its end is told
// once the picture is saved.
QWidget* ShotInteriorDetailPopupPayChecking() {
    MainWindow* window = SignedInAs(2, QStringLiteral("demo"));
    IntBrowseModeSmall_RowItem* tile = LibraryTileNotDownloaded();
    if (!tile)
        return window;
    const ShowItemDataModel item = tile->GetItem();
    OpenDetailPopup(item, [](QWidget*) { return true; });
    emit DownloadPayChecks::Instance()->underWayChanged(item.GetId(), true);
    WaitForLoads(1000);
    const int modelId = item.GetId();
    AfterSave([modelId] { emit DownloadPayChecks::Instance()->underWayChanged(modelId, false); });
    return window;
}

// An Interior search that finds nothing: the album results say so, the model and texture tabs count 0.
QWidget* ShotInteriorSearchEmpty() {
    SignedInAs(2, QStringLiteral("demo"));
    Manager()->Slot_do_search(0, QStringLiteral("没有这样的素材"));
    WaitForNoResult(Manager()->GetPage(716));
    return Manager()->GetPageMember(3);
}

// The enterprise member's Interior window on a page of the page host.
QWidget* MemberPage(int pageId) {
    SignedInAs(2, QStringLiteral("member"));
    ShowInteriorPage(pageId);
    return Manager()->GetPageMember(3);
}

// The enterprise's albums (715) as a member sees them, once the tiles show their covers.
QWidget* ShotMemberEnterprise() {
    MemberPage(715);
    QWidget* page = Manager()->GetPage(715);
    WaitFor(
        [page] {
            const auto tiles = page->findChildren<IntPageCollectionsIndex_RowItem*>();
            return !tiles.isEmpty() &&
                   std::all_of(tiles.begin(), tiles.end(), [](IntPageCollectionsIndex_RowItem* t) {
                       return !t->isVisible() || t->IsCoverShown();
                   });
        },
        30000);
    WaitForLoads(500);
    return Manager()->GetMainWidget();
}

// The member collected no album (712) and uploaded no model (708): the pages' empty states.
QWidget* ShotMemberCollectedEmpty() {
    QWidget* host = MemberPage(712);
    WaitForNoResult(Manager()->GetPage(712));
    return host;
}

QWidget* ShotMemberUploadsEmpty() {
    QWidget* host = MemberPage(708);
    WaitForNoResult(Manager()->GetPage(709));
    return host;
}

} // namespace

const QList<Shot>& EditionShots() {
    static const QList<Shot> shots = {
        {"my-models", ShotMyModels},
        {"interior-cowork", ShotCowork},
        {"interior-detail-popup", ShotInteriorDetailPopup},
        {"interior-detail-popup-downloading", ShotInteriorDetailPopupDownloading},
        {"interior-detail-popup-pay-checking", ShotInteriorDetailPopupPayChecking},
        {"interior-search-empty", ShotInteriorSearchEmpty},
        {"interior-member-enterprise", ShotMemberEnterprise},
        {"interior-member-collected-empty", ShotMemberCollectedEmpty},
        {"interior-member-uploads-empty", ShotMemberUploadsEmpty},
    };
    return shots;
}

} // namespace ScreenShots
