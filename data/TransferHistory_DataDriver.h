#pragma once

#include "TransferHistoryRecord.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

// The signed-in user's transfer history: every model download, folder download and upload with its progress
// and end state, kept in the local store from one run to the next. The download and upload workers feed it
// through its slots on the GUI thread; the transfer-history window reads it and hears its signals.
//
// Each of the four containers has its own mutex and no two are held together. A record that a run left
// running comes back from the store as failed. Every record belongs to the user who was signed in when it
// was made: a model file still on its way when that user signs out ends as their record, whoever is signed
// in by then, and stays running in their list when they sign in again before it ends.
class TransferHistory_DataDriver : public QObject, public VoskMibSingleton<TransferHistory_DataDriver> {
    Q_OBJECT
public:
    // Replaces the records with the signed-in user's stored ones, and their model files still on their way in
    // this run; new record ids continue after the highest stored id of any user.
    void LoadFromStore();
    void GetRecords(QMap<int, TransferHistoryRecord>& out);
    // The record of that id as it is now; false when there is none.
    bool GetRecord(int recordId, TransferHistoryRecord* out);

    // A model file download queued under its download key (model id followed by the two-digit file type).
    // Title and local path come from the item cache and the download folder when the item is known.
    void AddModelDownloadRecord(int key);
    // files: file id -> size (0 or less: not known yet).
    void AddFolderDownloadRecord(const QMap<int, qint64>& files, const QString& title, const QString& path);
    // refused: the upload pre-check or the size limit turned the file away; then title is the file path and
    // path the refusal code ("toobig", "disabled", "colls", "exists").
    void AddUploadRecord(int* outId, const QString& title, const QString& path, bool refused);
    void AddFolderUploadRecord(const QMap<int, qint64>& files, const QString& title, const QString& path);

    // File ids of folder transfers, from 1 on in each run.
    int NextFileId();
    // Removed from memory only when the store has deleted it.
    void RemoveRecord(int recordId);
    void CancelDownloading(int key);
    // Replaces the record in memory only; a record id the driver does not hold is ignored.
    void SetRecord(int recordId, const TransferHistoryRecord& record);
    // An upload its account's sign-out stopped before it ended (AccountSession): from then on a refused record
    // of the user who made it, as the pre-check's are (the file's path as its title, the code
    // kStoppedAtSignOut as its path), so its row tells why; stored under that user. A finished record, or one
    // this list does not hold, stays as it is. Any thread.
    void StopUploadAtSignOut(int recordId);
    static constexpr const char* kStoppedAtSignOut = "signedout";
    // An upload of the file its account's sign-out kept from being sent at all: such a record, new, of that
    // user's. In this list only while that user is the one signed in. Any thread.
    void RecordStoppedUpload(const QString& path, int userId);
    // Lets go of an upload's worker (no parent) once the end it sent to a record has reached the history:
    // it is deleted on the history's thread, as a worker thread of calls runs no event loop to delete it on.
    // The worker's own thread.
    void ReleaseUploadWorker(QObject* worker);

signals:
    void signal_File_Finishedloading(int key, bool ok);
    void signal_DownloadProgressChanged(int key, qint64 received, qint64 total);
    void signal_CancelDownloading(int key);

public slots:
    void slot_ModelFile_Finishedloading(int key, bool ok);
    void slot_DownloadProgressChanged(int key, qint64 received, qint64 total);
    void slot_FolderFile_Finishedloading(int fileId, bool ok);
    void slot_FolderFile_DownloadProgressChanged(int fileId, qint64 received, qint64 total);

private:
    friend class VoskMibSingleton<TransferHistory_DataDriver>;
    TransferHistory_DataDriver() = default;

    int NextRecordId();
    // Puts the record into the list and writes it to the store.
    void AddRecord(const TransferHistoryRecord& record);
    void AddFolderRecord(int transferType, const QMap<int, qint64>& files, const QString& title,
                         const QString& path);
    // The folder record of a registered file id; 0 when the file id belongs to no record.
    int FolderRecordOf(int fileId);
    static void Store(const TransferHistoryRecord& record, int userId);

    // A running model download of a user other than the one signed in, with that user's id.
    struct OwnedRecord {
        TransferHistoryRecord record;
        int userId = 0;
    };

    // The signed-in user's records, the user of each (by record id), and the running model downloads of
    // users who signed out; one container under one mutex.
    QMap<int, TransferHistoryRecord> records;
    QMap<int, int> owners;
    QMap<int, OwnedRecord> othersRunning;
    QMutex recordsMutex;
    int lastRecordId = 0;
    QMutex lastRecordIdMutex;
    QMap<int, int> fileRecords;
    QMutex fileRecordsMutex;
    int lastFileId = 0;
    QMutex lastFileIdMutex;
};
