/*
 * Brings pictures from web addresses into labels, with one fetch at a time for an address however
 * many labels ask. Show answers from the kept results if it can, else joins a running fetch or
 * starts one. A reply goes from Finished through NewsPicture::FromBytes to Decoded, and a failure
 * on the way ends in Missing. The entry in m_waiting stands until Decoded or Missing takes it out.
 */
#include "NewsPictureFetcher.h"
#include "DataDriver.h"
#include "NewsPicture.h"
#include "ServiceWebLink.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QUrl>

namespace {
constexpr qint64 kMaxReplyBytes = 8LL * 1024 * 1024;
constexpr int kKeptPictures = 64;
} // namespace

NewsPictureFetcher::NewsPictureFetcher(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

void NewsPictureFetcher::Put(QLabel* label, const QImage& image) {
    if (label && !image.isNull())
        label->setPixmap(QPixmap::fromImage(image));
}

void NewsPictureFetcher::Show(const QString& url, QLabel* label, QSize box) {
    if (!label)
        return;
    const auto kept = m_shown.constFind(url);
    if (kept != m_shown.constEnd()) {
        Put(label, *kept);
        return;
    }
    const QUrl address(url, QUrl::StrictMode);
    if (!IsWebAddress(address) || m_missing.contains(url)) {
        emit pictureMissing(label);
        return;
    }
    auto waiting = m_waiting.find(url);
    if (waiting != m_waiting.end()) {
        // The picture is scaled to the box of the label that asked first; the box given here is
        // not used.
        waiting->labels << label;
        return;
    }
    m_waiting.insert(url, Waiting{{label}, box});
    QNetworkRequest request(address);
    request.setTransferTimeout(DataDriver::RequestTimeoutMs());
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so the received bytes are checked too.
        // abort() finishes the reply with an error, which leads to Missing.
        if (received > kMaxReplyBytes || total > kMaxReplyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { Finished(reply, url); });
}

void NewsPictureFetcher::Finished(QNetworkReply* reply, const QString& url) {
    // Deleted later, since the reply is still emitting its signal and its body is read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        Missing(url);
        return;
    }
    // Only read, not taken out: labels that ask while the worker decodes can still join the entry.
    const QSize box = m_waiting.value(url).box;
    NewsPicture::FromBytes(reply->readAll(), box, NewsPicture::Fit::Whole, this,
                           [this, url](const QImage& image) { Decoded(url, image); });
}

void NewsPictureFetcher::Missing(const QString& url) {
    // Taken out and listed as missing before the signals go out, so a slot that calls Show again
    // gets the known answer.
    const Waiting waiting = m_waiting.take(url);
    m_missing.removeAll(url);
    m_missing.append(url);
    while (m_missing.size() > kKeptPictures)
        m_missing.removeFirst();
    for (const QPointer<QLabel>& label : waiting.labels)
        if (label)
            emit pictureMissing(label.data());
}

void NewsPictureFetcher::Decoded(const QString& url, const QImage& image) {
    if (image.isNull()) {
        Missing(url);
        return;
    }
    const Waiting waiting = m_waiting.take(url);
    m_shown.insert(url, image);
    m_shownOrder.removeAll(url);
    // Moves the address to the newest end. A 65th address drops the oldest from both the order and
    // m_shown, which must hold the same addresses.
    m_shownOrder.append(url);
    while (m_shownOrder.size() > kKeptPictures)
        m_shown.remove(m_shownOrder.takeFirst());
    for (const QPointer<QLabel>& label : waiting.labels)
        Put(label.data(), image);
}
