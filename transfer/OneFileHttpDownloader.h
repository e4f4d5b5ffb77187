#pragma once

#include "OneFileDownloaderRole.h"

#include <memory>

class MyHttpDownloader;

// The data layer's one-file downloader on top of MyHttpDownloader: one GET streamed into the file, one end
// report per download through the end handler.
class OneFileHttpDownloader : public OneFileDownloaderRole {
public:
    OneFileHttpDownloader();
    ~OneFileHttpDownloader() override;

    void SetEndHandler(EndHandler handler) override;
    bool StartDownload(const QUrl& url, const QString& path) override;

    MyHttpDownloader* Worker() const { return m_worker.get(); }

private:
    std::unique_ptr<MyHttpDownloader> m_worker;
    EndHandler m_endHandler;
};

// Makes OneFileHttpDownloader the data layer's one-file downloader.
void RegisterOneFileHttpDownloader();
