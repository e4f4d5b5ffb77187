#pragma once

#include "LoopDownloaderRole.h"

class PicLoopDownLoader;

// Gives the data layer one of the loop downloader kinds through its role. Owns the downloader.
class LoopDownloaderAdapter : public LoopDownloaderRole {
public:
    // Takes ownership of the downloader.
    explicit LoopDownloaderAdapter(PicLoopDownLoader* loader);
    ~LoopDownloaderAdapter() override;
    LoopDownloaderAdapter(const LoopDownloaderAdapter&) = delete;
    LoopDownloaderAdapter& operator=(const LoopDownloaderAdapter&) = delete;

    bool AddTask(int id, bool toFront) override;
    bool AddTaskWithUrl(int id, const QString& url, bool toFront) override;
    void WakeUp() override;
    bool IsBusy() override;
    void StartTimer() override;
    void Stop() override;
    void CancelDownload(int id) override;
    int DropQueuedPictures() override;
    void LoadDownloadDir() override;
    QObject* Notifier() override;

    // A new downloader of the kind with its workers, initialised with the time-out (its timer running).
    static LoopDownloaderRole* Make(Kind kind, int workers, int timeoutSeconds);

private:
    PicLoopDownLoader* loader;
};

// Registers the loop downloader kinds, the picture-cache administrator and the shared picture downloader
// with the data layer.
void RegisterLoopDownloaders();
