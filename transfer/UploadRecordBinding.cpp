/*
 * Gives an upload worker its history id first and connects its signals last, so the id is in place
 * before the history's slots can hear from it; the two functions differ in where the id comes from
 * and which slots listen.
 */
#include "UploadRecordBinding.h"
#include "IF_UiNotifier.h"
#include "MyHttpUploader.h"
#include "TransferHistory_DataDriver.h"

namespace {
constexpr int kUploadsPage = 3;
}

void BindToUploadRecord(MyHttpUploader* uploader, const QString& title, const QString& path, int recordId) {
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    // The new id lands in this function's own copy of recordId: SetTask below sees it, the caller
    // does not.
    if (recordId == 0)
        history->AddUploadRecord(&recordId, title, path, false);
    uploader->SetTask(recordId, QString());
    UiNotify::SwitchTransferHistoryPage(kUploadsPage, false);
    // Queued: the end reaches the history after the worker has reset itself.
    QObject::connect(uploader, &MyHttpUploader::Signal_one_thing_load_finished, history,
                     &TransferHistory_DataDriver::slot_ModelFile_Finishedloading, Qt::QueuedConnection);
    // Not forced to be queued: within one thread the slot runs during the emit.
    QObject::connect(uploader, &MyHttpUploader::Signal_ProgressChanged, history,
                     &TransferHistory_DataDriver::slot_DownloadProgressChanged);
}

// No record is made here, even for a partId of 0, so the part must exist beforehand.
void BindToFolderUploadPart(MyHttpUploader* uploader, int partId) {
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    uploader->SetTask(partId, QString());
    UiNotify::SwitchTransferHistoryPage(kUploadsPage, false);
    QObject::connect(uploader, &MyHttpUploader::Signal_one_thing_load_finished, history,
                     &TransferHistory_DataDriver::slot_FolderFile_Finishedloading, Qt::QueuedConnection);
    QObject::connect(uploader, &MyHttpUploader::Signal_ProgressChanged, history,
                     &TransferHistory_DataDriver::slot_FolderFile_DownloadProgressChanged);
}
