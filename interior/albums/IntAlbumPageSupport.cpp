#include "IntAlbumPageSupport.h"
#include "Kiv_UserCollections_DataDriver.h"

#include <QWidget>

void IntAlbumPageSupport::ConnectToHost(QObject* sender, const char* signal, QWidget* host, const char* slot) {
    // SLOT() puts a code digit in front of the signature.
    if (host && host->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot + 1)) >= 0)
        QObject::connect(sender, signal, host, slot);
}

void IntAlbumPageSupport::CollectAlbum(QObject* receiver, int albumId, bool collected, std::function<void(bool)> done) {
    RunCall(
        receiver,
        [albumId, collected] {
            Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
            return collected ? driver->ApiUncollectAlbum(albumId) : driver->ApiCollectAlbum(albumId);
        },
        [collected, done = std::move(done)](bool ok) {
            UiDriverManager::Instance()->ShowCollectionTip(
                QStringLiteral("相册%1收藏").arg(collected ? QStringLiteral("取消") : QString()) +
                (ok ? QStringLiteral("成功") : QStringLiteral("失败")));
            if (done)
                done(ok);
        });
}
