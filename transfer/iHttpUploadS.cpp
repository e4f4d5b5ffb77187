/*
 * Sends one POST at a time and gathers its answer in memory. UploadMultipart and UploadFile check
 * state and address, build the whole body, post it and pass the reply to send(), which wires the
 * signals and arms the idle timer. The member reply marks a running upload, and the slots use it
 * to drop notices of other replies. At the end replyFinished has to run first, storing answer and
 * status and emitting signal_loop_quit; httpFinished then clears reply and calls OnFinished with
 * failed. Timeouts and oversized answers take the same way by aborting the reply.
 */
#include "iHttpUploadS.h"
#include "TransferProgress.h"

#include "DataDriver.h"
#include "EndpointConstants.h"
#include "StringConvert.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

#include <atomic>

#include <new>

namespace {

const QByteArray kCrLf = "\r\n";

std::atomic<int> s_defaultTimeoutSeconds{130};

// Delimiter and header lines travel in the local code page (GBK), values in UTF-8.
QByteArray headerBytes(const QString& text) {
    return ToLocal8Bit(text);
}

} // namespace

iHttpUploadS::iHttpUploadS(QObject* parent, QObject* bar)
    : QObject(parent), manager(new QNetworkAccessManager(this)), progressBar(bar),
      timeoutTimer(new QTimer(this)) {
    // Connected once, while send() connects the signals of a single reply. The manager passes on a
    // reply's end before slots connected after post() hear of it, so replyFinished still finds
    // reply set.
    connect(manager, &QNetworkAccessManager::finished, this, &iHttpUploadS::replyFinished);
    connect(timeoutTimer, &QTimer::timeout, this, &iHttpUploadS::handleTimeOut);
}

iHttpUploadS::~iHttpUploadS() {
    // The derived part is already destroyed here, so a late signal must not lead to the pure
    // virtual OnFinished; the links are cut before anything is released.
    manager->disconnect(this);
    if (reply) {
        reply->disconnect(this);
        reply->deleteLater();
    }
    timeoutTimer->stop();
    manager->deleteLater();
}

QByteArray iHttpUploadS::GetAnswer() const {
    return answer;
}

int iHttpUploadS::GetHttpStatus() const {
    return httpStatus;
}

QString iHttpUploadS::GetErrorText() const {
    return errorText;
}

void iHttpUploadS::SetErrorText(const QString& text) {
    qDebug() << text;
    errorText = text;
}

void iHttpUploadS::SetDefaultTimeoutSeconds(int seconds) {
    s_defaultTimeoutSeconds.store(seconds < 0 ? 0 : seconds);
}

int iHttpUploadS::DefaultTimeoutSeconds() {
    return s_defaultTimeoutSeconds.load();
}

void iHttpUploadS::SetTimeoutSeconds(int seconds) {
    timeoutSeconds = seconds < 0 ? 0 : seconds;
}

// Call between uploads: send() does not clear failed, so without this an upload after a failed one
// would be reported as failed too. The progress bar is dropped as well, while answer, httpStatus
// and the timeout stay.
void iHttpUploadS::Reset() {
    failed = false;
    errorText.clear();
    progressBar = nullptr;
    timeoutTimer->stop();
}

void iHttpUploadS::SetRandomSource(RandomSource source) {
    randomSource = std::move(source);
}

bool iHttpUploadS::checkIdle() {
    if (!reply)
        return true;
    // One request at a time: the running upload's caller is still waiting for its end.
    SetErrorText(QStringLiteral("Error:an upload is running"));
    return false;
}

bool iHttpUploadS::checkAddress(const QUrl& address) {
    if (!address.isValid()) {
        SetErrorText(QStringLiteral("Error:URL has specify a invalid name."));
        return false;
    }
    const QString scheme = address.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        SetErrorText(QStringLiteral("Error:URL must start with 'http:'"));
        return false;
    }
    if (address.path().isEmpty()) {
        SetErrorText(QStringLiteral("Error:URL's path is empty."));
        return false;
    }
    return true;
}

QByteArray iHttpUploadS::makeBoundary() {
    quint32 numbers[3];
    if (randomSource) {
        for (quint32& n : numbers)
            n = randomSource();
    } else {
        // Seeded with the time in whole seconds: two uploads started in one second share a boundary.
        QRandomGenerator generator(quint32(QDateTime::currentSecsSinceEpoch()));
        for (quint32& n : numbers)
            n = generator.bounded(32768u);
    }
    // 27 dashes, then the three numbers in decimal without separators: 5, 120 and 32767 give 27
    // dashes followed by 512032767. The built-in numbers stay below 32768, so the boundary has 30
    // to 42 characters.
    QByteArray boundary(27, '-');
    for (quint32 n : numbers)
        boundary += QByteArray::number(n);
    return boundary;
}

// Parts follow key order within each map, texts before files. body is written after the last file
// has been read, so a file that is missing, empty or cannot be opened fails the call with body
// untouched.
bool iHttpUploadS::buildMultipart(const QByteArray& boundary, const QMap<QString, QString>& textFields,
                                  const QMap<QString, QString>& fileFields, QByteArray* body) {
    QList<QByteArray> parts;
    for (auto it = textFields.constBegin(); it != textFields.constEnd(); ++it) {
        QByteArray part =
            headerBytes(QStringLiteral("Content-Disposition: form-data; name=\"%1\"").arg(it.key()));
        part += kCrLf + headerBytes(QStringLiteral("Content-Transfer-Encoding: 8bit")) + kCrLf + kCrLf;
        part += it.value().toUtf8();
        parts.append(part);
    }
    for (auto it = fileFields.constBegin(); it != fileFields.constEnd(); ++it) {
        const QString& path = it.value();
        const QFileInfo info(path);
        if (!info.exists() || info.size() <= 0) {
            SetErrorText(QStringLiteral("Error:error file path"));
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            SetErrorText(QStringLiteral("Error:error file open"));
            return false;
        }
        // arg() with two values fills both places in one pass, so a %2 inside the key is not
        // replaced by the path. The path goes out as given, directories included.
        QByteArray part =
            headerBytes(QStringLiteral("Content-Disposition: form-data; name=\"%1\"; filename=\"%2\"")
                            .arg(it.key(), path));
        part += kCrLf + headerBytes(QStringLiteral("Content-Transfer-Encoding: 8bit")) + kCrLf + kCrLf;
        part += file.readAll();
        file.close();
        parts.append(part);
    }

    const QByteArray between = kCrLf + "--" + boundary + kCrLf;
    const QByteArray closing = kCrLf + "--" + boundary + "--" + kCrLf;
    body->clear();
    *body += "--" + boundary + kCrLf;
    // Two parts A and B give: opening line, A, between, B, closing. The line break that starts
    // between and closing belongs to the delimiter, not to the content before it.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        *body += parts.at(i);
        *body += i + 1 < parts.size() ? between : closing;
    }
    return true;
}

// False means nothing was posted: neither signal_loop_quit nor OnFinished follows for this call,
// so the caller must not wait; errorText holds the reason.
bool iHttpUploadS::UploadMultipart(const QUrl& address, QMap<QString, QString> textFields,
                                   QMap<QString, QString> fileFields, const QString& token) {
    if (!checkIdle() || !checkAddress(address))
        return false;
    QByteArray boundary;
    QByteArray body;
    try {
        boundary = makeBoundary();
        if (!buildMultipart(boundary, textFields, fileFields, &body))
            return false;
    } catch (const std::exception&) {
        SetErrorText(QStringLiteral("Error:error try chtch"));
        return false;
    }

    QNetworkRequest request(address);
    // A redirect is not followed: the 3xx answer ends the upload and GetHttpStatus gives its code.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    request.setHeader(QNetworkRequest::ContentLengthHeader, qint64(body.size()));
    request.setRawHeader("Referer", ToLocal8Bit(QString::fromStdString(URL_STATIC_ALT)));
    request.setRawHeader("Authorization", ToLocal8Bit(QStringLiteral("Token  ") + token));
    send(manager->post(request, body));
    return true;
}

// The file's bytes are the whole body, with no form framing and no Authorization header. An empty
// file is accepted here and sent as an empty body, unlike in buildMultipart.
bool iHttpUploadS::UploadFile(const QUrl& address, const QString& path) {
    if (!checkIdle() || !checkAddress(address))
        return false;
    if (path.isEmpty()) {
        SetErrorText(QStringLiteral("Error:invalid filePath."));
        return false;
    }
    url = address;
    targetPath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetErrorText(QStringLiteral("Error:Cannot open file."));
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    request.setRawHeader("Referer", ToLocal8Bit(QString::fromStdString(URL_STATIC_ALT)));
    send(manager->post(request, content));
    return true;
}

void iHttpUploadS::send(QNetworkReply* sent) {
    reply = sent;
    httpStatus = 0;
    connect(sent, &QNetworkReply::uploadProgress, this, &iHttpUploadS::replayUploadProgress);
    connect(sent, &QNetworkReply::errorOccurred, this, &iHttpUploadS::slotError);
    connect(sent, &QNetworkReply::finished, this, &iHttpUploadS::httpFinished);
    // An answer past the data drivers' reply limit is no answer of the service: stopped as a failure
    // (its held bytes go with the abort) instead of being gathered whole.
    const auto judgeLength = [this, sent]() {
        constexpr qint64 limit = DataDriver::kMaxReplyBytes;
        const QVariant announced = sent->header(QNetworkRequest::ContentLengthHeader);
        // The body is not read before the end, so bytesAvailable() is what has arrived so far. An
        // announced length can stop the answer early; the count covers answers that announce none.
        // Exactly the limit still passes.
        if (!isCurrent(sent) ||
            (sent->bytesAvailable() <= limit && !(announced.isValid() && announced.toLongLong() > limit)))
            return;
        failed = true;
        sent->abort();
    };
    connect(sent, &QNetworkReply::metaDataChanged, this, judgeLength);
    connect(sent, &QNetworkReply::readyRead, this, judgeLength);
    if (timeoutSeconds > 0)
        timeoutTimer->start(timeoutSeconds * 1000);
}

bool iHttpUploadS::isCurrent(QObject* from) const {
    return reply && from == reply;
}

void iHttpUploadS::replayUploadProgress(qint64 done, qint64 total) {
    if (!isCurrent(sender()))
        return;
    OnProgress(done, total);
    if (progressBar && total != 0)
        ShowTransferProgress(progressBar, done, total);
    // A notice opens a full new period, so a slow upload may outlast the limit while bytes move.
    // Arriving answer bytes do not restart it: after the last progress notice the answer has one
    // period, 130 s by default, to end.
    timeoutTimer->stop();
    if (timeoutSeconds > 0)
        timeoutTimer->start(timeoutSeconds * 1000);
}

// Qt reports the error ahead of the end, so failed is set when httpFinished reads it. HTTP error
// statuses arrive here too: a 404 gives code 203.
void iHttpUploadS::slotError(QNetworkReply::NetworkError code) {
    if (!isCurrent(sender()))
        return;
    qDebug() << "error:" << int(code);
    SetErrorText(QStringLiteral("Error:NetworkError code:%1").arg(int(code)));
    failed = true;
}

void iHttpUploadS::slotReadyRead() {
    if (!isCurrent(sender()) || !targetFile.isOpen())
        return;
    targetFile.write(reply->readAll());
}

void iHttpUploadS::replyFinished(QNetworkReply* finished) {
    if (!reply || finished != reply)
        return;
    answer = finished->readAll();
    httpStatus = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    emit signal_loop_quit();
    qDebug() << "upload finished";
}

void iHttpUploadS::httpFinished() {
    if (!isCurrent(sender()))
        return;
    qDebug() << "all finished";
    timeoutTimer->stop();
    detachReply(false);
    OnFinished(failed);
}

void iHttpUploadS::handleTimeOut() {
    qDebug() << "time out..";
    timeoutTimer->stop();
    if (targetFile.isOpen())
        targetFile.close();
    if (!reply)
        return;
    // Stopping the stalled answer runs the usual end: the caller's wait ends and the failure is reported
    // once.
    failed = true;
    // abort() emits the error and the end before it returns, so slotError, replyFinished and
    // httpFinished normally run inside this call and reply is null afterwards.
    reply->abort();
    if (reply) {
        // The answer had already ended without its notices reaching us: end the wait here.
        detachReply(false);
        emit signal_loop_quit();
        OnFinished(true);
    }
}

// reply is cleared and the slots are cut before a requested abort, so the abort's own end signal
// cannot come back into httpFinished.
void iHttpUploadS::detachReply(bool abort) {
    if (!reply)
        return;
    QNetworkReply* r = reply;
    reply = nullptr;
    r->disconnect(this);
    if (abort)
        r->abort();
    r->deleteLater();
}
