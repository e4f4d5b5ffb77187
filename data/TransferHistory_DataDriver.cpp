#include "TransferHistory_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "ModelFileLocation.h"

#include <QMutexLocker>

namespace {
enum TransferType { Downloading = 1, Downloaded = 2, Uploading = 3, Uploaded = 4, Refused = 6 };
enum ResultType { Running = 0, Finished = 2, Failed = 3 };
enum FileType { SingleFile = 0, Folder = 1 };

// The end state of a transfer that was running.
void Finish(TransferHistoryRecord& record, bool ok) {
    if (ok) {
        record.SetTransferType(record.GetTransferType() == Downloading ? Downloaded : Uploaded);
        record.SetResultType(Finished);
    } else {
        record.SetResultType(Failed);
    }
}
} // namespace

void TransferHistory_DataDriver::LoadFromStore() {
    QMap<int, TransferHistoryRecord> stored;
    int maxId = 0;
    LocalStoreDataDriver::Instance()->ReadTransferHistoryData(stored, maxId);
    {
        QMutexLocker lock(&recordsMutex);
        records = stored;
    }
    QMutexLocker lock(&lastRecordIdMutex);
    // Never hand out an id again that this run gave to a record already.
    lastRecordId = qMax(lastRecordId, maxId);
}

void TransferHistory_DataDriver::GetRecords(QMap<int, TransferHistoryRecord>& out) {
    QMutexLocker lock(&recordsMutex);
    out = records;
}

bool TransferHistory_DataDriver::GetRecord(int recordId, TransferHistoryRecord* out) {
    QMutexLocker lock(&recordsMutex);
    const auto it = records.constFind(recordId);
    if (it == records.constEnd())
        return false;
    *out = it.value();
    return true;
}

void TransferHistory_DataDriver::AddModelDownloadRecord(int key) {
    TransferHistoryRecord record;
    record.SetId(key);
    record.SetTransferType(Downloading);
    record.SetFileType(SingleFile);
    QMap<QString, QString> props;
    if (ModelFileLocation::DownloadProps(key, props)) {
        record.SetName(props.value(QStringLiteral("name")));
        record.SetLocalPath(ModelFileLocation::LocalPath(props.value(QStringLiteral("url"))));
    }
    record.SetRecordId(NextRecordId());
    AddRecord(record);
}

void TransferHistory_DataDriver::AddFolderDownloadRecord(const QMap<int, qint64>& files, const QString& title,
                                                         const QString& path) {
    AddFolderRecord(Downloading, files, title, path);
}

void TransferHistory_DataDriver::AddUploadRecord(int* outId, const QString& title, const QString& path,
                                                 bool refused) {
    TransferHistoryRecord record;
    record.SetTransferType(refused ? Refused : Uploading);
    if (refused)
        record.SetResultType(Failed);
    record.SetFileType(SingleFile);
    record.SetName(title);
    record.SetLocalPath(path);
    const int id = NextRecordId();
    if (outId)
        *outId = id;
    record.SetId(id);
    record.SetRecordId(id);
    AddRecord(record);
}

void TransferHistory_DataDriver::AddFolderUploadRecord(const QMap<int, qint64>& files, const QString& title,
                                                       const QString& path) {
    AddFolderRecord(Uploading, files, title, path);
}

void TransferHistory_DataDriver::AddFolderRecord(int transferType, const QMap<int, qint64>& files,
                                                 const QString& title, const QString& path) {
    const int id = NextRecordId();
    TransferHistoryRecord record;
    record.SetId(id);
    record.SetRecordId(id);
    record.SetTransferType(transferType);
    record.SetFileType(Folder);
    record.SetName(title);
    record.SetLocalPath(path);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        {
            QMutexLocker lock(&fileRecordsMutex);
            fileRecords.insert(it.key(), id);
        }
        record.AddFileSize(it.key(), it.value());
    }
    AddRecord(record);
}

int TransferHistory_DataDriver::NextRecordId() {
    QMutexLocker lock(&lastRecordIdMutex);
    return ++lastRecordId;
}

int TransferHistory_DataDriver::NextFileId() {
    QMutexLocker lock(&lastFileIdMutex);
    return ++lastFileId;
}

void TransferHistory_DataDriver::AddRecord(const TransferHistoryRecord& record) {
    {
        QMutexLocker lock(&recordsMutex);
        records.insert(record.GetRecordId(), record);
    }
    Store(record);
}

void TransferHistory_DataDriver::Store(const TransferHistoryRecord& record) {
    // A failed write leaves the record in memory as it is; the store logs its own error.
    LocalStoreDataDriver::Instance()->SaveTransferHistoryData(record);
}

void TransferHistory_DataDriver::RemoveRecord(int recordId) {
    if (!LocalStoreDataDriver::Instance()->DeleteTransferHistoryData(recordId))
        return;
    QMutexLocker lock(&recordsMutex);
    records.remove(recordId);
}

void TransferHistory_DataDriver::CancelDownloading(int key) {
    emit signal_CancelDownloading(key);
}

void TransferHistory_DataDriver::SetRecord(int recordId, const TransferHistoryRecord& record) {
    QMutexLocker lock(&recordsMutex);
    records.insert(recordId, record);
}

void TransferHistory_DataDriver::slot_DownloadProgressChanged(int key, qint64 received, qint64 total) {
    emit signal_DownloadProgressChanged(key, received, total);
}

void TransferHistory_DataDriver::slot_ModelFile_Finishedloading(int key, bool ok) {
    // Every record of the key that is still running ends here, not only the first one: the same model
    // downloaded twice in a run has two records, and the newer one's end must be stored too.
    QList<int> ended;
    {
        QMutexLocker lock(&recordsMutex);
        for (auto it = records.begin(); it != records.end(); ++it) {
            TransferHistoryRecord& record = it.value();
            const int type = record.GetTransferType();
            if (record.GetId() != key || record.GetResultType() != Running ||
                (type != Downloading && type != Uploading))
                continue;
            Finish(record, ok);
            ended.append(it.key());
        }
    }
    // Emitted without the lock: the rows of the history window put their copy back with SetRecord.
    emit signal_File_Finishedloading(key, ok);
    for (int recordId : std::as_const(ended)) {
        TransferHistoryRecord record;
        {
            QMutexLocker lock(&recordsMutex);
            auto it = records.constFind(recordId);
            if (it == records.constEnd())
                continue;
            record = it.value();
        }
        Store(record);
    }
}

int TransferHistory_DataDriver::FolderRecordOf(int fileId) {
    QMutexLocker lock(&fileRecordsMutex);
    return fileRecords.value(fileId, 0);
}

void TransferHistory_DataDriver::slot_FolderFile_DownloadProgressChanged(int fileId, qint64 received,
                                                                         qint64 total) {
    const int recordId = FolderRecordOf(fileId);
    if (recordId == 0)
        return;
    qint64 loaded = 0;
    qint64 size = 0;
    {
        QMutexLocker lock(&recordsMutex);
        auto it = records.find(recordId);
        if (it == records.end())
            return;
        it->UpdateFileProgress(fileId, received, total);
        loaded = it->GetLoadedSize();
        size = it->GetTotalSize();
    }
    emit signal_DownloadProgressChanged(recordId, loaded, size);
}

void TransferHistory_DataDriver::slot_FolderFile_Finishedloading(int fileId, bool ok) {
    Q_UNUSED(ok); // a folder ends when all its bytes have arrived, whatever one file reports
    const int recordId = FolderRecordOf(fileId);
    if (recordId == 0)
        return;
    TransferHistoryRecord record;
    {
        QMutexLocker lock(&recordsMutex);
        auto it = records.find(recordId);
        if (it == records.end() || it->GetLoadedSize() != it->GetTotalSize())
            return;
        Finish(*it, true);
        record = *it;
    }
    emit signal_File_Finishedloading(recordId, true);
    Store(record);
}
