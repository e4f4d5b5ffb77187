#include "TransferHistory_DataDriver.h"
#include "Cache_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "ModelFileLocation.h"
#include "SignedInUser.h"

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

// A model file download of this run that the page manager still counts as under way.
bool IsModelFileOnItsWay(const TransferHistoryRecord& record) {
    return record.GetFileType() == SingleFile && record.GetTransferType() == Downloading &&
           record.GetResultType() == Running && Cache_DataDriver::Instance()->IsDownloadingModel(record.GetId());
}
} // namespace

void TransferHistory_DataDriver::LoadFromStore() {
    const int user = SignedInUser::UserId();
    QMap<int, TransferHistoryRecord> stored;
    int maxId = 0;
    LocalStoreDataDriver::Instance()->ReadTransferHistoryData(stored, maxId);

    // The running model downloads of whoever was signed in before, and of the users before them.
    QMap<int, OwnedRecord> running;
    QMap<int, TransferHistoryRecord> before;
    QMap<int, int> beforeOwners;
    {
        QMutexLocker lock(&recordsMutex);
        running = othersRunning;
        before = records;
        beforeOwners = owners;
    }
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (IsModelFileOnItsWay(it.value()))
            running.insert(it.key(), OwnedRecord{it.value(), beforeOwners.value(it.key(), user)});

    {
        QMutexLocker lock(&recordsMutex);
        records = stored;
        owners.clear();
        othersRunning.clear();
        for (auto it = records.constBegin(); it != records.constEnd(); ++it)
            owners.insert(it.key(), user);
        // The store reads a download it finds running as failed; one that goes on in this run is not.
        for (auto it = running.constBegin(); it != running.constEnd(); ++it) {
            if (it.value().userId == user) {
                records.insert(it.key(), it.value().record);
                owners.insert(it.key(), user);
            } else {
                othersRunning.insert(it.key(), it.value());
            }
        }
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
    const int user = SignedInUser::UserId();
    {
        QMutexLocker lock(&recordsMutex);
        records.insert(record.GetRecordId(), record);
        owners.insert(record.GetRecordId(), user);
    }
    Store(record, user);
}

void TransferHistory_DataDriver::Store(const TransferHistoryRecord& record, int userId) {
    // A failed write leaves the record in memory as it is; the store logs its own error.
    LocalStoreDataDriver::Instance()->SaveTransferHistoryData(record, userId);
}

void TransferHistory_DataDriver::RemoveRecord(int recordId) {
    if (!LocalStoreDataDriver::Instance()->DeleteTransferHistoryData(recordId))
        return;
    QMutexLocker lock(&recordsMutex);
    records.remove(recordId);
    owners.remove(recordId);
}

void TransferHistory_DataDriver::CancelDownloading(int key) {
    emit signal_CancelDownloading(key);
}

void TransferHistory_DataDriver::SetRecord(int recordId, const TransferHistoryRecord& record) {
    QMutexLocker lock(&recordsMutex);
    // A row of a window that a sign-in has replaced may still put its copy back: a record the list does not
    // hold (another user's) stays out of it.
    if (auto it = records.find(recordId); it != records.end())
        *it = record;
}

void TransferHistory_DataDriver::ReleaseUploadWorker(QObject* worker) {
    // Posted behind the end the worker sent, so the record has its end before the worker goes.
    if (!worker->parent())
        worker->moveToThread(thread());
    QMetaObject::invokeMethod(
        this, [worker] { worker->deleteLater(); }, Qt::QueuedConnection);
}

void TransferHistory_DataDriver::slot_DownloadProgressChanged(int key, qint64 received, qint64 total) {
    // The file's size is kept in its record here, not only by a row that shows it: a transfer may run while
    // no row of its user exists (another user signed in, the window made anew), and it ends with its size
    // all the same.
    if (total > 0) {
        QMutexLocker lock(&recordsMutex);
        auto sizeOf = [key, total](TransferHistoryRecord& record) {
            const int type = record.GetTransferType();
            if (record.GetId() == key && record.GetFileType() == SingleFile &&
                record.GetResultType() == Running && (type == Downloading || type == Uploading))
                record.SetTotalSize64(total);
        };
        for (TransferHistoryRecord& record : records)
            sizeOf(record);
        for (OwnedRecord& owned : othersRunning)
            sizeOf(owned.record);
    }
    emit signal_DownloadProgressChanged(key, received, total);
}

void TransferHistory_DataDriver::slot_ModelFile_Finishedloading(int key, bool ok) {
    // Every record of the key that is still running ends here, not only the first one: the same model
    // downloaded twice in a run has two records, and the newer one's end must be stored too.
    QList<int> ended;
    QList<OwnedRecord> endedElsewhere; // of users who signed out meanwhile
    {
        QMutexLocker lock(&recordsMutex);
        auto runsUnder = [key](const TransferHistoryRecord& record) {
            const int type = record.GetTransferType();
            return record.GetId() == key && record.GetResultType() == Running &&
                   (type == Downloading || type == Uploading);
        };
        for (auto it = records.begin(); it != records.end(); ++it) {
            if (!runsUnder(it.value()))
                continue;
            Finish(it.value(), ok);
            ended.append(it.key());
        }
        for (auto it = othersRunning.begin(); it != othersRunning.end();) {
            if (!runsUnder(it.value().record)) {
                ++it;
                continue;
            }
            Finish(it.value().record, ok);
            endedElsewhere.append(it.value());
            it = othersRunning.erase(it);
        }
    }
    // Emitted without the lock: the rows of the history window put their copy back with SetRecord.
    emit signal_File_Finishedloading(key, ok);
    for (int recordId : std::as_const(ended)) {
        TransferHistoryRecord record;
        int user = 0;
        {
            QMutexLocker lock(&recordsMutex);
            auto it = records.constFind(recordId);
            if (it == records.constEnd())
                continue;
            record = it.value();
            user = owners.value(recordId, SignedInUser::UserId());
        }
        Store(record, user);
    }
    for (const OwnedRecord& owned : std::as_const(endedElsewhere))
        Store(owned.record, owned.userId);
}

void TransferHistory_DataDriver::StopUploadAtSignOut(int recordId) {
    TransferHistoryRecord record;
    int user = 0;
    {
        QMutexLocker lock(&recordsMutex);
        auto it = records.find(recordId);
        if (it == records.end() || it->GetTransferType() != Uploading || it->GetResultType() == Finished)
            return;
        it->SetTransferType(Refused);
        it->SetResultType(Failed);
        it->SetName(it->GetLocalPath());
        it->SetLocalPath(QString::fromLatin1(kStoppedAtSignOut));
        record = *it;
        user = owners.value(recordId, SignedInUser::UserId());
    }
    Store(record, user);
}

void TransferHistory_DataDriver::RecordStoppedUpload(const QString& path, int userId) {
    TransferHistoryRecord record;
    record.SetTransferType(Refused);
    record.SetResultType(Failed);
    record.SetFileType(SingleFile);
    record.SetName(path);
    record.SetLocalPath(QString::fromLatin1(kStoppedAtSignOut));
    const int id = NextRecordId();
    record.SetId(id);
    record.SetRecordId(id);
    if (userId == SignedInUser::UserId()) {
        QMutexLocker lock(&recordsMutex);
        records.insert(id, record);
        owners.insert(id, userId);
    }
    Store(record, userId);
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
    int user = 0;
    {
        QMutexLocker lock(&recordsMutex);
        auto it = records.find(recordId);
        if (it == records.end() || it->GetLoadedSize() != it->GetTotalSize())
            return;
        Finish(*it, true);
        record = *it;
        user = owners.value(recordId, SignedInUser::UserId());
    }
    emit signal_File_Finishedloading(recordId, true);
    Store(record, user);
}
