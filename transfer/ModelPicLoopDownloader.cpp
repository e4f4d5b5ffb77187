/*
 * Keeps an address for each id from queueing until the id succeeds, fails or is dropped, and turns
 * it into a full URL on request. The number of remembered addresses therefore serves as the count
 * of pending work.
 */
#include "ModelPicLoopDownloader.h"
#include "EndpointConstants.h"
#include "LocalStoreDataDriver.h"
#include "MyHttpDownloader.h"

#include <QMutexLocker>

#include <list>

ModelPicLoopDownloader::ModelPicLoopDownloader(int workers) : PicLoopDownLoader(workers) {}

bool ModelPicLoopDownloader::AddTaskWithUrl(int id, const QString& url, bool toFront) {
    urls.Remember(id, url);
    return toFront ? AddTaskToFront(id) : AddTask(id);
}

int ModelPicLoopDownloader::PendingUrlCount() {
    return urls.Count();
}

int ModelPicLoopDownloader::DropQueuedPictures() {
    const QList<int> dropped = DropQueued();
    QList<int> running;
    {
        QMutexLocker lock(&busyMutex);
        // An id can be queued again while it is downloading, and its address must survive for that
        // download. With 4 and 7 dropped and 7 running, only the address of 4 is forgotten, yet
        // the result is 2.
        for (MyHttpDownloader* worker : std::as_const(busyWorkers))
            running.append(worker->TaskId());
    }
    for (int id : dropped)
        if (!running.contains(id))
            urls.Forget(id);
    return int(dropped.size());
}

bool ModelPicLoopDownloader::FetchIds(QList<int>& ids) {
    std::list<int> found;
    const bool ok = LocalStoreDataDriver::Instance()->GetModelIdsWithoutThumb(found, 5);
    for (int id : found)
        ids.append(id);
    return ok;
}

QString ModelPicLoopDownloader::UrlOfId(int id) {
    QString url = urls.Value(id);
    const QString base = QString::fromStdString(URL_STATIC);
    // Secure addresses are absolute too: the service sends both kinds for covers.
    const bool absolute = url.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
                          url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    // A relative "a/b.jpg" gets the static host in front; an empty address stays empty, and one
    // already containing the host is left alone.
    if (!url.isEmpty() && !absolute && !url.contains(base))
        url.prepend(base);
    return url;
}

void ModelPicLoopDownloader::OnSucceeded(int id) {
    urls.Forget(id);
    emit Signal_one_thing_download_finished(id, true);
}

void ModelPicLoopDownloader::OnFailed(int id) {
    // Forgetting comes before the signal so that listeners reading PendingUrlCount no longer count
    // this id.
    urls.Forget(id);
    emit Signal_one_thing_download_finished(id, false);
}

void ModelPicLoopDownloader::EmitFinished(QString path) {
    emit Signal_one_pic_download_finished(path);
}
