// From the login window's sign-in to the start page with its album covers shown: the Interior edition
// (login source 2) against the Generic one (3), alternating in one client, against the service that the
// KIV_HOST_* variables name (the sample data of tools/bench/run-interior-start). Before each sign-in the user
// signs out, the picture downloader has finished what the last pages queued and the picture cache is emptied,
// so every round fetches the covers again.
//
// A start page shows its covers when each album tile in view answers IsCoverShown() with true; a start page
// without such tiles (still a placeholder) counts as shown once it is visible, and the run says so.
// Usage: kiv-bench-interior-start [rounds (5)]
#include "AppResources.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "PathGlobals.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "UiDriverManager.h"
#include "UiFont.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMetaMethod>

#include <algorithm>
#include <cstdio>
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
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // What `main` sets up before its windows.
    PathGlobals::InitUserDataPath();
    PathGlobals::InitAppDirPath();
    InitAppResources();
    app.setQuitOnLastWindowClosed(false);
    RegisterBrowseMakers();
    RegisterAlbumMakers();
    RegisterUploadMakers();
    RegisterPopupMakers();
    RegisterInteriorMakers();
    CreateClientWindows(false);
    app.setFont(UiFont::ApplicationFont(UiFont::SystemMessageFaceName()));
    auto* login = qobject_cast<LoginScreen*>(UiDriverManager::Instance()->GetPageMember(4));
    if (!login) {
        std::fprintf(stderr, "kiv-bench-interior-start: no login window\n");
        return 1;
    }

    std::vector<double> interior;
    std::vector<double> generic;
    StartPage interiorPage;
    StartPage genericPage;
    // One sign-in of each before the rounds: the first ones also start the web engine and fill the caches of
    // the drivers.
    for (int round = 0; round <= rounds; ++round) {
        const double i = SignIn(login, 2, interiorPage);
        const double g = SignIn(login, 3, genericPage);
        if (i < 0 || g < 0) {
            std::fprintf(stderr, "kiv-bench-interior-start: a start page did not show its covers within %d s "
                                 "(Interior %s, Generic %s)\n",
                         kLimitMs / 1000, i < 0 ? "late" : "ok", g < 0 ? "late" : "ok");
            return 1;
        }
        if (round == 0)
            continue;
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
    return 0;
}
