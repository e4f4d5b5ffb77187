#include "Cache_DataDriver.h"
#include "DemoStore.h"
#include "EndpointConstants.h"
#include "PathGlobals.h"
#include "PushMessage_DataDriver.h"
#include "PushMwssageWidget.h"
#include "ScreenShotsSupport.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_ViewTable.h"
#include "UiDriverManager.h"
#include "WindowUserNewsBox.h"
#include "WindowUserNewsBox_ViewTable.h"
#include "mini/MiniMainBottom.h"

// The shots of the side windows and popups.
namespace {

using namespace ScreenShots;

// The settings window as the settings button shows it after the sample account's sign-in.
QWidget* ShotUserSettings() {
    GenericWindow(false);
    UiDriverManager::Instance()->Slot_user_setting_box_show();
    return UiDriverManager::Instance()->GetPageMember(9);
}

} // namespace

namespace ScreenShots {
namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

QString StaticBase() {
    QString base = QString::fromStdString(URL_STATIC);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

// The signed-in Generic window's transfer history: the sample store's records, a download waiting and one
// under way, showing one list as the page manager selects it.
QWidget* TransferHistoryList(int status) {
    GenericWindow(false);
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        DemoStore::SeedTransferHistory(g_UserDataPath + QStringLiteral("demo_transfers"));
        history->LoadFromStore();
        // Two downloads of models the item cache knows, as a page starts them.
        for (int modelId : {10012, 10014}) {
            Cache_DataDriver::Instance()->GetShowItem(modelId);
            history->AddModelDownloadRecord(modelId * 100 + 1);
        }
    }
    Manager()->Slot_transfer_history_page_switch(status, true);
    history->slot_DownloadProgressChanged(1001401, 1258291, 3565158);
    auto* bottom = qobject_cast<MiniMainBottom*>(Manager()->GetPageMember(603));
    auto* window =
        bottom ? qobject_cast<TransferHistoryWidget*>(bottom->GetTransferHistoryWindow()) : nullptr;
    if (window)
        WaitFor([window] { return !window->GetViewTable()->IsFilling(); }, 5000);
    return window;
}

QWidget* ShotHistoryDownloading() {
    return TransferHistoryList(1);
}

QWidget* ShotHistoryDownloaded() {
    return TransferHistoryList(2);
}

QWidget* ShotHistoryUploaded() {
    return TransferHistoryList(4);
}

QWidget* ShotHistoryRefused() {
    return TransferHistoryList(6);
}

// The news box from the mini column's news button, over the sample's unread news: one with a picture, one
// without and one whose picture cannot be had.
QWidget* ShotNewsBox() {
    GenericWindow(false);
    DemoStore::SeedNews(StaticBase());
    Manager()->Slot_user_news_box_show();
    auto* box = qobject_cast<WindowUserNewsBox*>(Manager()->GetPageMember(10));
    if (!box)
        return nullptr;
    WaitFor([box] { return box->GetViewTable()->GetRowCount() == 3; }, 5000);
    WaitForLoads(1500);
    return box;
}

// The sample service's pushed message, fetched as the dispatcher's request does, with its picture.
QWidget* ShotPushToast() {
    GenericWindow(false);
    DemoStore::SeedNews(StaticBase());
    PushMessage_DataDriver::Instance()->ApiGetNewsList();
    WaitFor(
        [] {
            QWidget* toast = Manager()->GetPageMember(5);
            return toast && toast->isVisible();
        },
        10000);
    return Manager()->GetPageMember(5);
}

} // namespace

const QList<Shot>& SideWindowShots() {
    static const QList<Shot> shots = {
        {"user-settings", ShotUserSettings},
        {"transfer-history-downloading", ShotHistoryDownloading},
        {"transfer-history-downloaded", ShotHistoryDownloaded},
        {"transfer-history-uploaded", ShotHistoryUploaded},
        {"transfer-history-refused", ShotHistoryRefused},
        {"news-box", ShotNewsBox},
        {"push-toast", ShotPushToast},
    };
    return shots;
}

} // namespace ScreenShots
