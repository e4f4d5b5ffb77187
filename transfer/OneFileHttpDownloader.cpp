/*
 * Passes the end report of one owned worker on to the stored handler, reduced to its error flag.
 * Set the handler before StartDownload(), as an end reported without one is dropped.
 */
#include "OneFileHttpDownloader.h"
#include "MyHttpDownloader.h"

#include <QUrl>

OneFileHttpDownloader::OneFileHttpDownloader() : m_worker(std::make_unique<MyHttpDownloader>()) {
    QObject::connect(m_worker.get(), &MyHttpDownloader::DownAllFinished, m_worker.get(),
                     [this](int, QString, bool error, MyHttpDownloader*) {
                         // A copy: the handler may replace itself while it runs.
                         const EndHandler handler = m_endHandler;
                         if (handler)
                             handler(error);
                     });
}

// Defaulted here, not in the header: unique_ptr needs the complete MyHttpDownloader to delete it.
OneFileHttpDownloader::~OneFileHttpDownloader() = default;

void OneFileHttpDownloader::SetEndHandler(EndHandler handler) {
    m_endHandler = std::move(handler);
}

bool OneFileHttpDownloader::StartDownload(const QUrl& url, const QString& path) {
    // Id 0 serves every download, since the handler never sees an id.
    m_worker->SetTask(0, url.toString());
    // Its one user is the pushed message's picture.
    m_worker->SetMaxBytes(MyHttpDownloader::kMaxPictureBytes);
    return m_worker->StartDownload(url, path);
}

void RegisterOneFileHttpDownloader() {
    OneFileDownloaderRole::RegisterFactory(
        []() -> OneFileDownloaderRole* { return new OneFileHttpDownloader; });
}
