#pragma once

#include "PicLoopDownLoader.h"
#include "RememberedUrls.h"

#include <QString>

// Downloads pictures whose address the caller hands over with the id (model thumbnails). An address that is
// not absolute is taken below the static host. The address is forgotten once the id has ended.
class ModelPicLoopDownloader : public PicLoopDownLoader {
    Q_OBJECT
public:
    explicit ModelPicLoopDownloader(int workers);

    // Remembers the address (also when the limits refuse the id) and queues the id at the front or the back.
    bool AddTaskWithUrl(int id, const QString& url, bool toFront);
    int PendingUrlCount();
    // Drops the queued pictures with their addresses; a download under way keeps its address and ends as
    // usual. Returns how many were dropped.
    int DropQueuedPictures();

    bool FetchIds(QList<int>& ids) override;
    QString UrlOfId(int id) override;
    void OnSucceeded(int id) override;
    void OnFailed(int id) override;
    void EmitFinished(QString path) override;

signals:
    void Signal_one_pic_download_finished(QString path);
    void Signal_one_thing_download_finished(int id, bool ok);

protected:
    RememberedUrls urls;
};
