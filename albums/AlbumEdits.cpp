#include "AlbumEdits.h"
#include "AlbumJson.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiDriverManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <thread>
#include <utility>

namespace AlbumEdits {

void RemoveModel(QObject* receiver, int albumEntryId, int modelId, std::function<void(bool)> done) {
    if (albumEntryId == 0)
        return;
    UiDriverManager::Instance()->EmitApiStartLoading();
    std::thread([guard = QPointer<QObject>(receiver), albumEntryId, modelId, done = std::move(done)]() mutable {
        const bool ok = Kiv_UserCollections_DataDriver::Instance()->ApiRemoveModelFromAlbum(albumEntryId, modelId);
        UiDriverManager::Instance()->EmitApiCloseLoading();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard = std::move(guard), done = std::move(done), ok] {
                UiDriverManager::Instance()->ShowCollectionTip(ok ? QStringLiteral("模型收藏删除成功")
                                                                  : QStringLiteral("模型收藏删除失败"));
                if (guard && done)
                    done(ok);
            },
            Qt::QueuedConnection);
    }).detach();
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
