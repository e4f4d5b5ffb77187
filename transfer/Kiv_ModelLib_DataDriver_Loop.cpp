// The upload loop: one task per 500 ms tick, paused, resumed and ended by the progress page.
#include "AccountSession.h"
#include "CallExecutor.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "TransferHistory_DataDriver.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QTimerEvent>

namespace {
constexpr int kTickMs = 500;
}

void Kiv_ModelLib_DataDriver::StartTimer() {
    if (timerId != 0)
        return;
    timerId = startTimer(kTickMs);
}

void Kiv_ModelLib_DataDriver::StopTimer() {
    if (timerId > 0)
        killTimer(timerId);
    timerId = 0;
}

void Kiv_ModelLib_DataDriver::ResetUploadLoop() {
    totalFiles = 0;
    doneFiles = 0;
    paused = false;
    QMutexLocker lock(&tasksMutex);
    tasks.clear();
}

void Kiv_ModelLib_DataDriver::slot_StartLoopFilesUpload() {
    const AccountSession::Id session = AccountSession::Current();
    batchSession = session.serial;
    batchUser = session.userId;
    StartTimer();
}

void Kiv_ModelLib_DataDriver::StopBatchOfSession(quint64 serial) {
    if (serial != batchSession)
        return;
    QList<UploadTask> stopped;
    {
        QMutexLocker lock(&tasksMutex);
        stopped = tasks;
    }
    // The task under way records what it has not sent itself.
    if (uploading && !stopped.isEmpty())
        stopped.removeFirst();
    for (const UploadTask& task : std::as_const(stopped))
        for (const QString& path : task.files)
            RecordStopped(path, batchUser);
    StopTimer();
    ResetUploadLoop();
    batchSession = 0;
}

void Kiv_ModelLib_DataDriver::RecordStopped(const QString& path, int userId) {
    TransferHistory_DataDriver::Instance()->RecordStoppedUpload(path, userId);
}

void Kiv_ModelLib_DataDriver::slot_SetLoopPause(bool pause) {
    paused = pause;
    if (!pause)
        StartTimer();
}

void Kiv_ModelLib_DataDriver::slot_SetLoopIsOver() {
    ResetUploadLoop();
}

void Kiv_ModelLib_DataDriver::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timerId || timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    // Ticks keep coming while a task waits for the service; they must neither send it again nor skip one.
    if (uploading)
        return;
    if (paused) {
        StopTimer();
        return;
    }
    UploadTask task;
    {
        QMutexLocker lock(&tasksMutex);
        if (tasks.isEmpty()) {
            lock.unlock();
            StopTimer();
            return;
        }
        task = tasks.first();
    }
    uploading = true;
    task.session = batchSession;
    task.sessionUser = batchUser;
    // The task's counts, queued to this object as it goes, come before its end.
    const bool posted = worker->Run(
        this, [this, task] { return UploadOneTask(task); }, [this, task](bool) { TaskSent(task); });
    // At the program's end nothing more is sent.
    if (!posted)
        uploading = false;
}

void Kiv_ModelLib_DataDriver::TaskSent(const UploadTask& task) {
    uploading = false;
    // The list may have been ended, or even refilled, while the task was sent: only that task goes.
    QMutexLocker lock(&tasksMutex);
    if (!tasks.isEmpty() && tasks.first() == task)
        tasks.removeFirst();
}

void Kiv_ModelLib_DataDriver::OnOwnThread(std::function<void()> step) {
    if (QThread::currentThread() == thread())
        step();
    else
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void Kiv_ModelLib_DataDriver::CountFileDone(const QString& path, bool arrived) {
    if (!arrived) {
        QMutexLocker lock(&tasksMutex);
        failedFiles.append(path);
    }
    ++doneFiles;
    if (doneFiles == totalFiles) {
        emit signal_update_progress(doneFiles, totalFiles, QString());
        ResetUploadLoop();
    }
}

bool Kiv_ModelLib_DataDriver::UploadOneTask(const UploadTask& task) {
    // Each step first asks whether the batch's account is still signed in: after its sign-out nothing more
    // of the task is sent, with anyone's token.
    const auto signedOut = [&task] { return AccountSession::HasEnded(task.session); };
    const auto stopRest = [this, &task](int from) {
        for (int i = from; i < task.files.size(); ++i) {
            const QString path = task.files.at(i);
            RecordStopped(path, task.sessionUser);
            OnOwnThread([this, path] { CountFileDone(path, false); });
        }
        return false;
    };
    if (signedOut())
        return stopRest(0);
    int modelId = 0;
    bool ok = ApiGetModelIdByMd5(task.mainFile, &modelId);
    if (signedOut())
        return stopRest(0);
    if (modelId == 0) {
        qDebug() << task.name << "开始创建主模型";
        ok = ApiCreateMainModel(task.name, categoryId, task.thumbFile, &modelId);
    }
    if (!ok || modelId == 0) {
        // The task is dropped; its files count as handled, and failed, so that the batch still comes to its
        // end.
        for (const QString& path : task.files)
            OnOwnThread([this, path] { CountFileDone(path, false); });
        return false;
    }
    for (int i = 0; i < task.files.size(); ++i) {
        if (signedOut())
            return stopRest(i);
        const QString path = task.files.at(i);
        OnOwnThread([this, path] { emit signal_update_progress(doneFiles, totalFiles, path); });
        int fileId = 0;
        ApiGetModelIdByMd5(path, &fileId);
        if (signedOut())
            return stopRest(i);
        bool arrived = true;
        if (fileId != 0) {
            qDebug() << path << "该模型文件已经上传";
        } else {
            qDebug() << path << "开始上传";
            arrived = ApiFileCreate(modelId, path);
            ok = arrived;
        }
        OnOwnThread([this, path, arrived] { CountFileDone(path, arrived); });
    }
    return ok;
}
