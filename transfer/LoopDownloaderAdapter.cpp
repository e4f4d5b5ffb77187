/*
 * Forwards the role's calls to the wrapped downloader. Operations that only some kinds support are
 * settled by qobject_cast at run time; for other kinds they do nothing and return false or 0 where
 * a result is due. Make initialises the downloader before wrapping it, and the adapter's
 * destructor deletes it, so a pointer taken from Notifier must not be used after the adapter is
 * gone.
 */
#include "LoopDownloaderAdapter.h"
#include "ModelPicLoopDownloader.h"
#include "PicAdministratorAdapter.h"
#include "SkpFileLoopDownloader2.h"
#include "TexturePicLoopDownloader.h"
#include "UtilityLoopDownloader.h"

LoopDownloaderAdapter::LoopDownloaderAdapter(PicLoopDownLoader* loader) : loader(loader) {}

LoopDownloaderAdapter::~LoopDownloaderAdapter() {
    delete loader;
}

bool LoopDownloaderAdapter::AddTask(int id, bool toFront) {
    return toFront ? loader->AddTaskToFront(id) : loader->AddTask(id);
}

bool LoopDownloaderAdapter::AddTaskWithUrl(int id, const QString& url, bool toFront) {
    // The cast also matches classes derived from ModelPicLoopDownloader.
    if (auto* pictures = qobject_cast<ModelPicLoopDownloader*>(loader))
        return pictures->AddTaskWithUrl(id, url, toFront);
    if (auto* files = qobject_cast<SkpFileLoopDownloader2*>(loader))
        return files->AddTaskWithUrl(id, url, toFront);
    return false;
}

void LoopDownloaderAdapter::WakeUp() {
    loader->WakeUp();
}

bool LoopDownloaderAdapter::IsBusy() {
    return loader->IsBusy();
}

void LoopDownloaderAdapter::StartTimer() {
    loader->StartTimer();
}

void LoopDownloaderAdapter::Stop() {
    loader->Stop();
}

void LoopDownloaderAdapter::CancelDownload(int id) {
    loader->Slot_CancelDownload(id);
}

int LoopDownloaderAdapter::DropQueuedPictures() {
    // Model pictures go through their own method, which also forgets the addresses of dropped ids;
    // for texture pictures only the queue is emptied and its former size returned.
    if (auto* models = qobject_cast<ModelPicLoopDownloader*>(loader))
        return models->DropQueuedPictures();
    if (qobject_cast<TexturePicLoopDownloader*>(loader))
        return int(loader->DropQueued().size());
    return 0;
}

void LoopDownloaderAdapter::LoadDownloadDir() {
    if (auto* files = qobject_cast<SkpFileLoopDownloader*>(loader))
        files->LoadDownloadDir();
}

QObject* LoopDownloaderAdapter::Notifier() {
    return loader;
}

LoopDownloaderRole* LoopDownloaderAdapter::Make(Kind kind, int workers, int timeoutSeconds) {
    PicLoopDownLoader* loader = nullptr;
    switch (kind) {
    case ModelPictures:
        loader = new ModelPicLoopDownloader(workers);
        break;
    case TexturePictures:
        loader = new TexturePicLoopDownloader(workers);
        break;
    case ModelFiles:
        loader = new SkpFileLoopDownloader2(workers);
        break;
    }
    // A kind outside the cases above leaves the pointer null, so callers have to expect a null
    // result.
    if (!loader)
        return nullptr;
    loader->Init(timeoutSeconds);
    return new LoopDownloaderAdapter(loader);
}

void RegisterLoopDownloaders() {
    LoopDownloaderRole::RegisterFactory(&LoopDownloaderAdapter::Make);
    PicAdministratorRole::RegisterFactory([] { return new PicAdministratorAdapter(); });
    UtilityLoopDownloader::RegisterRole();
}
