/*
 * Puts review-state tabs over a browse page and fills the two independently. A tab click writes
 * its arguments into the shared item driver and then reloads; a refresh signal for this page
 * reloads with whatever arguments are already there. Reload starts the count call and the list
 * reload without making one wait for the other's result, and the counts reach the tabs later
 * through a callback.
 */
#include "IntMainPageMyUpload.h"
#include "IntAlbumPageSupport.h"
#include "IntMainPageModelBrowse.h"
#include "IntModelStateButtons.h"
#include "IntTabbedPageFrame.h"
#include "InteriorResources.h"
#include "Kiv_Item_DataDriver.h"
#include "UiDriverManager.h"

#include <QGridLayout>

#include <json/value.h>

IntMainPageMyUpload::IntMainPageMyUpload(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntMainPageMyUpload"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageMyUpload::InitThisUI() {
    m_filter = new IntModelStateButtons(this);
    m_filter->setObjectName(QStringLiteral("stateButtons"));
    m_filter->SetCurrentState(0, true);
    m_browsePage = new IntMainPageModelBrowse(kBrowsePageId, this);

    m_grid = IntTabbedPageFrame::Build(this);
    m_grid->addWidget(m_filter, 0, 1, Qt::AlignBottom);
    m_grid->addWidget(m_browsePage, 2, 0, 1, 3);

    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            &IntMainPageMyUpload::Slot_ReFresh);
    connect(m_filter, &IntModelStateButtons::Signal_item_clicked, this, &IntMainPageMyUpload::Slot_switch_type);
}

void IntMainPageMyUpload::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        Reload();
}

void IntMainPageMyUpload::slot_item_Finishedloading(int, bool) {}

void IntMainPageMyUpload::Slot_switch_type(int state) {
    // Written before Reload, so that the list call finds the new state. The driver is one shared
    // instance, so the arguments outlast this click.
    Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetModelMine"),
                                               QStringLiteral("Args"),
                                               IntModelStateButtons::StateArgs(state));
    Reload();
}

void IntMainPageMyUpload::slot_upload_new() {
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupModelUploadEditor"),
                                                                     QString());
}

void IntMainPageMyUpload::Reload() {
    // Numbers this reload. If reload 2 starts while the answer to 1 is still under way,
    // m_countsRequest is 2 and the late answer 1 is dropped in the callback.
    const int request = ++m_countsRequest;
    IntAlbumPageSupport::RunCall(
        this,
        [] {
            // This function captures nothing because it runs on a worker: it fills a local value
            // and hands it back instead of touching the page. A call that fills in nothing hands
            // back a null value.
            Json::Value counts;
            Kiv_Item_DataDriver::Instance()->ClientApiGetMyModelsStates(counts);
            return counts;
        },
        [this, request](const Json::Value& counts) {
            if (request == m_countsRequest)
                m_filter->SetCounts(counts);
        });
    UiDriverManager* manager = UiDriverManager::Instance();
    // The list's total on a worker as well: waited for here, the service's answer held the click that
    // opened the page (a first one included, on top of the page's making) for 50-90 ms.
    manager->ReloadPageItems(kBrowsePageId);
    manager->EmitUpdatePageTitle(kBrowsePageId, QStringLiteral("我的上传 > 模型"));
    m_browsePage->show();
}
