#include "Kiv_UserProject_Uploader.h"

#include "IF_UiNotifier.h"
#include "TransferHistory_DataDriver.h"

void Kiv_UserProject_Uploader::SetModelFileTask(const QString& title, const QString& path, int recordId) {
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    if (recordId == 0)
        history->AddUploadRecord(&recordId, title, path, false);
    SetTask(recordId, QString());
    UiNotify::SwitchTransferHistoryPage(3, false);
    // Queued: the end reaches the history on its own thread, after the worker has reset itself.
    connect(this, &MyHttpUploader::Signal_one_thing_load_finished, history,
            &TransferHistory_DataDriver::slot_ModelFile_Finishedloading, Qt::QueuedConnection);
    connect(this, &MyHttpUploader::Signal_ProgressChanged, history,
            &TransferHistory_DataDriver::slot_DownloadProgressChanged);
}

bool Kiv_UserProject_Uploader::UploadMultipart(const QUrl& address, QMap<QString, QString> textFields,
                                               QMap<QString, QString> fileFields, const QString& token) {
    return iHttpUploadS::UploadMultipart(address, std::move(textFields), std::move(fileFields), token);
}

void RegisterKivUserProjectUploader() {
    AlbumUploaderRole::RegisterFactory([]() -> AlbumUploaderRole* { return new Kiv_UserProject_Uploader; });
}
