// The model-library calls of the design service. Their paths begin with "/", so after the design base
// (which ends with "/") the request path holds "//", as the service has them.
#include "Kiv_ModelLib_DataDriver.h"
#include "AccountSession.h"
#include "EndpointConstants.h"
#include "GuiThreadWait.h"
#include "Kiv_ModelLib_Uploader.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"
#include "Md5.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TransferHistory_DataDriver.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <json/value.h>

namespace {

const QStringList kFixedSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                 QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("zip"),
                                 QStringLiteral("rar")};

QString Token() {
    return Login_DataDriver::Instance()->GetToken();
}

void LogWarn(const QString& text) {
    LogWriter::Instance()->Write(text, 2);
}

} // namespace

bool Kiv_ModelLib_DataDriver::ApiGetFileTypeList() {
    int status = -1;
    const QString reply =
        GetDesign(QString::fromStdString(API_MODEL_FILE_TYPE_LIST), QString(), Token(), &status, false);
    Json::Value json;
    if (!IsHttpOk(status) || !ParseReply(ReplyKind::List, QStringLiteral("ApiGetFileTypeList"), reply, json))
        return false;
    QMutexLocker lock(&typesMutex);
    fileTypes.clear();
    if (json.isArray())
        for (const Json::Value& type : json)
            fileTypes.insert(ReplyText::IntOf(type, "id"), ReplyText::TextOf(type, "suffix"));
    acceptedSuffixes = fileTypes.values();
    acceptedSuffixes.append(kFixedSuffixes);
    return true;
}

bool Kiv_ModelLib_DataDriver::ApiGetModelIdByMd5(const QString& path, int* id) {
    const QString md5 = QString::fromLatin1(GetFileMd5(path));
    int status = -1;
    const QString reply =
        GetDesign(QString::fromStdString(API_MODEL_ID_BY_MD5) + md5, QString(), Token(), &status, false);
    Json::Value json;
    if (!IsHttpOk(status) ||
        !ParseReply(ReplyKind::Fields, QStringLiteral("ApiGetModelIdByMd5"), reply, json)) {
        LogWarn(QStringLiteral("操作失败:ApiGetModelIdByMd5.") + ReplyText::RedactSecrets(reply));
        return false;
    }
    if (id)
        *id = ReplyText::IntOf(json, "id");
    return true;
}

bool Kiv_ModelLib_DataDriver::ApiCreateMainModel(const QString& name, int category,
                                                 const QString& thumbnailPath, int* modelId) {
    return UploadForm(
        API_MODEL_CREATE, name + QStringLiteral("缩略图"), thumbnailPath,
        {{QStringLiteral("model_category"), QString::number(category)}, {QStringLiteral("name"), name}},
        {{QStringLiteral("thumb_pic"), thumbnailPath}}, QStringLiteral("Fail@ApiCreateMainModel:"), modelId);
}

bool Kiv_ModelLib_DataDriver::ApiFileCreate(int modelId, const QString& path) {
    return UploadForm(API_MODEL_FILE_CREATE, QFileInfo(path).fileName(), path,
                      {{QStringLiteral("file_type"), QString::number(FileTypeIdOfPath(path))},
                       {QStringLiteral("model"), QString::number(modelId)}},
                      {{QStringLiteral("model_file"), path}}, QStringLiteral("Fail@ApiFileCreate:"), nullptr);
}

bool Kiv_ModelLib_DataDriver::UploadForm(const std::string& path, const QString& recordTitle,
                                         const QString& recordPath, const QMap<QString, QString>& fields,
                                         const QMap<QString, QString>& files, const QString& failurePrefix,
                                         int* id) {
    int recordId = 0;
    TransferHistory_DataDriver::Instance()->AddUploadRecord(&recordId, recordTitle, recordPath, false);
    auto* uploader = new Kiv_ModelLib_Uploader();
    uploader->SetModelFileTask(QString(), recordPath, recordId);

    bool ok = false;
    QEventLoop loop;
    connect(uploader, &iHttpUploadS::signal_loop_quit, &loop, &QEventLoop::quit);
    const QUrl address(QString::fromStdString(URL_DESIGN_SITE + path));
    // The upload is its account's (the session of the work): nothing goes out once that account has signed
    // out, and a sign-out stops it as its idle limit does.
    bool stopped = false;
    const auto stop = [uploader, &stopped] {
        stopped = true;
        uploader->handleTimeOut();
    };
    const SessionWait session(&loop, stop);
    // The token of the session just checked, in one read: a sign-out and a sign-in after the check cannot
    // put the next account's token on this account's file.
    QString token;
    const bool sent = session.TokenToSend(&token) && uploader->UploadMultipart(address, fields, files, token);
    if (sent && !stopped && !session.Ended()) {
        CheckWaitOffGuiThread(address.toString());
        loop.exec();
    }
    // Cut short by the sign-out rather than answered: its record says so. One the service answered first
    // ends as its answer says.
    const bool cut = session.Ended() && (!sent || stopped || uploader->GetHttpStatus() == 0);
    if (cut) {
        if (!sent)
            uploader->OnFinished(true);
        TransferHistory_DataDriver::Instance()->StopUploadAtSignOut(recordId, recordPath,
                                                                    session.Session().userId);
    } else if (sent) {
        const QString reply = QString::fromUtf8(uploader->GetAnswer());
        Json::Value json;
        if (ParseReply(ReplyKind::Fields, failurePrefix, reply, json)) {
            const int status = ReplyText::IntOf(json, "status");
            ok = status == 200 || status == 201 || status == 403;
            if (ok && id)
                *id = ReplyText::IntOf(json, "id");
        } else {
            LogWarn(failurePrefix + ReplyText::RedactSecrets(reply));
        }
    } else {
        LogWarn(failurePrefix + uploader->GetErrorText());
        uploader->OnFinished(true); // refused before sending: the upload record ends as failed
    }
    // The call may run on a worker thread, whose loop has ended.
    TransferHistory_DataDriver::Instance()->ReleaseUploadWorker(uploader);
    return ok;
}

bool Kiv_ModelLib_DataDriver::ApiGetFileListByModelId(int modelId, QString* text) {
    int status = -1;
    const QString reply =
        GetDesign(QString::fromStdString(API_MODEL_FILE_LIST_BY_MODEL_ID) + QString::number(modelId),
                  QString(), Token(), &status, false);
    if (text)
        *text = reply;
    return IsHttpOk(status);
}
