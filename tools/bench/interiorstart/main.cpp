// From the login window's sign-in to the start page with its album covers shown: the Interior edition
// (login source 2) against the Generic one (3), alternating in one client, against the service that the
// KIV_HOST_* variables name (the sample data of tools/bench/run-interior-start). Before each sign-in the user
// signs out, the picture downloader has finished what the last pages queued and the picture cache is emptied,
// so every round fetches the covers again.
//
// A start page shows its covers when each album tile in view answers IsCoverShown() with true; a start page
// without such tiles (still a placeholder) counts as shown once it is visible, and the run says so.
//
// "memory" instead signs in to the Interior edition once, goes through 10 model pages (the seven library
// pages the sample data fills, then the first three again, each visit loading its page anew) until each
// shows its tiles with their thumbnails, and opens and closes the detail popup, printing the client's
// memory and whether the web engine or its helper processes ran after each step (goals: 200 MB, no helper
// process).
// Usage: kiv-bench-interior-start [rounds (5)] | memory
#include "BenchLoad.h"
#include "BenchMemory.h"
#include "HotNews_DataDriver.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "PathGlobals.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "start/ClientLooks.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMetaMethod>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kLimitMs = 60000;

struct StartPage {
    bool shown = false;
    bool placeholder = false;
    int tiles = 0;
};

// The start page as the user sees it: visible, and every album tile in view with its covers.
StartPage Look() {
    StartPage look;
    QWidget* page = UiDriverManager::Instance()->GetPage(300);
    if (!page || !page->isVisible())
        return look;
    if (qobject_cast<IF_WidgetMaker_Placeholder*>(page)) {
        look.placeholder = true;
        look.shown = true;
        return look;
    }
    bool allShown = true;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        const int method = widget->metaObject()->indexOfMethod("IsCoverShown()");
        // Only tiles in view: the ones below the fold are what the user scrolls to, not the page as shown.
        if (method < 0 || !widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        bool shown = false;
        widget->metaObject()->method(method).invoke(widget, Qt::DirectConnection, Q_RETURN_ARG(bool, shown));
        ++look.tiles;
        allShown = allShown && shown;
    }
    look.shown = look.tiles > 0 && allShown;
    return look;
}

// Covers still queued from the previous sign-in's pages (every tile below the fold) would hold up the next
// side's covers: each side starts with the shared picture downloader idle.
void WaitForIdlePictureDownloader() {
    auto* loader = dynamic_cast<UtilityLoopDownloader*>(UtilityDownloadManager::Instance()->GetLoopDownloader());
    if (!loader)
        return;
    QElapsedTimer clock;
    clock.start();
    while ((loader->PendingUrlCount() > 0 || loader->IsBusy()) && clock.elapsed() < kLimitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds from the sign-in click to the start page with its covers; -1 when it did not come in time.
double SignIn(LoginScreen* login, int source, StartPage& page) {
    UiDriverManager* manager = UiDriverManager::Instance();
    if (manager->GetLoginCount() > 0) {
        manager->GetMainWidget()->show();
        manager->DoLogout(0);
    }
    WaitForIdlePictureDownloader();
    QDir(g_UserDataPath + QStringLiteral("Images")).removeRecursively();
    QApplication::processEvents();
    const int before = manager->GetLoginCount();
    login->ChooseLoginSource(source);
    login->SetUserAndPassword("demo", "demo1234");
    QElapsedTimer clock;
    clock.start();
    login->m_Login(1);
    while (clock.elapsed() < kLimitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (manager->GetLoginCount() > before) {
            page = Look();
            if (page.shown)
                return double(clock.nsecsElapsed()) / 1e6;
        }
    }
    return -1;
}

// Runs the event loop until done() holds; false when the time is up first.
bool RunUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Settle(int ms) {
    RunUntil([] { return false; }, ms);
}

// Tiles of the shown pages, which a visit waits to see replaced.
void MarkOldTiles() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* tile : top->findChildren<IntBrowseModeSmall_RowItem*>())
            tile->setProperty("benchOld", true);
}

// The model page's new tiles once each shows its thumbnail (a model without a picture address has none
// to show); empty when they did not within the limit.
QList<IntBrowseModeSmall_RowItem*> ShownTiles(int pageId) {
    QList<IntBrowseModeSmall_RowItem*> tiles;
    const bool shown = RunUntil(
        [&] {
            QWidget* page = UiDriverManager::Instance()->GetPage(pageId);
            if (!page || !page->isVisible())
                return false;
            tiles.clear();
            for (auto* tile : page->findChildren<IntBrowseModeSmall_RowItem*>()) {
                if (!tile->isVisible() || tile->property("benchOld").toBool())
                    continue;
                if (!tile->IsThumbShown() && !tile->GetItem().GetThumbUrl().isEmpty())
                    return false;
                tiles << tile;
            }
            return !tiles.isEmpty();
        },
        kLimitMs);
    return shown ? tiles : QList<IntBrowseModeSmall_RowItem*>();
}

int MemoryBench(LoginScreen* login) {
    // A user who has seen the news of the day: its window (a web page, once a day, 20 s after sign-in)
    // would bring the web engine in and cover the tiles being measured.
    HotNews_DataDriver::Instance()->SaveShowTime();
    StartPage start;
    if (SignIn(login, 2, start) < 0) {
        std::fprintf(stderr, "kiv-bench-interior-start: the Interior sign-in did not show its start page\n");
        return 1;
    }
    Settle(1000);
    Bench::PrintMemory("after sign-in");
    UiDriverManager* manager = UiDriverManager::Instance();
    QList<IntBrowseModeSmall_RowItem*> tiles;
    for (int pageId : {700, 701, 702, 703, 704, 705, 706, 700, 701, 702}) {
        MarkOldTiles();
        manager->Slot_TopBar_TabNavigation_Switch(pageId);
        tiles = ShownTiles(pageId);
        if (tiles.isEmpty()) {
            int count = 0;
            int shown = 0;
            if (QWidget* page = manager->GetPage(pageId))
                for (auto* tile : page->findChildren<IntBrowseModeSmall_RowItem*>())
                    if (tile->isVisible()) {
                        ++count;
                        shown += tile->IsThumbShown();
                    }
            std::fprintf(stderr, "model page %d did not show its tiles with thumbnails: %d tiles, %d shown\n",
                         pageId, count, shown);
            return 1;
        }
    }
    Settle(1000);
    Bench::PrintMemory("after 10 model pages");
    manager->Slot_ShowDetailAndDownload(tiles.first()->GetItem());
    Settle(3000);
    Bench::PrintMemory("detail popup open");
    if (QWidget* popup = manager->GetPage(398))
        QMetaObject::invokeMethod(popup, "slot_mbtn_close_clicked");
    Settle(1000);
    Bench::PrintMemory("detail popup closed");
    Bench::PrintLoad();
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const char* name, const std::vector<double>& v) {
    std::printf("%-28s", name);
    for (double ms : v)
        std::printf(" %7.0f", ms);
    std::printf("   median %.0f ms\n", Median(v));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool memory = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    const int rounds = argc > 1 && !memory ? std::max(1, std::atoi(argv[1])) : 5;

    // What `main` sets up before its windows.
    PathGlobals::InitUserDataPath();
    PathGlobals::InitAppDirPath();
    ApplyClientLooks(app);
    app.setQuitOnLastWindowClosed(false);
    RegisterBrowseMakers();
    RegisterAlbumMakers();
    RegisterUploadMakers();
    RegisterPopupMakers();
    RegisterInteriorMakers();
    CreateClientWindows(false);
    auto* login = qobject_cast<LoginScreen*>(UiDriverManager::Instance()->GetPageMember(4));
    if (!login) {
        std::fprintf(stderr, "kiv-bench-interior-start: no login window\n");
        return 1;
    }
    if (memory)
        return MemoryBench(login);

    std::vector<double> interior;
    std::vector<double> generic;
    StartPage interiorPage;
    StartPage genericPage;
    // Every round counts: the first sign-ins also start the web engine and fill the caches of the drivers, as
    // a user's first ones do.
    for (int round = 0; round < rounds; ++round) {
        const double i = SignIn(login, 2, interiorPage);
        const double g = SignIn(login, 3, genericPage);
        if (i < 0 || g < 0) {
            std::fprintf(stderr, "kiv-bench-interior-start: a start page did not show its covers within %d s "
                                 "(Interior %s, Generic %s)\n",
                         kLimitMs / 1000, i < 0 ? "late" : "ok", g < 0 ? "late" : "ok");
            return 1;
        }
        interior.push_back(i);
        generic.push_back(g);
    }

    Print("Interior sign-in to 300 (ms)", interior);
    Print("Generic sign-in to 300 (ms)", generic);
    if (interiorPage.placeholder)
        std::printf("note: the Interior start page is still a placeholder: no album covers to wait for\n");
    else
        std::printf("album tiles in view on the start page: Interior %d, Generic %d\n", interiorPage.tiles,
                    genericPage.tiles);
    std::printf("ratio Interior / Generic: %.2f (goal <= 1.3)\n", Median(interior) / Median(generic));
    Bench::PrintLoad();
    return 0;
}
