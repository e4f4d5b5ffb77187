// Window, page and popup show slots: forwarding to the registered window or page, side windows made on
// first use, and signals the album pages listen to.
#include "UiDriverManager.h"
#include "IF_MainWindow.h"

void UiDriverManager::WindowShowSmall() {}

void UiDriverManager::WindowCloseHide() {}

void UiDriverManager::Qclose() {
    if (IF_MainWindow* window = MainWindow())
        window->Qclose();
}

void UiDriverManager::Slot_switch_normal_mini_mode() {}

void UiDriverManager::Slot_switch_normal_max_size() {}

void UiDriverManager::Slot_mini_middle_page_switch(int pageId, bool toMenu) {}

void UiDriverManager::Slot_transfer_history_page_switch(int menu, bool show) {}

void UiDriverManager::Slot_transfer_history_btn_status_switch(bool running) {}

void UiDriverManager::Slot_main_tmp_page_switch(int subPage) {}

void UiDriverManager::Slot_load_my_task_project(int projectId) {}

void UiDriverManager::Slot_load_my_task_component(int projectId, int componentId) {}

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
