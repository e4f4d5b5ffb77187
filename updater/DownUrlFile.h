#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QFile;
class QNetworkAccessManager;

// 32 upper-case hexadecimal digits of the file's MD5, or 32 letters "A" (never a digest) when the file cannot
// be read in full.
QString GetFileMd5Upper(const QString& path);

// Fetches one archive over http or https into the updater's download folder and reports one result code
// through send_message: 1 the file is complete and its MD5 is the expected one, 2 failure (a download that
// receives nothing for UpdaterSettings::DownloadTimeoutMs() included), 3 the MD5 differs, 4 stopped by an
// SSL error. Only a code 1 leaves a file behind. An archive already there with the expected MD5 is reused
// without a request. Never shown.
class DownUrlFile : public QWidget {
    Q_OBJECT
public:
    DownUrlFile();
    ~DownUrlFile() override;

    void SetMd5(const QString& md5);
    void DownloadFile(const QString& url);
    QString GetFilePath() const { return m_filePath; }
    bool IsFinishedAtOnce() const { return m_finishedAtOnce; }

    // The archive's file name as stored: the last segment of the URL's path reduced to [A-Za-z0-9._-]
    // (other characters become "_"), without leading dots; empty when nothing is left.
    static QString SafeFileName(const QUrl& url);
    // The expected digest matches the file's (hex digits compare without regard to letter case).
    static bool Md5Matches(const QString& path, const QString& expected);

signals:
    void send_message(int code);
    void send_updateDataReadProgress(qint64 received, qint64 total);

private slots:
    void slot_httpFinished();
    void slot_httpReadyRead();
    void slot_updateDataReadProgress(qint64 received, qint64 total);
    void slotError(QNetworkReply::NetworkError code);
    void slot_redirected(const QUrl& url);
    void slot_managersslerrors();

private:
    void FinishAtOnce(int code);
    void StartRequest(const QUrl& url);
    void DropFile();

    QString m_filePath;
    QString m_md5;
    QUrl m_url;
    bool m_redirected = false;
    int m_requestCount = 0;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QFile* m_file = nullptr;
    bool m_finishedAtOnce = false;
    bool m_sslFailed = false;
};
