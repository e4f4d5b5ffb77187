#pragma once

#include <QString>

#include <functional>

class QObject;

// A timer-driven loop downloader of the transfer library as the catalogue driver sees it: a queue of task ids
// handed to a pool of download workers. The transfer library registers a factory for the real kinds at
// start-up; while none is registered Create gives null.
class LoopDownloaderRole {
public:
    enum Kind {
        ModelPictures,   // model thumbnails, addresses from the caller, into the picture cache
        TexturePictures, // texture thumbnails, addresses from the local catalogue, into the picture cache
        ModelFiles,      // model files, addresses from the caller, into the model download folder
    };

    virtual ~LoopDownloaderRole() = default;

    // Queues the id without an address (the kind reads it itself) at the front or the back. False when the
    // failure limits refuse the id; an id already queued counts as added.
    virtual bool AddTask(int id, bool toFront) = 0;
    // Queues the id with the address to fetch; false as above, and for a kind that takes no address.
    virtual bool AddTaskWithUrl(int id, const QString& url, bool toFront) = 0;
    // Ends an idle delay, so that the next tick takes queued work.
    virtual void WakeUp() = 0;
    // True while a download runs.
    virtual bool IsBusy() = 0;
    // Starts or stops the downloader's timer; queued ids and running downloads stay.
    virtual void StartTimer() = 0;
    virtual void Stop() = 0;
    // Takes a queued id off the queue, or ends its running download as failed.
    virtual void CancelDownload(int id) = 0;
    // The picture kinds drop every queued picture (a sign-out: they were for pages no longer shown); a
    // download under way ends as usual. Model files keep their queue. Returns how many were dropped.
    virtual int DropQueuedPictures() { return 0; }
    // Model files: the target becomes the current model download folder. Other kinds ignore it.
    virtual void LoadDownloadDir() = 0;
    // The object that emits the kind's signals: Signal_one_pic_download_finished(QString) of the picture
    // kinds, Signal_one_file_download_finished(int,bool) of model files and
    // signal_download_progress_changed(int,qint64,qint64), and has the slot Slot_CancelDownload(int).
    virtual QObject* Notifier() = 0;

    // (kind, parallel workers, time-out of one download in seconds) -> a running downloader owned by the
    // caller, living on the calling thread.
    using Factory = std::function<LoopDownloaderRole*(Kind kind, int workers, int timeoutSeconds)>;
    static void RegisterFactory(Factory factory);
    static LoopDownloaderRole* Create(Kind kind, int workers, int timeoutSeconds);
};
