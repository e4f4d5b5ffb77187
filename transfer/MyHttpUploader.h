#pragma once

#include "iHttpUploadS.h"

// The upload worker of the client: carries the id of the transfer-history record it serves and turns the end
// and progress of the upload into signals. It resets itself right after every end report.
class MyHttpUploader : public iHttpUploadS {
    Q_OBJECT
public:
    MyHttpUploader();

    void SetTask(int id, const QString& text);
    void Reset();
    int TaskId() const { return taskId; }

    void OnFinished(bool error) override;
    void OnProgress(qint64 done, qint64 total) override;

signals:
    void LoadAllFinished(int id, bool error);
    void Signal_ProgressChanged(int id, qint64 done, qint64 total);
    void Signal_one_thing_load_finished(int id, bool success);

private:
    int taskId = 0;
    QString taskText;
    double lastPercent = 0;
};
