/*
 * Binds an upload worker to its transfer-history record, passes the multipart upload on to the
 * HTTP base class and registers a factory that makes a new worker on each call.
 */
#include "Kiv_UserProject_Uploader.h"

#include "UploadRecordBinding.h"

void Kiv_UserProject_Uploader::SetModelFileTask(const QString& title, const QString& path, int recordId) {
    BindToUploadRecord(this, title, path, recordId);
}

void Kiv_UserProject_Uploader::SetFolderFileTask(int recordId) {
    BindToFolderUploadPart(this, recordId);
}

bool Kiv_UserProject_Uploader::UploadMultipart(const QUrl& address, QMap<QString, QString> textFields,
                                               QMap<QString, QString> fileFields, const QString& token) {
    // The qualified name is needed: an unqualified call would enter this override again without
    // end.
    return iHttpUploadS::UploadMultipart(address, std::move(textFields), std::move(fileFields), token);
}

void RegisterKivUserProjectUploader() {
    AlbumUploaderRole::RegisterFactory([]() -> AlbumUploaderRole* { return new Kiv_UserProject_Uploader; });
}
