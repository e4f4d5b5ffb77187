#include "WebUI_DataBridge.h"
#include "Cache_DataDriver.h"
#include "IF_UiNotifier.h"
#include "JsonParse.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "ReplyText.h"
#include "UiDriverManager.h"

#include <json/json.h>

#include <QDebug>

namespace {

QString Styled(const Json::Value& value) {
    return QString::fromStdString(Json::StyledWriter().write(value));
}

QString LoginUserInfo() {
    Json::Value info(Json::objectValue);
    info["userId"] = Login2_DataDriver::Instance()->GetUserId();
    info["token"] = Login_DataDriver::Instance()->GetToken().toStdString();
    return Styled(info);
}

// Album kinds 1, 2 and, for enterprise users, 3, each listed with its own "types" for this call only: the
// album pages' shared arguments stay as they are.
QString AlbumNameLists() {
    static const char* const kKeys[] = {"collections", "sales", "bizs"};
    Kiv_UserCollections_DataDriver* albums = Kiv_UserCollections_DataDriver::Instance();
    const int kinds = Login_DataDriver::Instance()->IsBizUser() ? 3 : 2;
    Json::Value lists(Json::objectValue);
    UiNotify::EmitApiStartLoading();
    for (int kind = 1; kind <= kinds; ++kind) {
        Kiv_UserCollections_DataDriver::Args args = albums->GetMyAlbumListArgs();
        args.insert(QStringLiteral("types"), QString::number(kind));
        // Every page: an album made in the chooser comes last, after the oldest hundred. A kind whose list
        // failed shows none, never the albums of the kind listed before it.
        const bool listed = albums->ApiGetAlbumListAllPages(args);
        lists[kKeys[kind - 1]] = listed ? albums->GetAlbumListJson() : Json::Value(Json::arrayValue);
    }
    UiNotify::EmitApiCloseLoading();
    return Styled(lists);
}

QString CreateAlbum(const Json::Value& command) {
    const QString name = ReplyText::TextOf(command, "name");
    const int type = ReplyText::IntOf(command, "albumType");
    int newId = 0;
    UiNotify::EmitApiStartLoading();
    if (!Kiv_UserCollections_DataDriver::Instance()->ApiCreateAlbum(name, type, &newId))
        newId = 0;
    UiNotify::EmitApiCloseLoading();
    return QString::number(newId);
}

void CollectModel(const Json::Value& command) {
    const int albumId = ReplyText::IntOf(command, "albumId");
    qDebug() << "UserCollectModelToAlbum:" << albumId;
    const int modelId = Cache_DataDriver::Instance()->GetGatherModelId();
    if (albumId < 1 || modelId < 1) {
        UiNotify::ShowCollectionTip(QStringLiteral("请先选择一个相册"));
        return;
    }
    UiNotify::EmitApiStartLoading();
    const bool added = Kiv_UserCollections_DataDriver::Instance()->ApiAddModelToAlbum(albumId, modelId);
    UiNotify::EmitApiCloseLoading();
    if (!added) {
        UiNotify::ShowCollectionTip(QStringLiteral("模型收藏失败"));
        return;
    }
    UiNotify::ShowCollectionTip(QStringLiteral("模型收藏成功"));
    UiDriverManager::Instance()->Slot_CollectedSucc(modelId);
}

} // namespace

QString WebUI_DataBridge::WebUIBridgeCall(QString command) {
    // The page's text is Unicode already: read as UTF-8, no name is lost to a narrower code page.
    Json::Value root;
    if (!ParseJsonText(command, root) || !root.isObject())
        return QString();
    const QString cmd = ReplyText::TextOf(root, "cmd");
    if (cmd == QLatin1String("GetLoginUserInfo"))
        return LoginUserInfo();
    if (cmd == QLatin1String("GetUserAlbumNameList"))
        return AlbumNameLists();
    if (cmd == QLatin1String("UserCreateNewAlbum"))
        return CreateAlbum(root);
    if (cmd == QLatin1String("UserUploadModelToAlbum")) {
        Kiv_UserCollections_DataDriver::Instance()->UploadFilesToAlbum(ReplyText::IntOf(root, "albumId"),
                                                                       ReplyText::IntOf(root, "albumType"));
        return QString();
    }
    if (cmd == QLatin1String("UserCollectModelToAlbum"))
        CollectModel(root);
    return QString();
}
