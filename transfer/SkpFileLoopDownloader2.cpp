/*
 * Downloads model files from addresses the caller supplies: each is remembered under its id when
 * queued, read back through UrlOfId, and forgotten once the download has succeeded or failed.
 */
#include "SkpFileLoopDownloader2.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"

SkpFileLoopDownloader2::SkpFileLoopDownloader2(int workers) : SkpFileLoopDownloader(workers) {}

bool SkpFileLoopDownloader2::AddTaskWithUrl(int id, const QString& url, bool toFront) {
    // Stored before the id is queued, so that the address is already there when the queued id is
    // taken up.
    urls.Remember(id, url);
    return toFront ? AddTaskToFront(id) : AddTask(id);
}

QString SkpFileLoopDownloader2::UrlOfId(int id) {
    return urls.Value(id);
}

void SkpFileLoopDownloader2::OnSucceeded(int id) {
    LocalStoreDataDriver::Instance()->SetModelSkpFileLoaded(id);
    // Forgotten before the signal: a directly connected slot may queue the same id again, and its
    // new address must survive.
    urls.Forget(id);
    emit Signal_one_file_download_finished(id, true);
}

void SkpFileLoopDownloader2::OnFailed(int id) {
    LogWriter::Instance()->Write(QStringLiteral("SkpFileLoopDownloader下载失败：_id=%1").arg(id), 0);
    urls.Forget(id);
    emit Signal_one_file_download_finished(id, false);
}
