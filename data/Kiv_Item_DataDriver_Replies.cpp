// Reading the model-list replies of the API service and the design service into items and a status map.
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "Kiv_Item_DataDriver.h"
#include "LogWriter.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "ShowItemDataModel.h"

#include <json/reader.h>
#include <json/value.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Value readers that never throw: a key that is missing or holds a type that does not convert reads as
// 0, 0.0, false or an empty text.
const Json::Value* Member(const Json::Value& obj, const char* key) {
    return obj.find(key, key + std::strlen(key));
}

int IntOf(const Json::Value* v) {
    return v && v->isConvertibleTo(Json::intValue) ? v->asInt() : 0;
}

double DoubleOf(const Json::Value* v) {
    return v && v->isConvertibleTo(Json::realValue) ? v->asDouble() : 0.0;
}

bool BoolOf(const Json::Value* v) {
    return v && v->isConvertibleTo(Json::booleanValue) && v->asBool();
}

// JSON text is UTF-8 from the wire to the record; no 8-bit code page in between.
QString TextOf(const Json::Value* v) {
    if (!v)
        return QString();
    const char* begin = nullptr;
    const char* end = nullptr;
    if (v->getString(&begin, &end))
        return QString::fromUtf8(begin, int(end - begin));
    if (v->isConvertibleTo(Json::stringValue) && !v->isNull())
        return QString::fromStdString(v->asString());
    return QString();
}

int IntAt(const Json::Value& obj, const char* key) {
    return IntOf(Member(obj, key));
}
QString TextAt(const Json::Value& obj, const char* key) {
    return TextOf(Member(obj, key));
}

// The envelope's own fields are checked strictly: a reply whose envelope holds a value of the wrong type
// is treated like a reply that is not JSON, so nothing of it reaches the items.
// A missing field reads as the type's empty value; `read` gets null for it.
template <typename T, typename Read>
bool StrictField(const Json::Value& obj, const char* key, Json::ValueType type, T& out, Read read) {
    const Json::Value* v = Member(obj, key);
    if (v && !v->isConvertibleTo(type))
        return false;
    out = read(v);
    return true;
}

bool StrictInt(const Json::Value& obj, const char* key, int& out) {
    return StrictField(obj, key, Json::intValue, out, [](const Json::Value* v) { return v ? v->asInt() : 0; });
}

bool StrictBool(const Json::Value& obj, const char* key, bool& out) {
    return StrictField(obj, key, Json::booleanValue, out,
                       [](const Json::Value* v) { return v ? v->asBool() : false; });
}

bool StrictText(const Json::Value& obj, const char* key, QString& out) {
    return StrictField(obj, key, Json::stringValue, out, TextOf);
}

// An item array: missing or null reads as empty; every element must be an object.
bool StrictItems(const Json::Value& obj, const char* key, const Json::Value*& out) {
    static const Json::Value empty(Json::arrayValue);
    const Json::Value* v = Member(obj, key);
    if (!v || v->isNull()) {
        out = &empty;
        return true;
    }
    if (!v->isArray())
        return false;
    for (const Json::Value& e : *v)
        if (!e.isObject())
            return false;
    out = v;
    return true;
}

// A model page holds tens of items: a reply past what a page can hold is refused unread (ReadReply logs it).
ReplyRead ParseRoot(const QString& reply, const QString& apiName, Json::Value& root) {
    const ReplyRead read = ReadReply(ReplyKind::Page, apiName, reply, root);
    return read == ReplyRead::Read && !root.isObject() ? ReplyRead::NotJson : read;
}

// A bad reply can be anything the service sends, megabytes included: only a redacted start of it is logged.
void LogBadReply(const QString& apiName, const QString& reply) {
    LogWriter::Instance()->Write(
        QStringLiteral("%1:bad ret=%2").arg(apiName, ReplyText::RedactSecrets(reply)), 2);
}

void LogServiceFailure(const QString& apiName, int code, const QString& message) {
    LogWriter::Instance()->Write(QStringLiteral("%1:err code=%2,msg=%3")
                                     .arg(apiName, QString::number(code), ReplyText::RedactSecrets(message)),
                                 2);
}

// A success carries its count and item list, a failure its message; anything else is malformed.
bool StrictBody(const Json::Value& root, bool success, const char* countKey, const char* listKey, int& count,
                const Json::Value*& list, QString& message) {
    if (success)
        return StrictInt(root, countKey, count) && StrictItems(root, listKey, list);
    return StrictText(root, "errMsg", message);
}

// A reply that is not the envelope it should be: logged, "code" -1, items untouched. One past its bound was
// logged as such when it was refused.
bool RejectMalformed(const QString& apiName, const QString& reply, ReplyRead read, StringMap& status) {
    if (read != ReplyRead::PastBound)
        LogBadReply(apiName, reply);
    status.insert(QStringLiteral("code"), QStringLiteral("-1"));
    return false;
}

using ItemParser = void (*)(const Json::Value&, CacheItemState&);

// At most maxItems of the array, the page the request asked for: a reply may hold any number, and each item
// costs a record in the cache and a tile on the page.
void StoreItems(const Json::Value& array, ItemParser parse, QMap<int, ShowItemDataModel>& items, int maxItems,
                const QString& apiName) {
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    const qint64 size = qint64(array.size());
    const int n = int(qMin<qint64>(size, qMax(0, maxItems)));
    if (size > n)
        LogWriter::Instance()->Write(
            QStringLiteral("%1:reply holds %2 items, kept the first %3").arg(apiName).arg(size).arg(n), 2);
    for (int i = 0; i < n; ++i) {
        CacheItemState record;
        parse(array[Json::ArrayIndex(i)], record);
        cache->PutItem(record);
        items.insert(i, record.ToShowItemDataModel());
    }
}

// The item's "media_url" in front of an address that is not already absolute.
QString Prefixed(const Json::Value& item, const char* key, const std::string& media) {
    const Json::Value* v = Member(item, key);
    if (!v || !v->isString())
        return TextOf(v);
    std::string text = v->asString();
    PrefixIfRelative(text, media);
    return QString::fromStdString(text);
}

} // namespace

void Kiv_Item_DataDriver::ParseModelItem(const Json::Value& item, CacheItemState& record) {
    record.SetKind(1);
    if (!item.isObject())
        return;
    record.SetId(IntAt(item, "id"));
    record.SetName(TextAt(item, "name"));
    record.SetThumb200(TextAt(item, "thumb200"));
    record.SetThumb(TextAt(item, "thumb"));
    record.SetCategoryId(IntAt(item, "categoryId"));
    record.SetContent(TextAt(item, "content"));
    record.SetSkpModel(TextAt(item, "skpModel"));
    record.SetCloudModel(TextAt(item, "cloudModel"));
    record.SetMaxModel(TextAt(item, "maxModel"));
    const QString ue4 = TextAt(item, "ue4Model");
    record.SetUe4Model(ue4);
    record.SetPrice(DoubleOf(Member(item, "price")));
    record.SetStatus(IntAt(item, "status"));
    record.SetType(IntAt(item, "type"));
    record.SetSortIndex(IntAt(item, "sortIndex"));
    record.SetIsDeleted(IntAt(item, "isDeleted"));
    record.SetIsFree(IntAt(item, "isFree"));
    record.SetIsPublic(IntAt(item, "isPublic"));
    record.SetUserId(IntAt(item, "userId"));
    record.SetUserName(TextAt(item, "userName"));
    record.SetCreateUserId(IntAt(item, "createUserId"));
    record.SetCreateUserName(TextAt(item, "createUserName"));
    record.SetCreateDate(TextAt(item, "createDate"));
    record.SetModifiedDate(TextAt(item, "modifiedDate"));

    // Packages kept on the static file host are served from its client upload folder.
    if (!ue4.isEmpty() || !record.GetSkpModel().isEmpty()) {
        const QString host = QString::fromStdString(URL_STATIC);
        if (!ue4.isEmpty() || record.GetSkpModel() == host) {
            const QString upload = QString::fromStdString(URL_CLIENT_UPLOAD);
            record.SetSkpModel(QString());
            QString thumb = record.GetThumb();
            thumb.replace(host, upload, Qt::CaseSensitive);
            record.SetThumb(thumb);
            record.SetThumb200(thumb);
            QString package = ue4;
            package.replace(host, upload, Qt::CaseSensitive);
            record.SetUe4Model(package);
        }
    }

    if (BoolOf(Member(item, "isGoods"))) {
        record.SetIsGoods(1);
        const Json::Value* goods = Member(item, "goods");
        if (goods && goods->isArray()) {
            for (const Json::Value& g : *goods)
                if (g.isObject())
                    record.InsertGoods(IntAt(g, "id"), TextAt(g, "url"));
        }
    }
}

void Kiv_Item_DataDriver::ParseDesignModelItem(const Json::Value& item, CacheItemState& record) {
    record.SetKind(1);
    if (!item.isObject())
        return;
    const Json::Value* mediaValue = Member(item, "media_url");
    const std::string media = mediaValue && mediaValue->isString() ? mediaValue->asString() : std::string();
    record.SetId(IntAt(item, "id"));
    record.SetName(TextAt(item, "name"));
    record.SetThumb200(Prefixed(item, "thumb200", media));
    record.SetThumb(Prefixed(item, "thumb800", media));
    record.SetCategoryId(IntAt(item, "category"));
    record.SetContent(TextAt(item, "content"));
    record.SetSkpModel(Prefixed(item, "skp_model", media));
    record.SetCloudModel(Prefixed(item, "cloud_model", media));
    record.SetMaxModel(Prefixed(item, "max_model", media));
    record.SetUe4Model(Prefixed(item, "ue4_model", media));
    record.SetPrice(DoubleOf(Member(item, "bonus_points")));
    record.SetStatus(IntAt(item, "status"));
    record.SetType(IntAt(item, "type"));
    record.SetSortIndex(IntAt(item, "sort_index"));
    record.SetIsDeleted(IntAt(item, "is_deleted"));
    record.SetIsFree(IntAt(item, "is_free"));
    record.SetIsPublic(IntAt(item, "is_public"));
    record.SetUserId(IntAt(item, "user"));
    record.SetCreateUserId(IntAt(item, "create_user"));
    record.SetJson(item);
}

bool Kiv_Item_DataDriver::ParseModelListReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                              StringMap& status, const QString& apiName, int maxItems) {
    Json::Value root;
    bool success = false;
    int code = 0;
    int total = 0;
    QString message;
    const Json::Value* data = nullptr;
    const ReplyRead read = ParseRoot(reply, apiName, root);
    const bool wellFormed = read == ReplyRead::Read && StrictBool(root, "success", success) &&
                            StrictInt(root, "code", code) &&
                            StrictBody(root, success, "totalItem", "data", total, data, message);
    if (!wellFormed)
        return RejectMalformed(apiName, reply, read, status);

    status.insert(QStringLiteral("code"), QString::number(code));
    if (!success) {
        LogServiceFailure(apiName, code, message);
        status.insert(QStringLiteral("errMsg"), message);
        return false;
    }
    status.insert(QStringLiteral("totalItem"), QString::number(total));
    StoreItems(*data, &Kiv_Item_DataDriver::ParseModelItem, items, maxItems, apiName);
    return true;
}

bool Kiv_Item_DataDriver::ParseDesignPagedReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                                StringMap& status, const QString& apiName, int maxItems) {
    Json::Value root;
    int serviceStatus = 0;
    int count = 0;
    QString message;
    const Json::Value* results = nullptr;
    const ReplyRead read = ParseRoot(reply, apiName, root);
    const bool wellFormed =
        read == ReplyRead::Read && StrictInt(root, "status", serviceStatus) &&
        StrictBody(root, serviceStatus == 200, "count", "results", count, results, message);
    const bool success = serviceStatus == 200;
    if (!wellFormed)
        return RejectMalformed(apiName, reply, read, status);

    if (!success) {
        // The design service has no result code. Leaving "code" out makes the page manager show "errMsg";
        // an empty code would read as 0 and close the loading indicator as if the page had loaded.
        LogServiceFailure(apiName, 0, message);
        status.remove(QStringLiteral("code"));
        status.insert(QStringLiteral("errMsg"), message);
        return false;
    }
    status.insert(QStringLiteral("code"), QString());
    status.insert(QStringLiteral("totalItem"), QString::number(count));
    StoreItems(*results, &Kiv_Item_DataDriver::ParseDesignModelItem, items, maxItems, apiName);
    return true;
}

bool Kiv_Item_DataDriver::ParseModelListReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                              StringMap& status, const QString& apiName, int maxItems) {
    return ParseModelListReply(QString::fromStdString(reply), items, status, apiName, maxItems);
}

bool Kiv_Item_DataDriver::ParseDesignPagedReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                                StringMap& status, const QString& apiName, int maxItems) {
    return ParseDesignPagedReply(QString::fromStdString(reply), items, status, apiName, maxItems);
}
