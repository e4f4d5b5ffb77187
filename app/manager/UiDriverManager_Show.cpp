// Window, page and popup show slots: forwarding to the registered window or page, side windows made on
// first use, and signals the album pages listen to.
#include "UiDriverManager.h"
#include "Cache_DataDriver.h"
#include "HotNews_DataDriver.h"
#include "IF_BottomBar.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_HotNewsWindow.h"
#include "IF_MainMiddle.h"
#include "IF_MainPageCollections.h"
#include "IF_MainPageTasks.h"
#include "IF_MainWindow.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMain.h"
#include "IF_MiniMainBottom.h"
#include "IF_MiniMainTop.h"
#include "IF_PushMwssageWidget.h"
#include "IF_TopPageIndexCollections.h"
#include "IF_WidgetMaker.h"
#include "IF_WindowUE4UploadTool.h"
#include "IF_WindowUploadModel.h"
#include "IF_WindowUserNewsBox.h"
#include "IF_WindowUserSetting.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"
#include "Ui_RollMessageDisplay.h"

#include <QTimer>

namespace {

// The side windows of the later libraries implement plain interfaces beside QWidget.
template <typename Interface> Interface* Reach(const QPointer<QWidget>& member) {
    return dynamic_cast<Interface*>(member.data());
}

// The side window kept in the member, made without parent on first use (it registers its own id, which
// fills the member; the member is set here as well for a maker that does not).
QWidget* SideWindow(QPointer<QWidget>& member, const QString& className, int pageId) {
    if (!member)
        member = IF_WidgetMaker::Make(className, nullptr, pageId);
    return member;
}

// Makes the side window on first use, lets it refresh through its interface and shows it normal.
template <typename Interface, typename Refresh>
void ShowSideWindow(QPointer<QWidget>& member, const QString& className, int pageId, Refresh refresh) {
    QWidget* window = SideWindow(member, className, pageId);
    if (auto* side = Reach<Interface>(member))
        refresh(side);
    if (window)
        window->showNormal();
}

// Hot-news pages that did not load are asked for again at most this often per sign-in, after these sleeps.
const int kHotNewsRetrySleeps[] = {0, 10, 30};
// The steps of the news window the client shows by itself come this long after each other: a timer's turn
// comes after the loop has handled what waited, the paint of the step before included.
constexpr int kHotNewsTurnGapMs = 1;

} // namespace

void UiDriverManager::WindowShowSmall() {
    if (IF_MainWindow* window = MainWindow())
        window->showSmall();
}

void UiDriverManager::WindowCloseHide() {
    if (IF_MainWindow* window = MainWindow())
        window->McloseHide();
}

void UiDriverManager::Qclose() {
    if (IF_MainWindow* window = MainWindow())
        window->Qclose();
}

void UiDriverManager::Slot_switch_normal_mini_mode() {
    IF_MainWindow* window = MainWindow();
    IF_MiniMain* mini = As<IF_MiniMain>(GetPageMember(6));
    if (!window || !mini)
        return;
    const QPoint column = mini->mapToGlobal(QPoint(0, 0));
    if (!m_miniMode) {
        if (m_mainMiddle)
            m_mainMiddle->hide();
        if (m_bottomBar)
            m_bottomBar->hide();
        mini->SetEdgePictureVisible(true);
        m_mainWindow->setFixedWidth(280);
        m_mainWindow->move(column);
    } else {
        mini->SetEdgePictureVisible(false);
        // The rectangle the window had before, normal or maximised, grows to the left of the column.
        const QRect rect = window->GetCurrentRect();
        m_mainWindow->setFixedSize(rect.size());
        if (m_mainMiddle)
            m_mainMiddle->show();
        if (m_bottomBar)
            m_bottomBar->show();
        window->ApplyGeometry(
            QRect(column.x() - rect.width() + 280, column.y(), rect.width(), rect.height()));
    }
    m_miniMode = !m_miniMode;
}

void UiDriverManager::Slot_switch_normal_max_size() {
    IF_MainWindow* window = MainWindow();
    if (!window)
        return;
    LeaveMiniModeIfOn();
    window->switch_normal_max_size();
}

void UiDriverManager::Slot_mini_middle_page_switch(int pageId, bool toMenu) {
    IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602));
    if (toMenu) {
        if (middle)
            middle->ShowMainMenu(true);
        return;
    }
    const int code = pageId == 314 ? 1000003 : pageId == 315 ? 1000005 : pageId == 316 ? 1000006 : 0;
    if (code != 0) {
        if (middle)
            middle->ShowSubPage(code);
    } else if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601))) {
        top->SelectMenuTab(1000000);
    }
}

void UiDriverManager::Slot_transfer_history_page_switch(int menu, bool show) {
    if (IF_MiniMainBottom* bottom = As<IF_MiniMainBottom>(GetPageMember(603)))
        bottom->ShowTransferHistory(menu, show);
}

void UiDriverManager::Slot_transfer_history_btn_status_switch(bool running) {
    if (IF_MiniMainBottom* bottom = As<IF_MiniMainBottom>(GetPageMember(603)))
        bottom->Slot_switch_status_btn_open_transfer_history(running);
}

void UiDriverManager::Slot_main_tmp_page_switch(int subPage) {
    if (IF_MainPageTasks* page = As<IF_MainPageTasks>(m_tasksPage))
        page->ShowSubPage(subPage);
}

void UiDriverManager::Slot_load_my_task_project(int projectId) {
    if (IF_MainPageTasks* page = As<IF_MainPageTasks>(m_tasksPage))
        page->ShowProjectList(projectId);
}

void UiDriverManager::Slot_load_my_task_component(int projectId, int componentId) {
    if (IF_MainPageTasks* page = As<IF_MainPageTasks>(m_tasksPage))
        page->ShowProjectComponent(projectId, componentId);
}

void UiDriverManager::Slot_refresh_my_task_list_on_mini_main() {
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->RefreshTasks(false);
}

void UiDriverManager::Slot_refresh_my_tags_list_on_mini_main() {
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->RefreshCollectionsMenu();
}

void UiDriverManager::Slot_GatherCollection(int modelId) {
    Cache_DataDriver::Instance()->SetGatherModelId(modelId);
    // Business users of the Interior edition collect into their group's web popup.
    if (GetLoginSource() != 3 && Login_DataDriver::Instance()->IsBizUser()) {
        Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGroupModelsUpload"),
                                           QStringLiteral("collect"));
        return;
    }
    if (IF_MainMiddle* middle = As<IF_MainMiddle>(m_mainMiddle))
        middle->Slot_ShowCollectionsPopForm(1);
}

void UiDriverManager::Slot_ShowTheCollectionsPopForm(int kind) {
    if (IF_MainMiddle* middle = As<IF_MainMiddle>(m_mainMiddle))
        middle->Slot_ShowCollectionsPopForm(kind);
}

void UiDriverManager::MakeAlbumPages() {
    // The album pages of either edition: each one that hears the album signals.
    for (int pageId : {316, 713, 714, 715})
        MakeWaitingPageFor(pageId);
}

void UiDriverManager::Slot_CollectionPage_Switch(int subPage) {
    // Every page that hears it is there to hear it.
    MakeAlbumPages();
    emit Signal_MainMyCollectionsSwitchPage(subPage);
}

void UiDriverManager::Slot_CollectionPage_Refresh() {
    // A page not made yet loads its index when it is.
    emit Signal_MainMyCollectionsRefreshIndex();
}

void UiDriverManager::Slot_Refresh_AlbumObjectsPage(int albumId) {
    MakeAlbumPages();
    emit Signal_Refresh_AlbumObjectsPage(albumId);
}

void UiDriverManager::Slot_CollectedSucc(int modelId) {
    emit signal_collect_a_object(modelId);
}

void UiDriverManager::Slot_show_album_page(int albumId) {
    // Page 316 is the Generic edition's; the Interior edition shows one's own albums on 713, as its
    // search page does.
    if (GetLoginSource() != 3) {
        Slot_TopBar_TabNavigation_Switch(713);
        return;
    }
    SwitchPage(316, true);
    if (albumId != 0)
        return;
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->slot_show_to_no_album();
}

void UiDriverManager::Slot_return_album_toplist() {
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->slot_btn_back_to_main_menu_clicked();
}

void UiDriverManager::Slot_my_collections_page_switch(int subPage) {
    if (IF_MainPageCollections* page = As<IF_MainPageCollections>(m_myAlbumsPage))
        page->SwitchPage(subPage);
}

void UiDriverManager::Slot_ShowTagsForm(int kind) {
    if (IF_MainMiddle* middle = As<IF_MainMiddle>(m_mainMiddle))
        middle->Slot_ShowTagsForm(kind);
}

void UiDriverManager::Slot_TagsPage_Switch(int kind) {
    Slot_ShowTagsForm(kind);
}

void UiDriverManager::Slot_ShowTopAlbum(bool show) {
    // The look-up makes the page when its edition left it for later.
    if (IF_TopPageIndexCollections* page = As<IF_TopPageIndexCollections>(GetPageMember(90001)))
        page->ShowTopPage(show);
}

void UiDriverManager::Slot_ShowTopAlbumToSearch(QString keywords, int tagId) {
    if (IF_TopPageIndexCollections* page = As<IF_TopPageIndexCollections>(GetPageMember(90001)))
        page->ShowSearch(keywords, tagId);
}

void UiDriverManager::EmitUpdatePageTitle(int pageId, QString title) {
    emit Signal_Update_Page_Title(pageId, title);
}

void UiDriverManager::Slot_ShowDetailImage(QString pictureUrl, QString name) {
    if (pictureUrl.isEmpty())
        LogWriter::Instance()->Write(QStringLiteral("%1,ShowDetailImage error").arg(name), 2);
    MakeWaitingPageFor(99998);
    if (auto* front = As<IF_FrontLevelWidgetsContainer>(m_frontContainer))
        front->Slot_LoadDetailImage(pictureUrl, name);
}

void UiDriverManager::Slot_ShowDetailAndDownload(ShowItemDataModel item) {
    if (item.GetBigThumbUrl().isEmpty())
        LogWriter::Instance()->Write(
            QStringLiteral("model id=%1,ShowDetailAndDownload error!").arg(item.GetId()), 2);
    MakeWaitingPageFor(99998);
    if (auto* front = As<IF_FrontLevelWidgetsContainer>(m_frontContainer))
        front->Slot_LoadDetailImageAndDownload(item);
}

void UiDriverManager::Slot_push_message_box_show() {
    SideWindow(m_pushMessageWindow, QStringLiteral("PushMwssageWidget"), 5);
    if (auto* window = Reach<IF_PushMwssageWidget>(m_pushMessageWindow))
        window->LoadMessage();
}

bool UiDriverManager::LoadHotNews() {
    SideWindow(m_hotNewsWindow,
               GetLoginSource() == 3 ? QStringLiteral("HotNewsWindow") : QStringLiteral("IntHotNewsWindow"),
               7);
    auto* window = Reach<IF_HotNewsWindow>(m_hotNewsWindow);
    if (!window)
        return false;
    // The retries belong to one sign-in: the next one's code 500 starts them afresh.
    if (m_hotNewsRetryLogin != m_loginCount) {
        m_hotNewsRetryLogin = m_loginCount;
        m_hotNewsRetries = 0;
    }
    if (window->ShowNews(Login_DataDriver::Instance()->GetUserName())) {
        m_hotNewsRetries = 0;
        HotNews_DataDriver::Instance()->SaveShowTime();
        return true;
    }
    // A page that cannot load (offline) is asked for a few times, each later than the one before, and then
    // left for the next sign-in.
    if (m_hotNewsRetries < int(std::size(kHotNewsRetrySleeps)))
        SetHotNewsPollInterval(kHotNewsRetrySleeps[m_hotNewsRetries++]);
    return false;
}

void UiDriverManager::BringUpHotNews() {
    // Asked for again from the column while the main window has the focus, the window comes to the front
    // with the focus, not behind the window it was asked from.
    m_hotNewsWindow->showNormal();
    m_hotNewsWindow->raise();
    m_hotNewsWindow->activateWindow();
}

void UiDriverManager::Slot_hot_news_box_show(bool silent) {
    if (LoadHotNews() && !silent)
        BringUpHotNews();
}

void UiDriverManager::ShowHotNewsInTurns() {
    // Made, asked for its page and shown in one turn, the window held the GUI thread 100 to 200 ms while the
    // user worked in the main window; each step is a turn of its own, with the loop's other work between.
    const int login = m_loginCount;
    auto next = [this, login](std::function<void()> step) {
        QTimer::singleShot(kHotNewsTurnGapMs, this, [this, login, step = std::move(step)] {
            if (m_loginCount == login && m_editionReady)
                step();
        });
    };
    if (!m_hotNewsWindow) {
        SideWindow(m_hotNewsWindow,
                   GetLoginSource() == 3 ? QStringLiteral("HotNewsWindow") : QStringLiteral("IntHotNewsWindow"),
                   7);
        if (m_hotNewsWindow)
            next([this] { ShowHotNewsInTurns(); });
        return;
    }
    if (!LoadHotNews())
        return;
    // The window's own platform window is made on a turn of its own, before the turn that shows it: the show
    // and the first paint that follows it at once were the longest stretch.
    next([this, next] {
        if (!m_hotNewsWindow)
            return;
        static_cast<void>(m_hotNewsWindow->winId());
        next([this] { BringUpHotNewsIfThere(); });
    });
}

void UiDriverManager::BringUpHotNewsIfThere() {
    if (m_hotNewsWindow)
        BringUpHotNews();
}

void UiDriverManager::Slot_hot_news_box_show_no_delay() {
    Slot_hot_news_box_show(false);
}

void UiDriverManager::Slot_roll_msgs_box_show() {
    if (GetLoginSource() != 3)
        return;
    if (IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar)) {
        if (Ui_RollMessageDisplay* display = bar->GetRollMessageDisplay())
            display->SetRunning(true);
    }
}

void UiDriverManager::Slot_user_setting_box_show() {
    ShowSideWindow<IF_WindowUserSetting>(m_userSettingWindow, QStringLiteral("WindowUserSetting"), 9,
                                         [](IF_WindowUserSetting* window) { window->LoadSettings(); });
}

void UiDriverManager::Slot_user_news_box_show() {
    QWidget* window = SideWindow(m_userNewsBox, QStringLiteral("WindowUserNewsBox"), 10);
    if (!window)
        return;
    if (window->isHidden() || window->isMinimized()) {
        if (auto* box = Reach<IF_WindowUserNewsBox>(m_userNewsBox))
            box->ReloadNews();
        window->showNormal();
    } else {
        window->hide();
    }
}

void UiDriverManager::Slot_user_upload_model_show(QString args) {
    ShowSideWindow<IF_WindowUploadModel>(
        m_uploadModelWindow, QStringLiteral("WindowUploadModel"), 11,
        [&args](IF_WindowUploadModel* window) { window->ReloadThisUI(args); });
}

void UiDriverManager::Slot_ue4_upload_tool_show() {
    ShowSideWindow<IF_WindowUE4UploadTool>(m_ue4UploadTool, QStringLiteral("WindowUE4UploadTool"), 12,
                                           [](IF_WindowUE4UploadTool* tool) { tool->RefreshThisUI(); });
}

void UiDriverManager::Slot_ue4_upload_mat_tool_show() {
    ShowSideWindow<IF_WindowUE4UploadTool>(m_ue4MaterialTool, QStringLiteral("WindowUE4UploadMatTool"), 13,
                                           [](IF_WindowUE4UploadTool* tool) { tool->RefreshThisUI(); });
}
