/*
 * Runs three album calls of the data driver in one shape: a first lambda does the service call on
 * a worker, and a second takes its result and passes it on to the caller's callback. The worker
 * lambdas hold copies of their arguments and touch no widget. The functions share no state, and an
 * empty callback is allowed in each.
 */
#include "AlbumEdits.h"
#include "AlbumJson.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

#include <utility>

namespace AlbumEdits {

void RemoveModel(QObject* receiver, int albumEntryId, int modelId, std::function<void(bool)> done) {
    // Returns before anything is queued, so done is not called for entry id 0.
    if (albumEntryId == 0)
        return;
    RunServiceCallOnWorker(
        receiver,
        [albumEntryId, modelId] {
            return Kiv_UserCollections_DataDriver::Instance()->ApiRemoveModelFromAlbum(albumEntryId, modelId);
        },
        [done = std::move(done)](bool ok) {
            UiDriverManager::Instance()->ShowCollectionTip(ok ? QStringLiteral("模型收藏删除成功")
                                                              : QStringLiteral("模型收藏删除失败"));
            if (done)
                done(ok);
        });
}

void DeleteAlbum(QObject* receiver, int albumId, std::function<void()> done) {
    RunServiceCallOnWorker(
        receiver, [albumId] { return Kiv_UserCollections_DataDriver::Instance()->ApiDeleteAlbum(albumId); },
        [done = std::move(done)](bool deleted) {
            UiDriverManager::Instance()->ShowCollectionTip(deleted ? QStringLiteral("相册删除成功")
                                                                   : QStringLiteral("相册删除失败"));
            // Also reached after a failed deletion; done() carries no outcome.
            if (done)
                done();
        });
}

void Modify(QObject* receiver, int albumId, const QMap<QString, QString>& fields,
            std::function<void(bool, const AlbumJson&)> done) {
    RunServiceCallOnWorker(
        receiver,
        [albumId, fields] {
            QString reply;
            AlbumJson album;
            // The reply is parsed only after a successful call. Otherwise ok is false and album
            // keeps its defaults: id 0 and empty texts.
            const bool ok = Kiv_UserCollections_DataDriver::Instance()->ApiModifyAlbum(albumId, fields, &reply) &&
                            album.Parse(reply);
            return std::make_pair(ok, album);
        },
        [done = std::move(done)](const std::pair<bool, AlbumJson>& answer) {
            if (done)
                done(answer.first, answer.second);
        });
}

} // namespace AlbumEdits
