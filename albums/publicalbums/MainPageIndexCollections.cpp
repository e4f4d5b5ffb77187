/*
 * Holds the album grid and the opened album in one layout and shows one of them at a time. Its
 * slots first hand the target child its data, a creator id or the album's JSON, and then call
 * SwitchSubPage, which reloads that child and swaps visibility. Finished downloads are passed on
 * to the album view.
 */
#include "MainPageIndexCollections.h"
#include "Login2_DataDriver.h"
#include "MainPageIndexCollectionsAlbums.h"
#include "MainPageIndexCollectionsObjects.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kPageId = 300;
constexpr int kGridSubPage = 31601;
constexpr int kAlbumSubPage = 31602;
} // namespace

MainPageIndexCollections::MainPageIndexCollections(QWidget* parent) : QWidget(parent), parentWidget(parent) {
    SetBackgroundColor(this, 255, 255, 255, 0);
    albums = new MainPageIndexCollectionsAlbums(this);
    albums->setObjectName(QStringLiteral("albumGridBlock"));
    albumView = new MainPageIndexCollectionsObjects(this, kPageId);
    albumView->setObjectName(QStringLiteral("albumView"));
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(albums, 0, 0);
    layout->addWidget(albumView, 1, 0);
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPageIndexCollections, this,
            &MainPageIndexCollections::Slot_ReFresh);
    albumView->hide();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

// Any number other than the two sub-pages leaves the view as it is.
void MainPageIndexCollections::SwitchSubPage(int sub) {
    if (sub == kGridSubPage) {
        albums->Reload();
        albums->show();
        albumView->hide();
    } else if (sub == kAlbumSubPage) {
        albumView->Reload();
        albums->hide();
        albumView->show();
    }
}

void MainPageIndexCollections::Slot_ReFresh() {
    Slot_LoadIndexPage(0);
}

void MainPageIndexCollections::Slot_LoadIndexPage(int creatorId) {
    // Id 0 asks for the recommended albums, so it is ruled out first: otherwise a user id of 0
    // would match it and open page 316.
    if (creatorId != 0 && creatorId == Login2_DataDriver::Instance()->GetUserId()) {
        UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(316);
        return;
    }
    // The id goes in before the switch, because the grid's Reload builds its title and header from
    // it.
    albums->SetCreatorId(creatorId);
    SwitchSubPage(kGridSubPage);
}

void MainPageIndexCollections::Slot_LoadListPage(QString albumJson) {
    albumView->SetAlbumData(albumJson);
    SwitchSubPage(kAlbumSubPage);
}

void MainPageIndexCollections::slot_item_Finishedloading(int modelId, bool ok) {
    albumView->slot_item_Finishedloading(modelId, ok);
}
