#include "DownUrlFile.h"

#include "UpdaterGlobals.h"
#include "UpdaterSettings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslError>

namespace {

const char kNoDigest[] = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// Upper-case digest, or an empty text when the file cannot be read in full.
QString Md5OfFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        qDebug() << "file open error.";
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    qint64 left = file.size();
    char buffer[4096];
    while (left > 0) {
        const qint64 n = file.read(buffer, qMin<qint64>(sizeof buffer, left));
        // A file that shrinks while it is read ends the hashing instead of waiting for bytes that never come.
        if (n <= 0)
            return QString();
        hash.addData(QByteArrayView(buffer, static_cast<qsizetype>(n)));
        left -= n;
    }
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

} // namespace

QString GetFileMd5Upper(const QString& path) {
    const QString digest = Md5OfFile(path);
    return digest.isEmpty() ? QString::fromLatin1(kNoDigest) : digest;
}

DownUrlFile::DownUrlFile() : QWidget(nullptr), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DownUrlFile::~DownUrlFile() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
    delete m_file;
}

void DownUrlFile::SetMd5(const QString& md5) { m_md5 = md5; }

QString DownUrlFile::SafeFileName(const QUrl& url) {
    QString name = url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    for (QChar& c : name) {
        const ushort u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == '.' || u == '_' || u == '-';
        if (!keep)
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

bool DownUrlFile::Md5Matches(const QString& path, const QString& expected) {
    if (expected.trimmed().isEmpty())
        return false;
    const QString digest = Md5OfFile(path);
    return !digest.isEmpty() && digest.compare(expected.trimmed(), Qt::CaseInsensitive) == 0;
}

void DownUrlFile::FinishAtOnce(int code) {
    m_finishedAtOnce = true;
    emit send_message(code);
}

void DownUrlFile::DownloadFile(const QString& url) {
    m_url = QUrl(url);
    const QString scheme = m_url.scheme().toLower();
    const QString name = SafeFileName(m_url);
    const QString folder = UpdaterSettings::DownloadFolder();
    m_filePath = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    Say(QStringLiteral("下载目录") + m_filePath);

    // Only web addresses are fetched; a file: or other address would copy local files in.
    if (!m_url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        name.isEmpty() || !QDir().mkpath(folder)) {
        FinishAtOnce(2);
        return;
    }

    const QFileInfo target(m_filePath);
    if (target.isSymLink() || (target.exists() && !target.isFile())) {
        // Not a file this updater wrote: leave it alone.
        FinishAtOnce(2);
        return;
    }
    if (target.exists()) {
        if (Md5Matches(m_filePath, m_md5)) {
            FinishAtOnce(1);
            return;
        }
        QFile::remove(m_filePath);
    }

    m_file = new QFile(m_filePath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete m_file;
        m_file = nullptr;
        FinishAtOnce(2);
        return;
    }
    m_finishedAtOnce = false;
    StartRequest(m_url);
}

void DownUrlFile::StartRequest(const QUrl& url) {
    ++m_requestCount;
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(5);
    // A server that accepts and then says nothing, or stalls half-way, must not hold the update for ever:
    // the reply is aborted after this long without a byte and ends as a failed download.
    request.setTransferTimeout(UpdaterSettings::DownloadTimeoutMs());
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &DownUrlFile::slot_httpFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownUrlFile::slot_httpReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DownUrlFile::slot_updateDataReadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DownUrlFile::slotError);
    connect(m_reply, &QNetworkReply::redirected, this, &DownUrlFile::slot_redirected);
    connect(m_reply, &QNetworkReply::sslErrors, this, &DownUrlFile::slot_managersslerrors);
}

void DownUrlFile::DropFile() {
    if (!m_file)
        return;
    m_file->close();
    m_file->remove();
    delete m_file;
    m_file = nullptr;
}

void DownUrlFile::slot_redirected(const QUrl& url) {
    // The policy has accepted the new address (no https to http step); what a redirecting reply may have
    // written must not stay in front of the archive.
    m_redirected = true;
    m_url = url;
    if (m_file) {
        m_file->resize(0);
        m_file->seek(0);
    }
}

void DownUrlFile::slot_httpReadyRead() {
    if (!m_file || !m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_file->write(data) != data.size()) {
        qDebug() << "DownUrlFile: write failed" << m_file->errorString();
        DropFile();
        m_reply->abort();
    }
}

void DownUrlFile::slot_updateDataReadProgress(qint64 received, qint64 total) {
    emit send_updateDataReadProgress(received, total);
}

void DownUrlFile::slotError(QNetworkReply::NetworkError code) {
    qDebug() << "DownUrlFile::slotError:" << code;
    DropFile();
}

void DownUrlFile::slot_managersslerrors() {
    qDebug() << "DownUrlFile::slot_managersslerrors ()";
    DropFile();
    m_sslFailed = true;
}

void DownUrlFile::slot_httpFinished() {
    if (m_file) {
        if (m_reply && m_reply->bytesAvailable() > 0)
            slot_httpReadyRead();
    }
    if (m_file) {
        const QString path = m_file->fileName();
        m_file->flush();
        m_file->close();
        delete m_file;
        m_file = nullptr;
        if (Md5Matches(path, m_md5)) {
            emit send_message(1);
            return;
        }
        // Not the archive that was announced: nothing may ever unpack or reuse it.
        QFile::remove(path);
        emit send_message(3);
        return;
    }
    emit send_message(m_sslFailed ? 4 : 2);
}
