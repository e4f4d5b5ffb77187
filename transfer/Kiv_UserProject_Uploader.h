#pragma once

#include "AlbumUploaderRole.h"
#include "MyHttpUploader.h"

// The upload worker of one file into an album or a team project: a MyHttpUploader whose task is a record of
// the transfer history, so the record follows the upload's progress and end. Made with new and no parent;
// one per upload.
class Kiv_UserProject_Uploader : public MyHttpUploader, public AlbumUploaderRole {
    Q_OBJECT
public:
    Kiv_UserProject_Uploader() = default;

    // A recordId of 0 first adds an upload record (title, path) and takes its id.
    void SetModelFileTask(const QString& title, const QString& path, int recordId) override;
    // One part of a folder upload record made by TransferHistory_DataDriver::AddFolderUploadRecord.
    void SetFolderFileTask(int recordId);

    int GetTaskId() const override { return TaskId(); }
    bool UploadMultipart(const QUrl& address, QMap<QString, QString> textFields,
                         QMap<QString, QString> fileFields, const QString& token) override;
    QByteArray GetAnswer() const override { return iHttpUploadS::GetAnswer(); }
    int GetHttpStatus() const override { return iHttpUploadS::GetHttpStatus(); }
    QObject* Notifier() override { return this; }
};

// Makes Kiv_UserProject_Uploader the album driver's upload worker.
void RegisterKivUserProjectUploader();
