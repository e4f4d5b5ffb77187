#pragma once

#include "iHttpDownloadS.h"

// The download worker of the schedulers and of the pushed-message picture: carries the task it serves and
// turns the end and progress of the request into signals. It resets itself right after every end report.
class MyHttpDownloader : public iHttpDownloadS {
    Q_OBJECT
public:
    MyHttpDownloader();

    void SetTask(int id, const QString& url);
    void Reset();
    int TaskId() const { return taskId; }
    QString TaskUrl() const { return taskUrl; }

    void OnFinished(bool error) override;
    void OnProgress(qint64 done, qint64 total) override;

signals:
    void DownAllFinished(int id, QString url, bool error, MyHttpDownloader* worker);
    void Signal_ProgressChanged(int id, qint64 done, qint64 total);

private:
    int taskId = 0;
    QString taskUrl;
    double lastPercent = 0;
};
