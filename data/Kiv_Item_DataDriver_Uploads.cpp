// Model uploads to the model library: files into the API service's file store, then the model's form.
#include "EndpointConstants.h"
#include "AccountSession.h"
#include "GuiThreadWait.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "StringConvert.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <json/value.h>

#include <atomic>
#include <memory>

namespace {

constexpr int kDefaultIdleLimitMs = 130000;
std::atomic<int> s_idleLimitMs{0};

// The store answers with a few hundred bytes of JSON; anything far beyond that is not an answer.
constexpr qsizetype kMaxAnswerBytes = 1024 * 1024;
const QByteArray kBoundary = QByteArrayLiteral("AaB03x");
const QString kNoContent = QStringLiteral("暂无");

// The file store's description of one stored file.
struct StoredFile {
    bool ok = false;
    Json::Value cloudFileId;
    QString url;
    Json::Value size;
    QString thumbnail;
};

StoredFile ReadStoredFile(const QString& answer) {
    StoredFile stored;
    Json::Value root;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("ApiUploadFileToKiv"), answer, root) ||
        !root.isObject() || !ReplyText::BoolOf(root, "isSuccess"))
        return stored;
    if (!ReplyText::Has(root, "files") || !root["files"].isArray() || root["files"].empty() ||
        !root["files"][0].isObject())
        return stored;
    const Json::Value& file = root["files"][0];
    stored.ok = true;
    stored.cloudFileId = ReplyText::Has(file, "cloudFileId") ? file["cloudFileId"] : Json::Value(0);
    stored.url = ReplyText::TextOf(file, "url");
    stored.size = ReplyText::Has(file, "size") ? file["size"] : Json::Value(0);
    stored.thumbnail = ReplyText::TextOf(file, "thumbnail");
    return stored;
}

// An integer of the answer in decimal; numbers sent as text are taken as they are.
QString Decimal(const Json::Value& v) {
    if (v.isIntegral())
        return QString::number(v.asLargestInt());
    if (v.isDouble())
        return QString::number(static_cast<qint64>(v.asDouble()));
    if (v.isString())
        return QString::fromStdString(v.asString()).trimmed();
    return QStringLiteral("0");
}

// The picture object of a freshly uploaded picture at position index of the picture list.
Json::Value NewPicture(const StoredFile& stored, int index) {
    Json::Value picture(Json::objectValue);
    picture["id"] = 0;
    picture["image"] = stored.url.toStdString();
    picture["cloudFileId"] = stored.cloudFileId;
    picture["thumb"] = stored.thumbnail.toStdString();
    picture["isDelete"] = 0;
    picture["isNewObj"] = true;
    picture["sortIndex"] = index;
    picture["content"] = "";
    return picture;
}

// A present picture as the update sends it back: kept, or marked deleted.
Json::Value CurrentPicture(const Json::Value& current, int index, bool deleted) {
    Json::Value picture = current.isObject() ? current : Json::Value(Json::objectValue);
    picture["isNewObj"] = false;
    picture["sortIndex"] = index;
    if (deleted)
        picture["isDelete"] = 1;
    return picture;
}

// The fields every save and update carries, and the body: each field "key=value" in ascending key order,
// every key and value percent-encoded, so a value holding "&" or "=" (the picture addresses do) stays one
// value.
QString FinishModelForm(QMap<QString, QString>& form) {
    form[QStringLiteral("isFree")] = QStringLiteral("0");
    form[QStringLiteral("price")] = QStringLiteral("0");
    form[QStringLiteral("status")] = QStringLiteral("1");
    if (form.value(QStringLiteral("content")).isEmpty())
        form[QStringLiteral("content")] = kNoContent;
    if (form.value(QStringLiteral("measure")).isEmpty())
        form[QStringLiteral("measure")] = kNoContent;
    form[QStringLiteral("createUserId")] = QString::number(Login2_DataDriver::Instance()->GetUserId());
    QStringList pieces;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        pieces << DataDriver::PercentEncode(it.key()) + QLatin1Char('=') +
                      DataDriver::PercentEncode(it.value());
    return pieces.join(QLatin1Char('&'));
}

bool IsConfirmed(const QString& call, const QString& reply) {
    Json::Value root;
    return ParseReply(ReplyKind::Fields, call, reply, root) && root.isObject() &&
           ReplyText::BoolOf(root, "success");
}

QString StyledJson(const Json::Value& pictures) {
    return QString::fromStdString(pictures.toStyledString());
}

// The multipart part header names the file by the path the caller gave, as the store expects; a quote or a
// line break in it would end the header early and let the name write headers of its own.
QString PartFileName(const QString& path) {
    QString name = path;
    name.remove(QLatin1Char('"'));
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return name;
}

// One POST of the body, waiting in a local event loop while bytes keep moving either way. The answer, or
// "" when the exchange failed, went quiet for the idle limit or answered with more than an answer holds.
QString PostMultipart(const QUrl& address, const QByteArray& body) {
    // The loop first: on a thread that Qt did not start it gives the thread its event dispatcher.
    QEventLoop loop;
    std::unique_ptr<QNetworkAccessManager> manager(new QNetworkAccessManager);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("multipart/form-data; boundary=") + kBoundary);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(Kiv_Item_DataDriver::FileUploadIdleLimitMs());
    bool failed = false;
    QObject::connect(&idle, &QTimer::timeout, &loop, [&]() {
        failed = true;
        loop.quit();
    });

    QNetworkReply* reply = manager->post(request, body);
    QByteArray answer;
    QObject::connect(reply, &QNetworkReply::uploadProgress, &idle, [&]() { idle.start(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&]() {
        idle.start();
        answer += reply->read(kMaxAnswerBytes + 1 - answer.size());
        if (answer.size() > kMaxAnswerBytes) {
            failed = true;
            loop.quit();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    // The upload is its account's: a sign-out stops it as its idle limit does.
    const SessionWait session(&loop, [&]() {
        failed = true;
        loop.quit();
    });
    if (!reply->isFinished()) {
        CheckWaitOffGuiThread(address.toString());
        loop.exec();
    }
    idle.stop();

    if (!failed && answer.size() <= kMaxAnswerBytes)
        answer += reply->read(kMaxAnswerBytes + 1 - answer.size());
    failed = failed || !reply->isFinished() || answer.size() > kMaxAnswerBytes;
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    if (reply->isRunning())
        reply->abort();
    delete reply;
    manager.reset();
    return failed ? QString() : QString::fromUtf8(answer);
}

} // namespace

void Kiv_Item_DataDriver::SetFileUploadIdleLimitMs(int ms) {
    s_idleLimitMs.store(ms > 0 ? ms : 0);
}

int Kiv_Item_DataDriver::FileUploadIdleLimitMs() {
    const int set = s_idleLimitMs.load();
    return set > 0 ? set : kDefaultIdleLimitMs;
}

QString Kiv_Item_DataDriver::ApiUploadFileToKiv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Kiv_Item_DataDriver::ApiUploadFileToKiv=>Could not open file for reading: "
                 << file.fileName();
        return QString();
    }
    const QString type = QFileInfo(path).suffix().toLower() == QLatin1String("jpg")
                             ? QStringLiteral("image/jpeg")
                             : QStringLiteral("application/octet-stream");
    QByteArray body =
        ToLocal8Bit(QStringLiteral("--AaB03x\r\nContent-Disposition: form-data; name=\"attachment\"; "
                                   "filename=\"%1\"\r\nContent-Type: %2\r\n\r\n")
                        .arg(PartFileName(path), type));
    body += file.readAll();
    file.close();
    body += QByteArrayLiteral("\r\n--AaB03x--\r\n");

    Login2_DataDriver* account = Login2_DataDriver::Instance();
    const QString address = QString::fromStdString(URL_OLD_API) +
                            QStringLiteral("file/fileUpload?cloudFolderId=2001&userId=%1&userName=%2")
                                .arg(account->GetUserId())
                                .arg(PercentEncode(account->GetUploadName()));
    return PostMultipart(QUrl(address, QUrl::TolerantMode), body);
}

bool Kiv_Item_DataDriver::ApiSaveModel(QMap<QString, QString>& form, QMap<QString, QString>& paths) {
    const StoredFile model = ReadStoredFile(ApiUploadFileToKiv(paths.value(QStringLiteral("model_file"))));
    if (!model.ok)
        return false;
    form[QStringLiteral("skpCloudFileId")] = Decimal(model.cloudFileId);
    form[QStringLiteral("size")] = Decimal(model.size);
    form[QStringLiteral("skpModel")] = model.url;

    const StoredFile thumb = ReadStoredFile(ApiUploadFileToKiv(paths.value(QStringLiteral("thumb_file"))));
    if (thumb.ok)
        form[QStringLiteral("thumb")] = thumb.url;

    Json::Value pictures; // stays null, and is sent as "null", when no picture uploads
    const QStringList parts = paths.value(QStringLiteral("modelImgs")).split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i).isEmpty() || parts.at(i) == QLatin1String("del"))
            continue;
        const StoredFile picture = ReadStoredFile(ApiUploadFileToKiv(parts.at(i)));
        if (picture.ok)
            pictures.append(NewPicture(picture, i));
    }
    form[QStringLiteral("modelImgJson")] = StyledJson(pictures);
    form[QStringLiteral("categoryId")] = QStringLiteral("597");
    return IsConfirmed(QStringLiteral("ApiSaveModel"), PostApi(OLD_API_SAVE_MODEL, FinishModelForm(form)));
}

bool Kiv_Item_DataDriver::ApiUpdateModel(QMap<QString, QString>& form, QMap<QString, QString>& paths,
                                         const Json::Value& currentPictures) {
    const QString thumbPath = paths.value(QStringLiteral("thumb_file"));
    if (!thumbPath.isEmpty()) {
        const StoredFile thumb = ReadStoredFile(ApiUploadFileToKiv(thumbPath));
        if (thumb.ok)
            form[QStringLiteral("thumb")] = thumb.url;
    }

    const QString pictureList = paths.value(QStringLiteral("modelImgs"));
    if (!pictureList.isEmpty()) {
        const bool haveCurrent = currentPictures.isArray();
        Json::Value pictures;
        const QStringList parts = pictureList.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i) {
            const QString& part = parts.at(i);
            const bool hasCurrent = haveCurrent && Json::ArrayIndex(i) < currentPictures.size();
            const Json::Value current = hasCurrent ? currentPictures[Json::ArrayIndex(i)] : Json::Value();
            if (part.isEmpty()) {
                if (hasCurrent)
                    pictures.append(CurrentPicture(current, i, false));
                continue;
            }
            if (part == QLatin1String("del")) {
                if (hasCurrent)
                    pictures.append(CurrentPicture(current, i, true));
                continue;
            }
            // The present picture goes only once its replacement is stored; otherwise it stays.
            const StoredFile picture = ReadStoredFile(ApiUploadFileToKiv(part));
            if (hasCurrent)
                pictures.append(CurrentPicture(current, i, picture.ok));
            if (picture.ok)
                pictures.append(NewPicture(picture, i));
        }
        form[QStringLiteral("modelImgJson")] = StyledJson(pictures);
    }
    return IsConfirmed(QStringLiteral("ApiUpdateModel"),
                       PostApi(OLD_API_UPDATE_MODEL, FinishModelForm(form)));
}
