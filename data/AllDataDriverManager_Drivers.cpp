// Creating the drivers at start-up and clearing their caches at logout.
#include "AllDataDriverManager.h"
#include "AccountDataCaches.h"
#include "HotNews_DataDriver.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "Login_DataDriver.h"
#include "PushMessage_DataDriver.h"
#include "RollMessages_DataDriver.h"
#include "SkPluginProjectRole.h"
#include "SkItem_DataDriver.h"
#include "SkRecord_DataDriver.h"
#include "TransferHistory_DataDriver.h"
#include "UserSetting_DataDriver.h"

void AllDataDriverManager::CreateAllDrivers(QObject* pageManager) {
    // Constructing the store opens the local database; obtaining the project driver starts its watch on
    // the SketchUp plug-in's notice file.
    Login_DataDriver::Instance();
    LocalStoreDataDriver::Instance();
    SkItem_DataDriver::Instance();
    Kiv_Item_DataDriver::Instance();
    SkRecord_DataDriver::Instance();
    PushMessage_DataDriver::Instance();
    HotNews_DataDriver::Instance();
    RollMessages_DataDriver::Instance();
    // A download-folder move that a killed run left half done is finished or rolled back before anything
    // looks for a model.
    UserSetting_DataDriver::Instance()->SettleInterruptedMove();
    SkPluginProjectRole::Obtain();
    Kiv_UserCollections_DataDriver::Instance();
    TransferHistory_DataDriver::Instance();
    Kiv_Item_DataDriver::Instance()->ConnectLoadingSignals(pageManager);
}

void AllDataDriverManager::ClearDriverCaches() {
    LocalStoreDataDriver::Instance()->ClearCache();
    SkItem_DataDriver::Instance()->StopLoops();
    Kiv_Item_DataDriver::Instance()->Clear();
    AccountDataCaches::ClearAll();
}

void AllDataDriverManager::ResumeSkItemLoops() {
    SkItem_DataDriver::Instance()->ClearStopFlag();
}
