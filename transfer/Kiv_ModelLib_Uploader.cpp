/*
 * Ties an uploader to the transfer-history record whose upload it carries, through the shared
 * binding helpers.
 */
#include "Kiv_ModelLib_Uploader.h"
#include "UploadRecordBinding.h"

void Kiv_ModelLib_Uploader::SetModelFileTask(const QString& title, const QString& path, int recordId) {
    BindToUploadRecord(this, title, path, recordId);
}

void Kiv_ModelLib_Uploader::SetFolderFileTask(int recordId) {
    BindToFolderUploadPart(this, recordId);
}
