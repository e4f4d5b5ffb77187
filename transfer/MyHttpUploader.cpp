/*
 * Reports an upload's end and its thinned-out progress under the id of the current task.
 */
#include "MyHttpUploader.h"

MyHttpUploader::MyHttpUploader() : iHttpUploadS(nullptr, nullptr) {
    Reset();
}

void MyHttpUploader::SetTask(int id, const QString& text) {
    taskId = id;
    taskText = text;
    lastPercent = 0;
}

void MyHttpUploader::Reset() {
    taskId = 0;
    taskText.clear();
    lastPercent = 0;
    iHttpUploadS::Reset();
}

void MyHttpUploader::OnFinished(bool error) {
    // Both signals tell the same end with opposite flags, and both must precede Reset, which
    // zeroes the id.
    emit LoadAllFinished(taskId, error);
    emit Signal_one_thing_load_finished(taskId, !error);
    Reset();
}

void MyHttpUploader::OnProgress(qint64 done, qint64 total) {
    const double percent = total > 0 ? double(done) * 100.0 / double(total) : 0.0;
    const bool grown = total > 0 && percent > lastPercent + 1.0;
    // Full completion is reported even when the step since the last report is one percent or less.
    const bool last = done > 0 && done == total;
    if (!grown && !last)
        return;
    lastPercent = percent;
    emit Signal_ProgressChanged(taskId, done, total);
}
