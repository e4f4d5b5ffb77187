#include "iHttpDownloadS.h"
#include "TransferProgress.h"

#include "EndpointConstants.h"
#include "StringConvert.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Index of the embedded address in the path of a ranged address text ("0,99http://..."), or -1.
qsizetype embeddedAddressIndex(const QString& path) {
    qsizetype best = -1;
    for (const QLatin1String scheme : {QLatin1String("http:"), QLatin1String("https:")}) {
        const qsizetype at = path.indexOf(scheme);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best;
}

} // namespace

iHttpDownloadS::iHttpDownloadS(QObject* parent, QObject* bar)
    : QObject(parent), manager(new QNetworkAccessManager(this)), progressBar(bar),
      timeoutTimer(new QTimer(this)) {
    connect(manager, &QNetworkAccessManager::finished, this, &iHttpDownloadS::replyFinished);
    connect(timeoutTimer, &QTimer::timeout, this, &iHttpDownloadS::handleTimeOut);
}

void iHttpDownloadS::watchReachability() {
    if (watchingReachability)
        return;
    watchingReachability = true;
    // Qt 6 tells about the network through QNetworkInformation; without a backend that reports
    // reachability the worker simply never hears of a loss. Only a running answer can be lost, so the
    // backend (a plugin that may ask the system bus) is loaded with the first request rather than with the
    // workers the client makes at start.
    static const bool reachabilityKnown =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (reachabilityKnown && QNetworkInformation::instance())
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                &iHttpDownloadS::slot_networkAccessibleChanged);
}

iHttpDownloadS::~iHttpDownloadS() {
    // The concrete worker is gone already: no notice of a running answer may reach the hooks any more.
    manager->disconnect(this);
    if (reply)
        reply->disconnect(this);
    timeoutTimer->stop();
    manager->deleteLater();
}

bool iHttpDownloadS::OpenTarget(const QUrl& address, const QString& path) {
    return openTarget(address, path, false);
}

bool iHttpDownloadS::openTarget(const QUrl& address, const QString& path, bool truncate) {
    if (!address.isValid()) {
        errorText = QStringLiteral("Error:URL has specify a invalid name.");
        return false;
    }
    const QString scheme = address.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        errorText = QStringLiteral("Error:URL must start with 'http:'");
        return false;
    }
    if (address.path().isEmpty()) {
        errorText = QStringLiteral("Error:URL's path is empty.");
        return false;
    }
    if (path.isEmpty()) {
        errorText = QStringLiteral("Error:invalid filePath.");
        return false;
    }
    if (targetFile.isOpen()) {
        if (targetFile.fileName() == path) {
            // A followed redirect continues into the file it already has open.
            if (truncate) {
                targetFile.resize(0);
                targetFile.seek(0);
            }
            return true;
        }
        targetFile.close();
    }
    targetFile.setFileName(path);
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (truncate)
        mode |= QIODevice::Truncate; // a whole download never keeps the tail of an older, longer file
    if (!targetFile.open(mode)) {
        errorText = QStringLiteral("Error:Cannot open file.");
        return false;
    }
    if (truncate)
        notePartialFile();
    return true;
}

void iHttpDownloadS::notePartialFile() {
    struct stat info {};
    if (::fstat(targetFile.handle(), &info) == 0 && S_ISREG(info.st_mode)) {
        partialDevice = qint64(info.st_dev);
        partialInode = qint64(info.st_ino);
    }
}

void iHttpDownloadS::removePartialFile() {
    if (partialInode < 0)
        return;
    const QByteArray path = QFile::encodeName(targetPath);
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && qint64(info.st_dev) == partialDevice &&
        qint64(info.st_ino) == partialInode)
        QFile::remove(targetPath);
    partialDevice = partialInode = -1;
}

void iHttpDownloadS::finish(bool error) {
    if (targetFile.isOpen())
        targetFile.close();
    if (error && !ranged)
        removePartialFile();
    partialDevice = partialInode = -1;
    OnFinished(error);
}

bool iHttpDownloadS::failStart() {
    failed = true;
    timeoutTimer->stop();
    finish(true);
    return false;
}

bool iHttpDownloadS::StartDownload(const QUrl& address, const QString& path) {
    const QString addressPath = address.path();
    const qsizetype at = embeddedAddressIndex(addressPath);
    if (at >= 2) {
        const QStringList fields = addressPath.left(at).split(QChar(u','));
        qint64 from = 0;
        qint64 to = -1;
        if (fields.size() >= 2) {
            from = fields.at(0).toLongLong();
            to = fields.at(1).toLongLong();
        }
        return StartRangeDownload(QUrl(addressPath.mid(at)), path, from, to);
    }
    detachReply(true);
    partialDevice = partialInode = -1;
    ranged = false;
    targetPath = path;
    if (!openTarget(address, path, true))
        return failStart();
    url = address;
    redirected = false;
    reply = sendGet(address, QByteArray());
    return true;
}

bool iHttpDownloadS::StartRangeDownload(const QUrl& address, const QString& path, qint64 from, qint64 to) {
    detachReply(true);
    partialDevice = partialInode = -1;
    ranged = true;
    if (!openTarget(address, path, false))
        return failStart();
    url = address;
    targetPath = path;
    redirected = false;
    bytesWritten = 0;
    rangeFrom = from;
    rangeTo = to;
    ranged = true;
    QByteArray range = "bytes=" + QByteArray::number(from) + '-';
    if (to > from)
        range += QByteArray::number(to);
    reply = sendGet(address, range);
    return true;
}

QNetworkReply* iHttpDownloadS::sendGet(const QUrl& address, const QByteArray& range) {
    watchReachability();
    QNetworkRequest request(address);
    // Redirects are counted and followed here, not by the network layer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Referer", ToLocal8Bit(QString::fromStdString(URL_STATIC_ALT)));
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply* r = manager->get(request);
    r->setReadBufferSize(kReadBufferBytes);
    judged = false;
    answerBytes = 0;
    if (ranged)
        connect(r, &QIODevice::readyRead, this, &iHttpDownloadS::slotReadyRead_Slice);
    else
        connect(r, &QIODevice::readyRead, this, &iHttpDownloadS::slotReadyRead);
    connect(r, &QNetworkReply::downloadProgress, this, &iHttpDownloadS::replayDownloadProgress);
    connect(r, &QNetworkReply::errorOccurred, this, &iHttpDownloadS::slotError);
    connect(r, &QNetworkReply::metaDataChanged, this, &iHttpDownloadS::slotMetaDataChanged);
    connect(r, &QNetworkReply::finished, this, &iHttpDownloadS::httpFinished);
    if (timeoutSeconds > 0)
        timeoutTimer->start(timeoutSeconds * 1000);
    return r;
}

QString iHttpDownloadS::GetErrorText() const {
    return errorText;
}

void iHttpDownloadS::SetErrorText(const QString& text) {
    errorText = text;
}

void iHttpDownloadS::SetTimeoutSeconds(int seconds) {
    timeoutSeconds = seconds < 0 ? 0 : seconds;
}

void iHttpDownloadS::Reset() {
    bytesTotal = 0;
    failed = false;
    progressBar = nullptr;
    timeoutTimer->stop();
    redirectCount = 0;
    redirected = false;
}

void iHttpDownloadS::Cancel() {
    if (!reply) {
        qDebug() << "cancelDownload... nothing is running";
        return;
    }
    qDebug() << "cancelDownload...";
    failed = true;
    redirected = false; // a cancelled answer is never followed
    reply->abort();     // its error and finished notices run the usual end path
    errorText = QStringLiteral("Error:NetworkError code:%1").arg(QStringLiteral("user cancel..."));
    if (targetFile.isOpen())
        targetFile.close();
}

bool iHttpDownloadS::isCurrent(QObject* from) const {
    return reply && from == reply;
}

void iHttpDownloadS::restartTimer() {
    timeoutTimer->stop();
    if (timeoutSeconds > 0)
        timeoutTimer->start(timeoutSeconds * 1000);
}

qint64 iHttpDownloadS::WriteToTarget(const char* data, qint64 size) {
    return targetFile.write(data, size);
}

iHttpDownloadS::WriteResult iHttpDownloadS::writeAvailable(qint64 offset) {
    char buffer[64 * 1024];
    if (redirected || !targetFile.isOpen()) {
        // The body of a redirect answer is not part of the file; it counts towards the limit all the same,
        // as a body without end is endless whether or not it is kept.
        for (qint64 n; (n = reply->read(buffer, sizeof buffer)) > 0;) {
            answerBytes += n;
            if (tooLong(answerBytes))
                return WriteResult::TooLong;
        }
        return WriteResult::Written;
    }
    if (offset >= 0 && !targetFile.seek(offset)) {
        errorText = QStringLiteral("Error:Cannot write file: %1").arg(targetFile.errorString());
        return WriteResult::WriteFailed;
    }
    for (;;) {
        const qint64 n = reply->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        answerBytes += n;
        if (tooLong(answerBytes))
            return WriteResult::TooLong; // nothing past the limit goes on disk
        const qint64 written = WriteToTarget(buffer, n);
        if (written != n) {
            const QString reason =
                targetFile.error() != QFileDevice::NoError
                    ? targetFile.errorString()
                    : QStringLiteral("%1 of %2 bytes written").arg(qMax<qint64>(written, 0)).arg(n);
            errorText = QStringLiteral("Error:Cannot write file: %1").arg(reason);
            return WriteResult::WriteFailed;
        }
        if (offset >= 0)
            bytesWritten += n;
    }
    return WriteResult::Written;
}

bool iHttpDownloadS::tooLong(qint64 bytes) const {
    return maxBytes > 0 && bytes > maxBytes;
}

void iHttpDownloadS::afterWrite(WriteResult result) {
    if (result == WriteResult::TooLong)
        stopTooLong();
    else if (result == WriteResult::WriteFailed)
        stopWriteFailed();
    else
        restartTimer();
}

void iHttpDownloadS::slotReadyRead() {
    if (!isCurrent(sender()))
        return;
    afterWrite(writeAvailable(-1));
}

void iHttpDownloadS::slotReadyRead_Slice() {
    if (!isCurrent(sender()))
        return;
    afterWrite(writeAvailable(rangeFrom + bytesWritten));
}

void iHttpDownloadS::replayDownloadProgress(qint64 done, qint64 total) {
    if (!isCurrent(sender()) || redirected)
        return;
    bytesTotal = total;
    // An error answer's body is the service's message, not the file: its bytes are no progress of the file,
    // and its length is not the file's size.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
        return;
    OnProgress(done, total);
    if (progressBar && total != 0)
        ShowTransferProgress(progressBar, done, total);
}

void iHttpDownloadS::slotMetaDataChanged() {
    if (!isCurrent(sender()) || redirected)
        return;
    // Said again now that the answer is under way: the network layer may not have taken the limit given at
    // the start, before its reading side existed.
    reply->setReadBufferSize(kReadBufferBytes);
    // An announced length past the limit ends the answer before any of it is read.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && tooLong(announced.toLongLong())) {
        stopTooLong();
        return;
    }
    const QList<QByteArray> names = reply->rawHeaderList();
    for (const QByteArray& name : names) {
        if (name.toLower() != "location")
            continue;
        qDebug() << "DownUrlFile::slotMetaDataChanged ()===>location change。";
        redirected = true;
        ++redirectCount;
        // A relative location names a place on the same host.
        url = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader(name))));
        break;
    }
}

void iHttpDownloadS::slotError(QNetworkReply::NetworkError code) {
    if (!isCurrent(sender()))
        return;
    qDebug() << "error:" << int(code);
    failed = true;
    errorText = QStringLiteral("Error:NetworkError code:%1").arg(int(code));
    if (targetFile.isOpen())
        targetFile.close();
}

void iHttpDownloadS::replyFinished(QNetworkReply* finished) {
    if (finished != reply || !reply)
        return;
    judgeAnswer();
}

void iHttpDownloadS::judgeAnswer() {
    if (judged)
        return;
    judged = true;
    qint64 size = 0;
    if (targetFile.isOpen()) {
        targetFile.flush();
        size = targetFile.size();
    } else {
        size = QFileInfo(targetPath).size();
    }
    if (size == 0) {
        failed = true;
        qDebug() << "Nothing be downloaded.";
    } else if (bytesTotal != 0 && size >= bytesTotal) {
        // whole (a total of -1, no length known, accepts any non-empty file)
    } else {
        failed = true;
        qDebug() << "Not all be downloaded.";
    }
}

void iHttpDownloadS::httpFinished() {
    if (!isCurrent(sender()))
        return;
    judgeAnswer();
    detachReply(false);
    if (redirected && redirectCount < 10) {
        // The redirect answer's own emptiness says nothing about the download it points to.
        failed = false;
        bytesTotal = 0;
        if (ranged) {
            StartRangeDownload(url, targetPath, rangeFrom, rangeTo);
        } else {
            if (!openTarget(url, targetPath, true)) {
                failStart();
                return;
            }
            redirected = false;
            reply = sendGet(url, QByteArray());
        }
        return;
    }
    timeoutTimer->stop();
    finish(failed);
}

void iHttpDownloadS::handleTimeOut() {
    qDebug() << "time out...";
    timeoutTimer->stop();
    if (!reply)
        return;
    // The stalled answer is stopped before the report, so none of its later notices reach the worker.
    detachReply(true);
    failed = true;
    finish(true);
}

void iHttpDownloadS::stopTooLong() {
    qDebug() << "too long..." << maxBytes;
    errorText = QStringLiteral("Error:NetworkError code:%1").arg(QStringLiteral("answer too long..."));
    timeoutTimer->stop();
    // As with the time-out: the answer is stopped first, so none of its later notices reach the worker.
    detachReply(true);
    failed = true;
    finish(true);
}

void iHttpDownloadS::stopWriteFailed() {
    qDebug().noquote() << "write failed..." << targetPath << errorText;
    timeoutTimer->stop();
    // As with the time-out: the answer is stopped first, so none of its later notices reach the worker.
    detachReply(true);
    failed = true;
    finish(true);
}

void iHttpDownloadS::slot_networkAccessibleChanged(QNetworkInformation::Reachability reachability) {
    if (reachability != QNetworkInformation::Reachability::Disconnected || !reply)
        return;
    errorText =
        QStringLiteral("Error:NetworkError code:%1").arg(QStringLiteral("NetworkAccessibility:no..."));
    timeoutTimer->stop();
    // As with the time-out: the answer is stopped first, so none of its later notices reach the worker.
    detachReply(true);
    failed = true;
    finish(true);
}

void iHttpDownloadS::detachReply(bool abort) {
    if (!reply)
        return;
    QNetworkReply* r = reply;
    reply = nullptr;
    r->disconnect(this);
    if (abort)
        r->abort();
    r->deleteLater();
}
