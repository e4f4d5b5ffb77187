// Window, page and popup show slots: forwarding to the registered window or page, side windows made on
// first use, and signals the album pages listen to.
#include "UiDriverManager.h"
#include "IF_MainPageTasks.h"
#include "IF_MainWindow.h"
#include "IF_MiniMain.h"
#include "IF_MiniMainBottom.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"

// This and the next two slots pass a window command on to the main window and do nothing while
// there is none.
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

// Toggles between the full window and the narrow mini column, keeping the column at the same place
// on the screen. Both the main window and the mini widget must exist; otherwise nothing changes,
// the mode flag included.
void UiDriverManager::Slot_switch_normal_mini_mode() {
    IF_MainWindow* window = MainWindow();
    IF_MiniMain* mini = As<IF_MiniMain>(m_miniWindow);
    if (!window || !mini)
        return;
    // Measured before anything is hidden or resized, because those steps can move the column
    // inside the window.
    const QPoint column = mini->mapToGlobal(QPoint(0, 0));
    if (!m_miniMode) {
        if (m_mainMiddle)
            m_mainMiddle->hide();
        if (m_bottomBar)
            m_bottomBar->hide();
        mini->SetEdgePictureVisible(true);
        // Fixes the minimum and maximum width at 280 and leaves the height alone. The move then
        // puts the window's left edge where the column's was.
        m_mainWindow->setFixedWidth(280);
        m_mainWindow->move(column);
    } else {
        mini->SetEdgePictureVisible(false);
        // The rectangle the window had before, normal or maximised, grows to the left of the column.
        const QRect rect = window->GetCurrentRect();
        // Replaces the fixed width of 280 first; with that limit still in force the window could
        // not grow to the rectangle applied below.
        m_mainWindow->setFixedSize(rect.size());
        if (m_mainMiddle)
            m_mainMiddle->show();
        if (m_bottomBar)
            m_bottomBar->show();
        // Lines up the right-hand 280 pixels with the column. With the column at x = 1000 and a
        // width of 1280, the window starts at 1000 - 1280 + 280 = 0 and its right edge stays at
        // 1280.
        window->ApplyGeometry(
            QRect(column.x() - rect.width() + 280, column.y(), rect.width(), rect.height()));
    }
    // Flipped last, so code reached from the calls above still sees the mode being left.
    m_miniMode = !m_miniMode;
}

void UiDriverManager::Slot_switch_normal_max_size() {
    IF_MainWindow* window = MainWindow();
    if (!window)
        return;
    // Has to come before the size change, as mini mode holds the window at a fixed width and keeps
    // the middle and bottom parts hidden.
    LeaveMiniModeIfOn();
    window->switch_normal_max_size();
}

// Brings the mini column in line with a page. With toMenu set it opens the main menu and the page
// id is ignored.
void UiDriverManager::Slot_mini_middle_page_switch(int pageId, bool toMenu) {
    IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(m_miniMiddle);
    if (toMenu) {
        if (middle)
            middle->ShowMainMenu(true);
        return;
    }
    // Only 314, 315 and 316 have a sub-page in the mini column. The result 0 means none, and such
    // a page selects a tab in the mini top bar instead: 315 gives 1000005, while 301 gives 0 and
    // so tab 1000000.
    const int code = pageId == 314 ? 1000003 : pageId == 315 ? 1000005 : pageId == 316 ? 1000006 : 0;
    if (code != 0) {
        if (middle)
            middle->ShowSubPage(code);
    } else if (IF_MiniMainTop* top = As<IF_MiniMainTop>(m_miniTop)) {
        top->SelectMenuTab(1000000);
    }
}

// This slot and the next reach the mini column's bottom part through its interface, and the call
// is dropped while no such part is registered.
void UiDriverManager::Slot_transfer_history_page_switch(int menu, bool show) {
    if (IF_MiniMainBottom* bottom = As<IF_MiniMainBottom>(m_miniBottom))
        bottom->ShowTransferHistory(menu, show);
}

void UiDriverManager::Slot_transfer_history_btn_status_switch(bool running) {
    if (IF_MiniMainBottom* bottom = As<IF_MiniMainBottom>(m_miniBottom))
        bottom->Slot_switch_status_btn_open_transfer_history(running);
}

// This and the two slots below drive the tasks page without switching to it: a hidden page 315
// changes its content but stays hidden until SwitchPage shows it. With no tasks page registered
// the request is lost, not kept for later.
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

void UiDriverManager::Slot_refresh_my_task_list_on_mini_main() {}

void UiDriverManager::Slot_refresh_my_tags_list_on_mini_main() {}

void UiDriverManager::Slot_GatherCollection(int modelId) {}

void UiDriverManager::Slot_ShowTheCollectionsPopForm(int kind) {}

void UiDriverManager::Slot_CollectionPage_Switch(int subPage) {}

void UiDriverManager::Slot_Refresh_AlbumObjectsPage(int albumId) {}

void UiDriverManager::Slot_CollectedSucc(int modelId) {}

void UiDriverManager::Slot_show_album_page(int albumId) {}

void UiDriverManager::Slot_return_album_toplist() {}

void UiDriverManager::Slot_my_collections_page_switch(int subPage) {}

void UiDriverManager::Slot_ShowTagsForm(int kind) {}

void UiDriverManager::Slot_TagsPage_Switch(int kind) {}

void UiDriverManager::Slot_ShowTopAlbum(bool show) {}

void UiDriverManager::Slot_ShowTopAlbumToSearch(QString keywords, int tagId) {}

void UiDriverManager::EmitUpdatePageTitle(int pageId, QString title) {}

void UiDriverManager::Slot_ShowDetailImage(QString pictureUrl, QString name) {}

void UiDriverManager::Slot_ShowDetailAndDownload(ShowItemDataModel item) {}

void UiDriverManager::Slot_push_message_box_show() {}

void UiDriverManager::Slot_hot_news_box_show(bool silent) {}

void UiDriverManager::Slot_hot_news_box_show_no_delay() {}

void UiDriverManager::Slot_roll_msgs_box_show() {}

void UiDriverManager::Slot_user_setting_box_show() {}

void UiDriverManager::Slot_user_news_box_show() {}

void UiDriverManager::Slot_user_upload_model_show(QString args) {}

void UiDriverManager::Slot_ue4_upload_tool_show() {}

void UiDriverManager::Slot_ue4_upload_mat_tool_show() {}
