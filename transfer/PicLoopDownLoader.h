#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class MyHttpDownloader;

// The timer-driven download queue behind every background download: integer task ids, a fixed pool of
// download workers, per-id and total failure limits. Every 50 ms tick hands the head of the queue to an idle
// worker; the download goes into a temporary file that is put under the target root when it succeeded.
// What an id means is left to the hooks of the kinds. Callers follow every added task with WakeUp.
//
// A finished file is renamed into place where the target lies on the disk of the temporary folder. On
// another disk it is copied on a thread of its own (a model file may be gigabytes, far too much for the GUI
// thread), under a passing name that is renamed into place once whole; the hooks run back on the
// scheduler's thread when it has arrived.
class PicLoopDownLoader : public QObject {
    Q_OBJECT
public:
    explicit PicLoopDownLoader(int workers);
    ~PicLoopDownLoader() override;

    void Init(int timeoutSeconds);
    void StartTimer();
    void Stop();
    void WakeUp();
    void SetIdleDelay();
    bool IsBusy();
    bool AddTask(int id);
    bool AddTaskToFront(int id);
    void AddTasks(const QList<int>& ids);
    void AddTasksToFront(const QList<int>& ids);
    bool DeleteTask(int id);
    // Empties the queue and returns the ids it held; downloads under way go on.
    QList<int> DropQueued();
    bool ReleaseWorker(MyHttpDownloader* worker);
    bool CheckLimits(int id);
    void CountFailure(int id);
    void DealDataOnce();

    virtual bool FetchIds(QList<int>& ids) = 0;
    virtual QString UrlOfId(int id) = 0;
    virtual void OnSucceeded(int id) = 0;
    virtual void OnFailed(int id) = 0;
    virtual void EmitFinished(QString path) = 0;
    virtual QString RelativePathOfUrl(QString url);
    // The most bytes the download of the address may bring (0: no limit of its own); a picture's limit
    // unless the kind knows better.
    virtual qint64 MaxBytesOfUrl(const QString& url);
    virtual void PrepareTargetDir();

    // The most a model or project file may bring when nothing announces its size: far above any real model
    // file (an archive of scenes and textures stays below a few gigabytes), and as much as the unpacker
    // takes from one archive.
    static constexpr qint64 kMaxModelFileBytes = 32LL * 1024 * 1024 * 1024;
    // Tests only: the limit ModelFileLimit takes in place of kMaxModelFileBytes; 0 restores the constant.
    static void SetMaxModelFileBytes(qint64 bytes);

signals:
    void signal_download_progress_changed(int id, qint64 done, qint64 total);

public slots:
    void AfterPicDownFinished(int id, QString url, bool error, MyHttpDownloader* worker);
    void Slot_CancelDownload(int id);

protected:
    void timerEvent(QTimerEvent* event) override;

    // The limit of a model or project file that goes into targetFolder: its announced size (0: none, then
    // kMaxModelFileBytes), never more than the bytes free on the disk of the temporary folder, nor on that
    // of targetFolder, where it may have to be copied.
    qint64 ModelFileLimit(qint64 announced, const QString& targetFolder) const;

    int timerId = 0;
    std::atomic<int> idleTicks{0}; // WakeUp may come from any thread
    int workerCount = 0;
    QList<int> queue;
    QMutex queueMutex;
    QList<MyHttpDownloader*> idleWorkers;
    QMutex idleMutex;
    QMap<MyHttpDownloader*, MyHttpDownloader*> busyWorkers;
    QMutex busyMutex;
    QMutex storeMutex;
    QHash<int, int> failureCounts;
    QMutex failureMutex;
    std::atomic<int> totalFailures{0}; // read by CheckLimits on any thread
    QString tempDir;
    QString targetRoot;

private:
    // The temporary file of an address inside tempDir; empty when the address names no usable file.
    QString tempPathOf(const QString& url) const;
    // The stored file of an address inside targetRoot; empty when the path would leave it.
    QString targetPathOf(const QString& url);
    // Puts the finished temporary file at targetPath and runs the hooks, at once or after a copy to
    // another disk.
    void StoreFinished(int id, const QString& tempPath, const QString& targetPath);
    // The hooks of a file that was stored, or could not be.
    void AfterStored(int id, const QString& targetPath, bool stored);

    QList<MyHttpDownloader*> workers;     // every worker the scheduler owns
    MyHttpDownloader* starting = nullptr; // the worker whose StartDownload is running in DealDataOnce
};
