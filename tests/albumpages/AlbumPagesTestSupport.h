#pragma once

#include "AlbumServiceRole.h"
#include "DataDriver.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "RegisterTransferRoles.h"
#include "UiDriverManager.h"
#include "WidgetTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrlQuery>

// What the album page tests share: a session signed in at the test service as user 4242 with the real page
// manager, the service's album role (empty until a test seeds it), the page manager's tray tips as they are
// raised, and the requests of one design path.
class AlbumPagesTestBase : public QObject {
protected:
    static constexpr int kUser = ItemDriverSession::kUserId;

    ItemDriverSession session;
    TestService& service = session.service;
    AlbumServiceRole albums{session.service};
    QStringList tips; // the text of every tray tip

    static Kiv_UserCollections_DataDriver* Driver() { return Kiv_UserCollections_DataDriver::Instance(); }
    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    bool StartSignedIn() {
        if (!session.Start(QByteArray(), 3))
            return false;
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        RegisterTransferRoles();
        Manager()->Init();
        connect(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble, this,
                [this](int, QString, QString text, QString) { tips << text; });
        return true;
    }

    // Fresh routes and album role, no recorded requests or tips, the system clock.
    void ResetService() {
        service.clearRoutes();
        service.clearRequests();
        albums.Reset();
        albums.AddUser(kUser, ItemDriverSession::DesignToken());
        albums.Install();
        tips.clear();
        WidgetTime::SetNow(QDateTime());
    }

    // The queries of the GET requests whose path ends with the tail, in arrival order.
    QStringList QueriesOf(const QByteArray& pathTail) const {
        QStringList out;
        for (const TestService::Request& r : service.requests())
            if (r.method == "GET" && r.path.endsWith(pathTail))
                out << QString::fromUtf8(r.query);
        return out;
    }
    int CountOf(const QByteArray& pathTail) const { return QueriesOf(pathTail).size(); }

    // One album of a public list as the service sends it.
    static QJsonObject AlbumEntry(int id, const QString& title, int creatorId, const QString& creatorName) {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("brief"), QStringLiteral("brief of %1").arg(title)},
                           {QStringLiteral("media_url"), QStringLiteral("http://127.0.0.1:1/media/")},
                           {QStringLiteral("qrcode_pic"), QStringLiteral("qr/%1.png").arg(id)},
                           {QStringLiteral("tags_name"), QString()},
                           {QStringLiteral("creator"), QJsonObject{{QStringLiteral("id"), creatorId},
                                                                   {QStringLiteral("name"), creatorName}}}};
    }
    // {"count": count, "results": entries}.
    static QByteArray AlbumPage(int count, const QList<QJsonObject>& entries) {
        QJsonArray results;
        for (const QJsonObject& e : entries)
            results.append(e);
        return QJsonDocument(
                   QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), results}})
            .toJson(QJsonDocument::Compact);
    }
};
