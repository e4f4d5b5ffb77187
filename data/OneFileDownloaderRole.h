#pragma once

#include <QString>

#include <functional>

class QUrl;

// One HTTP GET into one local file, as the data layer sees it. The transfer library owns the real
// downloader and registers a factory for it at start-up; tests use the real one or register their own.
class OneFileDownloaderRole {
public:
    // Runs once for every started download when it has ended, successful or not (error true on failure),
    // on the thread that created the downloader.
    using EndHandler = std::function<void(bool error)>;

    virtual ~OneFileDownloaderRole() = default;

    // The handler for the ends of the downloads that follow.
    virtual void SetEndHandler(EndHandler handler) = 0;
    // Replaces the file at path with the body of url. False when the download could not start (an address
    // that is not http or https, a file that cannot be opened); the end handler has then already run.
    // A download still running is abandoned without an end report. Its one user fetches a picture, so a
    // body past the transfer library's picture limit ends as a failed download and leaves no file.
    virtual bool StartDownload(const QUrl& url, const QString& path) = 0;

    // The factory makes a downloader owned by the caller, living on the calling thread.
    using Factory = std::function<OneFileDownloaderRole*()>;
    static void RegisterFactory(Factory factory);
    // Null while no factory is registered.
    static OneFileDownloaderRole* Create();
    // Whether Create() would make one.
    static bool Registered();
};
