// 3ds Max models into albums: an export of the model upload window, or a line of the plug-in's notice file,
// is staged under the data folder's "Temp_Locals/", packed into a password-protected ".3vq" archive and
// queued. Only staging folders are ever changed or deleted; the plug-in's own folders stay as they are.
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "FolderPaths.h"
#include "Format7zHandler.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "Md5.h"
#include "PathGlobals.h"
#include "TransferHistory_DataDriver.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QStringList>

namespace {

constexpr int kDefaultArchiverTimeLimitMs = 10 * 60 * 1000;
// The plug-in writes a few lines of paths; a file far larger than that is not a notice.
constexpr qint64 kMaxNoticeBytes = 1024 * 1024;

const QString kMaxTitle = QStringLiteral("我的模型上传:%1");

void Warn(const QString& text) {
    LogWriter::Instance()->Write(text, 2);
}

QString StagingRoot() {
    return ZB_Stting().tempLocalsDir;
}

// The path lies below the staging root, not the root itself.
bool IsStaged(const QString& path) {
    return !g_UserDataPath.isEmpty() && IsFolderOrInside(path, StagingRoot()) &&
           !IsFolderOrInside(StagingRoot(), path);
}

// A staging folder of that name whose folder, "_etc" folder and archive are all still free, so two exports of
// the same name never share them while the first waits in the queue.
QString FreeStagingFolder(const QString& name) {
    const QString base = StagingRoot() + name;
    QString folder = base;
    for (int n = 1;; ++n) {
        if (!QFileInfo::exists(folder) && !QFileInfo::exists(folder + QStringLiteral("_etc")) &&
            !QFileInfo::exists(folder + QString::fromStdString(EXT_MODEL_ARCHIVE)))
            return folder;
        folder = base + QStringLiteral("_%1").arg(n);
    }
}

// How long the archiver may take: "[archive] archiver_time_limit_ms" of config.ini, else ten minutes.
int ArchiverTimeLimitMs() {
    const QSettings config(g_AppDirPath + QStringLiteral("config.ini"), QSettings::IniFormat);
    bool ok = false;
    const int ms = config.value(QStringLiteral("archive/archiver_time_limit_ms")).toInt(&ok);
    return ok && ms > 0 ? ms : kDefaultArchiverTimeLimitMs;
}

// Packs the folder into a fresh archive; false, with no archive left, when the archiver failed.
bool PackFolder(const QString& folder, const QString& archive) {
    // Packing into an existing archive would add to it.
    QFile::remove(archive);
    Format7zHandler handler(g_AppDirPath + QString::fromStdString(DIR_EXT_TOOLS + FILE_7ZR_EXE),
                            QString::fromStdString(ARCHIVE_PASSWORD));
    handler.SetTimeLimit(ArchiverTimeLimitMs());
    if (handler.Call7zWithArgs(true, folder, archive))
        return true;
    QFile::remove(archive);
    return false;
}

// Copies the file over whatever the target holds.
bool CopyReplacing(const QString& source, const QString& target) {
    if (QFileInfo::exists(target))
        QFile::remove(target);
    return QFile::copy(source, target);
}

// An upload that never started: its record ends as failed and the user is told.
void RecordFailedUpload(const QString& title, const QString& path) {
    int id = 0;
    TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, title, path, false);
    TransferHistory_DataDriver::Instance()->slot_ModelFile_Finishedloading(id, false);
    UiNotify::ShowTaskTip(title + QStringLiteral(",失败;error:model pack fail."));
}

} // namespace

void Kiv_UserCollections_DataDriver::Convert3rdMaxPluginNoticeToUploadFileTask(
    QMap<QString, QString>& notice) {
    if (notice.size() < 5) {
        Warn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask: error -0."));
        return;
    }
    // Nothing is staged for an upload no account may send.
    if (!UploadFlowMayGoOn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask")))
        return;
    const QString modelFile = notice.value(QStringLiteral("model_file"));
    const QString thumbFile = notice.value(QStringLiteral("thumb_file"));
    const QString modelName = notice.value(QStringLiteral("model_name"));
    const QString category = notice.value(QStringLiteral("model_ctg"));
    if (!QFileInfo(modelFile).isFile()) {
        Warn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask: error -1:%1").arg(modelFile));
        return;
    }
    const QString title = kMaxTitle.arg(modelName);

    // The flow moves files and deletes the export folder when done, so it works on a staged copy unless
    // the export already lies in the staging root.
    const QFileInfo model(modelFile);
    const QString exportFolder = model.absolutePath();
    QString folder = exportFolder;
    QString modelCopy = model.absoluteFilePath();
    QString thumb = thumbFile;
    if (!IsStaged(exportFolder)) {
        QDir().mkpath(StagingRoot());
        folder = FreeStagingFolder(QFileInfo(exportFolder).fileName());
        // A folder that holds the staging root would be copied into itself.
        if (IsFolderOrInside(StagingRoot(), exportFolder) || !CopyDirectory(exportFolder, folder, false)) {
            DeleteDirectory(folder, false);
            Warn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask: error -3:%1").arg(exportFolder));
            RecordFailedUpload(title, exportFolder);
            return;
        }
        modelCopy = folder + QLatin1Char('/') + model.fileName();
        // A preview inside the export is taken from the copy.
        const QString relative = QDir(exportFolder).relativeFilePath(QFileInfo(thumbFile).absoluteFilePath());
        if (!thumbFile.isEmpty() && !LocalPathUnderRoot(exportFolder, relative).isEmpty())
            thumb = LocalPathUnderRoot(folder, relative);
    }

    const QString etc = folder + QStringLiteral("_etc");
    QDir().mkpath(etc);
    const QString dae = folder + QStringLiteral("/main.max.dae");
    if (CopyReplacing(dae, etc + QStringLiteral("/main.dae")))
        QFile::remove(dae);
    const QString thumbTarget = etc + QStringLiteral("/model_kiv.") + QFileInfo(thumb).completeSuffix();
    // A preview outside the staging root is the plug-in's: copied, never moved.
    if (CopyReplacing(thumb, thumbTarget) && IsStaged(thumb))
        QFile::remove(thumb);

    const QString archive = folder + QString::fromStdString(EXT_MODEL_ARCHIVE);
    if (!PackFolder(folder, archive)) {
        // Nothing is deleted: the model stays where it is and the record tells of the failure.
        Warn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask: error -2:%1").arg(folder));
        RecordFailedUpload(title, archive);
        return;
    }

    const int albumId = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    UploadFileTask task(albumId, modelName, archive, QString::fromLatin1(GetFileMd5(modelCopy)), 2);
    bool isNumber = false;
    const int categoryId = category.toInt(&isNumber);
    task.SetCategoryId(isNumber ? categoryId : 0);
    DeleteDirectory(folder, false);

    QList<UploadFileTask> tasks{task};
    MarkKnownModels(tasks);
    task = tasks.first();
    // Its account signed out while it was packed or looked up: nothing has been recorded, and the packed
    // copy goes.
    if (!UploadFlowMayGoOn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask"))) {
        RemoveMaxStaging(thumbTarget, archive);
        return;
    }
    UiNotify::ShowTaskTip(QStringLiteral("开始上传MAX新模型到云端，可以从客户端传输记录中查看进度。"));
    bool queued = false;
    if (task.HasModel()) {
        AddKnownModel(task, title);
    } else {
        int id = 0;
        TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, title, archive, false);
        task.SetRecordId(id);
        task.SetThumbPath(thumbTarget);
        queued = AppendUploadTask(task);
        if (!queued)
            RemoveMaxStaging(thumbTarget, archive);
    }
    if (Cache_DataDriver::Instance()->GetCurrentAlbumId() == task.GetAlbumId())
        emit signal_file_upload_list_changed();
    if (queued)
        StartUploadTimer();
    Warn(QStringLiteral("Convert3rdMaxPluginNoticeToUploadFileTask: succ -2."));
}

void Kiv_UserCollections_DataDriver::InitMaxNoticeWatcher() {
    noticeFilePath = g_UserDataPath + QStringLiteral("t_max");
    if (QFileInfo::exists(noticeFilePath)) {
        ReadMaxNoticeFile();
    } else {
        QFile created(noticeFilePath);
        if (created.open(QIODevice::WriteOnly))
            created.close();
    }
    if (noticeWatcher)
        return;
    noticeWatcher = new QFileSystemWatcher(this);
    connect(noticeWatcher, &QFileSystemWatcher::fileChanged, this,
            &Kiv_UserCollections_DataDriver::slot_noticefileChanged);
    noticeWatcher->addPath(noticeFilePath);
}

void Kiv_UserCollections_DataDriver::slot_noticefileChanged(const QString& path) {
    if (path.size() < 3)
        return;
    UiNotify::ShowTaskTip(QStringLiteral("开始上传MAX新模型到云客户端..."));
    ReadMaxNoticeFile();
}

void Kiv_UserCollections_DataDriver::slot_noticefromMaxPlugin(QByteArray) {
    UiNotify::ShowTaskTip(QStringLiteral("开始上传MAX新模型到云客户端..."));
}

void Kiv_UserCollections_DataDriver::ReadMaxNoticeFile() {
    QFile file(noticeFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        UiNotify::ShowTaskTip(QStringLiteral("上传MAX新模型失败:error 0"));
        Warn(QStringLiteral("Kiv_UserProject_DataDriver::slot_noticefileChanged:open file error -0."));
        return;
    }
    QString last;
    const QByteArray content = file.read(kMaxNoticeBytes + 1);
    const bool readFailed = file.error() != QFileDevice::NoError || content.size() > kMaxNoticeBytes;
    if (readFailed) {
        UiNotify::ShowTaskTip(QStringLiteral("上传MAX新模型失败:error 1"));
        Warn(QStringLiteral("Kiv_UserProject_DataDriver::slot_noticefileChanged:read file error -1"));
    } else {
        QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
        // The text after the last line break is a line only when it holds something.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QString line : std::as_const(lines)) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            last = line;
            HandleMaxNoticeLine(line);
        }
    }
    file.close();
    Warn(QStringLiteral("Kiv_UserCollections_DataDriver::slot_noticefileChanged:_recent_txt=") + last);
    if (!last.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

void Kiv_UserCollections_DataDriver::HandleMaxNoticeLine(QString line) {
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() < 3 || !QFileInfo(fields.at(2)).isFile())
        return;
    if (!UploadFlowMayGoOn(QStringLiteral("HandleMaxNoticeLine")))
        return;
    const QFileInfo model(fields.at(2));
    if (model.baseName().isEmpty())
        return;
    const QString staging = StagingRoot() + model.baseName();
    QDir().mkpath(staging);
    const QString modelCopy = staging + QLatin1Char('/') + model.fileName();
    CopyReplacing(model.absoluteFilePath(), modelCopy);
    for (int i = 3; i < fields.size(); ++i) {
        const QString& source = fields.at(i);
        if (source.isEmpty())
            continue;
        // The further files keep their path, less its drive and leading "/", below the staging folder, and
        // never leave it.
        const QString target = LocalPathUnderRoot(staging, DriveLessRelativePath(source));
        if (target.isEmpty()) {
            Warn(QStringLiteral("HandleMaxNoticeLine: refused %1").arg(source));
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        CopyReplacing(source, target);
    }

    const QString archive = staging + QString::fromStdString(EXT_MODEL_ARCHIVE);
    const QString title = kMaxTitle.arg(QFileInfo(archive).baseName());
    if (!PackFolder(staging, archive)) {
        Warn(QStringLiteral("HandleMaxNoticeLine: pack failed %1").arg(staging));
        RecordFailedUpload(title, archive);
        return;
    }
    if (!UploadFlowMayGoOn(QStringLiteral("HandleMaxNoticeLine")))
        return;
    UploadFileTask task(0, QString(), archive, QString::fromLatin1(GetFileMd5(archive)), 2);
    int id = 0;
    TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, title, archive, false);
    task.SetRecordId(id);
    task.SetThumbPath(MakeMaxThumb(modelCopy));
    if (AppendUploadTask(task))
        StartUploadTimer();
}
