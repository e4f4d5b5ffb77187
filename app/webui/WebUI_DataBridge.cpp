#include "WebUI_DataBridge.h"
#include "AccountSession.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "IF_UiNotifier.h"
#include "JsonParse.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login_DataDriver.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

#include <json/json.h>

#include <QDebug>

#include <memory>
#include <utility>

namespace {

using Answered = std::function<void(const QString&)>;

QString Styled(const Json::Value& value) {
    return QString::fromStdString(Json::StyledWriter().write(value));
}

// The page's own session's user and token, whoever is signed in meanwhile.
QString LoginUserInfo(const AccountSession::Id& session) {
    Json::Value info(Json::objectValue);
    info["userId"] = session.userId;
    info["token"] = session.token.toStdString();
    return Styled(info);
}

// Album kinds 1, 2 and, for enterprise users, 3, each listed with its own "types" for this call only: the
// album pages' shared arguments stay as they are. The kinds are asked side by side, so a slow service keeps
// the chooser waiting as long as its slowest list, not their sum; the answer comes once all are in. A kind
// whose list failed is null in the answer (never an empty list, which reads as "no albums"), so the page
// can say so and offer to ask again.
void AlbumNameLists(QObject* receiver, Answered answered) {
    static const char* const kKeys[] = {"collections", "sales", "bizs"};
    const int kinds = Login_DataDriver::Instance()->IsBizUser() ? 3 : 2;
    const Kiv_UserCollections_DataDriver::Args shared =
        Kiv_UserCollections_DataDriver::Instance()->GetMyAlbumListArgs();
    struct Gathered {
        Json::Value lists{Json::objectValue};
        int waiting = 0;
        Answered answered;
    };
    auto gathered = std::make_shared<Gathered>();
    gathered->waiting = kinds;
    gathered->answered = std::move(answered);
    for (int kind = 1; kind <= kinds; ++kind) {
        Kiv_UserCollections_DataDriver::Args args = shared;
        args.insert(QStringLiteral("types"), QString::number(kind));
        // The page shows its own wait over the list it asked for: the chooser's 返回, 取消 and ✕ stay free.
        CallExecutor::Pool().Run(
            receiver,
            [args] {
                // Every page: an album made in the chooser comes last, after the oldest hundred. Each kind's
                // own list is read, not the driver's last one, which another call may have replaced meanwhile.
                Kiv_UserCollections_DataDriver::AlbumMap albums;
                if (!Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumListAllPages(args, &albums))
                    return Json::Value(Json::nullValue);
                Json::Value list(Json::arrayValue);
                for (const JsonItemRecord& album : std::as_const(albums)) {
                    Json::Value entry(Json::objectValue);
                    entry["id"] = album.GetId();
                    entry["name"] = album.GetName().toStdString();
                    list.append(entry);
                }
                return list;
            },
            [gathered, key = kKeys[kind - 1]](const Json::Value& list) {
                gathered->lists[key] = list;
                if (--gathered->waiting == 0)
                    gathered->answered(Styled(gathered->lists));
            });
    }
}

void CreateAlbum(QObject* receiver, const Json::Value& command, Answered answered) {
    const QString name = ReplyText::TextOf(command, "name");
    const int type = ReplyText::IntOf(command, "albumType");
    CallExecutor::Pool().Run(
        receiver,
        [name, type] {
            int newId = 0;
            if (!Kiv_UserCollections_DataDriver::Instance()->ApiCreateAlbum(name, type, &newId))
                newId = 0;
            return QString::number(newId);
        },
        std::move(answered));
}

void CollectModel(QObject* receiver, const Json::Value& command, Answered answered) {
    const int albumId = ReplyText::IntOf(command, "albumId");
    qDebug() << "UserCollectModelToAlbum:" << albumId;
    const int modelId = Cache_DataDriver::Instance()->GetGatherModelId();
    if (albumId < 1 || modelId < 1) {
        UiNotify::ShowCollectionTip(QStringLiteral("请先选择一个相册"));
        answered(QString());
        return;
    }
    CallExecutor::Pool().Run(
        receiver,
        [albumId, modelId] { return Kiv_UserCollections_DataDriver::Instance()->ApiAddModelToAlbum(albumId, modelId); },
        [modelId, answered = std::move(answered)](bool added) {
            if (!added) {
                UiNotify::ShowCollectionTip(QStringLiteral("模型收藏失败"));
            } else {
                UiNotify::ShowCollectionTip(QStringLiteral("模型收藏成功"));
                UiDriverManager::Instance()->Slot_CollectedSucc(modelId);
            }
            answered(QString());
        });
}

// The dialog is the GUI thread's; what is done with the files chosen calls the service, on a worker.
void UploadToAlbum(QObject* receiver, const Json::Value& command, Answered answered) {
    const int albumId = ReplyText::IntOf(command, "albumId");
    bool textures = false;
    const QStringList files = Kiv_UserCollections_DataDriver::Instance()->ChooseFilesForAlbum(
        ReplyText::IntOf(command, "albumType"), &textures);
    if (files.isEmpty()) {
        answered(QString());
        return;
    }
    CallExecutor::Pool().Run(
        receiver,
        [albumId, files, textures] {
            return Kiv_UserCollections_DataDriver::Instance()->UploadChosenFilesToAlbum(albumId, files,
                                                                                        textures);
        },
        [answered = std::move(answered)](int) { answered(QString()); });
}

} // namespace

void WebUI_DataBridge::WebUIBridgeCall(QObject* receiver, quint64 session, QString command, Answered answered) {
    if (!receiver || !answered)
        return;
    const AccountSession::Id own = AccountSession::Live(session);
    if (own.serial != session) {
        answered(QString());
        return;
    }
    // What the command starts is the page's session's work, whoever is signed in meanwhile.
    const AccountSession::Scope scope(own);
    // The page's text is Unicode already: read as UTF-8, no name is lost to a narrower code page.
    Json::Value root;
    if (!ParseJsonText(command, root) || !root.isObject()) {
        answered(QString());
        return;
    }
    const QString cmd = ReplyText::TextOf(root, "cmd");
    if (cmd == QLatin1String("GetLoginUserInfo")) {
        answered(LoginUserInfo(own));
    } else if (cmd == QLatin1String("GetUserAlbumNameList")) {
        AlbumNameLists(receiver, std::move(answered));
    } else if (cmd == QLatin1String("UserCreateNewAlbum")) {
        CreateAlbum(receiver, root, std::move(answered));
    } else if (cmd == QLatin1String("UserUploadModelToAlbum")) {
        UploadToAlbum(receiver, root, std::move(answered));
    } else if (cmd == QLatin1String("UserCollectModelToAlbum")) {
        CollectModel(receiver, root, std::move(answered));
    } else {
        answered(QString());
    }
}
