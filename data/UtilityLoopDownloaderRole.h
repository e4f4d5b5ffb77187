#pragma once

#include <QString>

#include <functional>

class QObject;

// The shared picture loop downloader as the data layer sees it. The transfer library owns the real
// downloader and registers a factory for it at start-up; tests register a recording one.
class UtilityLoopDownloaderRole {
public:
    virtual ~UtilityLoopDownloaderRole() = default;

    // Queues the picture at `url` under `id`; toFront puts it before the waiting ones.
    virtual bool AddTaskWithUrl(int id, const QString& url, bool toFront) = 0;
    // The object that emits Signal_one_pic_download_finished(QString) with the full path of each picture.
    virtual QObject* Notifier() = 0;
    // Drops every queued picture (a sign-out: they were for pages no longer shown); a download under way
    // ends as usual. Returns how many were dropped.
    virtual int DropQueued() { return 0; }

    // Disconnects receiver from the downloader's notifier and deletes the downloader once control is back in
    // the event loop, since its own signal may be what runs now. Null is ignored.
    static void ReleaseLater(UtilityLoopDownloaderRole* downloader, QObject* receiver);

    // (temporary folder, target folder, dated paths, parallel workers, time-out in seconds)
    using Factory =
        std::function<UtilityLoopDownloaderRole*(const QString& tempFolder, const QString& targetFolder,
                                                 bool datedPaths, int workers, int timeoutSeconds)>;
    static void RegisterFactory(Factory factory);
    static UtilityLoopDownloaderRole* Create(const QString& tempFolder, const QString& targetFolder,
                                             bool datedPaths, int workers, int timeoutSeconds);
};
