#pragma once

#include "ModelPicLoopDownloader.h"
#include "UtilityLoopDownloaderRole.h"

// A picture downloader with the caller's folders and naming, for widgets that show a picture from the web:
// with dated paths a picture keeps the dated part of its address below the target folder, without them it is
// stored under its file name. Its timer runs from construction.
class UtilityLoopDownloader : public ModelPicLoopDownloader, public UtilityLoopDownloaderRole {
    Q_OBJECT
public:
    UtilityLoopDownloader(const QString& tempDir, const QString& targetRoot, bool datedPath, int workers,
                          int timeoutSeconds);

    // The role's queueing also ends an idle delay: the data layer's callers cannot reach WakeUp.
    bool AddTaskWithUrl(int id, const QString& url, bool toFront) override;
    QObject* Notifier() override { return this; }
    int DropQueued() override { return DropQueuedPictures(); }

    QString RelativePathOfUrl(QString url) override;

    // Makes the shared picture downloader of the data layer one of these.
    static void RegisterRole();

private:
    bool datedPath = true;
};
