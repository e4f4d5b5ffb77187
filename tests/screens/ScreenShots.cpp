#include "ScreenShots.h"
#include "ScreenShotsSupport.h"
#include "RegisterInteriorMakers.h"
#include "RegisterUploadMakers.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_AlbumFormHost.h"
#include "IF_WidgetMaker.h"
#include "KitGallery.h"
#include "IF_Ui_FilterBar.h"
#include "filters/IF_ShopItemFilterMenu.h"
#include "filters/ListMenu_ViewTable_RowItem.h"
#include "filters/MyUiDropChooser.h"
#include "filters/MyUiDropChooserListMenu.h"
#include "UI_DataFilter.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MainPageTasks.h"
#include "MainPageTasksComponent.h"
#include "MainPageTasksIndex.h"
#include "MainPageTasksSelectStatus.h"
#include "MainPageTasksSubuserListview.h"
#include "UI_DataFilter.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterPopupMakers.h"
#include "IntPopupDetailAndDownload.h"
#include "IntPopupModelUpdateEditor.h"
#include "IntPopupModelUploadEditor.h"
#include "IntUiDownloadItem.h"
#include "SkItem_DataDriver.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/SideBarFilterMenu.h"
#include "UiDriverManager.h"
#include "CallExecutor.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "mine/MainPageCollections.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "publicalbums/PageIndexCollectionsAlbum_RowItem.h"
#include "publicalbums/Top_Page_Hot_Tags_RowItem.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "Login_DataDriver.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WindowTipStack.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainMiddle.h"
#include "mini/MiniMainTasksListView.h"
#include "mini/MiniMainTasksList_ViewTable.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "thumbplugin/PopupWindowToMakeThumb.h"

#include <functional>
#include <utility>
#include <vector>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

MainWindow* g_mainWindow = nullptr;

// The start of the client up to its first window: the login window (page 4).
QWidget* ShotLogin() {
    if (!g_mainWindow) {
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        RegisterUploadMakers();
        RegisterPopupMakers();
        RegisterInteriorMakers();
        g_mainWindow = CreateClientWindows(false);
    }
    return UiDriverManager::Instance()->GetPageMember(4);
}

QWidget* SignedIn();
void WaitFor(const std::function<bool()>& done, int limitMs);
void WaitForLoads(int milliseconds);

// The Generic edition's window after the sample account's sign-in, in normal (false) or mini mode (true).
MainWindow* GenericWindow(bool miniMode) {
    SignedIn();
    g_mainWindow->show();
    if (UiDriverManager::Instance()->IsMiniMode() != miniMode)
        UiDriverManager::Instance()->Slot_switch_normal_mini_mode();
    return g_mainWindow;
}

// The Generic window as a sign-in leaves it: the start page (300) beside the mini column's main menu.
QWidget* ShotGeneric() {
    MainWindow* window = GenericWindow(false);
    auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(window->GetContainer());
    container->GetMiniMain()->GetMiddle()->ShowMainMenu(true);
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(300);
    WaitFor(
        [] {
            QWidget* page = UiDriverManager::Instance()->GetPage(300);
            return page && page->findChildren<PageIndexCollectionsAlbum_RowItem*>().size() >= 4;
        },
        30000);
    WaitForLoads(1000);
    return window;
}

QWidget* ShotGenericMini() {
    return GenericWindow(true);
}

// The mini column with one of its sub-pages: a menu code, or 0 for the category list.
QWidget* MiniColumnWith(int subPage) {
    auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(GenericWindow(false)->GetContainer());
    MiniMainMiddle* middle = container->GetMiniMain()->GetMiddle();
    if (subPage == 0) {
        // As a click on the main menu's "建筑模型" opens its page and its category list.
        middle->slot_btn_tab_clicked(303);
        WaitFor(
            [middle] {
                const auto rows = middle->findChildren<QWidget*>();
                return std::any_of(rows.begin(), rows.end(), [](QWidget* row) {
                    return row->isVisible() && row->objectName().startsWith(QLatin1String("sideBarRow_"));
                });
            },
            15000);
    } else {
        middle->ShowSubPage(subPage);
    }
    return container->GetMiniMain();
}

QWidget* ShotMiniCategories() {
    return MiniColumnWith(0);
}

QWidget* ShotMiniProjects() {
    return MiniColumnWith(1000005);
}

QWidget* ShotMiniCollections() {
    return MiniColumnWith(1000006);
}

// The project list of the mini column when the list could not be fetched: its failure line and retry in
// place of the lines. The design host is pointed where nothing is served while the list loads.
QWidget* ShotMiniProjectsFailed() {
    auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(GenericWindow(false)->GetContainer());
    MiniMainMiddle* middle = container->GetMiniMain()->GetMiddle();
    const QByteArray design = qgetenv("KIV_HOST_DESIGN");
    qputenv("KIV_HOST_DESIGN", QUrl(QString::fromUtf8(design)).resolved(QUrl(QStringLiteral("/unserved/"))).toEncoded());
    EndpointConstants::Reload();
    middle->ShowSubPage(1000005);
    MiniMainTasksList_ViewTable* list = middle->GetTasksList()->GetTable();
    WaitFor([list] { return list->RunningLoads() == 0 && list->LastLoadFailed(); }, 15000);
    qputenv("KIV_HOST_DESIGN", design);
    EndpointConstants::Reload();
    WaitForLoads(500);
    return container->GetMiniMain();
}

// Types into a field of a form as the user would.
void Type(QWidget* form, const char* field, const QString& text) {
    if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(field)))
        edit->insert(text);
}

// The registration form from the sign-in window's link, with a wrong picture code sent and the agreement
// not ticked at confirm.
QWidget* ShotRegister() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Register();
    LoginRegister* form = login->RegisterForm();
    Type(form, "phoneEdit", QStringLiteral("13900002222"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("123456"));
    Type(form, "passwordEdit", QStringLiteral("Pass&word1"));
    form->AfterBtnOkClicked();
    return login;
}

// The password-recovery form from the sign-in window's link, with a wrong picture code sent and two
// passwords that differ.
QWidget* ShotRecover() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Back_password();
    LoginFindPsw* form = login->RecoveryForm();
    Type(form, "phoneEdit", QStringLiteral("13800001111"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("654321"));
    Type(form, "passwordEdit", QStringLiteral("NewPass12"));
    Type(form, "repeatEdit", QStringLiteral("newPass12"));
    form->AfterBtnOkClicked();
    return login;
}

// A start that finds another client of the same user running.
QWidget* ShotAlreadyRunning() {
    ShowAlreadyRunningDialog();
    return nullptr;
}

// Runs the event loop until the condition holds, at most the time limit.
void WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The Generic window with the front-level container over it, showing the trade centre's form as the mini
// column's points button opens it.
QWidget* ShotGenericPopup() {
    MainWindow* window = GenericWindow(false);
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGenericTraderCenter"),
                                                QStringLiteral("pay/buy/points"));
    WaitFor(
        [manager] {
            QWidget* front = manager->GetPageMember(99998);
            return front && front->isVisible();
        },
        5000);
    return window;
}

// The login source (3 Generic, 2 Interior, 4 Interior co-work) and the account of the sign-in now.
int g_source = 0;
QString g_account;

// A sample account ("demo" owns the sample's enterprise, "member" belongs to it) signed in through the
// login window with the edition its source chooser picks; a user signed in signs out first.
void SignInThroughLoginWindow(int source, const QString& account = QStringLiteral("demo")) {
    UiDriverManager* manager = UiDriverManager::Instance();
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    if (!login)
        return;
    const int before = manager->GetLoginCount();
    if (before > 0) {
        g_mainWindow->show();
        manager->DoLogout(0);
    }
    // The last sign-in's points stay in the cache; this one's are waited for below.
    Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                               QStringLiteral("RemainPoints"), QString());
    login->ChooseLoginSource(source);
    login->SetUserAndPassword(account.toStdString(), "demo1234");
    login->m_Login(1);
    WaitFor([manager, before] { return manager->GetLoginCount() > before && manager->IsAfterLoginDone(); }, 60000);
    // The account's points and unread notices without waiting for the general poll's turn.
    manager->SetGeneralPollInterval(0);
    WaitFor(
        [] {
            return !Kiv_Item_DataDriver::Instance()
                        ->GetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                    QStringLiteral("RemainPoints"))
                        .isEmpty();
        },
        10000);
    // The sign-in's own tips (where downloads go) would go after a few seconds; the shots show the window
    // without them.
    WaitForLoads(300);
    WindowTipStack::Of(g_mainWindow)->hide();
    g_source = source;
    g_account = account;
}

// Signed in with the source and account, through the login window unless they are the ones of now.
void SignedInAs(int source, const QString& account) {
    ShotLogin();
    if (UiDriverManager::Instance()->GetLoginCount() == 0 || g_source != source || g_account != account)
        SignInThroughLoginWindow(source, account);
}

// Signed in with the sample service's account (see tests/service/SampleData) into the Generic edition.
QWidget* SignedIn() {
    UiDriverManager* manager = UiDriverManager::Instance();
    ShotLogin();
    if (manager->GetLoginCount() == 0 || g_source != 3 || g_account != QLatin1String("demo")) {
        SignInThroughLoginWindow(3);
        // A Generic sign-in shows the version notice over the pages first; it is closed as a user would.
        WaitFor(
            [manager] {
                QWidget* front = manager->GetPageMember(99998);
                return front && front->isVisible();
            },
            3000);
        if (QWidget* front = manager->GetPageMember(99998))
            QMetaObject::invokeMethod(front, "Slot_CloseFrontLevelWidgetsContainer");
    }
    // Each shot begins with the mini column as a sign-in leaves it, its main menu: the shots share one window,
    // and a sub-page an earlier shot left there (a failed list among them) would stand beside the next.
    if (auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(g_mainWindow->GetContainer()))
        container->GetMiniMain()->GetMiddle()->ShowMainMenu(true);
    return manager->GetMainWidget();
}

// A model page with its first 20 tiles and their thumbnails.
QWidget* ShotModelPage() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_TopBar_TabNavigation_Switch(301);
    WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(301);
            const auto rows =
                page ? page->findChildren<BrowseModeSmall_RowItem*>() : QList<BrowseModeSmall_RowItem*>();
            return rows.size() >= 20 && std::all_of(rows.begin(), rows.end(), [](BrowseModeSmall_RowItem* r) {
                       return r->IsThumbShown();
                   });
        },
        30000);
    return window;
}

// The detail popup over the Generic window for the first model on the model page that the test helper picks,
// as a click on its tile opens it, once its pictures and similar models came.
QWidget* DetailPopupOf(const std::function<bool(const ShowItemDataModel&)>& pick) {
    QWidget* window = ShotModelPage();
    UiDriverManager* manager = UiDriverManager::Instance();
    QWidget* page = manager->GetPage(301);
    for (BrowseModeSmall_RowItem* row : page->findChildren<BrowseModeSmall_RowItem*>()) {
        if (pick(row->GetItem())) {
            row->slot_item_clicked();
            break;
        }
    }
    auto* popup = qobject_cast<IntPopupDetailAndDownload*>(manager->GetPageMember(398));
    // The big picture is in once the view shows it.
    auto* view = popup->findChild<QLabel*>(QStringLiteral("pictureView"));
    WaitFor(
        [popup, view] {
            QWidget* waiting = popup->findChild<QWidget*>(QStringLiteral("waitingLabel"));
            QWidget* similar = popup->findChild<QWidget*>(QStringLiteral("recommendItem0"));
            return popup->isVisible() && !view->pixmap().isNull() && waiting->isHidden() &&
                   !similar->isHidden();
        },
        15000);
    return window;
}

// A priced model with its buy link.
QWidget* ShotDetailPopup() {
    return DetailPopupOf([](const ShowItemDataModel& m) { return m.GetPrice() > 0 && m.GetId() % 3 == 0; });
}

// A free model after its download from the popup: the downloaded mark with "打开模型" and "删除模型".
QWidget* ShotDetailPopupDownloaded() {
    QWidget* window = DetailPopupOf([](const ShowItemDataModel& m) { return m.GetPrice() == 0; });
    auto* popup = qobject_cast<IntPopupDetailAndDownload*>(UiDriverManager::Instance()->GetPageMember(398));
    IntUiDownloadItem* item = popup->GetDownloadItem();
    if (!item->HasFileForType())
        item->slot_this_clicked();
    WaitFor([item] { return item->findChild<QWidget*>(QStringLiteral("downloadedMark"))->isVisible(); },
            30000);
    return window;
}

// A model page whose search finds nothing: the no-result picture alone.
QWidget* ShotModelPageEmpty() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    if (UI_DataFilter* filter = manager->GetPageDataFilter(312))
        filter->SetKeyword(QStringLiteral("没有这样的模型"));
    manager->Slot_TopBar_TabNavigation_Switch(312);
    WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(312);
            QWidget* none = page ? page->findChild<QWidget*>(QStringLiteral("noResultLabel")) : nullptr;
            return none && none->isVisible();
        },
        30000);
    return window;
}

// The demo user signed in at the sample service with the Generic catalogue loaded, as after a sign-in.
void SignInWithCatalogue() {
    static bool done = false;
    if (done)
        return;
    done = true;
    ShotLogin();
    Login2_DataDriver* account = Login2_DataDriver::Instance();
    account->SetLoginMode(3);
    if (account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")))
        Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
    SkItem_DataDriver::Instance()->LoadCatalogue();
    UiDriverManager::Instance()->BuildPageTitles();
    if (UI_DataFilter* filter = UiDriverManager::Instance()->GetPageDataFilter(301))
        filter->Refresh();
}

// The mini window's category side bar of page 301 with the user's album tags below it, on the mini
// window's dark column, the first category chosen and the second tag selected.
QWidget* ShotSideBar() {
    SignInWithCatalogue();
    // The user is on the first category page, as after a click on its tab.
    UiDriverManager::Instance()->SetCurrentMainPageId(301);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("miniColumn"));
    column->setFixedSize(280, 560);
    column->setStyleSheet(QStringLiteral("#miniColumn{background:rgb(47,55,68);}"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* menu = qobject_cast<SideBarFilterMenu*>(
        IF_WidgetMaker::Make(QStringLiteral("SideBarFilterMenu"), column, 301));
    auto* tags =
        qobject_cast<MyUiMyTagsList*>(IF_WidgetMaker::Make(QStringLiteral("MyUiMyTagsList"), column, 0));
    if (!menu || !tags)
        return column;
    layout->addWidget(menu, 1);
    layout->addWidget(tags, 0);
    menu->ReloadAsync();
    tags->ReloadTags();
    column->show();
    WaitFor([menu] { return menu->findChild<QWidget*>(QStringLiteral("sideBarRow_1001")) != nullptr; },
            10000);
    // The tags come from a worker.
    WaitFor([] { return CallExecutor::AnswersUnderWay().load() == 0; }, 10000);
    WaitFor([tags] { return !tags->IsBuildingRows(); }, 10000);
    if (QWidget* first = menu->findChild<QWidget*>(QStringLiteral("sideBarRow_1001")))
        QMetaObject::invokeMethod(first, "slot_this_clicked");
    tags->slot_this_clicked(1, 0);
    return column;
}

// Page 300 after the sign-in: the recommended public albums under the compact search and the hot tags.
QWidget* ShotAlbumIndex() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_TopBar_TabNavigation_Switch(300);
    WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(300);
            return page && page->findChildren<PageIndexCollectionsAlbum_RowItem*>().size() >= 4;
        },
        30000);
    return window;
}

// The first recommended album opened from page 300: its head over its model tiles.
QWidget* ShotAlbumView() {
    QWidget* window = ShotAlbumIndex();
    QWidget* page = UiDriverManager::Instance()->GetPage(300);
    const auto tiles = page->findChildren<PageIndexCollectionsAlbum_RowItem*>();
    if (!tiles.isEmpty())
        QMetaObject::invokeMethod(tiles.first(), "slot_this_clicked");
    WaitFor([page] { return page->findChildren<BrowseModeSmall_RowItem*>().size() >= 4; }, 30000);
    return window;
}

// The album top page over the middle area: every public album, with the search and the hot tag column.
QWidget* ShotAlbumTopPage() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(true);
    WaitFor(
        [manager] {
            QWidget* top = manager->GetPageMember(90001);
            return top && top->findChildren<PageIndexCollectionsAlbum_RowItem*>().size() >= 4 &&
                   top->findChildren<Top_Page_Hot_Tags_RowItem*>().size() > 1;
        },
        30000);
    return window;
}

// One of the user's own albums with two uploads queued for it: the upload tile, the two upload tiles and
// the album's models.
QWidget* ShotAlbumContent() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(false);
    manager->Slot_TopBar_TabNavigation_Switch(316);
    auto* albums = qobject_cast<MainPageCollections*>(manager->GetPage(316));
    if (!albums)
        return window;
    WaitFor([albums] { return albums->findChildren<PageCollectionsIndex_RowItem*>().size() >= 2; }, 30000);
    PageCollectionsIndex_RowItem* first = nullptr;
    for (PageCollectionsIndex_RowItem* tile : albums->findChildren<PageCollectionsIndex_RowItem*>())
        if (tile->GetAlbumId() != 0 && !first)
            first = tile;
    if (!first)
        return window;
    for (const char* md5 : {"0a1b2c", "3d4e5f"})
        Kiv_UserCollections_DataDriver::Instance()->AppendUploadTask(
            UploadFileTask(first->GetAlbumId(), QString::fromLatin1(md5),
                           QStringLiteral("/tmp/%1.skp").arg(md5), QString::fromLatin1(md5), 1));
    Cache_DataDriver::Instance()->SetCurrentAlbumId(first->GetAlbumId());
    albums->Slot_LoadListPage(first->GetAlbumJson());
    WaitFor([albums] { return albums->findChildren<BrowseModeSmall_RowItem*>().size() >= 6; }, 30000);
    return window;
}

// Page 301 as its menu button shows it, its filter bar's menus loaded.
IF_Ui_FilterBar* Page301FilterBar() {
    SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    // A popup the shots before left open is closed, as the user would close it.
    if (QWidget* front = manager->GetPageMember(99998))
        QMetaObject::invokeMethod(front, "Slot_CloseFrontLevelWidgetsContainer");
    manager->Slot_TopBar_TabNavigation_Switch(301);
    return manager->GetFilterBar(301);
}

// The popup of page 301's first attribute menu, opened as a click opens it, with its values.
QWidget* ShotFilterMenuOpen() {
    IF_Ui_FilterBar* bar = Page301FilterBar();
    auto* menu = bar ? bar->findChild<IF_ShopItemFilterMenu*>(QStringLiteral("filterMenu1")) : nullptr;
    if (!menu)
        return nullptr;
    menu->slot_clicked_btn_drop_down();
    // The values arrive with the list's next rebuild tick.
    WaitFor([menu] { return menu->GetPopup()->findChild<QWidget*>(QStringLiteral("value0")) != nullptr; },
            10000);
    return menu->GetPopup();
}

// Page 301 after a value, the ".max" model type and the free models were chosen in its bar.
QWidget* ShotFilterBarChosen() {
    QWidget* popup = ShotFilterMenuOpen();
    if (auto* first =
            popup ? popup->findChild<ListMenu_ViewTable_RowItem*>(QStringLiteral("value3101")) : nullptr)
        first->slot_this_clicked();
    if (IF_Ui_FilterBar* bar = UiDriverManager::Instance()->GetFilterBar(301)) {
        // ".max" (id 2) and "免费" (id 0), as the popups' entries send them.
        bar->findChild<MyUiDropChooser*>(QStringLiteral("modelTypeChooser"))
            ->ListMenu()
            ->slot_cbtn_clicked(2);
        bar->findChild<MyUiDropChooser*>(QStringLiteral("feeChooser"))->ListMenu()->slot_cbtn_clicked(0);
    }
    return UiDriverManager::Instance()->GetMainWidget();
}

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

// The thumbnail plug-in popup as an album content list opens it under its upload tile.
QWidget* ShotThumbPluginPopup() {
    auto* list = new QWidget;
    list->resize(400, 300);
    auto* popup = new PopupWindowToMakeThumb(list);
    popup->move(list->mapToGlobal(QPoint(12, 210)));
    popup->show();
    return popup;
}

// The sample user signed in through the sign-in window, so every shot shares the one main window and its
// page registry.
void SignInSampleUser() {
    SignedIn();
}

// Lets lists load on their workers and pictures arrive.
void WaitForLoads(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// An album form host or the tags host as the main middle area makes it, opened on a form.
QWidget* AlbumFormShot(const char* host, int page) {
    SignInSampleUser();
    auto* made = qobject_cast<IF_AlbumFormHost*>(IF_WidgetMaker::Make(QString::fromLatin1(host), nullptr));
    made->ShowSubPage(page);
    WaitForLoads(1500);
    return made;
}

// The my-albums page (316) of the main window on its album index.
QWidget* ShotMyAlbums() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ShowTopAlbum(false);
    manager->Slot_TopBar_TabNavigation_Switch(316);
    manager->Slot_CollectionPage_Switch(31601);
    WaitForLoads(3000);
    return window;
}

// The user's models that are in no album, from the mini window's album menu.
QWidget* ShotAlbumUnfiled() {
    QWidget* frame = ShotMyAlbums();
    UiDriverManager::Instance()->Slot_my_collections_page_switch(31603);
    WaitForLoads(3000);
    return frame;
}

// The create form opened on its own from the "新建相册" tile, a name typed.
QWidget* ShotAlbumCreate() {
    SignInSampleUser();
    Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"),
                                            QStringLiteral("1"));
    QWidget* host = AlbumFormShot("MainPageCollectionsSubForms", 2);
    Type(host, "nameEdit", QStringLiteral("阳台和花园"));
    return host;
}

// The gather form of a model's collect button: the user's albums to choose from.
QWidget* ShotAlbumGather() {
    return AlbumFormShot("MainPageCollectionsSubForms", 1);
}

// The tags editor opened from an album's tags line.
QWidget* ShotAlbumTags() {
    SignInSampleUser();
    Cache_DataDriver::Instance()->SetTagsTarget(1, QStringLiteral("现代,客厅,北欧风格"), nullptr);
    return AlbumFormShot("TagsForms", 2);
}

// Page 315 of the sample account, signed in as the sign-in window's worker would, with the sample
// service's team projects fetched: the account's own project and one of another user.
struct TaskProjects {
    int own = 0;
    int others = 0;
};
TaskProjects SignedInTaskProjects() {
    static TaskProjects projects;
    static bool done = false;
    if (done)
        return projects;
    done = true;
    ShotLogin();
    Login2_DataDriver* account = Login2_DataDriver::Instance();
    account->SetLoginMode(3);
    if (account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")))
        Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
    Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
    driver->ApiGetProjectList();
    for (int status : {0, 1}) {
        QMap<int, std::string> found;
        driver->GetProjectsByStatus(found, status);
        if (!found.isEmpty())
            (status == 0 ? projects.own : projects.others) = found.firstKey();
    }
    return projects;
}

MainPageTasks* TasksPage() {
    static QPointer<MainPageTasks> page;
    if (!page) {
        page =
            qobject_cast<MainPageTasks*>(IF_WidgetMaker::Make(QStringLiteral("MainPageTasks"), nullptr, 315));
        page->resize(960, 640);
    }
    return page;
}

// Lets the tile lists rebuild and their pictures arrive.
void SettleTiles() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget* ShowTaskProject(bool own) {
    const TaskProjects projects = SignedInTaskProjects();
    const int id = own ? projects.own : projects.others;
    TasksPage();
    Kiv_UserProject_DataDriver::Instance()->ApiGetProject(id);
    UiDriverManager::Instance()->Slot_load_my_task_project(id);
    TasksPage()->show();
    SettleTiles();
    return TasksPage();
}

// A component of a project: the creator's second component (not the main one), or the main component of
// another user's project, where the account is neither creator nor worker.
QWidget* ShowTaskComponent(bool own) {
    ShowTaskProject(own);
    const int project = own ? SignedInTaskProjects().own : SignedInTaskProjects().others;
    UserProjectRecord record;
    Kiv_UserProject_DataDriver::Instance()->UpdateProjectRecord(project, &record);
    const QList<int> components = record.GetComponents().keys();
    UiDriverManager::Instance()->Slot_load_my_task_component(project, components.value(own ? 1 : 0));
    SettleTiles();
    return TasksPage();
}

// The creator's project page (title editable, status drop-down) and another user's (neither).
QWidget* ShotTasksProject() {
    return ShowTaskProject(true);
}
QWidget* ShotTasksProjectMember() {
    return ShowTaskProject(false);
}
// The status chooser over the creator's project.
QWidget* ShotTasksStatus() {
    ShowTaskProject(true);
    TasksPage()->GetProjectPage()->slot_clicked_btn_status();
    return TasksPage()->GetProjectPage()->findChild<MainPageTasksSelectStatus*>();
}
// A component with its versions, for its project's creator and for a member who is neither creator nor
// worker (no upload and no folder button).
QWidget* ShotTasksComponent() {
    return ShowTaskComponent(true);
}
QWidget* ShotTasksComponentMember() {
    return ShowTaskComponent(false);
}
// The sub-user chooser opened from the worker's name.
QWidget* ShotTasksSubUsers() {
    ShowTaskComponent(true);
    TasksPage()->GetComponentPage()->slot_clicked_btn_worker_name();
    SettleTiles();
    return TasksPage()->GetComponentPage()->findChild<MainPageTasksSubuserListview*>();
}
// No project to show.
QWidget* ShotTasksNone() {
    SignedInTaskProjects();
    TasksPage();
    UiDriverManager::Instance()->Slot_load_my_task_project(-1);
    TasksPage()->show();
    return TasksPage();
}
// The project list could not be fetched: what the mini column's list tells the page then.
QWidget* ShotTasksListFailed() {
    SignedInTaskProjects();
    TasksPage();
    UiDriverManager::Instance()->Slot_load_my_task_project(IF_MainPageTasks::kProjectListFailed);
    TasksPage()->show();
    return TasksPage();
}

// The Interior upload editor as the my-uploads page opens it, a name and tags typed, in a window of its size.
QWidget* ShotModelUploadEditor() {
    SignInSampleUser();
    auto* editor = new IntPopupModelUploadEditor;
    editor->Slot_ReloadThisUI(QStringLiteral("PopupModelUploadEditor"), QString());
    Type(editor, "nameEdit", QStringLiteral("北欧风格实木餐桌"));
    Type(editor, "tagsEdit", QStringLiteral("餐桌,实木,北欧"));
    editor->show();
    return editor;
}

// The Interior update editor on a sample model whose record (as the service sends it) is in the item cache:
// its thumbnail, texts, checked version and two stored pictures.
QWidget* ShotModelUpdateEditor() {
    SignInSampleUser();
    const std::string staticBase = std::string(URL_STATIC) + "/";
    Json::Value model(Json::objectValue);
    model["thumb"] = staticBase + "upload/thumbs/10003.png";
    model["skp"] = staticBase + "upload/models/10003.skp";
    model["name"] = "现代简约布艺沙发";
    model["label"] = "沙发,客厅,布艺";
    model["content"] = "三人位布艺沙发，带抱枕与木质底座。";
    for (const char* version : {"SU2014", "SU2015", "SU2016"}) {
        Json::Value v(Json::objectValue);
        v["name"] = version;
        v["isCheck"] = std::string(version) != "SU2016";
        model["versions"].append(v);
    }
    for (int id : {10004, 10005}) {
        Json::Value picture(Json::objectValue);
        picture["urlPrefix"] = staticBase;
        picture["thumb"] = "upload/thumbs/" + std::to_string(id) + ".png";
        model["imageContent"].append(picture);
    }
    Cache_DataDriver::Instance()->PutItemJson(10003, model);
    auto* editor = new IntPopupModelUpdateEditor;
    editor->Slot_ReloadThisUI(QStringLiteral("PopupModelUpdateEditor"), QStringLiteral("10003"));
    editor->show();
    // The model comes from a worker, its pictures after it.
    WaitFor([] { return CallExecutor::AnswersUnderWay().load() == 0; }, 10000);
    WaitForLoads(2000);
    return editor;
}

} // namespace

namespace ScreenShots {

QWidget* LoginWindow() {
    return ShotLogin();
}

MainWindow* ClientWindow() {
    return g_mainWindow;
}

QWidget* SignedInGeneric() {
    return SignedIn();
}

MainWindow* SignedInInterior() {
    return SignedInAs(2, QStringLiteral("demo"));
}

MainWindow* SignedInAs(int source, const QString& account) {
    ::SignedInAs(source, account);
    g_mainWindow->show();
    return g_mainWindow;
}

MainWindow* GenericWindow(bool miniMode) {
    return ::GenericWindow(miniMode);
}

void WaitFor(const std::function<bool()>& done, int limitMs) {
    ::WaitFor(done, limitMs);
}

void WaitForLoads(int milliseconds) {
    ::WaitForLoads(milliseconds);
}

namespace {
std::vector<std::function<void()>>& AfterSaveSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void AfterSave(std::function<void()> step) {
    AfterSaveSteps().push_back(std::move(step));
}

void RunAfterSave() {
    for (const std::function<void()>& step : std::exchange(AfterSaveSteps(), {}))
        step();
}

} // namespace ScreenShots

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},
        {"register", ShotRegister},
        {"recover", ShotRecover},
        {"login-sources", ShotLoginSources},
        {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
        {"my-albums", ShotMyAlbums},
        {"album-unfiled", ShotAlbumUnfiled},
        {"album-create", ShotAlbumCreate},
        {"album-gather", ShotAlbumGather},
        {"album-tags", ShotAlbumTags},
        {"model-page", ShotModelPage},
        {"model-page-empty", ShotModelPageEmpty},
        {"thumb-plugin-popup", ShotThumbPluginPopup},
        {"generic", ShotGeneric},
        {"generic-mini", ShotGenericMini},
        {"mini-categories", ShotMiniCategories},
        {"mini-projects", ShotMiniProjects},
        {"mini-collections", ShotMiniCollections},
        {"mini-projects-failed", ShotMiniProjectsFailed},
        {"tasks-project", ShotTasksProject},
        {"tasks-project-member", ShotTasksProjectMember},
        {"tasks-status", ShotTasksStatus},
        {"tasks-component", ShotTasksComponent},
        {"tasks-component-member", ShotTasksComponentMember},
        {"tasks-subusers", ShotTasksSubUsers},
        {"tasks-none", ShotTasksNone},
        {"tasks-list-failed", ShotTasksListFailed},
        {"side-bar", ShotSideBar},
        {"album-index", ShotAlbumIndex},
        {"album-view", ShotAlbumView},
        {"album-top-page", ShotAlbumTopPage},
        {"album-content", ShotAlbumContent},
        {"model-upload-editor", ShotModelUploadEditor},
        {"model-update-editor", ShotModelUpdateEditor},
        {"generic-popup", ShotGenericPopup},
        {"detail-popup", ShotDetailPopup},
        {"detail-popup-downloaded", ShotDetailPopupDownloaded},
        // After the detail popups: the filter bar's choices stay on page 301 and leave out its priced models.
        {"filter-menu-open", ShotFilterMenuOpen},
        {"filter-bar-chosen", ShotFilterBarChosen},
    };
    static const QList<Shot> all = [] {
        QList<Shot> list = shots;
        list += GenericShots();
        list += InteriorShots();
        list += UploadShots();
        list += SideWindowShots();
        list += EditionShots();
        return list;
    }();
    return all;
}
