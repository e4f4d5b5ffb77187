#include "ScreenShotsSupport.h"

// ---- Web popups, trade centre, news window, version notice and avatar menu ----
#include "HotNewsWindow.h"
#include "HotNews_DataDriver.h"
#include "mainwindow/MainWindow.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "PopupTraderCenter.h"
#include "MiniMainTradeMenu.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UserAvatarMenu.h"
#include "WebPopupFrame.h"

#include <json/json.h>

#include <QGridLayout>
#include <QLabel>
#include <QWebEngineView>

#include <functional>
#include <memory>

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
            QWebEngineView* menu = popup->GetTradeMenu()->GetWebView();
            return PopupLoaded(front, QStringLiteral("PopupGenericTraderCenter")) && menu &&
                   menu->isVisible();
        },
        20000);
    WaitForLoads(500);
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
    QObject::connect(news->GetWebView(), &QWebEngineView::loadFinished, news,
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

// The chooser with the user's collection albums listed, the first one marked.
QWidget* ShotWebGroupUploadAlbums() {
    return InteriorPopup(QStringLiteral("PopupGroupModelsUpload"), QString(), [](WebPopupFrame* popup) {
        QWebEnginePage* page = popup->GetWebView()->page();
        page->runJavaScript(QStringLiteral("$('#kind1').click()"));
        auto listed = std::make_shared<bool>(false);
        WaitFor(
            [page, listed] {
                page->runJavaScript(QStringLiteral("$('#albums .album').length > 1"),
                                    [listed](const QVariant& value) { *listed = value.toBool(); });
                return *listed;
            },
            10000);
        page->runJavaScript(QStringLiteral("$('#albums .album').eq(1).click()"));
    });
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
    WaitForLoads(200);
    bar->findChild<UserAvatarMenu*>(QStringLiteral("avatarMenu"))->slot_clicked_btn_drop_down();
    WaitForLoads(200);
    return bar;
}

const QList<Shot>& WebPopupShots() {
    static const QList<Shot> shots = {
        {"trade-centre", ShotTradeCentre},
        {"version-notice", ShotVersionNotice},
        {"news-window", ShotNewsWindow},
        {"web-common", ShotWebCommon},
        {"web-complete-models", ShotWebCompleteModels},
        {"web-trader-centre", ShotWebTraderCentre},
        {"web-user-notices", ShotWebUserNotices},
        {"web-group-upload", ShotWebGroupUpload},
        {"web-group-upload-albums", ShotWebGroupUploadAlbums},
        {"web-upload-report", ShotWebUploadReport},
        {"avatar-menu", ShotAvatarMenu},
    };
    return shots;
}

} // namespace

// ---- End of the web popups' shots ----

// The shots of the side windows and popups.
const QList<Shot>& SideWindowShots() {
    static const QList<Shot> shots = WebPopupShots();
    return shots;
}

} // namespace ScreenShots
