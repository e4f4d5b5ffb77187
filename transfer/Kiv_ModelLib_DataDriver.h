#pragma once

#include "DataDriver.h"
#include "UploadTask.h"
#include "VoskMibSingleton.h"

#include <QFileInfoList>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class CallExecutor;

// The batch upload of a folder of OBJ models to the shared model library. The folder scan turns every
// ".obj" file with the files of the same base name into an UploadTask; a 500 ms timer then uploads one task
// per tick: the model is looked up by the MD5 of its ".obj" file and created (name, category, thumbnail)
// when the service does not know it, then each of its files that the service does not know yet is sent.
// A tick's task is sent on the driver's own ordered executor (CallExecutor), so the GUI thread never waits
// for the service; its progress and counts reach the driver's thread in the order they happen, and the next
// task starts only once they have. No mutex is held across a request. Sources by concern: this one (settings
// and folder scan), _Calls (service calls), _Loop (the upload loop).
class Kiv_ModelLib_DataDriver : public QObject,
                                public DataDriver,
                                public VoskMibSingleton<Kiv_ModelLib_DataDriver> {
    Q_OBJECT
public:
    // ---- Settings of the batch page ----
    // Three folder levels are scanned with sub-folders, one without.
    void SetIncludeSubFolders(bool on);
    void SetFolder(const QString& path);
    void SetCategory(int id);

    // ---- Folder scan ----
    // Loads the service's file types; only then the picture suffixes are set. False when the list could not
    // be had (the suffix lists stay as they were).
    bool InitPictureTypes();
    // Builds the tasks of the folder and announces "---" with the totals. Loads the file types first while
    // the suffix lists are still empty.
    void CheckUploadList();
    // 0 when the folder was read; -1 when depth is beyond the scanned levels or the folder is missing or
    // empty. Accepted files are appended to list.
    int CollectFiles(const QString& path, int depth, QFileInfoList& list);
    // The id of the first file type, in ascending id, whose "." + suffix occurs in the path (letter case
    // counts); 0 when none does.
    int FileTypeIdOfPath(const QString& path);

    // ---- Service calls (_Calls) ----
    bool ApiGetFileTypeList();
    // *id = the model the service keeps under the file's MD5 (0: none).
    bool ApiGetModelIdByMd5(const QString& path, int* id);
    bool ApiCreateMainModel(const QString& name, int categoryId, const QString& thumbnailPath, int* modelId);
    bool ApiFileCreate(int modelId, const QString& path);
    // *text = the reply text; true on HTTP 200 or 201.
    bool ApiGetFileListByModelId(int modelId, QString* text);

    // ---- The upload loop (_Loop) ----
    // Sends one task, on any thread; its progress and counts are handed to the driver's thread.
    bool UploadOneTask(const UploadTask& task);
    // Counters, pause and tasks cleared; the timer is left alone.
    void ResetUploadLoop();
    // One timer at a time: does nothing while it runs.
    void StartTimer();
    void StopTimer();

    // The batch as it stands.
    QList<UploadTask> GetTasks();
    int GetTotalFiles() const { return totalFiles; }
    int GetDoneFiles() const { return doneFiles; }
    int GetTimerId() const { return timerId; }
    // Whether a tick's task is being sent.
    bool IsUploading() const { return uploading; }
    QStringList GetAcceptedSuffixes();
    // The files of the last batch that did not reach the service: every file of a task whose model could be
    // neither found nor created, and each file whose upload failed. Emptied by the next scan.
    QStringList GetFailedFiles();
    QStringList GetPictureSuffixes();

signals:
    // (files done, files in total, text): the path being sent, "---" for a new batch, "" at its end.
    void signal_update_progress(int done, int total, QString text);

public slots:
    // Starts the batch as the signed-in account's: only its session sends it.
    void slot_StartLoopFilesUpload();
    void slot_SetLoopPause(bool pause);
    void slot_SetLoopIsOver();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    friend class VoskMibSingleton<Kiv_ModelLib_DataDriver>;
    Kiv_ModelLib_DataDriver();

    // Runs the step on the driver's thread: at once when called there, else queued behind the steps before.
    void OnOwnThread(std::function<void()> step);
    // The driver's thread, once the tick's task has been sent: the task leaves the list.
    void TaskSent(const UploadTask& task);
    // The sign-out of the batch's account: the batch ends, the task under way stops at its next step (its
    // wait stops with the session), and each file not sent is recorded in that account's history as
    // stopped.
    void StopBatchOfSession(quint64 serial);
    // A file of the batch that its account's sign-out kept from being sent, in that account's history.
    static void RecordStopped(const QString& path, int userId);

    // One file of the batch handled; the end of the batch is announced when it was the last. A file that did
    // not arrive is remembered for GetFailedFiles.
    void CountFileDone(const QString& path, bool arrived);
    // The multipart request of a creation call, with its transfer-history record; true when the reply's
    // "status" is 200, 201 or 403. *id (when given) takes the reply's "id".
    bool UploadForm(const std::string& path, const QString& recordTitle, const QString& recordPath,
                    const QMap<QString, QString>& fields, const QMap<QString, QString>& files,
                    const QString& failurePrefix, int* id);

    QMap<int, QString> fileTypes;
    QMutex typesMutex;
    QStringList acceptedSuffixes;
    QStringList pictureSuffixes;
    QString folder;
    std::atomic<int> categoryId{0}; // read by the task on the worker
    int maxDepth = 1;
    int totalFiles = 0;
    int doneFiles = 0;
    bool paused = false;
    QList<UploadTask> tasks;
    QStringList failedFiles; // under tasksMutex
    QMutex tasksMutex;
    int timerId = 0;
    bool uploading = false; // a tick that comes while a task is being sent does nothing
    quint64 batchSession = 0; // the session of the account that started the batch, and its user
    int batchUser = 0;
    CallExecutor* worker; // never deleted: see CallExecutor
};
