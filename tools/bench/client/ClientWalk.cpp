#include "ClientWalk.h"
#include "ClientSession.h"

#include "MenuItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "rows/BrowseModeSmall_RowItemBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace ClientBench {

IF_BrowseModeSmall_ViewTable* TableOf(QWidget* page) {
    static QPointer<QWidget> lastPage;
    static QPointer<IF_BrowseModeSmall_ViewTable> last;
    if (!page)
        return nullptr;
    if (lastPage != page || !last) {
        lastPage = page;
        last = page->findChild<IF_BrowseModeSmall_ViewTable*>();
    }
    return last;
}

QList<BrowseModeSmall_RowItemBase*> NewTiles(QWidget* page) {
    QList<BrowseModeSmall_RowItemBase*> tiles;
    IF_BrowseModeSmall_ViewTable* table = TableOf(page);
    if (!table)
        return tiles;
    for (QWidget* row : table->Rows())
        if (auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(row); tile && !tile->property("benchOld").toBool())
            tiles << tile;
    return tiles;
}

void MarkAllOld() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* tile : top->findChildren<BrowseModeSmall_RowItemBase*>())
            tile->setProperty("benchOld", true);
}

bool TileDone(BrowseModeSmall_RowItemBase* tile) {
    return tile->IsThumbShown() || tile->GetItem().GetThumbUrl().isEmpty();
}

bool NewThumbShownOn(QObject* o) {
    if (o->objectName() != QLatin1String("thumbLabel"))
        return false;
    for (QObject* p = o->parent(); p; p = p->parent())
        if (auto* tile = qobject_cast<BrowseModeSmall_RowItemBase*>(p))
            return !tile->property("benchOld").toBool() && tile->IsThumbShown();
    return false;
}

QLabel* ThumbLabelOf(BrowseModeSmall_RowItemBase* tile) {
    return tile->findChild<QLabel*>(QStringLiteral("thumbLabel"));
}

void WaitForIdleDownloaders() {
    auto* shared = dynamic_cast<UtilityLoopDownloader*>(UtilityDownloadManager::Instance()->GetLoopDownloader());
    RunUntil(
        [shared] {
            return (!shared || (shared->PendingUrlCount() == 0 && !shared->IsBusy())) &&
                   !SkItem_DataDriver::Instance()->IsPicLoaderBusy();
        },
        60000);
}

QList<QPair<int, MenuItemDataModel*>> Categories(const Edition& edition) {
    QList<int> pages;
    for (int i = 0; i < 10; ++i)
        pages << (edition.source == kInterior.source ? 700 + i : 301 + i);
    if (edition.source == kInterior.source)
        pages = pages.mid(0, 7);
    QList<QPair<int, MenuItemDataModel*>> list;
    for (int page : pages)
        list.append(qMakePair(page, nullptr));
    for (int page : pages)
        if (const std::shared_ptr<MenuItemDataModel> root = Session::Manager()->GetPageCategoryTree(page))
            for (MenuItemDataModel* child : root->GetChildren())
                list.append(qMakePair(page, child));
    return list;
}

bool Visit(int page, MenuItemDataModel* node) {
    MarkAllOld();
    UiDriverManager* manager = Session::Manager();
    manager->Slot_TopBar_TabNavigation_Switch(page);
    if (node)
        manager->Slot_SideBarFilterMenuClick(page, node->GetId(), node);
    QElapsedTimer clock;
    clock.start();
    return RunUntil(
        [&] {
            QWidget* shown = manager->GetPage(page);
            const auto tiles = NewTiles(shown);
            if (tiles.isEmpty()) {
                IF_BrowseModeSmall_ViewTable* table = TableOf(shown);
                return clock.elapsed() > 3000 && table && table->RunningLoads() == 0;
            }
            for (auto* tile : tiles)
                if (!TileDone(tile))
                    return false;
            return true;
        },
        60000);
}

} // namespace ClientBench
