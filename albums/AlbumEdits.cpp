#include "AlbumEdits.h"
#include "AlbumJson.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiDriverManager.h"

namespace AlbumEdits {

bool RemoveModel(int albumEntryId, int modelId) {
    if (albumEntryId == 0)
        return false;
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading();
    const bool ok =
        Kiv_UserCollections_DataDriver::Instance()->ApiRemoveModelFromAlbum(albumEntryId, modelId);
    manager->EmitApiCloseLoading();
    manager->ShowCollectionTip(ok ? QStringLiteral("模型收藏删除成功") : QStringLiteral("模型收藏删除失败"));
    return ok;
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
