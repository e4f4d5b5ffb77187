/*
 * Start() loads the queue, then starts the timer. Finished pictures are appended, and each tick
 * moves the excess from the front of the queue to the delete list and removes those files.
 * queueMutex and deleteMutex are never held together, so adding a path does not wait for file
 * deletion.
 */
#include "PicAdministrator.h"

#include "LogWriter.h"

#include <QFile>
#include <QMutexLocker>
#include <QTimerEvent>

PicAdministrator::PicAdministrator() : QObject(nullptr) {}

PicAdministrator::~PicAdministrator() {
    StopTimer();
}

void PicAdministrator::Start() {
    LoadCurrentQueue();
    StartTimer();
}

void PicAdministrator::StartTimer() {
    if (timerId != 0)
        return;
    timerId = startTimer(trimIntervalMs);
}

// Qt stops a timer only from the thread the object lives in, so the destructor must run there too.
void PicAdministrator::StopTimer() {
    if (timerId != 0)
        killTimer(timerId);
    timerId = 0;
}

void PicAdministrator::Slot_Thumb_Finishedloading(QString path) {
    AppendOnePic(path);
}

void PicAdministrator::AppendOnePic(const QString& path) {
    QMutexLocker lock(&queueMutex);
    if (!queue.contains(path))
        queue.append(path);
    LogWriter::Instance()->Write(
        QStringLiteral("AppendOnePic：%1，qqueue_local_pic_path.size=%2").arg(path).arg(queue.size()), 0);
}

// Unlike AppendOnePic() this makes no duplicate check: the path must not be queued yet.
void PicAdministrator::EnqueuePath(const QString& path) {
    QMutexLocker lock(&queueMutex);
    queue.append(path);
}

QList<QString> PicAdministrator::QueuedPaths() {
    QMutexLocker lock(&queueMutex);
    return queue;
}

void PicAdministrator::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId || timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    TrimQueue();
}

void PicAdministrator::TrimQueue() {
    QList<QString> taken;
    {
        QMutexLocker lock(&queueMutex);
        // 1003 paths give an excess of 3, so the first three are taken and 1000 stay; up to 1000
        // paths the excess is 0.
        const qsizetype excess = queue.size() > kKeptPictures ? queue.size() - kKeptPictures : 0;
        taken = queue.mid(0, excess);
        queue.remove(0, excess);
    }
    if (taken.isEmpty())
        return;
    {
        // This lock must end before the sweep, which takes it again: QMutex is not recursive by
        // default and would deadlock.
        QMutexLocker lock(&deleteMutex);
        deleteList.append(taken);
    }
    SweepUnnecessaryPic();
}

void PicAdministrator::SweepUnnecessaryPic() {
    QMutexLocker lock(&deleteMutex);
    LogWriter::Instance()->Write(
        QStringLiteral("PicAdministrator::SweepUnnecessaryPic(),待删除=%1").arg(deleteList.size()), 0);
    for (const QString& path : std::as_const(deleteList))
        DeleteOnePic(path);
    // Failed removals leave the list too: they are logged, not tried again.
    deleteList.clear();
}

void PicAdministrator::DeleteOnePic(const QString& path) {
    if (QFile::remove(path))
        LogWriter::Instance()->Write(QStringLiteral("PicAdministrator::DeleteOnePic,删除了=%1").arg(path), 0);
    else
        LogWriter::Instance()->Write(
            QStringLiteral("PicAdministrator::DeleteOnePic,删除了=%1，失败").arg(path), 1);
}
