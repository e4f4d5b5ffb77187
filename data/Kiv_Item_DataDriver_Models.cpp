// Single models: by id from the design service, the full JSON and the user look-ups of the API service.
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "Kiv_Item_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"

#include <QStringList>

#include <json/value.h>

namespace {

// A file or picture address of a design item: relative ones get the item's "media_url" in front.
QString MediaAddress(const Json::Value& item, const char* key, const std::string& media) {
    std::string text = ReplyText::TextOf(item, key).toStdString();
    PrefixIfRelative(text, media);
    return QString::fromStdString(text);
}

double PriceOf(const Json::Value& item) {
    if (!ReplyText::Has(item, "price"))
        return 0.0;
    const Json::Value& v = item["price"];
    if (v.isNumeric())
        return v.asDouble();
    return v.isString() ? QString::fromStdString(v.asString()).toDouble() : 0.0;
}

// The model-by-id reply's own keys: "price" for the points, and no status, sort index or JSON copy.
CacheItemState ModelByIdRecord(const Json::Value& item) {
    const std::string media = ReplyText::TextOf(item, "media_url").toStdString();
    CacheItemState r;
    r.SetKind(1);
    r.SetId(ReplyText::IntOf(item, "id"));
    r.SetName(ReplyText::TextOf(item, "name"));
    r.SetThumb200(MediaAddress(item, "thumb200", media));
    r.SetThumb(MediaAddress(item, "thumb800", media));
    r.SetCategoryId(ReplyText::IntOf(item, "category"));
    r.SetContent(ReplyText::TextOf(item, "content"));
    r.SetSkpModel(MediaAddress(item, "skp_model", media));
    r.SetCloudModel(MediaAddress(item, "cloud_model", media));
    r.SetMaxModel(MediaAddress(item, "max_model", media));
    r.SetUe4Model(MediaAddress(item, "ue4_model", media));
    r.SetPrice(PriceOf(item));
    r.SetType(ReplyText::IntOf(item, "type"));
    r.SetIsDeleted(ReplyText::IntOf(item, "is_deleted"));
    r.SetIsFree(ReplyText::IntOf(item, "is_free"));
    r.SetIsPublic(ReplyText::IntOf(item, "is_public"));
    r.SetUserId(ReplyText::IntOf(item, "user"));
    r.SetCreateUserId(ReplyText::IntOf(item, "create_user"));
    return r;
}

} // namespace

bool Kiv_Item_DataDriver::ClientApiGetModelById(const QList<int>& ids) {
    QStringList wanted;
    for (int id : ids)
        if (id > 0)
            wanted << QString::number(id);
    // Without an id the path would name the whole list.
    if (wanted.isEmpty())
        return false;
    int http = 0;
    const QString reply = GetDesignWithToken(
        QString::fromStdString(API_MODEL_LIST_BY_ID) + wanted.join(QLatin1Char(',')), QString(), &http);
    Json::Value root;
    if (!IsHttpOk(http) || !ParseReply(ReplyKind::Page, QStringLiteral("ClientApiGetModelById"), reply, root))
        return false;
    if (root.isArray()) {
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        for (const Json::Value& item : root)
            if (item.isObject())
                cache->PutItem(ModelByIdRecord(item));
    }
    return true;
}

bool Kiv_Item_DataDriver::LoadItem(int modelId) {
    return ClientApiGetModelById(QList<int>{modelId});
}

bool Kiv_Item_DataDriver::ApiGetPvModelById(int modelId, Json::Value& out) {
    if (modelId < 1)
        return false;
    Json::Value root;
    if (!ParseObject(ReplyKind::Record, "ApiGetPvModelById",
                     PostApi(OLD_API_GET_PV_MODEL_BY_ID, QStringLiteral("id=%1").arg(modelId)), root) ||
        !ReplyText::BoolOf(root, "success"))
        return false;
    // Callers read members of the record: anything but an object is no record.
    if (!ReplyText::Has(root, "data") || !root["data"].isObject())
        return false;
    out = root["data"];
    return true;
}

bool Kiv_Item_DataDriver::ApiGetUserById(int userId) {
    GetApi(QString::fromStdString(OLD_API_GET_USER_BY_ID), QStringLiteral("id=%1").arg(userId));
    return false;
}

bool Kiv_Item_DataDriver::ApiGetSubUsers(int userId) {
    GetApi(QString::fromStdString(OLD_API_JSON_SUB_USERS), QStringLiteral("userId=%1").arg(userId));
    return false;
}
