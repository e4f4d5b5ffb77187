/*
 * Hosts the featured albums and one album's models as two views in the same grid cell, with
 * SwitchSubPage showing one and hiding the other. A refresh runs through ReloadIndex and
 * Slot_LoadIndexPage to the album list. An album click arrives in Slot_LoadListPage, which hands
 * the album's data to the models view before switching to it.
 */
#include "IntMainPageIndexCollections.h"
#include "IntMainPageIndexCollectionsAlbums.h"
#include "IntMainPageIndexCollectionsObjects.h"
#include "IntSearchResultButtons.h"
#include "InteriorResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kAlbumsSubPage = 31601;
constexpr int kObjectsSubPage = 31602;
} // namespace

IntMainPageIndexCollections::IntMainPageIndexCollections(QWidget* parent) : QWidget(parent), parentWidget(parent) {
    setObjectName(QStringLiteral("IntMainPageIndexCollections"));
    InitInteriorImages();
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 300);
}

void IntMainPageIndexCollections::InitThisUI() {
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);
    line = new QWidget(this);
    line->setObjectName(QStringLiteral("headLine"));
    line->setFixedHeight(2);
    SetBackgroundImage(line, QStringLiteral(":images/kiv_interior/main/index/bg_head_center_line.png"), 0, false);

    // Only the albums: the row shows "精 选 集" chosen, and its clicks lead nowhere.
    resultTypes = new IntSearchResultButtons(this);
    resultTypes->setObjectName(QStringLiteral("resultTypes"));
    resultTypes->SetCurrentType(0, true);
    resultTypes->SetTypeHidden(2, true);
    resultTypes->SetTypeHidden(3, true);
    resultTypes->setGeometry(16, 22, 200, 26);

    albumsView = new IntMainPageIndexCollectionsAlbums(this);
    objectsView = new IntMainPageIndexCollectionsObjects(this);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->setRowMinimumHeight(0, 48);
    grid->setRowStretch(3, 1);
    grid->addWidget(line, 1, 1);
    // Both views span all three columns of row 3 and so overlap; the side columns of 16 and 24
    // pixels inset just the line.
    grid->addWidget(albumsView, 3, 0, 1, 3);
    grid->addWidget(objectsView, 3, 0, 1, 3);
    // The type row is placed by hand, not by the layout: 22 + 26 = 48 puts its lower edge at the
    // end of row 0. It was created before the two views, so it is raised above them.
    resultTypes->raise();

    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPageIndexCollections, this,
            &IntMainPageIndexCollections::Slot_ReFresh);
    objectsView->hide();
}

void IntMainPageIndexCollections::SwitchSubPage(int code) {
    if (code == kAlbumsSubPage) {
        // Asking before show() matters: it marks the view as asked, so the view's showEvent does
        // not send a first request of its own.
        albumsView->SetListRequestArgs();
        albumsView->show();
        objectsView->hide();
    } else if (code == kObjectsSubPage) {
        objectsView->Reload();
        albumsView->hide();
        objectsView->show();
    }
}

void IntMainPageIndexCollections::ReloadIndex() {
    Slot_LoadIndexPage(0);
}

void IntMainPageIndexCollections::Slot_ReFresh() {
    ReloadIndex();
}

void IntMainPageIndexCollections::Slot_LoadIndexPage(int userId) {
    albumsView->SetUserId(userId);
    SwitchSubPage(kAlbumsSubPage);
}

void IntMainPageIndexCollections::Slot_LoadListPage(QString json, bool collected) {
    // The head and the collected state must be in place before the switch, because the switch
    // reloads the models view at once.
    objectsView->SetAlbumHead(json);
    objectsView->SetCollected(collected);
    SwitchSubPage(kObjectsSubPage);
}

void IntMainPageIndexCollections::Slot_page_objects_mbtn_return_back_clicked() {
    // Goes around SwitchSubPage, whose album branch would ask for the list again.
    albumsView->show();
    objectsView->hide();
}

void IntMainPageIndexCollections::slot_item_Finishedloading(int modelId, bool ok) {
    objectsView->slot_item_Finishedloading(modelId, ok);
}
