/*
 * Reports a download's end and its thinned-out progress as signals that carry the current task.
 */
#include "MyHttpDownloader.h"

MyHttpDownloader::MyHttpDownloader() : iHttpDownloadS(nullptr, nullptr) {
    Reset();
}

void MyHttpDownloader::SetTask(int id, const QString& url) {
    taskId = id;
    taskUrl = url;
    lastPercent = 0;
}

void MyHttpDownloader::Reset() {
    taskId = 0;
    taskUrl.clear();
    lastPercent = 0;
    iHttpDownloadS::Reset();
}

void MyHttpDownloader::OnFinished(bool error) {
    // Emitted before Reset, which clears the id and address.
    emit DownAllFinished(taskId, taskUrl, error, this);
    Reset();
}

void MyHttpDownloader::OnProgress(qint64 done, qint64 total) {
    const double percent = total > 0 ? double(done) * 100.0 / double(total) : 0.0;
    // After a report at 10 percent, 11 is still held back and 11.5 goes out; without a positive
    // total nothing is reported.
    const bool grown = total > 0 && percent > lastPercent + 1.0;
    const bool last = done > 0 && done == total;
    if (!grown && !last)
        return;
    lastPercent = percent;
    emit Signal_ProgressChanged(taskId, done, total);
}
