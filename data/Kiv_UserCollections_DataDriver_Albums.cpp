// Albums: create, change, delete, the album lists and collecting other users' albums.
#include "CallExecutor.h"
#include "EndpointConstants.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "ReplyText.h"

#include <QMutexLocker>
#include <QStringList>

#include <json/value.h>

namespace {

// The album's own address: the album path, "/" and the id.
QString AlbumPath(int albumId) {
    // Both the DELETE and the PATCH of a single album go to this address, so id 12 ends in "/12".
    // ApiCreateAlbum posts to API_ALBUM without an id.
    return QString::fromStdString(API_ALBUM) + QLatin1Char('/') + QString::number(albumId);
}

} // namespace

// Keys count from 1 in reply order and start again at 1 for each reply, so three results get keys
// 1, 2 and 3. Callers that join several pages must renumber. A reply without a "results" array
// gives an empty map, which looks the same as a page with no albums.
Kiv_UserCollections_DataDriver::AlbumMap
Kiv_UserCollections_DataDriver::ParseAlbumItems(const Json::Value& root) {
    AlbumMap albums;
    const Json::Value results = MemberOf(root, "results");
    if (!results.isArray())
        return albums;
    for (Json::ArrayIndex i = 0; i < results.size(); ++i) {
        const Json::Value& item = results[i];
        JsonItemRecord record;
        record.SetId(ReplyText::IntOf(item, "id"));
        record.SetName(ReplyText::TextOf(item, "title"));
        // The whole item is kept as text, so fields that have no setter here can still be read
        // from the record later.
        record.SetJson(item.toStyledString());
        albums.insert(int(i) + 1, record);
    }
    return albums;
}

bool Kiv_UserCollections_DataDriver::ApiCreateAlbum(QString title, int types, int* newId) {
    // Both values go into one arg() call, which fills the markers in a single pass. With chained
    // calls, an encoded title holding "%20" would itself be taken for a place marker by the second
    // call.
    const QString body =
        QStringLiteral("title=%1&types=%2").arg(PercentEncode(title), QString::number(types));
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Post, PathOf(API_ALBUM), body, reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiCreateAlbum."), reply);
        return false;
    }
    if (newId)
        *newId = ReplyText::IntOf(root, "id");
    return true;
}

// Only the service is told. albumList keeps the album until a list call replaces it, so the name
// list and the JSON list still show it until then.
bool Kiv_UserCollections_DataDriver::ApiDeleteAlbum(int albumId) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Delete, AlbumPath(albumId), QString(), reply, root)) {
        LogFailure(QStringLiteral("操作失败:ApiDeleteAlbum."), reply);
        return false;
    }
    return true;
}

// Sends only the given fields as one form body: title "A" and types "2" become "title=A&types=2".
// Values are encoded but keys are not, so keys must be plain form names. The caller's reply text
// is written only on success.
bool Kiv_UserCollections_DataDriver::ApiModifyAlbum(int albumId, QMap<QString, QString> fields,
                                                    QString* reply) {
    QStringList pairs;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        pairs << it.key() + QLatin1Char('=') + PercentEncode(it.value());
    QString answer;
    Json::Value root;
    // A call can go through and still carry a refusal in its body, so both are checked. The order
    // matters: root is only worth reading once the call has succeeded.
    if (!CallDesign(ReplyKind::Fields, Patch, AlbumPath(albumId), pairs.join(QLatin1Char('&')), answer,
                    root) ||
        SaysNoSuccess(root))
        return false;
    if (reply)
        *reply = answer;
    return true;
}

// This form hands out neither the albums nor the total; its caller finds the fetched page in
// albumList through the getters at the end of the file.
bool Kiv_UserCollections_DataDriver::ApiGetAlbumList(int userId, int* pageCount, int page, int pageSize,
                                                     int tag) {
    return ApiGetAlbumList(GetMyAlbumListArgs(), userId, pageCount, page, pageSize, tag);
}

bool Kiv_UserCollections_DataDriver::ApiGetAlbumList(const Args& args, int userId, int* pageCount, int page,
                                                     int pageSize, int tag, AlbumMap* out, int* total) {
    // Works on a copy, so the caller's arguments stay as they are. A positive page or tag replaces
    // an entry of the same name in args; zero or less leaves that entry untouched.
    Args query = args;
    if (page > 0)
        query.insert(QStringLiteral("page"), QString::number(page));
    if (tag > 0)
        query.insert(QStringLiteral("tag"), QString::number(tag));
    QString path;
    // Type "3" selects a list whose address carries no user. For other types the user is part of
    // the address, and a userId of 0 stands for the signed-in account.
    if (args.value(QStringLiteral("types")) == QLatin1String("3")) {
        path = PathOf(API_ALBUM_LIST_BIZ);
    } else {
        const int user = userId == 0 ? Login2_DataDriver::Instance()->GetUserId() : userId;
        path = PathOf(API_ALBUM_LIST, user);
    }
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, path, ListQuery(query), reply, root))
        return false;
    const int count = ReplyText::IntOf(root, "count");
    if (pageCount)
        *pageCount = PageCount(count, pageSize);
    const AlbumMap albums = ParseAlbumItems(root);
    if (out)
        *out = albums;
    if (total)
        *total = count;
    // The lock is taken only after the call and the parsing, so threads reading the list never
    // wait for the network. What is stored is this one page, not an addition to the earlier
    // content.
    QMutexLocker lock(&albumListMutex);
    albumList = albums;
    return true;
}

// Collects the signed-in user's whole list, up to kMaxListedPages pages. With a count of 45 and
// pages of 20, the collected size goes 20, 40, 45 and the loop ends after page 3. When the caller
// is no longer waiting, the method returns false and albumList keeps the page fetched last.
bool Kiv_UserCollections_DataDriver::ApiGetAlbumListAllPages(const Args& args, AlbumMap* out) {
    AlbumMap all;
    // Page by page until the service's count is reached, whatever its page size.
    for (int page = 1; page <= kMaxListedPages; ++page) {
        // No one waits for the list any more (the chooser that asked closed): no further page is asked.
        if (page > 1 && !CallExecutor::ThisCallWanted())
            return false;
        AlbumMap albums;
        int count = 0;
        if (!ApiGetAlbumList(args, 0, nullptr, page, kDefaultPageSize, 0, &albums, &count)) {
            // Without a first page there is nothing to show, so the call fails. If a later page
            // fails, the albums gathered so far are still handed out and the method returns true.
            if (page == 1)
                return false;
            break;
        }
        // Each page numbers its albums from 1, so they get new running keys here; keeping the
        // page's own keys would let page 2 overwrite page 1.
        for (const JsonItemRecord& album : std::as_const(albums))
            all.insert(int(all.size()) + 1, album);
        // The empty page check ends the loop when the service reports a higher count than it
        // delivers.
        if (albums.isEmpty() || all.size() >= count)
            break;
    }
    if (out)
        *out = all;
    // Each ApiGetAlbumList call above has left just its own page in albumList, so the joined list
    // has to be stored last.
    QMutexLocker lock(&albumListMutex);
    albumList = all;
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiGetAlbumInfo(int albumId, Json::Value* info) {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Record, Get, PathOf(API_ALBUM_INFO, albumId), QString(), reply, root)) {
        LogFailure(QStringLiteral("ApiGetAlbumInfo error 0:"));
        return false;
    }
    if (info)
        *info = root;
    return true;
}

// Shared by the two lists of albums that are fetched with free arguments. The reply stays in root
// for the caller to parse, and albumList is not touched. The page count is worked out with
// kDefaultPageSize.
bool Kiv_UserCollections_DataDriver::PagedAlbumList(const std::string& path, Args args, int page,
                                                    int* pageCount, int* total, Json::Value& root) {
    if (page > 0)
        args.insert(QStringLiteral("page"), QString::number(page));
    QString reply;
    if (!CallDesign(ReplyKind::Page, Get, PathOf(path), ListQuery(args), reply, root))
        return false;
    const int count = ReplyText::IntOf(root, "count");
    if (pageCount)
        *pageCount = PageCount(count, kDefaultPageSize);
    if (total)
        *total = count;
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiGetMoreAlbums(Args args, AlbumMap* out, int* pageCount, int page,
                                                      int* total) {
    Json::Value root;
    if (!PagedAlbumList(API_ALBUM_LIST_MORE, std::move(args), page, pageCount, total, root))
        return false;
    AlbumMap albums = ParseAlbumItems(root);
    // "colls" lists album ids to be marked as collected. With albums 5, 8 and 9 on the page and
    // "colls" of 8 and 30, only album 8 is marked; an id that is not on the page is passed over.
    const Json::Value colls = MemberOf(root, "colls");
    if (colls.isArray()) {
        for (const Json::Value& id : colls) {
            // asInt() throws on a value it cannot convert, such as a string, so the type is asked
            // first and such an id counts as 0.
            const int albumId = id.isConvertibleTo(Json::intValue) ? id.asInt() : 0;
            for (JsonItemRecord& album : albums) {
                if (album.GetId() == albumId) {
                    album.SetCollected(true);
                    break;
                }
            }
        }
    }
    if (out)
        *out = albums;
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiGetTopIndexAlbums(Args args, AlbumMap* out, int* pageCount,
                                                          int page) {
    int total = 0;
    return ApiGetMoreAlbums(args, out, pageCount, page, &total);
}

// The page is always sent as given, whereas PagedAlbumList leaves out a page of zero or less.
bool Kiv_UserCollections_DataDriver::ApiGetTopAlbums(AlbumMap* out, int* pageCount, int page) {
    const QString query = QStringLiteral("?page=%1&page_size=%2").arg(page).arg(kDefaultPageSize);
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Page, Get, PathOf(API_ALBUM_TOP_LIST), query, reply, root))
        return false;
    if (pageCount)
        *pageCount = PageCount(ReplyText::IntOf(root, "count"), kDefaultPageSize);
    if (out)
        *out = ParseAlbumItems(root);
    return true;
}

bool Kiv_UserCollections_DataDriver::ApiCollectAlbum(int albumId) {
    QString reply;
    Json::Value root;
    return CallDesign(ReplyKind::Fields, Post, PathOf(API_ALBUM_COLL, albumId), QString(), reply, root);
}

// Uses the same address as ApiCollectAlbum; only the request method tells the two apart.
bool Kiv_UserCollections_DataDriver::ApiUncollectAlbum(int albumId) {
    QString reply;
    Json::Value root;
    return CallDesign(ReplyKind::Fields, Delete, PathOf(API_ALBUM_COLL, albumId), QString(), reply, root);
}

bool Kiv_UserCollections_DataDriver::ApiGetMyCollectedAlbums(Args args, AlbumMap* out, int* pageCount,
                                                             int page, int* total) {
    Json::Value root;
    if (!PagedAlbumList(API_ALBUM_COLL_MINE, std::move(args), page, pageCount, total, root))
        return false;
    if (out)
        *out = ParseAlbumItems(root);
    return true;
}

// True means only that the service answered. The number itself is stored through SetString under
// the two keys below, and a failed call leaves the value stored before.
bool Kiv_UserCollections_DataDriver::ApiGetMyAlbumsHasUncomplateModel() {
    QString reply;
    Json::Value root;
    if (!CallDesign(ReplyKind::Fields, Get, PathOf(API_ALBUM_UNCOMPLATE_MODEL), QString(), reply, root)) {
        LogFailure(QStringLiteral("ApiGetAlbumInfo ApiGetMyAlbumsHasUncomplateModel 0:"));
        return false;
    }
    SetString(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"), QStringLiteral("Uncomplate"),
              QString::number(ReplyText::IntOf(root, "uncomplate")));
    return true;
}

void Kiv_UserCollections_DataDriver::GetAlbumNameList(QList<QPair<int, QString>>* out) {
    if (!out)
        return;
    QMutexLocker lock(&albumListMutex);
    out->clear();
    for (const JsonItemRecord& album : std::as_const(albumList))
        out->append(qMakePair(album.GetId(), album.GetName()));
}

// Starting from an explicit array value makes an empty list come out as an empty JSON array, not
// as null.
Json::Value Kiv_UserCollections_DataDriver::GetAlbumListJson() {
    Json::Value list(Json::arrayValue);
    QMutexLocker lock(&albumListMutex);
    for (const JsonItemRecord& album : std::as_const(albumList)) {
        Json::Value entry(Json::objectValue);
        entry["id"] = album.GetId();
        entry["name"] = album.GetName().toStdString();
        list.append(entry);
    }
    return list;
}

// The caller gets its own copy, made under the lock, and can walk it freely while another thread
// replaces albumList.
void Kiv_UserCollections_DataDriver::GetAlbumList(AlbumMap* out) {
    if (!out)
        return;
    QMutexLocker lock(&albumListMutex);
    *out = albumList;
}
