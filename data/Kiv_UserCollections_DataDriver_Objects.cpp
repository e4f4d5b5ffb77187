// The models inside albums: content pages, model details, adding, removing and deleting models, download
// rights and the objects the user has collected.
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "ReplyText.h"

#include <QStringList>

#include <json/value.h>

namespace {

// Content type of a model among the collected objects.
constexpr int kModelContent = 11;

// The value with base in front when it is not empty and not already absolute.
QString Prefixed(const Json::Value& item, const char* key, const std::string& base) {
    std::string text = ReplyText::TextOf(item, key).toStdString();
    PrefixIfRelative(text, base);
    return QString::fromStdString(text);
}

// The fields both model readers fill alike.
void ReadCommonFields(const Json::Value& item, CacheItemState& record) {
    record.SetKind(1);
    record.SetId(ReplyText::IntOf(item, "id"));
    record.SetName(ReplyText::TextOf(item, "name"));
    record.SetCategoryId(ReplyText::IntOf(item, "category"));
    record.SetContent(ReplyText::TextOf(item, "content"));
    record.SetType(ReplyText::IntOf(item, "type"));
    record.SetIsDeleted(ReplyText::IntOf(item, "is_deleted"));
    record.SetIsPublic(ReplyText::IntOf(item, "is_public"));
    record.SetUserId(ReplyText::IntOf(item, "user"));
    record.SetCreateUserId(ReplyText::IntOf(item, "create_user"));
}

} // namespace

// Reads the items of the "not in an album" list and of the MD5 lookup. Here media_url is put in
// front of each path without a check, so the paths must come relative to it; ParseDetailItem also
// copes with absolute ones.
CacheItemState Kiv_UserCollections_DataDriver::ParseModelItem(const Json::Value& item) {
    CacheItemState record;
    ReadCommonFields(item, record);
    const QString media = ReplyText::TextOf(item, "media_url");
    record.SetThumb200(media + ReplyText::TextOf(item, "thumb200"));
    record.SetThumb(media + ReplyText::TextOf(item, "thumb800"));
    record.SetSkpModel(media + ReplyText::TextOf(item, "skp_model"));
    record.SetCloudModel(media + ReplyText::TextOf(item, "cloud_model"));
    record.SetPrice(LocalStoreDataDriver::JsonDouble(item, "price"));
    record.SetIsFree(ReplyText::IntOf(item, "is_free"));
    return record;
}

// Reads the items of the lookup by id. Unlike ParseModelItem it also fills the max and ue4
// addresses, and it takes the price from "bonus_points" instead of "price".
CacheItemState Kiv_UserCollections_DataDriver::ParseDetailItem(const Json::Value& item) {
    CacheItemState record;
    ReadCommonFields(item, record);
    const std::string media = ReplyText::TextOf(item, "media_url").toStdString();
    record.SetThumb200(Prefixed(item, "thumb200", media));
    record.SetThumb(Prefixed(item, "thumb800", media));
    record.SetSkpModel(Prefixed(item, "skp_model", media));
    record.SetCloudModel(Prefixed(item, "cloud_model", media));
    record.SetMaxModel(Prefixed(item, "max_model", media));
    record.SetUe4Model(Prefixed(item, "ue4_model", media));
    // 30 points give a price of 30.0 and a mark of 1; 0 points give 0.0 and 0.
    const int points = ReplyText::IntOf(item, "bonus_points");
    record.SetPrice(double(points));
    // 1 marks a model whose download costs points.
    record.SetIsFree(points > 0 ? 1 : 0);
    return record;
}

bool Kiv_UserCollections_DataDriver::ApiGetAlbumObjects(int albumId, ItemMap* out, int* pageCount, int page,
                                                        bool withUploads, int pageSize) {
    return AlbumContentPage(false, albumId, out, pageCount, page, withUploads, pageSize);
}

// Differs from ApiGetAlbumObjects in its address, in the stored filter it adds to the query, and
// in taking price and extras from each album entry.
bool Kiv_UserCollections_DataDriver::ApiGetCollectionListMoreInAlbum(int albumId, ItemMap* out,
                                                                     int* pageCount, int page,
                                                                     bool withUploads, int pageSize) {
    return AlbumContentPage(true, albumId, out, pageCount, page, withUploads, pageSize);
}

// Builds a page in two steps: the album list gives the entries and their order, then
// ApiGetModelDetail fills in the models. out is cleared first; when a later step fails, it may
// still hold the queued uploads although the method returns false.
bool Kiv_UserCollections_DataDriver::AlbumContentPage(bool withPrices, int albumId, ItemMap* out,
                                                      int* pageCount, int page, bool withUploads,
                                                      int pageSize) {
    if (!out)
        return false;
    out->clear();
    // Uploads still waiting are shown once, ahead of the first page. The service's entries are
    // numbered after them: with 3 queued, the first result gets key 4.
    const int queued = withUploads && page == 1 ? AddQueuedUploadsOfAlbum(albumId, out) : 0;

    const int size = pageSize > 0 ? pageSize : kDefaultPageSize;
    QString query = QStringLiteral("?page=%1&page_size=%2").arg(page).arg(size);
    // The filter is text stored earlier under this name through the string store. It is appended
    // unchanged, so it must already be in encoded key=value form.
    if (withPrices) {
        const QString filter =
            GetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"), QStringLiteral("Args"));
        if (!filter.isEmpty())
            query += QLatin1Char('&') + filter;
    }
    const QString path =
        withPrices ? PathOf(API_ALBUM_PIC_LISTMORE, albumId) : PathOf(API_ALBUM_PIC_LIST, albumId);
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, path, query, reply, root))
        return false;
    if (pageCount)
        *pageCount = PageCount(ReplyText::IntOf(root, "count"), size);

    // The service's entries are kept apart from out because ApiGetModelDetail empties and refills
    // the map it is given; queued uploads in the same map would be lost.
    ItemMap entries;
    const Json::Value results = MemberOf(root, "results");
    if (results.isArray()) {
        for (Json::ArrayIndex i = 0; i < results.size(); ++i) {
            const Json::Value& item = results[i];
            ShowItemDataModel entry;
            // Two ids are in play: "object_id" names the model and is used for the detail lookup,
            // while "id" names the entry in the album and is what ApiRemoveModelFromAlbum needs.
            entry.SetId(ReplyText::IntOf(item, "object_id"));
            entry.SetName(ReplyText::TextOf(item, "title"));
            entry.SetAlbumPicId(ReplyText::IntOf(item, "id"));
            if (withPrices) {
                // The price and extras set here survive the detail lookup, which copies them from
                // the asked entry to the finished model.
                const Json::Value extras = MemberOf(MemberOf(item, "content_object"), "extras");
                entry.SetPrice(ReplyText::IntOf(extras, "bonus_points"));
                entry.SetJson(extras);
            }
            entries.insert(queued + int(i) + 1, entry);
        }
    }
    // A page whose details could not be read is a failed page, not an empty one.
    if (!entries.isEmpty() && !ApiGetModelDetail(&entries))
        return false;
    // Entries for which the lookup returned no model are missing here, so the keys may have gaps.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        out->insert(it.key(), it.value());
    return true;
}

// out is cleared before the call, so a failed call leaves it empty instead of showing the previous
// page. The models go into the cache even when no out is given.
bool Kiv_UserCollections_DataDriver::ApiGetModelsNotInAlbum(ItemMap* out, int* pageCount, int page,
                                                            int pageSize) {
    if (out)
        out->clear();
    const int size = pageSize > 0 ? pageSize : kDefaultPageSize;
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, PathOf(API_MODEL_NOALBUM_LIST),
                    QStringLiteral("?page=%1&page_size=%2").arg(page).arg(size), reply, root))
        return false;
    if (pageCount)
        *pageCount = PageCount(ReplyText::IntOf(root, "count"), size);
    ItemMap models;
    const Json::Value results = MemberOf(root, "results");
    if (results.isArray()) {
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        for (Json::ArrayIndex i = 0; i < results.size(); ++i) {
            const CacheItemState record = ParseModelItem(results[i]);
            cache->PutItem(record);
            // Keys start at 0 in this list, while the album pages start at 1.
            models.insert(int(i), record.ToShowItemDataModel());
        }
    }
    if (out)
        *out = models;
    return true;
}

// Replaces the entries in place with full models, using one call for all ids. The map is empty
// after a failed call. A reply that is not an array also leaves it empty but counts as success.
bool Kiv_UserCollections_DataDriver::ApiGetModelDetail(ItemMap* items) {
    if (!items || items->isEmpty())
        return false;
    QStringList ids;
    // Remembers where each id stood, so the order of the reply does not matter: model 42 asked at
    // key 5 returns to key 5. If two entries share an id, the later key is the one kept.
    QMap<int, int> keyOfId;
    for (auto it = items->constBegin(); it != items->constEnd(); ++it) {
        const int id = it.value().GetId();
        ids << QString::number(id);
        keyOfId.insert(id, it.key());
    }
    // The copy must be made before the map is cleared, since the album entry id, price and extras
    // are read from it again below.
    const ItemMap asked = *items;
    items->clear();

    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, PathOf(API_MODEL_LIST_BY_ID, ids.join(QLatin1Char(','))), QString(),
                    reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiGetModelDetail."), reply);
        UiNotify::ShowTaskTip(QStringLiteral("操作失败:ApiGetModelDetail."));
        return false;
    }
    if (!root.isArray())
        return true;
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    for (const Json::Value& item : root) {
        const CacheItemState record = ParseDetailItem(item);
        // The cache gets the record as the service described it, with its own price; the values of
        // the album entry are put only on the model handed to the caller.
        cache->PutItem(record);
        ShowItemDataModel model = record.ToShowItemDataModel();
        const int key = keyOfId.value(record.GetId(), 0);
        const ShowItemDataModel entry = asked.value(key);
        model.SetAlbumPicId(entry.GetAlbumPicId());
        model.SetPrice(entry.GetPrice());
        model.SetJson(entry.GetJson());
        items->insert(key, model);
    }
    return true;
}

// Adds to byMd5 without clearing it. An MD5 the service does not know simply gets no entry, so
// callers must check for the key and not rely on the return value. These models are not put into
// the cache.
bool Kiv_UserCollections_DataDriver::ApiGetModelDetailListByMd5(QStringList md5s,
                                                                QMap<QString, ShowItemDataModel>* byMd5) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, PathOf(API_MODEL_LIST_BY_MD5, md5s.join(QLatin1Char(','))),
                    QString(), reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiGetModelDetailListByMd5."), reply);
        UiNotify::ShowTaskTip(QStringLiteral("操作失败:ApiGetModelDetailListByMd5."));
        return false;
    }
    if (!byMd5 || !root.isArray())
        return true;
    for (const Json::Value& item : root)
        byMd5->insert(ReplyText::TextOf(item, "md5"), ParseModelItem(item).ToShowItemDataModel());
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiAddModelToAlbum(int albumId, int modelId) {
    const QString body = QStringLiteral("album=%1&contentType=model&object_id=%2").arg(albumId).arg(modelId);
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Post, PathOf(API_ALBUM_PIC), body, reply, root))
        return false;
    // The mark is set only after the service has accepted the model, so a failed call leaves the
    // collected objects as they were.
    Cache_DataDriver::Instance()->AddCollectedObject(kModelContent, modelId);
    return true;
}

// Returns true only when the entry is really gone. refused, if given, tells a denial from another
// failure, so a caller can react differently to each.
bool Kiv_UserCollections_DataDriver::ApiRemoveModelFromAlbum(int albumPicId, int modelId, bool* refused) {
    QString reply;
    Json::Value root;
    int status = 0;
    // The address ends in the id of the album entry, not of the model; modelId serves only for the
    // collected mark below.
    const bool ok = CallDesign(ReplyKind::Fields, Delete,
                               PathOf(API_ALBUM_PIC, QLatin1Char('/') + QString::number(albumPicId)),
                               QString(), reply, root, false, &status);
    // After a completed call the reply body decides. After a failed one only status 401 or 403
    // counts as a refusal, so a status of 500 gives false with refused also false.
    const bool no = ok ? SaysNoSuccess(root) : status == 401 || status == 403;
    if (refused)
        *refused = no;
    if (!ok || no)
        return false;
    // The model may stay in another of the user's albums; its mark goes only when none holds it any more
    // (or when the service cannot tell, as before).
    bool held = false;
    // The lookup has to follow the delete, or the entry just removed could still be counted. held
    // is read only when the lookup succeeded.
    if (!AlbumPicUsersHold(kModelContent, modelId, &held) || !held)
        Cache_DataDriver::Instance()->RemoveCollectedObject(kModelContent, modelId);
    return true;
}

// Deletes the model itself, not just its place in an album. The cache is not changed here. Success
// is shown to the user at once, while a failure is only logged and left to the caller to report.
bool Kiv_UserCollections_DataDriver::ApiDeleteModelOnRemoteServer(int modelId) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Delete, PathOf(API_MODEL, modelId), QString(), reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiDeleteModelOnRemoteServer."), reply);
        return false;
    }
    UiNotify::ShowTip(QStringLiteral("删除成功!"));
    return true;
}

// True means that the check was answered, not that a download is allowed; the permissions are the
// "max" and "skp" entries in rights.
bool Kiv_UserCollections_DataDriver::ApiDownloadCheck(int modelId, int cloudIdentityTag,
                                                      QMap<QString, bool>* rights) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Get, PathOf(API_MODEL_DCHECK, modelId),
                    QStringLiteral("&cloudIdentityTag=%1").arg(cloudIdentityTag), reply, root, true))
        return false;
    if (rights) {
        rights->insert(QStringLiteral("max"), ReplyText::BoolOf(root, "max"));
        rights->insert(QStringLiteral("skp"), ReplyText::BoolOf(root, "skp"));
    }
    return true;
}

// The cached set is replaced as a whole, and only after a successful call, so marks from before
// survive a failure.
bool Kiv_UserCollections_DataDriver::ApiGetAlbumPicUsers() {
    QMap<QPair<int, int>, int> objects;
    if (!GetAlbumPicUsers(&objects))
        return false;
    Cache_DataDriver::Instance()->SetCollectedObjects(objects);
    return true;
}

// objects must not be null and is added to, not cleared. A reply that is not an array adds nothing
// and still counts as success.
bool Kiv_UserCollections_DataDriver::GetAlbumPicUsers(QMap<QPair<int, int>, int>* objects) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::List, Get, PathOf(API_ALBUM_PIC_USER_LIST), QString(), reply, root))
        return false;
    if (root.isArray()) {
        for (const Json::Value& item : root) {
            const int objectId = ReplyText::IntOf(item, "object_id");
            // The content type is part of the key because objects of different types may share a
            // number; a model with id 42 is stored under the pair 11 and 42.
            objects->insert(qMakePair(ReplyText::IntOf(item, "content_type"), objectId), objectId);
        }
    }
    return true;
}

// Fetches the full list anew on each call instead of asking the cache, whose mark is the very
// thing in question. held must not be null and is written only when the method returns true.
bool Kiv_UserCollections_DataDriver::AlbumPicUsersHold(int contentType, int objectId, bool* held) {
    QMap<QPair<int, int>, int> objects;
    if (!GetAlbumPicUsers(&objects))
        return false;
    *held = objects.contains(qMakePair(contentType, objectId));
    return true;
}
