#pragma once

#include <QFile>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QTimer;

// One HTTP GET whose answer body is streamed into a local file. Follows "location" redirects itself (at most
// nine), restarts an inactivity timer with every chunk, and reports the end exactly once through OnFinished.
// After that report nothing of the finished request reaches the worker any more, so it can serve a new task.
// A whole download that fails removes its partial file before it reports; a byte range never removes the
// file it shares with the other ranges.
// The answer is held in memory only up to kReadBufferBytes: while the file lags behind, the network layer
// stops reading instead of buffering the rest.
class iHttpDownloadS : public QObject {
    Q_OBJECT
public:
    // bar: an optional progress bar (any object with the slots setMaximum(int) and setValue(int)); not owned.
    iHttpDownloadS(QObject* parent, QObject* bar);
    ~iHttpDownloadS() override;

    bool OpenTarget(const QUrl& url, const QString& path);
    bool StartDownload(const QUrl& url, const QString& path);
    bool StartRangeDownload(const QUrl& url, const QString& path, qint64 from, qint64 to);
    QString GetErrorText() const;
    void SetErrorText(const QString& text);
    void SetTimeoutSeconds(int seconds);
    void Reset();
    void Cancel();

    static constexpr qint64 kReadBufferBytes = 1 << 20;
    // The most one picture download (thumbnail, cover, texture, news or pushed-message picture) may bring:
    // far above any real picture.
    static constexpr qint64 kMaxPictureBytes = 32LL * 1024 * 1024;

    // The most bytes one answer may bring (a whole file, or one range); 0, the start value, is no limit.
    // An answer that announces more, or brings more, is stopped and ends as failed, and a whole download's
    // partial file goes. Kept over Reset: the owner sets it for each download.
    void SetMaxBytes(qint64 bytes) { maxBytes = bytes > 0 ? bytes : 0; }

    virtual void OnFinished(bool error) = 0;
    virtual void OnProgress(qint64 done, qint64 total) = 0;

protected:
    // Writes a chunk of the answer into the open target file; what QFile::write gives (fewer bytes than
    // asked, or -1, is a failed write). Tests stand in a disk that fails here.
    virtual qint64 WriteToTarget(const char* data, qint64 size);

public slots:
    void replyFinished(QNetworkReply* finished);
    void replayDownloadProgress(qint64 done, qint64 total);
    void slotMetaDataChanged();
    void slotError(QNetworkReply::NetworkError code);
    void slotReadyRead();
    void httpFinished();
    void handleTimeOut();
    // The system's network became unreachable (QNetworkInformation, where a backend reports reachability):
    // the running request ends as failed. Other values, and a worker without a request, change nothing.
    void slot_networkAccessibleChanged(QNetworkInformation::Reachability reachability);
    void slotReadyRead_Slice();

protected:
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QString errorText;
    QFile targetFile;
    QPointer<QObject> progressBar;
    QTimer* timeoutTimer = nullptr;
    QString targetPath;
    QUrl url;
    int timeoutSeconds = 130;
    qint64 bytesTotal = 0;
    bool redirected = false;
    int redirectCount = 0;
    qint64 bytesWritten = 0;
    qint64 rangeFrom = 0;
    qint64 rangeTo = -1;
    bool failed = false;
    qint64 maxBytes = 0;

private:
    bool openTarget(const QUrl& address, const QString& path, bool truncate);
    bool failStart();
    QNetworkReply* sendGet(const QUrl& address, const QByteArray& range);
    // Hears of a lost network from the first request on.
    void watchReachability();
    bool isCurrent(QObject* from) const;
    void judgeAnswer();
    void detachReply(bool abort);
    void restartTimer();
    enum class WriteResult { Written, TooLong, WriteFailed };
    // Writes what the answer holds. TooLong, with nothing past the limit written, once it passed maxBytes;
    // WriteFailed, with the reason in errorText, at the first seek or write of the file that fails.
    WriteResult writeAvailable(qint64 offset);
    bool tooLong(qint64 bytes) const;
    // Ends the running answer as failed because it passed maxBytes.
    void stopTooLong();
    // Ends the running answer as failed because its file could not take it (a full disk, an I/O error):
    // the file does not grow on what comes later, whatever it is.
    void stopWriteFailed();
    void afterWrite(WriteResult result);
    // Reports the end; a failed whole download first removes what it wrote.
    void finish(bool error);
    void notePartialFile();
    void removePartialFile();

    bool ranged = false; // the running request writes a byte range at its own offset
    bool judged = false; // the running answer's size has been judged
    bool watchingReachability = false;
    qint64 answerBytes = 0; // body bytes of the running answer read so far
    // The file a whole download created (device and inode), so a failure removes that file and never one
    // that has since taken its name; -1 when there is none.
    qint64 partialDevice = -1;
    qint64 partialInode = -1;
};
