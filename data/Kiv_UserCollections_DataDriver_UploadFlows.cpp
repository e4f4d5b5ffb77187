// Album uploads chosen by the user: the files are checked, recorded, given a thumbnail and queued, and the
// queue's 500 ms tick uploads them one at a time. Models the service already holds are added by reference.
#include "AccountSession.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "IF_FileChooser.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "Md5.h"
#include "ThisImageCommon.h"
#include "TransferHistory_DataDriver.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QTimerEvent>

namespace {

// 250 MiB; a file of exactly this size still goes.
constexpr qint64 kMaxUploadBytes = 262144000;
constexpr int kQueueTickMs = 500;

const QString kModelCaption =
    QStringLiteral("选择要上传的模型文件-可多项选择,同名的缩略图片文件请放同一目录下");
const QString kSkpFilter = QStringLiteral("SketchUp Files (*.skp)");

IF_FileChooser* Chooser() {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        LogWriter::Instance()->Write(QStringLiteral("album upload: no file dialog available, nothing chosen"),
                                     1);
    return chooser;
}

QStringList ChooseUploadFiles(const QString& caption, const QString& filter) {
    IF_FileChooser* chooser = Chooser();
    return chooser ? chooser->ChooseFiles(caption, QString(), filter) : QStringList();
}

QString ModelTitle(const QString& name) {
    return QStringLiteral("我的模型上传:%1").arg(name);
}

// The thumbnail of a SketchUp file: a picture of the same name beside it, else the preview cut out of the
// file and saved beside it. The picture's name is the file's own name with ".png" in place of its suffix,
// so a model whose suffix is written in capitals is never overwritten by its preview.
bool SketchUpThumbnail(const QString& modelPath, QString& thumb) {
    thumb = ThisImageCommon::PreviewPath(modelPath);
    if (thumb.isEmpty())
        return false;
    if (Kiv_UserCollections_DataDriver::FindThumbnailFile(thumb))
        return true;
    return ThisImageCommon().MakeThumbFromFile(modelPath) == 1;
}

// A file without a thumbnail ends the batch; its record, added already, ends as failed rather than staying
// in the uploading state for the rest of the run.
void ThumbnailFailed(int recordId) {
    const QString message = QStringLiteral("操作失败:ApiUploadFileToAlbum.生成缩略图失败");
    LogWriter::Instance()->Write(message, 2);
    UiNotify::ShowTaskTip(message);
    TransferHistory_DataDriver::Instance()->slot_ModelFile_Finishedloading(recordId, false);
}

// The tasks whose MD5 the service named get its record of the model.
void MarkModels(QList<UploadFileTask>& tasks, const QMap<QString, ShowItemDataModel>& byMd5) {
    for (UploadFileTask& task : tasks) {
        const auto it = byMd5.constFind(task.GetMd5());
        if (it == byMd5.constEnd())
            continue;
        task.SetModel(it.value());
        task.SetHasModel(true);
    }
}

int AddUploadRecord(const QString& title, const QString& path) {
    int id = 0;
    TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, title, path, false);
    return id;
}

} // namespace

bool Kiv_UserCollections_DataDriver::FindThumbnailFile(QString& path) {
    // Only the name's own ".png" gives way to the candidates, not one in a folder's name.
    QString base = path;
    const int at = base.lastIndexOf(QLatin1String(".png"));
    if (at >= 0)
        base.replace(at, 4, QStringLiteral("."));
    for (const char* suffix : {"jpg", "jpeg", "png", "bmp"}) {
        const QString candidate = base + QLatin1String(suffix);
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

void Kiv_UserCollections_DataDriver::AddKnownModel(const UploadFileTask& task, const QString& title) {
    UiNotify::EmitApiStartLoading();
    const bool added = ApiAddModelToAlbum(task.GetAlbumId(), task.ToShowItemDataModel().GetId());
    UiNotify::ShowTaskTip(title + (added ? QStringLiteral(",成功")
                                         : QStringLiteral(",失败;error:server add fail.可能已经收藏了")));
    UiNotify::EmitApiCloseLoading();
}

void Kiv_UserCollections_DataDriver::MarkKnownModels(QList<UploadFileTask>& tasks) {
    QStringList md5s;
    for (const UploadFileTask& task : std::as_const(tasks))
        md5s << task.GetMd5();
    // On failure every file counts as new.
    QMap<QString, ShowItemDataModel> known;
    ApiGetModelDetailListByMd5(md5s, &known);
    MarkModels(tasks, known);
}

int Kiv_UserCollections_DataDriver::UploadFilesToAlbum(int albumId, int albumType) {
    bool textures = false;
    const QStringList files = ChooseFilesForAlbum(albumType, &textures);
    return UploadChosenFilesToAlbum(albumId, files, textures);
}

QStringList Kiv_UserCollections_DataDriver::ChooseFilesForAlbum(int albumType, bool* textures) {
    if (textures)
        *textures = false;
    QString caption = kModelCaption + QStringLiteral(",模型应小于250M");
    QString filter = kSkpFilter;
    if (albumType == 3) {
        IF_FileChooser* chooser = Chooser();
        const int choice =
            chooser ? chooser->ChooseAnswer(400, 188, QStringLiteral("请选择上传的类型："), QString(),
                                            QStringLiteral("上传模型"), QStringLiteral("上传贴图"))
                    : 0;
        if (choice == 0)
            return QStringList();
        if (choice == 2) {
            if (textures)
                *textures = true;
            caption = QStringLiteral("选择要上传的贴图文件-JPG格式,可多项选择");
            filter = QStringLiteral("JPG Files (*.jpg)");
        }
    }
    return ChooseUploadFiles(caption, filter);
}

int Kiv_UserCollections_DataDriver::UploadChosenFilesToAlbum(int albumId, const QStringList& files,
                                                             bool textures) {
    if (files.isEmpty())
        return 0;

    QList<UploadFileTask> tasks;
    QMap<QString, QString> toCheck;
    for (const QString& file : files) {
        if (QFileInfo(file).size() > kMaxUploadBytes) {
            int id = 0;
            TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, file, QStringLiteral("toobig"),
                                                                    true);
            UiNotify::ShowTip(QStringLiteral("超过限制大小(250M)的模型，无法上传。"));
            continue;
        }
        const QString md5 = QString::fromLatin1(GetFileMd5(file));
        tasks.append(UploadFileTask(albumId, QString(), file, md5, 1));
        toCheck.insert(md5, file);
    }
    if (toCheck.isEmpty())
        return 0;
    QMap<QString, ShowItemDataModel> rejected;
    if (!ApiGetModelsUploadCheckListByMd5(toCheck, albumId, &rejected))
        return 0;
    MarkModels(tasks, rejected);

    const int count = int(tasks.size());
    bool queued = false;
    for (UploadFileTask& task : tasks) {
        const QString title = QStringLiteral("我的%2上传:%1")
                                  .arg(QFileInfo(task.GetFilePath()).baseName(),
                                       textures ? QStringLiteral("贴图") : QStringLiteral("模型"));
        if (task.HasModel()) {
            // "disabled" and "exists" were recorded as refused by the pre-check.
            if (task.ToShowItemDataModel().GetName() == QLatin1String("colls"))
                AddKnownModel(task, title);
            continue;
        }
        const QString path = task.GetFilePath();
        task.SetRecordId(AddUploadRecord(title, path));
        QString thumb;
        if (path.contains(QLatin1String(".skp"), Qt::CaseInsensitive)) {
            if (!SketchUpThumbnail(path, thumb)) {
                ThumbnailFailed(task.GetRecordId());
                break;
            }
        } else if (path.contains(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
            thumb = path;
        }
        task.SetThumbPath(thumb);
        AppendUploadTask(task);
        queued = true;
    }
    if (queued)
        StartUploadTimer();
    UiNotify::SwitchTransferHistoryPage(queued ? 3 : 6, true);
    return count;
}

int Kiv_UserCollections_DataDriver::UploadSkpFiles() {
    return UploadChosenSkpFiles(ChooseSkpFiles());
}

QStringList Kiv_UserCollections_DataDriver::ChooseSkpFiles() {
    return ChooseUploadFiles(kModelCaption, kSkpFilter);
}

int Kiv_UserCollections_DataDriver::UploadChosenSkpFiles(const QStringList& files) {
    if (files.isEmpty())
        return 0;
    const int albumId = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    QList<UploadFileTask> tasks;
    for (const QString& file : files)
        tasks.append(UploadFileTask(albumId, QString(), file, QString::fromLatin1(GetFileMd5(file)), 1));
    MarkKnownModels(tasks);

    const int count = int(tasks.size());
    bool queued = false;
    for (UploadFileTask& task : tasks) {
        const QString path = task.GetFilePath();
        const QString title = ModelTitle(QFileInfo(path).baseName());
        if (task.HasModel()) {
            AddKnownModel(task, title);
            continue;
        }
        task.SetRecordId(AddUploadRecord(title, path));
        if (path.contains(QLatin1String(".skp"), Qt::CaseInsensitive)) {
            QString thumb;
            if (!SketchUpThumbnail(path, thumb)) {
                ThumbnailFailed(task.GetRecordId());
                break;
            }
            task.SetThumbPath(thumb);
        } else {
            // Sent as a 3ds Max file with the default picture.
            task.SetFileType(2);
        }
        AppendUploadTask(task);
        queued = true;
    }
    if (queued)
        StartUploadTimer();
    return count;
}

int Kiv_UserCollections_DataDriver::UploadZipScenes(QString path, QString name) {
    if (path.isEmpty())
        path = ChooseZipScene();
    if (path.isEmpty())
        return 0;
    const QStringList files{path};
    const int albumId = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    QList<UploadFileTask> tasks;
    for (const QString& file : std::as_const(files))
        tasks.append(UploadFileTask(albumId, name, file, QString::fromLatin1(GetFileMd5(file)), 3));
    MarkKnownModels(tasks);

    const int count = int(tasks.size());
    bool queued = false;
    for (UploadFileTask& task : tasks) {
        const QString title = ModelTitle(name.isEmpty() ? QFileInfo(task.GetFilePath()).baseName() : name);
        if (task.HasModel()) {
            AddKnownModel(task, title);
            continue;
        }
        task.SetRecordId(AddUploadRecord(title, task.GetFilePath()));
        // Without a picture of the same name the upload sends the default UE4 picture.
        QString thumb = task.GetFilePath();
        thumb.replace(QLatin1String(".zip"), QLatin1String(".png"));
        if (!FindThumbnailFile(thumb))
            thumb.clear();
        task.SetThumbPath(thumb);
        AppendUploadTask(task);
        queued = true;
    }
    if (queued)
        StartUploadTimer();
    return count;
}

QString Kiv_UserCollections_DataDriver::ChooseZipScene() {
    IF_FileChooser* chooser = Chooser();
    return chooser ? chooser->ChooseFile(kModelCaption, QString(), QStringLiteral("ZIP Files (*.zip)"))
                   : QString();
}

void Kiv_UserCollections_DataDriver::StartUploadTimer() {
    // The flows that queue may run on a worker thread; the timer is this object's, on its own thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &Kiv_UserCollections_DataDriver::StartUploadTimer, Qt::QueuedConnection);
        return;
    }
    if (uploadTimerId == 0)
        uploadTimerId = startTimer(kQueueTickMs);
}

void Kiv_UserCollections_DataDriver::StopUploadTimer() {
    if (uploadTimerId != 0)
        killTimer(uploadTimerId);
    uploadTimerId = 0;
}

void Kiv_UserCollections_DataDriver::timerEvent(QTimerEvent*) {
    // One upload at a time: tasks appended meanwhile wait behind it.
    if (queuedUploadUnderWay)
        return;
    UploadFileTask task;
    {
        QMutexLocker lock(&uploadQueueMutex);
        if (uploadQueue.isEmpty()) {
            lock.unlock();
            StopUploadTimer();
            return;
        }
        task = uploadQueue.first();
    }
    queuedUploadUnderWay = uploadWorker->Run(
        this,
        [this, task] {
            // Its account signed out meanwhile: the task is not sent (its sign-out recorded it as stopped).
            if (AccountSession::HasEnded(task.GetSession()))
                return false;
            return ApiUploadFileToAlbum(task.GetAlbumId(), task.GetCategoryId(), task.GetName(),
                                        task.GetFilePath(), task.GetMd5(), task.GetThumbPath(),
                                        task.GetRecordId(), task.GetFileType());
        },
        [this, task](bool) {
            queuedUploadUnderWay = false;
            // The queue may have been emptied by a sign-out, and even refilled, while the task was sent: only
            // that task goes.
            QMutexLocker lock(&uploadQueueMutex);
            if (!uploadQueue.isEmpty() && uploadQueue.first().GetRecordId() == task.GetRecordId() &&
                uploadQueue.first().GetFilePath() == task.GetFilePath())
                uploadQueue.removeFirst();
        });
}

void Kiv_UserCollections_DataDriver::StopUploadsOfSession(quint64 serial) {
    QList<UploadFileTask> stopped;
    {
        QMutexLocker lock(&uploadQueueMutex);
        for (auto it = uploadQueue.begin(); it != uploadQueue.end();) {
            if (it->GetSession() == serial) {
                stopped.append(*it);
                it = uploadQueue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const UploadFileTask& task : std::as_const(stopped))
        if (task.GetRecordId() != 0)
            TransferHistory_DataDriver::Instance()->StopUploadAtSignOut(task.GetRecordId());
}
