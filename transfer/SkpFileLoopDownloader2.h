#pragma once

#include "RememberedUrls.h"
#include "SkpFileLoopDownloader.h"

#include <QString>

// The model-file downloader in use: the caller hands over each file's address with its download key.
class SkpFileLoopDownloader2 : public SkpFileLoopDownloader {
    Q_OBJECT
public:
    explicit SkpFileLoopDownloader2(int workers);

    // Remembers the address (also when the limits refuse the id) and queues the id at the front or the back.
    bool AddTaskWithUrl(int id, const QString& url, bool toFront);

    QString UrlOfId(int id) override;
    void OnSucceeded(int id) override;
    void OnFailed(int id) override;

private:
    RememberedUrls urls; // used as given
};
