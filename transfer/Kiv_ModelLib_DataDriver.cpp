// Settings of the batch page and the folder scan that turns a folder into upload tasks.
#include "Kiv_ModelLib_DataDriver.h"
#include "AccountSession.h"
#include "CallExecutor.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>

namespace {
// These count as thumbnails rather than as files to upload; CheckUploadList compares them without
// regard to letter case.
const QStringList kPictureSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                   QStringLiteral("png"), QStringLiteral("tiff")};
// The chosen folder itself is level 1, so 3 reaches two levels of folders below it.
constexpr int kDepthWithSubFolders = 3;
} // namespace

Kiv_ModelLib_DataDriver::Kiv_ModelLib_DataDriver()
    : worker(CallExecutor::Ordered(QStringLiteral("ModelLibUploads"))) {
    connect(AccountSession::Instance(), &AccountSession::signal_ended, this,
            &Kiv_ModelLib_DataDriver::StopBatchOfSession);
}

void Kiv_ModelLib_DataDriver::SetIncludeSubFolders(bool on) {
    maxDepth = on ? kDepthWithSubFolders : 1;
}

void Kiv_ModelLib_DataDriver::SetFolder(const QString& path) {
    folder = path;
}

void Kiv_ModelLib_DataDriver::SetCategory(int id) {
    categoryId = id;
}

bool Kiv_ModelLib_DataDriver::InitPictureTypes() {
    if (!ApiGetFileTypeList())
        return false;
    // Locked only once the service call has returned, so the mutex is not held here while the
    // request runs.
    QMutexLocker lock(&typesMutex);
    pictureSuffixes = kPictureSuffixes;
    return true;
}

QStringList Kiv_ModelLib_DataDriver::GetAcceptedSuffixes() {
    QMutexLocker lock(&typesMutex);
    return acceptedSuffixes;
}

QStringList Kiv_ModelLib_DataDriver::GetPictureSuffixes() {
    QMutexLocker lock(&typesMutex);
    return pictureSuffixes;
}

int Kiv_ModelLib_DataDriver::FileTypeIdOfPath(const QString& path) {
    QMutexLocker lock(&typesMutex);
    for (auto it = fileTypes.constBegin(); it != fileTypes.constEnd(); ++it)
        if (path.contains(QLatin1Char('.') + it.value()))
            return it.key();
    return 0;
}

// Works depth first; the outermost call passes depth 1. With maxDepth 1, a sub-folder is entered
// at depth 2 and returns -1 at once. The recursive results are ignored, so an empty or too deep
// sub-folder does not fail its parent.
int Kiv_ModelLib_DataDriver::CollectFiles(const QString& path, int depth, QFileInfoList& list) {
    if (depth > maxDepth)
        return -1;
    const QDir dir(path);
    if (!dir.exists())
        return -1;
    // Folders sort first, so files from sub-folders land in the list ahead of the folder's own.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    if (entries.isEmpty())
        return -1;
    // A copy, taken with the mutex already released again: each recursive call locks it anew, and
    // a QMutex is not recursive by default.
    const QStringList accepted = GetAcceptedSuffixes();
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            CollectFiles(entry.filePath(), depth + 1, list);
        else if (accepted.contains(entry.suffix(), Qt::CaseInsensitive))
            list.append(entry);
    }
    return 0;
}

void Kiv_ModelLib_DataDriver::CheckUploadList() {
    if (GetAcceptedSuffixes().isEmpty() || GetPictureSuffixes().isEmpty())
        InitPictureTypes();
    totalFiles = 0;
    doneFiles = 0;
    {
        QMutexLocker lock(&tasksMutex);
        failedFiles.clear();
    }
    QFileInfoList found;
    CollectFiles(folder, 1, found);
    qDebug() << "_valid_list.size()=" << found.size();
    if (found.isEmpty())
        return;

    const QStringList pictures = GetPictureSuffixes();
    QList<UploadTask> built;
    for (const QFileInfo& model : std::as_const(found)) {
        if (model.suffix().toLower() != QLatin1String("obj"))
            continue;
        UploadTask task;
        task.name = model.baseName();
        task.mainFile = model.filePath();
        // Files of the same base name anywhere in the scanned folders belong to the task.
        for (const QFileInfo& file : std::as_const(found)) {
            // baseName() ends at the first dot, so "chair.v2.obj" and "chair.png" both give
            // "chair" and match. The comparison is case-sensitive.
            if (file.baseName() != task.name)
                continue;
            if (pictures.contains(file.suffix(), Qt::CaseInsensitive)) {
                // With several matching pictures, the last one in scan order stays. Pictures are
                // not counted in totalFiles.
                task.thumbFile = file.filePath();
            } else {
                // The ".obj" file matches itself and is listed here too: chair.obj, chair.mtl and
                // chair.png give two files, a total of 2 and one thumbnail.
                task.files.append(file.filePath());
                ++totalFiles;
            }
        }
        built.append(task);
    }
    {
        // The finished list is swapped in whole, so GetTasks never sees a half-built batch.
        QMutexLocker lock(&tasksMutex);
        tasks = built;
    }
    qDebug() << "_upload_dm_list.size()=" << built.size();
    // Emitted after the lock is released, so a directly connected slot can call GetTasks without
    // deadlock.
    emit signal_update_progress(doneFiles, totalFiles, QStringLiteral("---"));
}

QStringList Kiv_ModelLib_DataDriver::GetFailedFiles() {
    QMutexLocker lock(&tasksMutex);
    return failedFiles;
}

QList<UploadTask> Kiv_ModelLib_DataDriver::GetTasks() {
    QMutexLocker lock(&tasksMutex);
    return tasks;
}
