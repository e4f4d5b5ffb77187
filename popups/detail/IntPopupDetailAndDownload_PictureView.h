#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The detail popup's picture view: a label that shows one picture of the static host, fetched over HTTP with
// the "Referer" the host expects, decoded and shrunk to fit on a worker and centred. Only http and https
// addresses are fetched: a picture address comes from the service, and a local file or any other scheme is
// no picture of the static host. A load replaces whatever an earlier one still fetches.
class IntPopupDetailAndDownload_PictureView : public QLabel {
    Q_OBJECT
public:
    // The largest picture fetched; a longer answer is dropped.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    explicit IntPopupDetailAndDownload_PictureView(QWidget* parent);

    // Clears the picture shown at once, then fetches the one at the address (http or https only).
    void Load(const QString& address, const QByteArray& referer);
    static bool IsFetchable(const QUrl& url);

signals:
    void loadStarted();
    // ok: the picture is shown.
    void loadFinished(bool ok);

private:
    void Finish(QNetworkReply* reply, int load);
    void End(bool ok);

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_load = 0; // numbers the loads; a result of an earlier one is dropped
    bool m_busy = false; // between loadStarted and loadFinished
};
