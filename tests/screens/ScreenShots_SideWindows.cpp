#include "C_System_Menu.h"
#include "Cache_DataDriver.h"
#include "DemoStore.h"
#include "EndpointConstants.h"
#include "HotNews_DataDriver.h"
#include "HotNewsWindow.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MiniMainTradeMenu.h"
#include "PathGlobals.h"
#include "SampleData.h"
#include "PopupTraderCenter.h"
#include "PushMessage_DataDriver.h"
#include "PushMwssageWidget.h"
#include "ScreenShotsSupport.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_ViewTable.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UserAvatarMenu.h"
#include "WebPopupFrame.h"
#include "WindowUserNewsBox.h"
#include "WindowUserNewsBox_ViewTable.h"
#include "web/WebView.h"
#include "mainwindow/MainWindow.h"
#include "mini/MiniMainBottom.h"

#include <json/json.h>

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QLabel>

#include <functional>
#include <memory>
#include <memory>

// The shots of the side windows and popups.
namespace {

using namespace ScreenShots;

// The settings window as the settings button shows it after the sample account's sign-in.
QWidget* ShotUserSettings() {
    GenericWindow(false);
    UiDriverManager::Instance()->Slot_user_setting_box_show();
    return UiDriverManager::Instance()->GetPageMember(9);
}

// The folder chooser of the settings window's download folder, on a folder with a few folders in it: the
// names of the columns, the type and the dates in Chinese.
QWidget* ShotSettingsFolderChooser() {
    QWidget* settings = ShotUserSettings();
    auto* field = settings ? settings->findChild<QLineEdit*>(QStringLiteral("folderField")) : nullptr;
    if (field) {
        QDir folder(field->text());
        for (const char* name : {"客厅", "卧室", "models"})
            folder.mkpath(QString::fromUtf8(name));
    }
    // Modal: the dialog is saved from its own event loop. The settings window under it goes with it, as the
    // windows of other shots do, so that it stands over no later shot.
    QMetaObject::invokeMethod(settings, "slot_btn_change_dir");
    if (settings)
        settings->window()->hide();
    return nullptr;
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
        DemoStore::SeedTransferHistory(SampleData(), g_UserDataPath + QStringLiteral("demo_transfers"));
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
        WaitFor([window] { return !window->GetViewTable()->IsPlacing(); }, 5000);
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

} // namespace ScreenShots


namespace ScreenShots {
namespace {

// A popup of the front-level container whose page has loaded: its view shows, its waiting picture not.
bool PopupLoaded(IF_FrontLevelWidgetsContainer* front, const QString& key) {
    auto* popup = qobject_cast<WebPopupFrame*>(front ? front->GetForm(key) : nullptr);
    if (!popup || !popup->GetWebView() || !popup->GetWebView()->isVisible())
        return false;
    auto* waiting = popup->findChild<QLabel*>(QStringLiteral("waiting"));
    return !waiting || waiting->isHidden();
}

// The Generic window with one of its container's popups, as the page manager opens it.
QWidget* GenericWithPopup(const QString& key, const QString& args) {
    QWidget* window = GenericWindow(false);
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowFormOnFrontLevelByKeyName(key, args);
    WaitFor(
        [manager, key] {
            auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(manager->GetPageMember(99998));
            return front && front->isVisible() && front->GetForm(key) && front->GetForm(key)->isVisible();
        },
        5000);
    return window;
}

QWidget* ShotTradeCentre() {
    QWidget* window =
        GenericWithPopup(QStringLiteral("PopupGenericTraderCenter"), QStringLiteral("pay/buy/points"));
    auto* front =
        qobject_cast<IF_FrontLevelWidgetsContainer*>(UiDriverManager::Instance()->GetPageMember(99998));
    auto* popup =
        qobject_cast<PopupTraderCenter*>(front->GetForm(QStringLiteral("PopupGenericTraderCenter")));
    WaitFor(
        [front, popup] {
            WebView* menu = popup->GetTradeMenu()->GetWebView();
            return PopupLoaded(front, QStringLiteral("PopupGenericTraderCenter")) && menu &&
                   menu->isVisible();
        },
        20000);
    WaitForLoads(500);
    return window;
}

// The trade centre after a click on "积分充值" in its menu: the link keeps the focus, marked by its lighter
// row and no focus ring.
QWidget* ShotTradeCentreClicked() {
    QWidget* window = ShotTradeCentre();
    auto* front =
        qobject_cast<IF_FrontLevelWidgetsContainer*>(UiDriverManager::Instance()->GetPageMember(99998));
    auto* popup =
        qobject_cast<PopupTraderCenter*>(front->GetForm(QStringLiteral("PopupGenericTraderCenter")));
    if (WebView* menu = popup ? popup->GetTradeMenu()->GetWebView() : nullptr) {
        menu->window()->activateWindow();
        menu->setFocus();
        menu->RunScript(QStringLiteral("var a=document.getElementById('points');a.focus();a.click();"));
    }
    WaitForLoads(1500);
    return window;
}

QWidget* ShotVersionNotice() {
    return GenericWithPopup(QStringLiteral("PopupNoticeOfChangeVersion"), QString());
}

QWidget* ShotNewsWindow() {
    GenericWindow(false);
    // What request code 500 does before the page manager shows the news.
    HotNews_DataDriver::Instance()->ApiGetClientNavBanners();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_hot_news_box_show(false);
    auto* news = qobject_cast<HotNewsWindow*>(manager->GetPageMember(7));
    if (!news)
        return nullptr;
    if (!news->GetWebView())
        return news;
    // The first tab loads when the window is made and again for ShowNews: wait for a load that ends well.
    auto loaded = std::make_shared<bool>(false);
    QObject::connect(news->GetWebView(), &WebView::loadFinished, news,
                     [loaded](bool ok) { *loaded = *loaded || ok; });
    WaitFor([loaded] { return *loaded; }, 20000);
    WaitForLoads(500);
    return news;
}

// The Interior edition's container over a bare window of the Interior frame's size, signed in as the sample
// account. It registers as page 99998 while it is shown; the Generic window's container takes the id back
// after each shot.
struct InteriorFront {
    QWidget window;
    IntFrontLevelWidgetsContainer* front = nullptr;
};

InteriorFront& Interior() {
    static InteriorFront* interior = [] {
        GenericWindow(false);
        auto* made = new InteriorFront;
        made->window.setWindowTitle(QStringLiteral("KIV"));
        made->window.resize(1123, 700);
        SetBackgroundColor(&made->window, 60, 68, 76, 0);
        auto* grid = new QGridLayout(&made->window);
        grid->setContentsMargins(0, 0, 0, 0);
        QWidget* generic = UiDriverManager::Instance()->GetPageMember(99998);
        made->front = new IntFrontLevelWidgetsContainer(&made->window);
        grid->addWidget(made->front, 0, 0);
        UiDriverManager::Instance()->RegisterPage(generic, 99998);
        return made;
    }();
    return *interior;
}

QWidget* InteriorPopup(const QString& key, const QString& args,
                       const std::function<void(WebPopupFrame*)>& then = {}) {
    InteriorFront& interior = Interior();
    interior.window.show();
    interior.front->Slot_ShowFormOnFrontLevelByKeyName(key, args);
    WaitFor([&interior, key] { return PopupLoaded(interior.front, key); }, 20000);
    if (then)
        then(qobject_cast<WebPopupFrame*>(interior.front->GetForm(key)));
    WaitForLoads(500);
    return &interior.window;
}

QWidget* ShotWebCommon() {
    return InteriorPopup(QStringLiteral("PopupCommonWebUi"),
                         QStringLiteral("团队管理|user/biz/members/mine"));
}

QWidget* ShotWebCompleteModels() {
    return InteriorPopup(QStringLiteral("PopupCompleteModels"), QStringLiteral("1"));
}

QWidget* ShotWebTraderCentre() {
    return InteriorPopup(QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points"));
}

QWidget* ShotWebUserNotices() {
    return InteriorPopup(QStringLiteral("PopupUserNoticeMsg"), QString());
}

QWidget* ShotWebGroupUpload() {
    return InteriorPopup(QStringLiteral("PopupGroupModelsUpload"), QString());
}

// Waits until the script's value in the page is true; false when it never was within the limit.
bool WaitForPage(WebView* page, const QString& condition, int limitMs) {
    auto met = std::make_shared<bool>(false);
    auto asked = std::make_shared<bool>(false);
    WaitFor(
        [page, condition, met, asked] {
            // One question at a time: the next goes once the page has answered the last.
            if (!*asked) {
                *asked = true;
                page->RunScript(condition, [met, asked](const QVariant& value) {
                    *met = value.toBool();
                    *asked = false;
                });
            }
            return *met;
        },
        limitMs);
    return *met;
}

// The chooser with the user's collection albums listed, the first one marked.
QWidget* ShotWebGroupUploadAlbums() {
    return InteriorPopup(QStringLiteral("PopupGroupModelsUpload"), QString(), [](WebPopupFrame* popup) {
        WebView* page = popup->GetWebView();
        // The page draws its first screen once its channel is up, after the load has ended.
        if (!WaitForPage(page, QStringLiteral("document.body.classList.contains('ready')"), 10000))
            return;
        page->RunScript(QStringLiteral("$('#kind1').click()"));
        if (WaitForPage(page, QStringLiteral("$('#albums .album').length > 1"), 10000))
            page->RunScript(QStringLiteral("$('#albums .album').eq(1).click()"));
    });
}

// The chooser's album list of a kind, as the page shows it while the lists are on their way (waiting) or
// after they failed: the line where the albums go, with 重试 once failed; 返回, 取消 and ✕ free. The answer
// of the client is played in the page: the sample service answers at once.
QWidget* ChooserListState(bool failed) {
    return InteriorPopup(QStringLiteral("PopupGroupModelsUpload"), QString(), [failed](WebPopupFrame* popup) {
        WebView* page = popup->GetWebView();
        if (!WaitForPage(page, QStringLiteral("document.body.classList.contains('ready')"), 10000))
            return;
        page->RunScript(QStringLiteral("(function () {"
                                       "  var ask = WebUi.toClient;"
                                       "  WebUi.toClient = function (command, done) {"
                                       "    if (command.cmd !== 'GetUserAlbumNameList') { ask(command, done); return; }"
                                       "    if (%1) done(JSON.stringify({collections: null, sales: null}));"
                                       "  };"
                                       "})(); $('#kind1').click();")
                            .arg(failed ? QStringLiteral("true") : QStringLiteral("false")));
        WaitForPage(page, failed ? QStringLiteral("!$('#retryAlbums').hasClass('hidden')")
                                 : QStringLiteral("$('#albumsStateText').text() === 'loading...'"),
                    10000);
    });
}

QWidget* ShotWebGroupUploadWaiting() {
    return ChooserListState(false);
}

QWidget* ShotWebGroupUploadFailed() {
    return ChooserListState(true);
}

// The pre-check report with files in two of its lists.
QWidget* ShotWebUploadReport() {
    Json::Value report(Json::objectValue);
    Json::Value disabled(Json::arrayValue), exists(Json::arrayValue);
    Json::Value entry(Json::objectValue);
    entry["file_path"] = "/home/demo/模型/沙发组合.skp";
    disabled.append(entry);
    entry["file_path"] = "/home/demo/模型/餐桌椅.skp";
    exists.append(entry);
    entry["file_path"] = "/home/demo/模型/吊灯.skp";
    exists.append(entry);
    report["disabled"] = disabled;
    report["exists"] = exists;
    Kiv_UserCollections_DataDriver::Instance()->SetJson(QStringLiteral("ApiGetModelsUploadCheckListByMd5"),
                                                        QStringLiteral("BackReport"), report);
    return InteriorPopup(QStringLiteral("PopupUploadBackReport"), QString());
}

// The avatar strip on a dark bar, signed in, with its logout menu open.
QWidget* ShotAvatarMenu() {
    static QWidget* bar = [] {
        auto* made = new QWidget;
        made->setWindowTitle(QStringLiteral("KIV"));
        made->setFixedSize(240, 60);
        SetBackgroundColor(made, 28, 58, 94, 0);
        auto* menu = new UserAvatarMenu(made);
        menu->setObjectName(QStringLiteral("avatarMenu"));
        menu->setGeometry(60, 8, 102, 15);
        menu->SetUserName(std::string("演示用户"));
        return made;
    }();
    bar->show();
    bar->raise();
    WaitForLoads(200);
    bar->findChild<UserAvatarMenu*>(QStringLiteral("avatarMenu"))->slot_clicked_btn_drop_down();
    // The menu is a window of its own: the screen's pixels show it over the bar.
    QWidget* shot = AsOnScreen(bar, 300);
    if (auto* menu = bar->findChild<C_System_Menu*>())
        menu->hide();
    bar->hide();
    return shot;
}

const QList<Shot>& WebPopupShots() {
    static const QList<Shot> shots = {
        {"trade-centre", ShotTradeCentre},
        {"trade-centre-clicked", ShotTradeCentreClicked},
        {"version-notice", ShotVersionNotice},
        {"news-window", ShotNewsWindow},
        {"web-common", ShotWebCommon},
        {"web-complete-models", ShotWebCompleteModels},
        {"web-trader-centre", ShotWebTraderCentre},
        {"web-user-notices", ShotWebUserNotices},
        {"web-group-upload", ShotWebGroupUpload},
        {"web-group-upload-albums", ShotWebGroupUploadAlbums},
        {"web-group-upload-waiting", ShotWebGroupUploadWaiting},
        {"web-group-upload-failed", ShotWebGroupUploadFailed},
        {"web-upload-report", ShotWebUploadReport},
        {"avatar-menu", ShotAvatarMenu},
    };
    return shots;
}

} // namespace

// ---- End of the web popups' shots ----

// The shots of the side windows and popups.
const QList<Shot>& SideWindowShots() {
    static const QList<Shot> shots = [] {
        QList<Shot> list = {
            {"user-settings", ShotUserSettings},
            {"settings-folder-chooser", ShotSettingsFolderChooser},
            {"transfer-history-downloading", ShotHistoryDownloading},
            {"transfer-history-downloaded", ShotHistoryDownloaded},
            {"transfer-history-uploaded", ShotHistoryUploaded},
            {"transfer-history-refused", ShotHistoryRefused},
            {"news-box", ShotNewsBox},
            {"push-toast", ShotPushToast},
        };
        list += WebPopupShots();
        return list;
    }();
    return shots;
}

} // namespace ScreenShots
