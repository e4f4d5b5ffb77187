// The models inside albums at the test service: content pages with queued uploads, model details, the MD5
// lookup, the unfiled models, adding, removing and deleting models, download rights, collected objects and
// album tags.
#include "AlbumTestSupport.h"
#include "Cache_DataDriver.h"

#include <QTest>

#include <json/value.h>

namespace {

using ItemMap = Kiv_UserCollections_DataDriver::ItemMap;
using TagList = QList<QPair<int, QString>>;

// Builds an entry as an album page has it before the details are asked for: ids, price and item
// JSON are set, while name and file addresses are still blank.
ShowItemDataModel Entry(int modelId, int albumPicId, int price, const Json::Value& json) {
    ShowItemDataModel entry;
    entry.SetId(modelId);
    entry.SetAlbumPicId(albumPicId);
    entry.SetPrice(price);
    entry.SetJson(json);
    return entry;
}

// Looks in the shared cache by model id, which shows what a driver call stored there besides
// filling the caller's map.
CacheItemState Cached(int modelId) {
    CacheItemState item;
    Cache_DataDriver::Instance()->GetItem(modelId, item);
    return item;
}

// A small object with one member, used to recognise an entry's own JSON after the details have
// been merged in.
Json::Value Object(const char* key, int value) {
    Json::Value v(Json::objectValue);
    v[key] = value;
    return v;
}

} // namespace

// Checks how the driver joins several answers into one page: the album's entries, the details of
// their models and the uploads still waiting. It also follows the collected marks, which the
// driver keeps in the shared cache when models are added or removed. The reset before each test
// renews the service but not the cache or the upload queue, so marks and queued uploads can
// outlive the test that made them. Tests set or reload the marks they check and use other albums
// or switch placeholders off.
class TestAlbumObjects : public AlbumTestBase {
    Q_OBJECT

private slots:
    // The sign-in is made once and shared by the tests. It also registers the notifier whose
    // recorded messages they read.
    void initTestCase() { QVERIFY(StartSignedIn()); }
    // Models and entries that a test adds to the role are dropped here, and the recorded messages
    // are cleared, so later checks can compare whole lists.
    void init() { QVERIFY(ResetService()); }
    // Withdraws the pointer to the notifier member while the member still exists.
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // ---- Content pages ----

    // Two uploads queued for album 7 and one for album 8: page 1 of album 7 shows the two first, then the
    // page with each model's details; page 2 shows no placeholders.
    void contentPageStartsWithQueuedUploads() {
        Kiv_UserCollections_DataDriver* d = Driver();
        // Three tasks are queued in the order 7, 8, 7. Album 8's task in the middle shows that the
        // driver filters by album and does not simply take the head of the queue.
        UploadFileTask first(7, QString(), QStringLiteral("/m/a.skp"), QStringLiteral("md5a"), 1);
        first.SetThumbPath(QStringLiteral("/m/a.png"));
        d->AppendUploadTask(first);
        d->AppendUploadTask(
            UploadFileTask(8, QString(), QStringLiteral("/m/other.skp"), QStringLiteral("md5o"), 1));
        d->AppendUploadTask(
            UploadFileTask(7, QString(), QStringLiteral("/m/b.skp"), QStringLiteral("md5b"), 1));

        // Key 99 stands for a leftover of an earlier page and must be gone after the call.
        ItemMap out{{99, ShowItemDataModel()}};
        int pages = -1;
        // true asks for the queued uploads in front, and -1 leaves the page size to the default of
        // 100.
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumObjects(7, &out, &pages, 1, true, -1); }));
        // The first of two steps: this request gives the album's entries, and a second one then
        // fetches the details of the models in them.
        QCOMPARE(service.requestsTo("/design//album/api/pic/list/7").at(0).query,
                 QByteArray("page=1&page_size=100"));
        // Keys 1 and 2 are the placeholders, so the two models move on to 3 and 4.
        QCOMPARE(out.keys(), QList<int>({1, 2, 3, 4}));
        QCOMPARE(out.value(1).GetName(), QStringLiteral("正在上传"));
        // -1 marks a placeholder, which has no model at the service yet.
        QCOMPARE(out.value(1).GetId(), -1);
        QCOMPARE(out.value(1).GetThumbUrl(), QStringLiteral("/m/a.png"));
        QCOMPARE(out.value(1).GetSkpFile(), QStringLiteral("/m/a.skp"));
        QCOMPARE(out.value(1).GetMd5Text(), QStringLiteral("md5a"));
        // Of an album's queued uploads the first is shown as uploading and the later ones as
        // waiting.
        QCOMPARE(out.value(2).GetName(), QStringLiteral("等待上传"));
        QCOMPARE(out.value(2).GetSkpFile(), QStringLiteral("/m/b.skp"));

        // Each model in an album has an entry id as well as its model id. The page must carry the
        // entry id, because that is what removing a model from an album needs.
        const QList<AlbumServiceRole::Content> contents = albums.ContentsOf(7);
        QCOMPARE(out.value(3).GetId(), 5);
        QCOMPARE(out.value(3).GetName(), QStringLiteral("沙发"));
        QCOMPARE(out.value(3).GetAlbumPicId(), contents.at(0).id);
        // The details hold a relative address, and the driver puts the media address in front.
        QCOMPARE(out.value(3).GetThumbUrl(), albums.MediaUrl() + QStringLiteral("thumbs/5.png"));
        QCOMPARE(out.value(4).GetId(), 6);
        QCOMPARE(out.value(4).GetAlbumPicId(), contents.at(1).id);
        // 1 goes with a model that has points: model 6 has 30. For model 5, which has none, the
        // value is 0.
        QCOMPARE(out.value(4).GetIsFree(), 1);
        // Placeholders do not count: two models at 100 a page make one page.
        QCOMPARE(pages, 1);

        // With one model a page, page 2 holds model 6, and the details request asks for that one
        // alone. The placeholders stay away although they were asked for, since they belong to
        // page 1, and numbering starts at 1 again.
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumObjects(7, &out, &pages, 2, true, 1); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design//model/api/list/6"));
        QCOMPARE(out.keys(), QList<int>{1});
        QCOMPARE(out.value(1).GetId(), 6);
        // Two models at one a page give two pages.
        QCOMPARE(pages, 2);

        QVERIFY(OnWorker([&] {
            return d->ApiGetAlbumObjects(7, &out, &pages, 1, false, 0);
        })); // page size 0 counts as 100
        // The ids of the page are joined with commas, so one request fetches the details of all
        // its models.
        QCOMPARE(service.lastRequest().path, QByteArray("/design//model/api/list/5,6"));
        // last() is needed because this test has already asked for the same list twice.
        QCOMPARE(service.requestsTo("/design//album/api/pic/list/7").last().query,
                 QByteArray("page=1&page_size=100"));
        QCOMPARE(out.keys(), QList<int>({1, 2}));

        // The queue as the pages read it: only the album's tasks, other keys kept.
        ItemMap tiles{{7, ShowItemDataModel()}};
        // Returns how many placeholders it added. They are written from key 1 on, and key 7 is
        // left as it was, so this call does not clear the map.
        QCOMPARE(d->AddQueuedUploadsOfAlbum(8, &tiles), 1);
        QCOMPARE(tiles.keys(), QList<int>({1, 7}));
        // Album 8's task is second in the whole queue yet shown as uploading: the position is
        // counted within the album.
        QCOMPARE(tiles.value(1).GetName(), QStringLiteral("正在上传"));
        // An album with nothing queued gives 0 and leaves the map alone.
        QCOMPARE(d->AddQueuedUploadsOfAlbum(12, &tiles), 0);
        QCOMPARE(tiles.keys(), QList<int>({1, 7}));

        // Details that cannot be read make the page a failure; only the placeholders stay.
        service.setReply("/design//model/api/list/5,6", TestService::Reply::json("{}", 500));
        const qint64 from = ItemDriverSession::LogSize();
        QVERIFY(!OnWorker([&] { return d->ApiGetAlbumObjects(7, &out, &pages, 1, true, -1); }));
        // The placeholders were put in before the details were asked for. The models would have
        // been 3 and 4 and are left out, not shown half filled.
        QCOMPARE(out.keys(), QList<int>({1, 2}));
        QCOMPARE(Warnings(from), QStringList{"操作失败:ApiGetModelDetail.{}"});
        // The user's message stops at the dot, while the log line also holds the reply body.
        QCOMPARE(notifier.Calls(), QStringList{"task:操作失败:ApiGetModelDetail."});

        // A page that fails keeps only the placeholders too.
        service.setReply("/design//album/api/pic/list/7", TestService::Reply::json("{}", 403));
        // Now the list of entries itself fails, one step earlier than above.
        QVERIFY(!OnWorker([&] { return d->ApiGetAlbumObjects(7, &out, &pages, 1, true, -1); }));
        QCOMPARE(out.keys(), QList<int>({1, 2}));
    }

    // An album without models is an empty page, not a failure.
    void emptyAlbumPage() {
        // The old entry at key 3 must go, so that an empty album does not show the tiles of the
        // one before.
        ItemMap out{{3, ShowItemDataModel()}};
        int pages = -1;
        QVERIFY(OnWorker([&] { return Driver()->ApiGetAlbumObjects(12, &out, &pages, 1, false, -1); }));
        QVERIFY(out.isEmpty());
        QCOMPARE(pages, 0);
        // With no ids the details call would report a failure, as an empty map does in the model
        // detail test. The page has to skip it for an empty album to count as a success.
        QCOMPARE(service.requestCount(), 1); // no detail request
    }

    // The sales-album page: the cached filter fields, prices and the item JSON of each entry.
    void salesAlbumPage() {
        Kiv_UserCollections_DataDriver* d = Driver();
        // The filter fields are read from the driver's stored strings and appended to the query as
        // they stand, after page and page_size.
        d->SetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"), QStringLiteral("Args"),
                     QStringLiteral("audit=1"));
        ItemMap out;
        int pages = -1;
        // The result is kept and checked later: a failing QVERIFY leaves the function at once, and
        // the stored filter would then stay set for the tests that follow.
        const bool ok =
            OnWorker([&] { return d->ApiGetCollectionListMoreInAlbum(7, &out, &pages, 1, false, 20); });
        d->SetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"), QStringLiteral("Args"), QString());
        QVERIFY(ok);
        // value(0) gives a blank request if none was made, so the comparison below fails cleanly
        // instead of reading outside the list.
        const TestService::Request page = service.requestsTo("/design/album/api/pic/listmore/7").value(0);
        QCOMPARE(page.query, QByteArray("page=1&page_size=20&audit=1"));
        QCOMPARE(out.keys(), QList<int>({1, 2}));
        QCOMPARE(out.value(2).GetId(), 6);
        // The price is the entry's bonus_points. Model 5 has no points and gets 0.
        QCOMPARE(out.value(2).GetPrice(), 30);
        QCOMPARE(out.value(2).GetJson()["bonus_points"].asInt(), 30);
        QCOMPARE(out.value(1).GetPrice(), 0);
    }

    // ---- Model details ----

    void modelDetailKeepsWhatTheReplyHolds() {
        // (Plain literals: the meta-object compiler reads "//" in a raw string as a comment.)
        service.setReply(
            "/design//model/api/list/5,9",
            TestService::Reply::json("[{\"id\": 9, \"name\": \"灯\", \"media_url\": \"http://media/\","
                                     " \"thumb200\": \"http://cdn/s.png\", \"thumb800\": \"big/9.png\","
                                     " \"skp_model\": \"m/9.skp\", \"max_model\": \"\", \"bonus_points\": 30,"
                                     " \"category\": 4, \"user\": 5151, \"is_public\": 1}]"));
        // The request lists the ids in the order of the map's keys, 5 then 9. The reply knows
        // model 9 alone, so the entry at key 10 must disappear while the other keeps its key, 20.
        ItemMap items{{10, Entry(5, 50, 7, Object("a", 1))}, {20, Entry(9, 90, 30, Object("b", 2))}};
        QVERIFY(OnWorker([&] { return Driver()->ApiGetModelDetail(&items); }));
        QCOMPARE(service.requestCount(), 1);
        QCOMPARE(items.keys(), QList<int>{20});
        const ShowItemDataModel m = items.value(20);
        QCOMPARE(m.GetId(), 9);
        QCOMPARE(m.GetName(), QStringLiteral("灯"));
        // The entry id 90 and the JSON with "b" come from the entry passed in; the reply has
        // neither. The details are merged into the entry and do not replace it.
        QCOMPARE(m.GetAlbumPicId(), 90);
        QCOMPARE(m.GetPrice(), 30);
        QCOMPARE(m.GetJson()["b"].asInt(), 2);
        QCOMPARE(m.GetThumbUrl(), QStringLiteral("http://cdn/s.png")); // absolute: unchanged
        QCOMPARE(m.GetBigThumbUrl(), QStringLiteral("http://media/big/9.png"));
        QCOMPARE(m.GetSkpFile(), QStringLiteral("http://media/m/9.skp"));
        QCOMPARE(m.GetMaxFile(), QString()); // empty stays empty
        QCOMPARE(m.GetIsFree(), 1);

        // The same call also writes the model to the shared cache, with the category and owner
        // that the checks above do not cover.
        const CacheItemState cached = Cached(9);
        QCOMPARE(cached.GetIsFree(), 1);
        QCOMPARE(cached.GetPrice(), 30.0);
        QCOMPARE(cached.GetCategoryId(), 4);
        QCOMPARE(cached.GetUserId(), 5151);

        // A model without points is free.
        ItemMap free{{1, Entry(5, 0, 0, Json::Value())}};
        // No reply is set for the path of model 5 alone, so this answer comes from the role's
        // seed.
        QVERIFY(OnWorker([&] { return Driver()->ApiGetModelDetail(&free); }));
        QCOMPARE(Cached(5).GetIsFree(), 0);
        QCOMPARE(Cached(5).GetPrice(), 0.0);

        // An empty map and a null pointer are both refused before anything is sent. The count
        // stays at 2, the two successful calls above.
        ItemMap none;
        QVERIFY(!OnWorker([&] { return Driver()->ApiGetModelDetail(&none); }));
        QVERIFY(!OnWorker([&] { return Driver()->ApiGetModelDetail(nullptr); }));
        QCOMPARE(service.requestCount(), 2);
    }

    // The result is keyed by MD5 and added to the caller's map: "zz" stays, "aa" is new, and "bb",
    // which the service does not know, gets no entry.
    void modelsByMd5() {
        service.setReply(
            "/design//model/api/listbymd5/aa,bb",
            TestService::Reply::json("[{\"id\": 3, \"md5\": \"aa\", \"name\": \"椅子\","
                                     " \"media_url\": \"http://media/\", \"thumb200\": \"http://cdn/t.png\","
                                     " \"skp_model\": \"\", \"price\": 12, \"is_free\": 1}]"));
        QMap<QString, ShowItemDataModel> byMd5{{"zz", ShowItemDataModel()}};
        QVERIFY(OnWorker([&] { return Driver()->ApiGetModelDetailListByMd5({"aa", "bb"}, &byMd5); }));
        QCOMPARE(byMd5.keys(), QStringList({"aa", "zz"}));
        const ShowItemDataModel m = byMd5.value("aa");
        QCOMPARE(m.GetId(), 3);
        // Unlike the details by id, this call does not look whether an address is absolute, and an
        // empty one becomes the bare media address.
        QCOMPARE(m.GetThumbUrl(), QStringLiteral("http://media/http://cdn/t.png")); // always in front
        QCOMPARE(m.GetSkpFile(), QStringLiteral("http://media/"));
        // Price and free flag come from the fields "price" and "is_free" of this reply, which has
        // no bonus_points.
        QCOMPARE(m.GetPrice(), 12);
        QCOMPARE(m.GetIsFree(), 1);

        // From the role: the seed's model of that MD5.
        QMap<QString, ShowItemDataModel> known;
        // No reply is set for this path, so the request goes through to the role and tests the
        // lookup against the seed.
        QVERIFY(OnWorker([&] {
            return Driver()->ApiGetModelDetailListByMd5({"0123456789abcdef0123456789abcdef"}, &known);
        }));
        QCOMPARE(known.value("0123456789abcdef0123456789abcdef").GetId(), 5);

        service.setReply("/design//model/api/listbymd5/cc",
                         TestService::Reply::raw("busy", "text/plain", 503));
        const qint64 from = ItemDriverSession::LogSize();
        QVERIFY(!OnWorker([&] { return Driver()->ApiGetModelDetailListByMd5({"cc"}, &known); }));
        // The body is logged as received even when it is plain text and not JSON.
        QCOMPARE(Warnings(from), QStringList{"操作失败:ApiGetModelDetailListByMd5.busy"});
        QCOMPARE(notifier.Calls(), QStringList{"task:操作失败:ApiGetModelDetailListByMd5."});
    }

    // Lists the models that are in none of the user's albums; in the seed that is model 20. The
    // leftover at key 5 must not survive.
    void modelsInNoAlbum() {
        ItemMap out{{5, ShowItemDataModel()}};
        int pages = -1;
        // Page size 0 again counts as 100.
        QVERIFY(OnWorker([&] { return Driver()->ApiGetModelsNotInAlbum(&out, &pages, 1, 0); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design//model/api/noalbum/list"));
        QCOMPARE(service.lastRequest().query, QByteArray("page=1&page_size=100"));
        // These keys start at 0, while album pages start at 1. Code that shares the two kinds of
        // map has to allow for that.
        QCOMPARE(out.keys(), QList<int>{0});
        QCOMPARE(out.value(0).GetId(), 20);
        QCOMPARE(out.value(0).GetSkpFile(), albums.MediaUrl() + QStringLiteral("models/20.skp"));
        QCOMPARE(Cached(20).GetName(), QStringLiteral("台灯"));
        QCOMPARE(pages, 1);

        service.setReply("/design//model/api/noalbum/list", TestService::Reply::json("{}", 500));
        QVERIFY(!OnWorker([&] { return Driver()->ApiGetModelsNotInAlbum(&out, &pages, 1, -1); }));
        // A failure empties this map. The album lists behave differently and keep the previous
        // page.
        QVERIFY(out.isEmpty());
    }

    // ---- Adding, removing and deleting models ----

    void addAndRemoveModels() {
        Kiv_UserCollections_DataDriver* d = Driver();
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        // The arguments are album first, then model.
        QVERIFY(OnWorker([&] { return d->ApiAddModelToAlbum(8, 20); }));
        const TestService::Request add = service.lastRequest();
        QCOMPARE(add.path, QByteArray("/design/album/api/pic"));
        QCOMPARE(add.body, QByteArray("album=8&contentType=model&object_id=20"));
        QCOMPARE(albums.ContentsOf(8).size(), 1);
        // The mark is set in the cache by the successful call itself, without loading the list of
        // collected objects again.
        QVERIFY(cache->IsCollected(11, 20));

        // The path ends in the entry id and not in model id 20. It is built before the removal
        // because the entry can no longer be looked up afterwards.
        const QByteArray entryPath = "/design/album/api/pic/" + QByteArray::number(albums.ContentsOf(8).at(0).id);
        // The model id is not part of the request path; the driver needs it to drop the right
        // mark.
        QVERIFY(OnWorker([&] { return d->ApiRemoveModelFromAlbum(albums.ContentsOf(8).at(0).id, 20); }));
        // Searched by path, since a successful removal can be followed by a request for what the
        // albums still hold.
        QCOMPARE(service.requestsTo(entryPath).size(), 1);
        QCOMPARE(service.requestsTo(entryPath).at(0).method, QByteArray("DELETE"));
        QVERIFY(albums.ContentsOf(8).isEmpty());
        QVERIFY(!cache->IsCollected(11, 20));

        // Another user's album: refused, and the collected marks stay as they were.
        QVERIFY(!OnWorker([&] { return d->ApiAddModelToAlbum(kOtherUsersAlbum, 20); }));
        QVERIFY(!cache->IsCollected(11, 20));
        // The mark is set by hand, so that the refused removal below has something it could
        // wrongly drop.
        cache->AddCollectedObject(11, 30);
        const int entry = albums.ContentsOf(kOtherUsersAlbum).at(0).id;
        QVERIFY(!OnWorker([&] { return d->ApiRemoveModelFromAlbum(entry, 30); }));
        // A refused removal sends nothing after the DELETE, so it is still the last request.
        QCOMPARE(service.lastRequest().path, "/design/album/api/pic/" + QByteArray::number(entry));
        QVERIFY(cache->IsCollected(11, 30));
        QCOMPARE(albums.ContentsOf(kOtherUsersAlbum).size(), 1);
        QVERIFY(notifier.Calls().isEmpty());
    }

    // A model in two of the user's albums keeps its collected mark when it leaves one of them and loses it
    // when it leaves the last; when the service cannot say what the albums hold, the removal drops the mark.
    void removalKeepsTheMarkWhileAnotherAlbumHoldsTheModel_data() {
        // listAnswers decides whether the driver can reload the marks after a removal;
        // markAfterFirst is what must then be left of model 20.
        QTest::addColumn<bool>("listAnswers");
        QTest::addColumn<bool>("markAfterFirst");
        QTest::newRow("the service lists what the albums hold") << true << true;
        QTest::newRow("the list fails") << false << false;
    }
    void removalKeepsTheMarkWhileAnotherAlbumHoldsTheModel() {
        QFETCH(bool, listAnswers);
        QFETCH(bool, markAfterFirst);
        Kiv_UserCollections_DataDriver* d = Driver();
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        // Loads the marks of the seed's models, among them model 5, which the checks further down
        // expect to stay.
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumPicUsers(); })); // as every sign-in does
        // The same model goes into two albums and gets an entry with its own id in each, but the
        // cache holds one mark for both.
        QVERIFY(OnWorker([&] { return d->ApiAddModelToAlbum(7, 20); }));
        QVERIFY(OnWorker([&] { return d->ApiAddModelToAlbum(8, 20); }));
        QVERIFY(cache->IsCollected(11, 20));
        // Set this late because the load at the start needs the real list; just the reload after a
        // removal is to fail.
        if (!listAnswers)
            service.setReply("/design//album/api/pic/userList", TestService::Reply::json("{}", 500));
        // Looks the entry id up at the moment of the call, as album 7 also holds models 5 and 6.
        // It gives 0 if the model is not in the album.
        const auto entryOf = [this](int album) {
            for (const AlbumServiceRole::Content& c : albums.ContentsOf(album))
                if (c.model == 20)
                    return c.id;
            return 0;
        };

        QVERIFY(OnWorker([&] { return d->ApiRemoveModelFromAlbum(entryOf(8), 20); }));
        // Album 7 still holds the model. With a working list the mark comes back from the service;
        // without it the driver knows no better and drops it.
        QCOMPARE(cache->IsCollected(11, 20), markAfterFirst);
        // Also true when the list fails: the driver then drops the mark of the removed model alone
        // and does not clear the rest.
        QVERIFY(cache->IsCollected(11, 5)); // the other marks stay as they were
        QVERIFY(OnWorker([&] { return d->ApiRemoveModelFromAlbum(entryOf(7), 20); }));
        // No album holds the model any more, so both rows end the same way.
        QVERIFY(!cache->IsCollected(11, 20));
        QVERIFY(cache->IsCollected(11, 5));
    }

    void deleteModels() {
        // Removes the model itself and not just an entry in an album, and is confirmed to the user
        // with a tip.
        QVERIFY(OnWorker([&] { return Driver()->ApiDeleteModelOnRemoteServer(20); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design//model/api/20"));
        QVERIFY(!albums.HasModel(20));
        QCOMPARE(notifier.Calls(), QStringList{"tip:删除成功!"});

        // Without this, the tip of the successful deletion would still be in the list checked
        // below.
        notifier.Clear();
        const qint64 from = ItemDriverSession::LogSize();
        // Model 30 belongs to user 5151. The refusal is logged with the service's reason, and the
        // user gets no message.
        QVERIFY(!OnWorker([&] { return Driver()->ApiDeleteModelOnRemoteServer(30); }));
        QVERIFY(albums.HasModel(30));
        QVERIFY(notifier.Calls().isEmpty());
        QCOMPARE(Warnings(from), QStringList{"操作失败:ApiDeleteModelOnRemoteServer.{\"detail\":\"You do not "
                                             "have permission to perform this action.\"}"});
    }

    // ---- Rights and collected objects ----

    void downloadRights() {
        // A model of the other user without the right to the max file, so that the two rights
        // differ and cannot be mixed up unnoticed.
        AlbumServiceRole::Model model;
        model.id = 40;
        model.user = kOtherUser;
        model.mayMax = false;
        albums.AddModel(model);
        QMap<QString, bool> rights;
        QVERIFY(OnWorker([&] { return Driver()->ApiDownloadCheck(40, 3, &rights); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design/model/api/dcheck/40"));
        // The second argument, 3, is sent as cloudIdentityTag.
        QCOMPARE(service.lastRequest().query, QByteArray("format=json&cloudIdentityTag=3"));
        QCOMPARE(rights, (QMap<QString, bool>{{"max", false}, {"skp", true}}));

        QMap<QString, bool> unknown{{"skp", false}};
        // No model 41 has been added, so the check fails and the map keeps what it held before.
        QVERIFY(!OnWorker([&] { return Driver()->ApiDownloadCheck(41, 3, &unknown); }));
        QCOMPARE(unknown, (QMap<QString, bool>{{"skp", false}}));
    }

    void collectedObjectsReplaceTheCachedOnes() {
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        // A mark that the service does not know. It must be gone after the load, which replaces
        // the marks and does not merge them.
        cache->AddCollectedObject(11, 999);
        QVERIFY(OnWorker([&] { return Driver()->ApiGetAlbumPicUsers(); }));
        QVERIFY(cache->IsCollected(11, 5));
        QVERIFY(cache->IsCollected(11, 6));
        QVERIFY(!cache->IsCollected(11, 999));
        QVERIFY(!cache->IsCollected(11, 30)); // another user's album

        service.setReply("/design//album/api/pic/userList", TestService::Reply::json("{}", 500));
        QVERIFY(!OnWorker([&] { return Driver()->ApiGetAlbumPicUsers(); }));
        // The failed load does not clear the marks first, so the last good set remains.
        QVERIFY(cache->IsCollected(11, 5));
    }

    // ---- Tags ----

    void setTags_data() {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QByteArray>("body");
        // Each tag is encoded before the joining: the comma inside "a,b" becomes %2C, and the
        // plain commas are the separators. Encoding the joined text would lose that difference.
        // The tags come before albumId, so this body is not in key order.
        QTest::newRow("each tag encoded, separators kept")
            << QStringList{"a,b", "c&d=e", "中"} << QByteArray("tags=a%2Cb,c%26d%3De,%E4%B8%AD&albumId=7");
        // A bare "+" in a form body is read as a space, which would store the tag as "1 1".
        QTest::newRow("a plus sign") << QStringList{"1+1"} << QByteArray("tags=1%2B1&albumId=7");
        // The empty field is still sent; this is how an album's tags are cleared.
        QTest::newRow("no tags") << QStringList() << QByteArray("tags=&albumId=7");
    }
    void setTags() {
        QFETCH(QStringList, tags);
        QFETCH(QByteArray, body);
        QVERIFY(OnWorker([&] { return Driver()->ApiSetAlbumTags(7, tags); }));
        const TestService::Request r = service.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/design//tag/api/album/7"));
        QCOMPARE(r.body, body);
        // The names as the service has split and decoded them must equal the list passed in, in
        // the same order.
        QCOMPARE(albums.TagNamesOf(7), tags);
    }

    // Setting tags follows the same ownership rule as changing an album: the service refuses, and
    // the old tag stays.
    void tagsOfAnotherUsersAlbumStay() {
        QVERIFY(!OnWorker([&] { return Driver()->ApiSetAlbumTags(kOtherUsersAlbum, {"mine"}); }));
        QCOMPARE(albums.TagNamesOf(kOtherUsersAlbum), QStringList{"北欧"});
    }

    void tagLists() {
        Kiv_UserCollections_DataDriver* d = Driver();
        TagList mine;
        TagList hot;
        QVERIFY(OnWorker([&] { return d->ApiGetMyTags(); }));
        QVERIFY(OnWorker([&] { return d->ApiGetHotTags(); }));
        // The load and the reading are separate steps: ApiGetMyTags fills the driver's list, and
        // this copies it out.
        d->GetMyTags(&mine);
        d->GetHotTags(&hot);
        // Tags 1 and 3 by id. The hot tags below keep the order 2, 1 in which they were sent.
        QCOMPARE(mine, (TagList{{1, "现代"}, {3, "客厅"}}));
        QCOMPARE(hot, (TagList{{2, "北欧"}, {1, "现代"}}));

        // Tag 9 listed before tag 3: the user's tags by id, the hot tags in the service's order.
        const QByteArray nineThenThree =
            R"([{"id":9,"name":"九"},{"id":3,"name":"三"},{"id":9,"name":"玖"}])";
        // Id 9 comes twice with two names, which shows how each list treats duplicates as well as
        // order.
        service.setReply("/design//tag/api/album/mine", TestService::Reply::json(nineThenThree));
        service.setReply("/design//tag/api/hot/list", TestService::Reply::json(nineThenThree));
        QVERIFY(OnWorker([&] { return d->ApiGetMyTags(); }));
        QVERIFY(OnWorker([&] { return d->ApiGetHotTags(); }));
        d->GetMyTags(&mine);
        d->GetHotTags(&hot);
        // Kept by id, so 3 comes before 9, the second entry for 9 overwrites the first, and three
        // items become two.
        QCOMPARE(mine, (TagList{{3, "三"}, {9, "玖"}}));
        // Kept as a plain list: the order and the duplicate both stay.
        QCOMPARE(hot, (TagList{{9, "九"}, {3, "三"}, {9, "玖"}}));
        QMap<int, QString> map;
        d->GetMyTagMap(&map);
        QCOMPARE(map, (QMap<int, QString>{{3, "三"}, {9, "玖"}}));

        // A failed load keeps the lists; an empty answer empties them.
        service.setReply("/design//tag/api/album/mine", TestService::Reply::json("[]", 500));
        // An unfinished JSON array, against the error status with a valid body above: each list is
        // tested with a different kind of failure.
        service.setReply("/design//tag/api/hot/list", TestService::Reply::raw("[", "application/json"));
        QVERIFY(!OnWorker([&] { return d->ApiGetMyTags(); }));
        QVERIFY(!OnWorker([&] { return d->ApiGetHotTags(); }));
        d->GetMyTags(&mine);
        d->GetHotTags(&hot);
        // The sizes of the earlier load, 2 and 3, show that neither list was cleared before its
        // reply had been checked.
        QCOMPARE(mine.size(), 2);
        QCOMPARE(hot.size(), 3);
        // The same "[]" as in the failed load, now without the error status, so it counts as an
        // answer and empties the list.
        service.setReply("/design//tag/api/album/mine", TestService::Reply::json("[]"));
        service.setReply("/design//tag/api/hot/list", TestService::Reply::json("[]"));
        QVERIFY(OnWorker([&] { return d->ApiGetMyTags(); }));
        QVERIFY(OnWorker([&] { return d->ApiGetHotTags(); }));
        d->GetMyTags(&mine);
        d->GetHotTags(&hot);
        QVERIFY(mine.isEmpty());
        QVERIFY(hot.isEmpty());
    }
};

// Supplies main() for this test program. The class is declared in a source file, so its .moc file
// has to be included here for the slots to be found.
QTEST_MAIN(TestAlbumObjects)
#include "OnWorker.h"
#include "tst_album_objects.moc"
