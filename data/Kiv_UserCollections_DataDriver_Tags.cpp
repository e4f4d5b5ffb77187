// Album tags: setting the tags of one album, the user's tags and the service's hot tags.
#include "EndpointConstants.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ReplyText.h"

#include <QMutexLocker>
#include <QStringList>

#include <json/value.h>

// Sends an album's tags to the service, and fetches the user's own tags and the hot tags into two
// maps kept on the driver. The fetches replace a map only after their call succeeds; the getters
// then copy it out without any request, so they return what the last successful fetch stored. Each
// map has its own mutex.
bool Kiv_UserCollections_DataDriver::ApiSetAlbumTags(int albumId, QStringList tags) {
    // Each tag encoded on its own, so a "," inside a tag cannot split it and the separators stay.
    QStringList encoded;
    for (const QString& tag : std::as_const(tags))
        encoded << PercentEncode(tag);
    // Both values go into one arg() call: chained calls would take the "%2" in an encoded comma,
    // "%2C", for the albumId placeholder.
    const QString body =
        QStringLiteral("tags=%1&albumId=%2").arg(encoded.join(QLatin1Char(',')), QString::number(albumId));
    QString reply;
    Json::Value root;
    return CallDesign(ReplyKind::Record, Post, PathOf(API_TAG_ALBUM, albumId), body, reply, root);
}

bool Kiv_UserCollections_DataDriver::ApiGetMyTags() {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::List, Get, PathOf(API_TAG_ALBUM_MINE), QString(), reply, root))
        return false;
    // Filled before locking, so readers never wait for the network. A successful reply that is not
    // an array leaves it empty and clears the stored tags.
    QMap<int, QString> tags;
    if (root.isArray())
        for (const Json::Value& tag : root)
            tags.insert(ReplyText::IntOf(tag, "id"), ReplyText::TextOf(tag, "name"));
    QMutexLocker lock(&myTagsMutex);
    myTags = tags;
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiGetHotTags() {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::List, Get, PathOf(API_TAG_HOT_LIST), QString(), reply, root))
        return false;
    // Keyed by position 0, 1, 2 rather than by id, which keeps the service's order and any
    // repeated ids.
    QMap<int, QPair<int, QString>> tags;
    if (root.isArray())
        for (const Json::Value& tag : root)
            tags.insert(int(tags.size()),
                        qMakePair(ReplyText::IntOf(tag, "id"), ReplyText::TextOf(tag, "name")));
    QMutexLocker lock(&hotTagsMutex);
    hotTags = tags;
    return true;
}

void Kiv_UserCollections_DataDriver::GetMyTags(QList<QPair<int, QString>>* out) {
    if (!out)
        return;
    QMutexLocker lock(&myTagsMutex);
    out->clear();
    // QMap iterates by key, so the list comes out in ascending id order.
    for (auto it = myTags.constBegin(); it != myTags.constEnd(); ++it)
        out->append(qMakePair(it.key(), it.value()));
}

void Kiv_UserCollections_DataDriver::GetMyTagMap(QMap<int, QString>* out) {
    if (!out)
        return;
    QMutexLocker lock(&myTagsMutex);
    *out = myTags;
}

void Kiv_UserCollections_DataDriver::GetHotTags(QList<QPair<int, QString>>* out) {
    if (!out)
        return;
    QMutexLocker lock(&hotTagsMutex);
    out->clear();
    // Iterating a QMap this way yields its values; the position keys are dropped.
    for (const QPair<int, QString>& tag : std::as_const(hotTags))
        out->append(tag);
}
