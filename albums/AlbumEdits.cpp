#include "AlbumEdits.h"
#include "AlbumJson.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

#include <utility>

namespace AlbumEdits {

void RemoveModel(QObject* receiver, int albumEntryId, int modelId, std::function<void(bool)> done) {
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

bool Modify(int albumId, const QMap<QString, QString>& fields, AlbumJson* shown) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading();
    QString reply;
    const bool ok = Kiv_UserCollections_DataDriver::Instance()->ApiModifyAlbum(albumId, fields, &reply) &&
                    shown->Parse(reply);
    manager->EmitApiCloseLoading();
    return ok;
}

} // namespace AlbumEdits
