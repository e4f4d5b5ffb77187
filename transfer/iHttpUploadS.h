#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QTimer;

// One upload to the service: a multipart/form-data POST of text fields and files with the login token, or a
// plain POST of one file. The end of the answer is announced once by signal_loop_quit(), on which callers end
// their local event loop; an upload that stalls longer than the inactivity limit is stopped and ends the same
// way, as a failure.
class iHttpUploadS : public QObject {
    Q_OBJECT
public:
    // bar: an optional progress bar (any object with the slots setMaximum(int) and setValue(int)); not owned.
    iHttpUploadS(QObject* parent, QObject* bar);
    ~iHttpUploadS() override;

    bool UploadMultipart(const QUrl& url, QMap<QString, QString> textFields,
                         QMap<QString, QString> fileFields, const QString& token);
    bool UploadFile(const QUrl& url, const QString& path);
    QByteArray GetAnswer() const;
    // The HTTP status of the last finished answer; 0 before the first and when none came.
    int GetHttpStatus() const;
    QString GetErrorText() const;
    void SetErrorText(const QString& text);
    void SetTimeoutSeconds(int seconds);
    // The idle limit an uploader made from now on starts with (130 s; 0: none). Tests whose upload only an
    // account's sign-out may end take it away. Any thread.
    static void SetDefaultTimeoutSeconds(int seconds);
    static int DefaultTimeoutSeconds();
    void Reset();

    // Where the three numbers of the multipart boundary come from; by default a generator seeded with the
    // current time in whole seconds. Tests pass a fixed sequence.
    using RandomSource = std::function<quint32()>;
    void SetRandomSource(RandomSource source);

    virtual void OnFinished(bool error) = 0;
    virtual void OnProgress(qint64 done, qint64 total) = 0;

signals:
    void signal_loop_quit();

public slots:
    void replyFinished(QNetworkReply* finished);
    void replayUploadProgress(qint64 done, qint64 total);
    void slotError(QNetworkReply::NetworkError code);
    void slotReadyRead();
    void httpFinished();
    void handleTimeOut();

protected:
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QByteArray answer;
    QString errorText;
    QFile targetFile;
    QPointer<QObject> progressBar;
    QTimer* timeoutTimer = nullptr;
    QString targetPath;
    QUrl url;
    int timeoutSeconds = DefaultTimeoutSeconds();
    bool failed = false;

private:
    bool checkIdle();
    bool checkAddress(const QUrl& address);
    QByteArray makeBoundary();
    bool buildMultipart(const QByteArray& boundary, const QMap<QString, QString>& textFields,
                        const QMap<QString, QString>& fileFields, QByteArray* body);
    void send(QNetworkReply* sent);
    void detachReply(bool abort);
    bool isCurrent(QObject* from) const;

    RandomSource randomSource;
    int httpStatus = 0;
};
