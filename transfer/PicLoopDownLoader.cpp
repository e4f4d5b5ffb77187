#include "PicLoopDownLoader.h"

#include "LogWriter.h"
#include "MyHttpDownloader.h"
#include "ZB_Stting.h"
#include "FileUtility.h"
#include "Volumes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>
#include <QTimerEvent>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {
enum { kLogDebug = 0, kLogInfo = 1, kLogWarn = 2 };
constexpr int kTickMs = 50;
constexpr int kIdleTicks = 3600;
constexpr int kMaxFailuresPerId = 4;
constexpr int kMaxFailuresInAll = 4999;
constexpr int kYoungTempSeconds = 10;

void log(const QString& text, int level) {
    LogWriter::Instance()->Write(text, level);
}

std::atomic<qint64> g_maxModelFileBytes{0}; // 0: PicLoopDownLoader::kMaxModelFileBytes
std::atomic<quint64> g_passingSerial{0};

// 0 when the file now has the new name, else the system's error number (EXDEV: another disk).
int RenameFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}

// A name beside path that no other download or store of any client uses.
QString PassingName(const QString& path) {
    return path +
           QStringLiteral(".kivpart-%1-%2").arg(QCoreApplication::applicationPid()).arg(++g_passingSerial);
}

// Copies source under a passing name beside target, renames that into place once it is whole, and removes
// source in any case. Runs on a thread of its own.
bool CopyIntoPlace(const QString& source, const QString& target) {
    const QString passing = PassingName(target);
    const bool stored = QFile::copy(source, passing) && RenameFile(passing, target) == 0;
    if (!stored)
        QFile::remove(passing);
    QFile::remove(source);
    return stored;
}
} // namespace

PicLoopDownLoader::PicLoopDownLoader(int workers) : QObject(nullptr), workerCount(workers) {
    const ZB_Stting setting;
    tempDir = setting.tempImagesDir;
    targetRoot = setting.imagesDir;
}

PicLoopDownLoader::~PicLoopDownLoader() {
    Stop();
    {
        QMutexLocker lock(&queueMutex);
        queue.clear();
    }
    QMutexLocker lock(&idleMutex);
    idleWorkers.clear();
    // Busy workers too: their running answers end with them.
    qDeleteAll(workers);
    workers.clear();
}

void PicLoopDownLoader::Init(int timeoutSeconds) {
    {
        QMutexLocker lock(&idleMutex);
        if (workers.isEmpty()) {
            for (int i = 0; i < workerCount; ++i) {
                auto* worker = new MyHttpDownloader();
                connect(worker, &MyHttpDownloader::DownAllFinished, this,
                        &PicLoopDownLoader::AfterPicDownFinished, Qt::DirectConnection);
                connect(worker, &MyHttpDownloader::Signal_ProgressChanged, this,
                        &PicLoopDownLoader::signal_download_progress_changed);
                workers.append(worker);
                idleWorkers.append(worker);
            }
        }
        for (MyHttpDownloader* worker : std::as_const(workers))
            worker->SetTimeoutSeconds(timeoutSeconds);
    }
    StartTimer();
}

void PicLoopDownLoader::StartTimer() {
    if (timerId != 0)
        return; // one timer at a time: a second one would double the tick rate
    timerId = startTimer(kTickMs);
}

void PicLoopDownLoader::Stop() {
    if (timerId != 0)
        killTimer(timerId);
    timerId = 0;
}

void PicLoopDownLoader::WakeUp() {
    idleTicks = 0;
}

void PicLoopDownLoader::SetIdleDelay() {
    idleTicks = kIdleTicks;
}

bool PicLoopDownLoader::IsBusy() {
    QMutexLocker lock(&idleMutex);
    return idleWorkers.size() < workerCount;
}

bool PicLoopDownLoader::AddTask(int id) {
    if (!CheckLimits(id))
        return false;
    QMutexLocker lock(&queueMutex);
    if (!queue.contains(id))
        queue.append(id);
    return true;
}

bool PicLoopDownLoader::AddTaskToFront(int id) {
    if (!CheckLimits(id))
        return false;
    QMutexLocker lock(&queueMutex);
    const qsizetype at = queue.indexOf(id);
    if (at < 0)
        queue.prepend(id);
    else if (at > 0)
        queue.move(at, 0);
    return true;
}

void PicLoopDownLoader::AddTasks(const QList<int>& ids) {
    for (int id : ids)
        AddTask(id);
}

void PicLoopDownLoader::AddTasksToFront(const QList<int>& ids) {
    for (int id : ids)
        AddTaskToFront(id);
}

bool PicLoopDownLoader::DeleteTask(int id) {
    QMutexLocker lock(&queueMutex);
    if (!queue.contains(id))
        return false;
    log(QStringLiteral("删除-下载队列:") + QString::number(id), kLogDebug);
    queue.removeAll(id);
    return true;
}

QList<int> PicLoopDownLoader::DropQueued() {
    QMutexLocker lock(&queueMutex);
    QList<int> dropped;
    dropped.swap(queue);
    return dropped;
}

bool PicLoopDownLoader::ReleaseWorker(MyHttpDownloader* worker) {
    if (!worker)
        return false;
    {
        // Only a busy worker comes back: a worker whose start failed is returned by its own end report
        // and must not take a second place in the pool.
        QMutexLocker lock(&busyMutex);
        if (busyWorkers.remove(worker) == 0)
            return false;
    }
    QMutexLocker lock(&idleMutex);
    if (!idleWorkers.contains(worker))
        idleWorkers.append(worker);
    return true;
}

bool PicLoopDownLoader::CheckLimits(int id) {
    if (totalFailures > kMaxFailuresInAll) {
        log(QStringLiteral("总体下载数=%1超标").arg(totalFailures.load()), kLogDebug);
        return false;
    }
    QMutexLocker lock(&failureMutex);
    const int count = failureCounts.value(id, 0);
    if (count > kMaxFailuresPerId) {
        log(QStringLiteral("%1单体下载数=%2超标").arg(id).arg(count), kLogDebug);
        return false;
    }
    return true;
}

void PicLoopDownLoader::CountFailure(int id) {
    {
        QMutexLocker lock(&failureMutex);
        failureCounts[id] += 1;
    }
    ++totalFailures;
}

QString PicLoopDownLoader::RelativePathOfUrl(QString url) {
    return UrlRelativePath(url);
}

void PicLoopDownLoader::PrepareTargetDir() {}

qint64 PicLoopDownLoader::MaxBytesOfUrl(const QString& url) {
    Q_UNUSED(url);
    return MyHttpDownloader::kMaxPictureBytes;
}

void PicLoopDownLoader::SetMaxModelFileBytes(qint64 bytes) {
    g_maxModelFileBytes = bytes > 0 ? bytes : 0;
}

qint64 PicLoopDownLoader::ModelFileLimit(qint64 announced, const QString& targetFolder) const {
    const qint64 named = g_maxModelFileBytes.load();
    qint64 limit = announced > 0 ? announced : (named > 0 ? named : kMaxModelFileBytes);
    for (const QString& folder : {tempDir, targetFolder}) {
        if (folder.isEmpty())
            continue;
        const qint64 available = Volumes::Current()->BytesAvailableAt(folder);
        if (available >= 0)
            limit = qMin(limit, available);
    }
    // A full disk takes no byte: a limit of 0 would mean none at all.
    return qMax<qint64>(limit, 1);
}

QString PicLoopDownLoader::tempPathOf(const QString& url) const {
    const QString name = UrlFileName(url);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return tempDir + name;
}

QString PicLoopDownLoader::targetPathOf(const QString& url) {
    // An address never places a file outside the target root ("../" in a service path).
    return LocalPathUnderRoot(targetRoot, RelativePathOfUrl(url));
}

void PicLoopDownLoader::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId || timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    if (idleTicks > 0) {
        --idleTicks;
        return;
    }
    DealDataOnce();
}

void PicLoopDownLoader::DealDataOnce() {
    int id = 0;
    bool taken = false;
    {
        QMutexLocker lock(&queueMutex);
        if (!queue.isEmpty()) {
            id = queue.takeFirst();
            taken = true;
        }
    }
    if (!taken || id < 1) {
        SetIdleDelay();
        return;
    }

    MyHttpDownloader* worker = nullptr;
    {
        QMutexLocker lock(&idleMutex);
        if (!idleWorkers.isEmpty())
            worker = idleWorkers.takeFirst();
    }
    if (!worker) {
        AddTaskToFront(id);
        return;
    }
    {
        QMutexLocker lock(&busyMutex);
        busyWorkers.insert(worker, worker);
    }

    const QString url = UrlOfId(id);
    if (url.isEmpty()) {
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::DealDataOnce00:%1下载失败:url为空").arg(id), kLogWarn);
        ReleaseWorker(worker);
        return;
    }

    QDir dir;
    if (!dir.exists(tempDir))
        dir.mkdir(tempDir);
    const QString tempPath = tempPathOf(url);
    if (tempPath.isEmpty()) {
        // No file to name: the requester hears of the failure instead of waiting for ever.
        ReleaseWorker(worker);
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::DealDataOnce02:%1下载失败:%2没有文件名").arg(id).arg(url),
            kLogWarn);
        return;
    }

    const QFileInfo tempInfo(tempPath);
    if (tempInfo.exists()) {
        if (tempInfo.lastModified().addSecs(kYoungTempSeconds) >= QDateTime::currentDateTime()) {
            log(QStringLiteral("PicLoopDownLoader::DealDataOnce03:%1可能正在下载中，返回").arg(id),
                kLogDebug);
            ReleaseWorker(worker);
            // Another download of the same file is under way: try again once it is over.
            AddTask(id);
            return;
        }
        QFile::remove(tempPath);
    }

    worker->SetTask(id, url);
    worker->SetMaxBytes(MaxBytesOfUrl(url));
    starting = worker;
    const bool started = worker->StartDownload(QUrl(url), tempPath);
    starting = nullptr;
    if (!started) {
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::DealDataOnce01:%1,%2,下载失败:%3")
                .arg(id)
                .arg(tempPath, worker->GetErrorText()),
            kLogWarn);
        CountFailure(id);
        ReleaseWorker(worker);
    }
}

void PicLoopDownLoader::AfterPicDownFinished(int id, QString url, bool error, MyHttpDownloader* worker) {
    ReleaseWorker(worker);
    if (worker == starting)
        return; // a request that could not start is reported by DealDataOnce
    QMutexLocker store(&storeMutex);
    const QString tempPath = tempPathOf(url);
    PrepareTargetDir();
    const QString targetPath = targetPathOf(url);
    if (error) {
        // The worker has removed its partial temporary file already.
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::AfterPicDownFinished:%1下载失败:FromHttpError").arg(id),
            kLogWarn);
        CountFailure(id);
        return;
    }
    if (tempPath.isEmpty() || !QFile::exists(tempPath)) {
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::AfterPicDownFinished:%1下载失败:NoTempFile").arg(id),
            kLogWarn);
        CountFailure(id);
        return;
    }
    StoreFinished(id, tempPath, targetPath);
}

void PicLoopDownLoader::StoreFinished(int id, const QString& tempPath, const QString& targetPath) {
    if (targetPath.isEmpty()) {
        QFile::remove(tempPath);
        AfterStored(id, targetPath, false);
        return;
    }
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    // A rename replaces a file already there in one step.
    const int error = RenameFile(tempPath, targetPath);
    if (error != EXDEV) {
        if (error != 0)
            QFile::remove(tempPath);
        AfterStored(id, targetPath, error == 0);
        return;
    }
    // Another disk. The temporary name is given up at once, so that a new download of the same name neither
    // waits for the copy nor takes its file.
    const QString staged = PassingName(tempPath);
    if (RenameFile(tempPath, staged) != 0) {
        QFile::remove(tempPath);
        AfterStored(id, targetPath, false);
        return;
    }
    auto stored = std::make_shared<std::atomic<bool>>(false);
    QThread* copier =
        QThread::create([staged, targetPath, stored] { *stored = CopyIntoPlace(staged, targetPath); });
    // A scheduler gone meanwhile hears nothing; the file still arrives.
    connect(copier, &QThread::finished, this, [this, id, targetPath, stored] {
        QMutexLocker store(&storeMutex);
        AfterStored(id, targetPath, stored->load());
    });
    connect(copier, &QThread::finished, copier, &QObject::deleteLater);
    copier->start();
}

void PicLoopDownLoader::AfterStored(int id, const QString& targetPath, bool stored) {
    if (stored) {
        OnSucceeded(id);
        EmitFinished(targetPath);
    } else {
        OnFailed(id);
        log(QStringLiteral("PicLoopDownLoader::AfterPicDownFinished:%1保存失败:%2").arg(id).arg(targetPath),
            kLogWarn);
    }
}

void PicLoopDownLoader::Slot_CancelDownload(int id) {
    // A queued id ends as a running one does when cancelled, only uncounted: without an end its requester
    // (a tile, a history row) would show it downloading for ever.
    if (DeleteTask(id)) {
        OnFailed(id);
        return;
    }
    MyHttpDownloader* found = nullptr;
    {
        QMutexLocker lock(&busyMutex);
        for (MyHttpDownloader* worker : busyWorkers.keys()) {
            if (worker->TaskId() == id) {
                found = worker;
                break;
            }
        }
    }
    if (found && found->TaskId() == id)
        found->Cancel();
}
