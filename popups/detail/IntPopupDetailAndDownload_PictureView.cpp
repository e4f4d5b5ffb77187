/*
 * Fetches one picture at a time, has it decoded and shows it in the label. Each Load takes a new
 * number, which travels with the request through Finish and the decode callback; a result whose
 * number is no longer m_load is dropped. m_busy pairs each loadStarted with one loadFinished, also
 * when a newer load cuts the earlier one short.
 */
#include "IntPopupDetailAndDownload_PictureView.h"
#include "PictureJobs.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QUrl>

namespace {
// A static host that stops answering must not keep the waiting animation for ever.
constexpr int kTransferTimeoutMs = 60000;
} // namespace

IntPopupDetailAndDownload_PictureView::IntPopupDetailAndDownload_PictureView(QWidget* parent)
    : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

bool IntPopupDetailAndDownload_PictureView::IsFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void IntPopupDetailAndDownload_PictureView::Load(const QString& address, const QByteArray& referer) {
    // The number must rise before the abort below: abort() emits finished at once, and Finish must
    // already see that reply as outdated.
    const int load = ++m_load;
    clear();
    if (m_reply)
        m_reply->abort();
    // The earlier load ends here, so that its waiting animation does not outlive it.
    if (m_busy) {
        m_busy = false;
        emit loadFinished(false);
    }
    const QUrl url(address, QUrl::StrictMode);
    // A refused address leaves the label empty and emits neither loadStarted nor a further
    // loadFinished.
    if (!IsFetchable(url))
        return;
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setTransferTimeout(kTransferTimeoutMs);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Referer", referer);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total catches an announced length early; it is -1 when the server sends none, and
        // then the received count sets the limit. The abort ends in Finish as an error.
        if (received > kMaxBytes || total > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, load] { Finish(reply, load); });
    m_busy = true;
    emit loadStarted();
}

void IntPopupDetailAndDownload_PictureView::Finish(QNetworkReply* reply, int load) {
    // Comes before the checks so that outdated and failed replies are released too.
    reply->deleteLater();
    const bool current = load == m_load;
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (!current)
        return;
    if (!ok) {
        End(false);
        return;
    }
    PictureJobs::Decode(reply->readAll(), size(), PictureJobs::Fit::Shrink, this,
                        [this, load](const QImage& picture) {
                            // Decoding finishes later, and another Load may have begun meanwhile,
                            // so the number is checked a second time.
                            if (load != m_load)
                                return;
                            if (!picture.isNull())
                                setPixmap(QPixmap::fromImage(picture));
                            End(!picture.isNull());
                        });
}

void IntPopupDetailAndDownload_PictureView::End(bool ok) {
    // Cleared before the signal, so that a slot which calls Load again does not cause a second
    // loadFinished for this load.
    m_busy = false;
    emit loadFinished(ok);
}
