/*
 * Carries a set of files from queueing to its end, using the addresses the base class still
 * remembers as the count of what is left. Stored files report through
 * slot_one_thing_download_finished and failed ones through the connection made in the constructor;
 * both check that count and lead to EndSet. SetFolderInfo has to come before AddFolderFiles,
 * because the history record takes the title there and the end of the set uses the project id.
 */
#include "Kiv_UserProject_LoopDownloader.h"
#include "Cache_DataDriver.h"
#include "IF_UiNotifier.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>

namespace {
constexpr int kDownloadsPage = 1;
}

Kiv_UserProject_LoopDownloader::Kiv_UserProject_LoopDownloader(const QString& tempDir,
                                                               const QString& targetRoot, bool flag,
                                                               int workers, int timeoutSeconds)
    : ModelPicLoopDownloader(workers) {
    Q_UNUSED(flag);
    this->tempDir = tempDir;
    this->targetRoot = targetRoot;
    QDir().mkpath(tempDir);
    // A failed file ends the set too when it was the last one pending.
    connect(this, &ModelPicLoopDownloader::Signal_one_thing_download_finished, this, [this](int, bool ok) {
        // The base class forgets the address in OnFailed before it emits, so the count already
        // leaves out the failed file.
        if (!ok)
            EndIfNothingPending();
    });
    Init(timeoutSeconds);
}

void Kiv_UserProject_LoopDownloader::SetFolderInfo(const QString& title, int id) {
    folderTitle = title;
    projectId = id;
}

void Kiv_UserProject_LoopDownloader::AddFolderFiles(const QMap<QString, ProjectFileEntry>& set) {
    files = set;
    if (files.isEmpty()) {
        // Nothing to transfer, so no record that could never end; the set ends after the caller's mark.
        QMetaObject::invokeMethod(
            this, [this] { EndSet(false); }, Qt::QueuedConnection);
        return;
    }
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    QMap<int, qint64> sizes;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        // The history's own id doubles as the task id, so the finish and progress signals
        // connected below name the matching entry of the record.
        const int id = history->NextFileId();
        sizes.insert(id, it->size);
        AddTaskWithUrl(id, it.key(), true);
    }
    history->AddFolderDownloadRecord(sizes, folderTitle, targetRoot);
    UiNotify::SwitchTransferHistoryPage(kDownloadsPage, false);
    connect(this, &ModelPicLoopDownloader::Signal_one_thing_download_finished, history,
            &TransferHistory_DataDriver::slot_FolderFile_Finishedloading, Qt::QueuedConnection);
    connect(this, &PicLoopDownLoader::signal_download_progress_changed, history,
            &TransferHistory_DataDriver::slot_FolderFile_DownloadProgressChanged);
}

QString Kiv_UserProject_LoopDownloader::RelativePathOfUrl(QString url) {
    return files.value(url).relativePath;
}

void Kiv_UserProject_LoopDownloader::PrepareTargetDir() {}

qint64 Kiv_UserProject_LoopDownloader::MaxBytesOfUrl(const QString& url) {
    const auto it = files.constFind(url);
    // An address outside the set has no recorded size, so it gets the same limit as a picture.
    if (it == files.constEnd() || it->picture)
        return ModelPicLoopDownloader::MaxBytesOfUrl(url);
    return ModelFileLimit(it->size, targetRoot);
}

void Kiv_UserProject_LoopDownloader::slot_one_thing_download_finished(QString path) {
    Q_UNUSED(path);
    EndIfNothingPending();
}

void Kiv_UserProject_LoopDownloader::EndIfNothingPending() {
    if (PendingUrlCount() == 0)
        EndSet(true);
}

void Kiv_UserProject_LoopDownloader::EndSet(bool tip) {
    if (ended)
        return;
    ended = true;
    if (tip)
        UiNotify::ShowTaskTip(folderTitle + QStringLiteral("完成"));
    Cache_DataDriver::Instance()->RemoveDownloadingProject(projectId);
    Stop();
    // Deletion waits for the event loop because EndSet can run inside a signal that this object is
    // still emitting.
    deleteLater();
}
