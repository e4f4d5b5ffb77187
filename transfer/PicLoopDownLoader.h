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
// worker; the download goes into a temporary file that is copied under the target root when it succeeded.
// What an id means is left to the hooks of the kinds. Callers follow every added task with WakeUp.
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

signals:
    void signal_download_progress_changed(int id, qint64 done, qint64 total);

public slots:
    void AfterPicDownFinished(int id, QString url, bool error, MyHttpDownloader* worker);
    void Slot_CancelDownload(int id);

protected:
    void timerEvent(QTimerEvent* event) override;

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

    QList<MyHttpDownloader*> workers;     // every worker the scheduler owns
    MyHttpDownloader* starting = nullptr; // the worker whose StartDownload is running in DealDataOnce
};
