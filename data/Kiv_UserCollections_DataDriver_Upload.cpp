// Uploads into albums: the pre-check, the multipart upload of one file and the queued uploads an album page
// shows in front of its models.
#include "AccountSession.h"
#include "AlbumUploaderRole.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "FileHelpers.h"
#include "FolderPaths.h"
#include "GuiThreadWait.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "PathGlobals.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <json/value.h>

namespace {

// The form fields and the default picture of a file type.
struct UploadFields {
    const char* file;
    const char* md5;
    const char* picture;
};

UploadFields FieldsOf(int fileType) {
    switch (fileType) {
    case 2:
        return {"max_model", "max_md5", "bg_max_file.png"};
    case 3:
        return {"ue4_model", "ue4_md5", "bg_ue4_file.png"};
    default:
        return {"skp_model", "md5", "bg_skp_file.png"};
    }
}

// The 3ds Max upload flows stage a thumbnail in a folder named "<export folder>_etc" or in a folder of
// their own under the data folder's "Temp_Locals/".
bool IsMaxStagingFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(clean).fileName().endsWith(QLatin1String("_etc")))
        return true;
    if (g_UserDataPath.isEmpty())
        return false;
    const QString staging = g_UserDataPath + QStringLiteral("Temp_Locals");
    return IsFolderOrInside(folder, staging) && !IsFolderOrInside(staging, folder);
}

void WarnKept(const QString& what, const QString& path) {
    LogWriter::Instance()->Write(QStringLiteral("ApiUploadFileToAlbum: kept %1 %2, not made by the upload")
                                     .arg(what, QDir::toNativeSeparators(path)),
                                 2);
}

} // namespace

bool Kiv_UserCollections_DataDriver::ApiGetModelsUploadCheckListByMd5(
    QMap<QString, QString> md5ToPath, int albumId, QMap<QString, ShowItemDataModel>* rejected) {
    const QString body = QStringLiteral("md5s=") + md5ToPath.keys().join(QLatin1Char(','));
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Record, Post, PathOf(API_MODEL_UCHECK, albumId), body, reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiGetModelsUploadCheckListByMd5."), reply);
        UiNotify::ShowTaskTip(QStringLiteral("操作失败:ApiGetModelsUploadCheckListByMd5."));
        return false;
    }
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    for (const char* group : {"disabled", "colls", "exists"}) {
        const Json::Value refused = MemberOf(root, group);
        if (!refused.isArray())
            continue;
        const QString code = QString::fromLatin1(group);
        for (const Json::Value& item : refused) {
            const QString md5 = ReplyText::TextOf(item, "md5");
            CacheItemState known;
            known.SetKind(1);
            known.SetId(ReplyText::IntOf(item, "id"));
            known.SetName(code);
            if (rejected)
                rejected->insert(md5, known.ToShowItemDataModel());
            int recordId = 0;
            history->AddUploadRecord(&recordId, md5ToPath.value(md5), code, true);
        }
    }
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiUploadFileToAlbum(int albumId, int categoryId, QString name,
                                                          QString filePath, QString md5, QString thumbPath,
                                                          int recordId, int fileType) {
    // The upload is the account's of the work that sends it (AccountSession::OfThisWork): signed out before
    // it goes, it is not sent, and its record says why; nothing of it is told to whoever is signed in now.
    const AccountSession::Id own = AccountSession::OfThisWork();
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    if (AccountSession::HasEnded(own.serial)) {
        if (recordId != 0)
            history->StopUploadAtSignOut(recordId, filePath, own.userId);
        if (fileType == 2 && !thumbPath.isEmpty())
            RemoveMaxStaging(thumbPath, filePath);
        return false;
    }
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    if (cache->GetCurrentAlbumId() == albumId)
        emit signal_file_upload_done(false, md5, QString());

    const QUrl address(QString::fromStdString(URL_DESIGN_SITE + API_MODEL_ALBUM) + QLatin1Char('/') +
                       QString::number(albumId));
    if (name.isEmpty() && QFileInfo(filePath).isFile())
        name = QFileInfo(filePath).baseName();
    if (categoryId < 1)
        categoryId = kDefaultCategory;
    const UploadFields fields = FieldsOf(fileType);
    const QMap<QString, QString> textFields{{QStringLiteral("name"), name},
                                            {QStringLiteral("category"), QString::number(categoryId)},
                                            {QString::fromLatin1(fields.md5), md5}};
    const QString thumb = thumbPath.isEmpty()
                              ? g_AppDirPath + QStringLiteral("/etc/") + QString::fromLatin1(fields.picture)
                              : thumbPath;
    const QMap<QString, QString> fileFields{{QString::fromLatin1(fields.file), filePath},
                                            {QStringLiteral("thumb"), thumb}};

    QByteArray answer;
    int httpStatus = 0;
    bool signedOut = false;
    // Cut short by the sign-out (not sent, or stopped on its way) rather than answered.
    bool cut = false;
    if (AlbumUploaderRole* uploader = AlbumUploaderRole::Create()) {
        uploader->SetModelFileTask(QString(), filePath, recordId);
        QObject* worker = uploader->Notifier();
        QEventLoop loop;
        connect(worker, SIGNAL(signal_loop_quit()), &loop, SLOT(quit()));
        // A sign-out stops it as its idle limit does, through the worker's handleTimeOut()
        // (AlbumUploaderRole::Notifier), which ends the wait and reports the failure once.
        bool stopped = false;
        const auto stop = [worker, &stopped] {
            stopped = true;
            QMetaObject::invokeMethod(worker, "handleTimeOut", Qt::DirectConnection);
        };
        const SessionWait session(&loop, stop);
        // A worker that refused the form sends nothing and never signals: no wait. The token is the one of
        // the session just checked, in one read: a sign-out and a sign-in after the check cannot put the
        // next account's token on this account's file.
        QString token;
        const bool sent = session.TokenToSend(&token) &&
                          uploader->UploadMultipart(address, textFields, fileFields, token);
        if (sent && !stopped && !session.Ended()) {
            CheckWaitOffGuiThread(address.toString());
            loop.exec();
        }
        signedOut = session.Ended();
        cut = signedOut && (!sent || stopped || uploader->GetHttpStatus() == 0);
        answer = uploader->GetAnswer();
        httpStatus = uploader->GetHttpStatus();
        if (sent) {
            history->ReleaseUploadWorker(worker);
        } else {
            history->slot_ModelFile_Finishedloading(uploader->GetTaskId(), false);
            delete worker;
        }
    } else if (recordId != 0) {
        history->slot_ModelFile_Finishedloading(recordId, false);
    }

    // Stopped by its account's sign-out: its record says so, and nothing of it is told to whoever is signed
    // in now. One the service answered before the sign-out ends as its answer says.
    if (signedOut) {
        if (cut && recordId != 0)
            history->StopUploadAtSignOut(recordId, filePath, own.userId);
        if (fileType == 2 && !thumbPath.isEmpty())
            RemoveMaxStaging(thumbPath, filePath);
        return false;
    }
    const QString answerText = QString::fromUtf8(answer);
    Json::Value root;
    bool ok = false;
    if (ParseReply(ReplyKind::Fields, QStringLiteral("ApiUploadFileToAlbum"), answerText, root)) {
        const int status = ReplyText::IntOf(root, "status");
        ok = status == 200 || status == 201 || status == 403;
        if (ok)
            UiNotify::ShowTaskTip(QStringLiteral("我的模型上传:%1,成功").arg(name));
    } else {
        const QString message = QStringLiteral("操作失败:ApiUploadFileToAlbum@code=%1|").arg(httpStatus);
        LogFailure(message, answerText);
        UiNotify::ShowTaskTip(message);
    }

    if (cache->GetCurrentAlbumId() == albumId) {
        emit signal_file_upload_done(true, md5, answerText);
        emit signal_file_upload_list_changed();
    }
    if (albumId == 0)
        emit signal_look_album(0);

    if (fileType == 2 && !thumbPath.isEmpty())
        RemoveMaxStaging(thumbPath, filePath);
    return ok;
}

void Kiv_UserCollections_DataDriver::RemoveMaxStaging(const QString& thumbPath, const QString& filePath) {
    const QString folder = QFileInfo(thumbPath).absolutePath();
    if (IsMaxStagingFolder(folder))
        DeleteDirectory(folder, false);
    else
        WarnKept(QStringLiteral("folder"), folder);
    if (filePath.endsWith(QString::fromStdString(EXT_MODEL_ARCHIVE)))
        QFile::remove(filePath);
    else
        WarnKept(QStringLiteral("file"), filePath);
}

int Kiv_UserCollections_DataDriver::AddQueuedUploadsOfAlbum(int albumId, ItemMap* out) {
    int n = 0;
    QMutexLocker lock(&uploadQueueMutex);
    for (const UploadFileTask& task : std::as_const(uploadQueue)) {
        if (task.GetAlbumId() != albumId)
            continue;
        ++n;
        ShowItemDataModel tile = task.ToShowItemDataModel();
        tile.SetName(n == 1 ? QStringLiteral("正在上传") : QStringLiteral("等待上传"));
        if (out)
            out->insert(n, tile);
    }
    return n;
}

bool Kiv_UserCollections_DataDriver::AppendUploadTask(const UploadFileTask& task) {
    // The task is the account's of the work that queues it (the user's action): only that session sends it.
    const AccountSession::Id session = AccountSession::OfThisWork();
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    if (session.IsNone()) {
        // Nobody signed in: it belongs to no account, and must not go out for whoever signs in next.
        if (task.GetRecordId() != 0)
            history->slot_ModelFile_Finishedloading(task.GetRecordId(), false);
        return false;
    }
    UploadFileTask queued = task;
    queued.SetSession(session);
    {
        // Judged under the queue's lock: a sign-out either finds the task queued (StopUploadsOfSession), or
        // has ended the session before it is seen here.
        QMutexLocker lock(&uploadQueueMutex);
        if (!AccountSession::HasEnded(session.serial)) {
            uploadQueue.append(queued);
            return true;
        }
    }
    if (task.GetRecordId() != 0)
        history->StopUploadAtSignOut(task.GetRecordId(), task.GetFilePath(), session.userId);
    return false;
}
