// SketchUp files reaching a component: the multipart form of "prj/api/skp/" and the upload of one file the
// user picks for a component.
#include "Kiv_UserProject_DataDriver.h"
#include "AccountSession.h"
#include "EndpointConstants.h"
#include "GuiThreadWait.h"
#include "IF_FileChooser.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserProject_Uploader.h"
#include "Md5.h"
#include "ProjectFileNames.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TransferHistory_DataDriver.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

#include <json/value.h>

namespace {
// How much older than its model a thumbnail may be.
constexpr int kThumbnailLagSeconds = 5;
const QString kCreateSkpFailed = QStringLiteral("操作失败:ApiCreateSkp.");
} // namespace

bool Kiv_UserProject_DataDriver::ApiCreateSkp(int componentId, const QString& componentTitle, int isDefault,
                                              const QString& skpPath, const QString& picturePath, int* fileId,
                                              Kiv_UserProject_Uploader* uploader) {
    bool reported = false;
    return CreateSkp(componentId, componentTitle, isDefault, skpPath, picturePath, fileId, uploader,
                     &reported);
}

bool Kiv_UserProject_DataDriver::CreateSkp(int componentId, const QString& componentTitle, int isDefault,
                                           const QString& skpPath, const QString& picturePath, int* fileId,
                                           Kiv_UserProject_Uploader* uploader, bool* reported) {
    const QMap<QString, QString> fields{{QStringLiteral("is_default"), QString::number(isDefault)},
                                        {QStringLiteral("md5"), QString::fromLatin1(GetFileMd5(skpPath))},
                                        {QStringLiteral("prj_component"), QString::number(componentId)}};
    const QMap<QString, QString> files{{QStringLiteral("skp_file"), skpPath},
                                       {QStringLiteral("skp_pic"), picturePath}};

    Kiv_UserProject_Uploader* own = nullptr;
    if (!uploader) {
        own = uploader = new Kiv_UserProject_Uploader();
        uploader->SetModelFileTask(QStringLiteral("组件:%1,上传").arg(componentTitle), skpPath, 0);
    }
    QEventLoop loop;
    connect(uploader, &iHttpUploadS::signal_loop_quit, &loop, &QEventLoop::quit);
    const QUrl address(QString::fromStdString(URL_DESIGN_SITE + API_PRJ_SKP));
    // The upload is its account's (the session of the work): nothing goes out once that account has signed
    // out, and a sign-out stops it as its idle limit does.
    bool stopped = false;
    const auto stop = [uploader, &stopped] {
        stopped = true;
        uploader->handleTimeOut();
    };
    const SessionWait session(&loop, stop);
    const int ownRecord = own ? own->GetTaskId() : 0;
    // The token of the session just checked, in one read: a sign-out and a sign-in after the check cannot
    // put the next account's token on this account's file.
    QString token;
    const bool sent = session.TokenToSend(&token) && uploader->UploadMultipart(address, fields, files, token);
    if (sent) {
        if (!stopped && !session.Ended()) {
            CheckWaitOffGuiThread(address.toString());
            loop.exec();
        }
    } else
        uploader->OnFinished(true); // refused before sending: the upload record ends as failed
    const QString reply = QString::fromUtf8(uploader->GetAnswer());
    const bool cut = session.Ended() && (!sent || stopped || uploader->GetHttpStatus() == 0);
    // Its end has reached the transfer history before the wait ended; it goes there, as the call's thread
    // may be a worker whose loop has ended.
    if (own)
        TransferHistory_DataDriver::Instance()->ReleaseUploadWorker(own);
    // Stopped by its account's sign-out: its record says so, and nothing is told to whoever is signed in now.
    if (session.Ended()) {
        if (cut && ownRecord != 0)
            TransferHistory_DataDriver::Instance()->StopUploadAtSignOut(ownRecord, skpPath,
                                                                        session.Session().userId);
        *reported = true;
        return false;
    }

    Json::Value json;
    if (!ParseReply(ReplyKind::Record, QStringLiteral("ApiCreateSkp"), reply, json)) {
        Log(kCreateSkpFailed + ReplyText::RedactSecrets(reply), 2);
        UiNotify::ShowTaskTip(kCreateSkpFailed);
        *reported = true;
        return false;
    }
    const int status = ReplyText::IntOf(json, "status");
    if (status != 200 && status != 201)
        return false;
    if (fileId)
        *fileId = ReplyText::IntOf(json, "id");
    return true;
}

bool Kiv_UserProject_DataDriver::ChooseComponentSkp(int projectId, const QMap<QString, QString>& names,
                                                    QString* skpPath, QString* picturePath) {
    QString root;
    if (!GetProjectDownloadLocalPath(projectId, &root)) {
        Log(QStringLiteral("@Kiv_UserProject_DataDriver::DownloadingProjectToLocal:read_sql_data_error"), 2);
        root.clear();
    }
    // The folder that synchronisation gives the files of the components beside the main one.
    const QString mainName = names.value(QStringLiteral("main_component_name"));
    const QString startFolder =
        root.isEmpty() || mainName.isEmpty() ? root : root + ProjectFileNames::SafeSegment(mainName, 0);
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    QString path = chooser ? chooser->ChooseFile(QStringLiteral("选择要上传的SKP文件(缩略图要在同一目录下):"),
                                                 startFolder, QStringLiteral("skp (*.skp)"))
                           : QString();
    if (path.isEmpty())
        return false;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    UiNotify::ShowTaskTip(QStringLiteral("开始上传组件文件"));

    const QFileInfo model(path);
    if (model.suffix() != QLatin1String("skp")) {
        UiNotify::ShowTaskTip(QStringLiteral("错误：选择的不是skp文件"));
        return false;
    }
    const QString thumbnail = ProjectFileNames::ThumbnailPathOf(path, Qt::CaseSensitive);
    const QFileInfo picture(thumbnail);
    if (!picture.exists()) {
        UiNotify::ShowTaskTip(QStringLiteral("错误：该目录下没有同名jpeg缩略图文件"));
        return false;
    }
    if (picture.lastModified().addSecs(kThumbnailLagSeconds) < model.lastModified()) {
        UiNotify::ShowTaskTip(QStringLiteral("错误：上传前请先用Halvo插件为您的skp生成一张缩略图"));
        return false;
    }
    *skpPath = path;
    *picturePath = thumbnail;
    return true;
}

bool Kiv_UserProject_DataDriver::UploadComponentSkp(int componentId, const QMap<QString, QString>& names,
                                                    const QString& skpPath, const QString& picturePath,
                                                    const AccountSession::Id& session) {
    const QString title = names.value(QStringLiteral("component_name"));
    // The upload is the account's of the click: its waits belong to that session, whatever is current.
    const AccountSession::Scope scope(session);
    // Its account signed out before its turn came: not sent, and stopped in that account's history.
    if (AccountSession::HasEnded(session.serial)) {
        TransferHistory_DataDriver::Instance()->RecordStoppedUpload(skpPath, session.userId);
        return false;
    }
    int fileId = 0;
    bool reported = false;
    const bool ok = CreateSkp(componentId, title, 1, skpPath, picturePath, &fileId, nullptr, &reported);
    // Only a success is reported as done; a failure is told once.
    if (ok)
        UiNotify::ShowTaskTip(QStringLiteral("上传组件文件完成"));
    else if (!reported)
        UiNotify::ShowTaskTip(kCreateSkpFailed);
    return ok;
}

CallExecutor* Kiv_UserProject_DataDriver::ComponentUploads() {
    return m_componentUploads;
}
