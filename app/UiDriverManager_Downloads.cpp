// Model downloads: permission, queue, finish, download keys, usage records, thumbnails and the drag monitor.
#include "UiDriverManager.h"

qint64 UiDriverManager::MakeDownloadKey(int modelId, int fileType) {
    return 0;
}

QPair<int, int> UiDriverManager::SplitDownloadKey(int key) {
    return {};
}

void UiDriverManager::Slot_DownloadSkpFile(int pageId, int modelId, QString url, int fileType) {}

void UiDriverManager::Slot_DownloadSkpFile(int pageId, int modelId) {}

void UiDriverManager::Slot_SkpFile_Finishedloading(int key, bool ok) {}

void UiDriverManager::ChangeSkpDownloaderSavePath() {}

bool UiDriverManager::Get_ItemFileDownloadProp(int key, QMap<QString, QString>& props) {
    return false;
}

bool UiDriverManager::IsModelFileLoading(int modelId, int fileType) {
    return false;
}

void UiDriverManager::RedownloadSkpModelFile(int key) {}

bool UiDriverManager::CheckModelDownloadPermission(int modelId, int fileType) {
    return false;
}

bool UiDriverManager::VerifyModelDownload(int modelId, QString& first, QString& second) {
    return false;
}

// Turns a usage record into a numbered request: the kind picks the number, while the model id and
// the flag travel in the argument map. Kind 2, model 57 and flag 1 give request 302 with "id" =
// "57" and "flag" = "1".
void UiDriverManager::Slot_Upload_Record(int kind, int modelId, int flag) {
    // The map holds text only, so both numbers go as decimal strings.
    const QMap<QString, QString> args{{QStringLiteral("id"), QString::number(modelId)},
                                      {QStringLiteral("flag"), QString::number(flag)}};
    // Kind 2 alone selects 302. Any other value, 0 and negatives included, goes out as 301 without
    // a check, so a new kind needs its own case here.
    slot_ui_refresh_request_to_data_driver_args(kind == 2 ? 302 : 301, args, false);
}

void UiDriverManager::Slot_timer_monitor_drag_start() {}

void UiDriverManager::Slot_timer_monitor_drag_done() {}

bool UiDriverManager::Slot_Request_LoadPic_immediately(int kind, int id, QString url, bool front) {
    return false;
}

void UiDriverManager::Slot_Request_PicLoader_Actived() {}
