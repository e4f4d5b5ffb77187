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
// running comes back from the store as failed. Every record belongs to the account whose work made it (the
// session of that work, AccountSession, else the user signed in): a transfer still on its way when that
// account signs out ends as its record, whoever is signed in by then, and stays running in its list when it
// signs in again before the transfer ends. The list is the signed-in account's alone: the end of its
// session empties it, and what another account's work records meanwhile is stored for that account only.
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
    // An upload of the file (path) its account's sign-out stopped before it ended (AccountSession): from then
    // on a refused record of that account's user, as the pre-check's are (the file's path as its title, the
    // code kStoppedAtSignOut as its path), so its row tells why; stored under that user, whether or not it
    // is still listed. A finished record stays as it is. Any thread.
    void StopUploadAtSignOut(int recordId, const QString& path, int userId);
    static constexpr const char* kStoppedAtSignOut = "signedout";
    // An upload of the file its account's sign-out kept from being sent at all: such a record, new, of that
    // user's. In this list only while that user's session is the current one. Any thread.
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
    TransferHistory_DataDriver();

    // The end of the signed-in account's session: its running transfers go on as that user's, out of the
    // list, and the list is emptied until the next sign-in loads one.
    void ForgetSignedOutList();
    // The user a record made now belongs to, and whether it belongs in the list.
    static int OwnerOfNewRecord(bool* listed);

    int NextRecordId();
    // Puts the record into the list and writes it to the store.
    void AddRecord(const TransferHistoryRecord& record);
    void AddFolderRecord(int transferType, const QMap<int, qint64>& files, const QString& title,
                         const QString& path);
    // The folder record of a registered file id; 0 when the file id belongs to no record.
    int FolderRecordOf(int fileId);
    static void Store(const TransferHistoryRecord& record, int userId);

    // A running transfer of a user other than the one signed in, with that user's id.
    struct OwnedRecord {
        TransferHistoryRecord record;
        int userId = 0;
    };

    // The signed-in user's records, the user of each (by record id), and the running transfers of users
    // who signed out; one container under one mutex.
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
