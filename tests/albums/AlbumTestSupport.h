#pragma once

#include "AlbumServiceRole.h"
#include "DataDriver.h"
#include "IF_UiNotifier.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "RecordingUiNotifier.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

// What the album tests share: a session signed in at the test service as the seed's user 4242 (token
// "demo-design-token"), the service's album role holding the shipped seed, and the recording page manager.
// In the seed, user 4242 owns albums 7, 8 (collection) and 12 (enterprise) and models 5, 6 (in album 7) and
// 20 (in no album); user 5151 owns album 9 with model 30.
class AlbumTestBase : public QObject {
protected:
    static constexpr int kUser = ItemDriverSession::kUserId;
    static constexpr int kOtherUser = 5151;
    static constexpr int kOtherUsersAlbum = 9;

    ItemDriverSession session;
    TestService& service = session.service;
    AlbumServiceRole albums{session.service};
    RecordingUiNotifier notifier;

    static Kiv_UserCollections_DataDriver* Driver() { return Kiv_UserCollections_DataDriver::Instance(); }

    bool StartSignedIn() {
        if (!session.Start(QByteArray(), 3))
            return false;
        IF_UiNotifier::Register(&notifier);
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        return true;
    }

    // Fresh routes, the seed again, no recorded requests or tips.
    bool ResetService() {
        service.clearRoutes();
        service.clearRequests();
        albums.Reset();
        albums.Install();
        notifier.Clear();
        return albums.LoadSeed(ReadAll(AlbumServiceRole::DefaultSeedPath()));
    }

    // The "[Warn]" lines logged from the byte offset on, without their prefix.
    static QStringList Warnings(qint64 from) {
        QStringList lines;
        for (const QString& line : ItemDriverSession::LogFrom(from).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("[Warn]")))
                lines << line.mid(6);
        return lines;
    }

    // A design-service answer {"count": count, "results": [{"id": firstId, "title": "A<id>"}, ...]}.
    static QByteArray AlbumListReply(int count, int items, int firstId = 1) {
        QJsonArray results;
        for (int i = 0; i < items; ++i)
            results.append(QJsonObject{{QStringLiteral("id"), firstId + i},
                                       {QStringLiteral("title"), QStringLiteral("A%1").arg(firstId + i)}});
        return QJsonDocument(
                   QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), results}})
            .toJson(QJsonDocument::Compact);
    }
};
