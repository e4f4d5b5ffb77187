// Albums at the test service: list queries and pages, the album list and its readers, creating, changing,
// deleting and collecting albums, and request code 802.
#include "AlbumTestSupport.h"
#include "AllDataDriverManager.h"
#include "DispatcherTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <json/reader.h>
#include <json/value.h>

namespace {

// Rows rely on a split at the first "=": "keywords=a&b=c 中" has to give the key keywords with the
// value "a&b=c 中", and "tag=" the key tag with an empty value.
QMap<QString, QString> ArgMap(const QStringList& pairs) {
    return DispatcherTest::Args(pairs);
}

// QMap returns its keys in ascending order, so one comparison with Range checks both how many
// albums came and where they stand.
QList<int> Keys(const Kiv_UserCollections_DataDriver::AlbumMap& map) {
    return map.keys();
}

// Both ends are included: Range(1, 3) gives 1, 2, 3. With from above to, the list is empty.
QList<int> Range(int from, int to) {
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

} // namespace

// Calls the collections driver through OnWorker and checks three sides: the request the test
// service received, what the album role holds afterwards, and what the driver hands back or keeps.
// The service is renewed before each test and data row, but the driver is a shared instance that
// this reset does not touch. A test therefore sets the driver arguments it depends on itself and
// must not assume an empty album list.
class TestAlbumLists : public AlbumTestBase {
    Q_OBJECT

private slots:
    // Runs once before the tests. If the session does not start, Qt Test skips the test functions
    // instead of letting them run signed out.
    void initTestCase() { QVERIFY(StartSignedIn()); }
    // Qt Test calls this before each data row too, so request counts start at 0 and changes made
    // to the seed by one row are gone in the next.
    void init() { QVERIFY(ResetService()); }
    // The registered notifier is a member of this object, so its pointer is withdrawn before the
    // object is destroyed.
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // ---- List queries as the service receives them ----

    void listQueries_data() {
        QTest::addColumn<QString>("call"); // "mine", "mine per call", "more", "collected", "search"
        QTest::addColumn<QStringList>("args");
        // 0 stands for the signed-in user, so those rows expect 4242 in the path of the user's own
        // list.
        QTest::addColumn<int>("userId");
        // 0 leaves the page field out of the query.
        QTest::addColumn<int>("page");
        // 0 means no override: the tag among the arguments, if there is one, stays in force.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");

        // The query fields come in key order, whatever order the arguments have: page, sort,
        // types. The empty tag is dropped rather than sent as "tag=".
        QTest::newRow("sorted, empty values left out")
            << "mine" << QStringList{"sort=time", "tag=", "types=1"} << 0 << 2 << 0
            << QByteArray("/design//album/api/list/4242") << QByteArray("page=2&sort=time&types=1");
        // Page and tag are 0 and the shared arguments have all been blanked, so no field is left
        // to send.
        QTest::newRow("nothing: a lone question mark")
            << "mine" << QStringList() << 0 << 0 << 0 << QByteArray("/design//album/api/list/4242")
            << QByteArray();
        // The user id changes the path and nothing else: the request still carries the signed-in
        // user's token.
        QTest::newRow("another user's list")
            << "mine" << QStringList{"types=1"} << 77 << 1 << 0 << QByteArray("/design//album/api/list/77")
            << QByteArray("page=1&types=1");
        // types=3 is what selects the biz path. With any other value in these rows the path ends
        // in a user id.
        QTest::newRow("enterprise albums: no user id, types still sent")
            << "mine" << QStringList{"types=3"} << 0 << 1 << 0 << QByteArray("/design//album/api/list/biz/")
            << QByteArray("page=1&types=3");
        // The query must hold one tag field, with 9 from the parameter and not 5 from the
        // arguments.
        QTest::newRow("a tag above 0 replaces the tag argument")
            << "mine" << QStringList{"tag=5", "types=1"} << 0 << 0 << 9
            << QByteArray("/design//album/api/list/4242") << QByteArray("tag=9&types=1");
        // The test stores types=3 in the shared arguments first. If they leaked into this call,
        // the path would be list/biz/ instead of list/4242.
        QTest::newRow("arguments per call")
            << "mine per call" << QStringList{"types=2"} << 0 << 1 << 0
            << QByteArray("/design//album/api/list/4242") << QByteArray("page=1&types=2");
        // Unencoded, the "&" would end the value after "a" and start a second field named b. The
        // space becomes %20, and 中 its three UTF-8 bytes, %E4%B8%AD.
        QTest::newRow("keyword with & and = encoded")
            << "more" << QStringList{"keywords=a&b=c 中", "types=1"} << 0 << 1 << 0
            << QByteArray("/design//album/api/list/more")
            << QByteArray("keywords=a%26b%3Dc%20%E4%B8%AD&page=1&types=1");
        // This path has one slash after "design" where the list paths have two. Paths are compared
        // byte for byte, so the difference has to be kept.
        QTest::newRow("collected albums")
            << "collected" << QStringList{"types=1"} << 0 << 3 << 0
            << QByteArray("/design/album/api/coll/mine") << QByteArray("page=3&types=1");
        // The search uses the same path as the general list but takes its arguments from a stored
        // set of its own.
        QTest::newRow("search arguments")
            << "search" << QStringList{"keywords=餐厅"} << 0 << 0 << 0
            << QByteArray("/design//album/api/list/more") << QByteArray("keywords=%E9%A4%90%E5%8E%85");
    }
    void listQueries() {
        QFETCH(QString, call);
        QFETCH(QStringList, args);
        QFETCH(int, userId);
        QFETCH(int, page);
        QFETCH(int, tag);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);

        Kiv_UserCollections_DataDriver* d = Driver();
        const QMap<QString, QString> argMap = ArgMap(args);
        int pageCount = -1;
        int total = -1;
        Kiv_UserCollections_DataDriver::AlbumMap out;
        bool ok = false;
        if (call == "mine") {
            // The shared map as a page leaves it: old keys stay, their values replaced.
            for (const char* key : {"sort", "tag", "types", "keywords"})
                d->SetMyAlbumListArg(QString::fromLatin1(key), QString());
            // This has to follow the blanking above, which would otherwise wipe the row's own
            // values. Without the blanking, a row with no arguments would still send sort=time
            // from an earlier row.
            for (auto it = argMap.constBegin(); it != argMap.constEnd(); ++it)
                d->SetMyAlbumListArg(it.key(), it.value());
            // The -1 is the page size. It adds no page_size field to the expected queries.
            ok = OnWorker([&] { return d->ApiGetAlbumList(userId, &pageCount, page, -1, tag); });
        } else if (call == "mine per call") {
            // Setting another value on purpose shows that the overload with its own map does not
            // read the shared one.
            d->SetMyAlbumListArg(QStringLiteral("types"), QStringLiteral("3")); // not what this caller means
            ok = OnWorker([&] { return d->ApiGetAlbumList(argMap, userId, &pageCount, page, -1, tag); });
        } else if (call == "more") {
            ok = OnWorker([&] { return d->ApiGetMoreAlbums(argMap, &out, &pageCount, page, &total); });
        } else if (call == "collected") {
            // Nothing is blanked first, because a single row uses these stored arguments. A second
            // "collected" row would have to clear the keys it does not set.
            for (auto it = argMap.constBegin(); it != argMap.constEnd(); ++it)
                d->SetCollectedAlbumsArg(it.key(), it.value());
            ok = OnWorker([&] { return d->ApiGetCollectedAlbumsArgs(&out, &pageCount, page, &total); });
        } else {
            // As with the collected albums, one row uses this set. Further rows would need to
            // blank the leftover keys.
            for (auto it = argMap.constBegin(); it != argMap.constEnd(); ++it)
                d->SetSearchAlbumsArg(it.key(), it.value());
            ok = OnWorker([&] { return d->ApiSearchAlbums(&out, &pageCount, page, &total); });
        }
        QVERIFY(ok);
        // One call means one request. This also makes sure that lastRequest() below is the list
        // query and not some follow-up.
        QCOMPARE(service.requestCount(), 1);
        const TestService::Request r = service.lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.query, query);
        // The two spaces after "Token" are part of the expected header.
        QCOMPARE(r.header("authorization"), QByteArray("Token  demo-design-token"));
        // Compares the decoded fields, so an encoded keyword must come back as it was typed. Empty
        // values are skipped because they are not sent, and tag because the parameter may replace
        // it, as in the row that turns 5 into 9.
        for (auto it = argMap.constBegin(); it != argMap.constEnd(); ++it)
            if (!it.value().isEmpty() && it.key() != QLatin1String("tag"))
                QCOMPARE(r.queryItems().value(it.key()), it.value());
    }

    // What the role answers arrives in the lists: the user's own albums, the public list with its
    // collected flags, the collected albums.
    void listsFromTheService() {
        Kiv_UserCollections_DataDriver* d = Driver();
        int pages = 0;
        // types=1 keeps the enterprise album 12 out, which leaves 7 and 8 of the user's three
        // albums.
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pages, 1, -1, 0); }));
        QList<QPair<int, QString>> names;
        d->GetAlbumNameList(&names);
        QCOMPARE(names, (QList<QPair<int, QString>>{{7, "客厅"}, {8, "卧室"}}));
        QCOMPARE(pages, 1);
        // The JSON array counts from 0, while the keys of an AlbumMap count from 1: album 7 is
        // json[0] here and key 1 in the map below.
        const Json::Value json = d->GetAlbumListJson();
        QCOMPARE(int(json.size()), 2);
        QCOMPARE(json[0]["id"].asInt(), 7);
        QCOMPARE(QString::fromStdString(json[0]["name"].asString()), QStringLiteral("客厅"));

        // The stored album text is the item in the indented form; it reads back to the same object.
        Kiv_UserCollections_DataDriver::AlbumMap mine;
        d->GetAlbumList(&mine);
        const std::string text = mine.value(1).GetJson();
        // A line break tells the indented form from the compact one, which has none.
        QVERIFY(text.find('\n') != std::string::npos);
        Json::Value back;
        // Parsing the text again shows that nested values and Chinese text survive being stored as
        // a string.
        QVERIFY(Json::Reader().parse(text, back));
        QCOMPARE(QString::fromStdString(back["brief"].asString()), QStringLiteral("沙发和茶几"));
        QCOMPARE(QString::fromStdString(back["tags"][0].asString()), QStringLiteral("现代"));

        Kiv_UserCollections_DataDriver::AlbumMap more;
        int total = 0;
        // The public list also holds the other user's album 9, hence three albums. Keys are places
        // on the page and not album ids, so album 9 is found at key 3.
        QVERIFY(OnWorker([&] { return d->ApiGetMoreAlbums(ArgMap({"types=1"}), &more, &pages, 1, &total); }));
        QCOMPARE(total, 3);
        QCOMPARE(Keys(more), Range(1, 3));
        QCOMPARE(more.value(3).GetId(), 9);
        QVERIFY(more.value(3).IsCollected()); // the seed's user collected album 9
        QVERIFY(!more.value(1).IsCollected());

        Kiv_UserCollections_DataDriver::AlbumMap top;
        // This call takes no page size from its caller and sends page_size=100 by itself.
        QVERIFY(OnWorker([&] { return d->ApiGetTopAlbums(&top, &pages, 1); }));
        QCOMPARE(service.lastRequest().query, QByteArray("page=1&page_size=100"));
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.value(2).GetName(), QStringLiteral("北欧餐厅"));

        Kiv_UserCollections_DataDriver::AlbumMap collected;
        // The empty braces are an empty argument map. The one result is album 9, which the seed's
        // user has collected.
        QVERIFY(OnWorker([&] { return d->ApiGetMyCollectedAlbums({}, &collected, &pages, 1, &total); }));
        QCOMPARE(collected.size(), 1);
        QCOMPARE(collected.value(1).GetId(), 9);
    }

    // ---- Pages ----

    void pageCounts_data() {
        // Page counts are the total divided by the page size, rounded up. The pageSize column
        // reaches the "mine" call alone, as the other three take no such parameter.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // No albums means 0 pages, not one empty page.
        QTest::newRow("no albums") << "mine" << -1 << 0 << 0;
        // An exact multiple must not open a further page: 100 albums at 100 a page make 1.
        QTest::newRow("one full page") << "mine" << -1 << 100 << 1;
        QTest::newRow("one more") << "mine" << -1 << 101 << 2;
        // 0 cannot be used as a divisor, so the default of 100 takes its place: 101 albums need 2
        // pages.
        QTest::newRow("page size 0 counts as 100") << "mine" << 0 << 101 << 2;
        // Two pages of 50 leave one album over, which takes the third page.
        QTest::newRow("the caller's page size") << "mine" << 50 << 101 << 3;
        // The 10 is there to show that it has no effect: at 10 a page, 101 albums would give 11
        // pages.
        QTest::newRow("general list, 100 a page") << "more" << 10 << 101 << 2;
        QTest::newRow("collected list, 100 a page") << "collected" << 10 << 100 << 1;
        // Two full pages and one album on a third.
        QTest::newRow("top list, 100 a page") << "top" << 10 << 201 << 3;
    }
    void pageCounts() {
        QFETCH(QString, call);
        QFETCH(int, pageSize);
        QFETCH(int, count);
        QFETCH(int, pages);
        // The reply holds one album whatever count says. The page count must therefore come from
        // the count field and not from the number of results.
        const TestService::Reply reply = TestService::Reply::json(AlbumListReply(count, 1));
        // All four list paths get the same reply, so the call column alone decides which one is
        // asked.
        service.setReply("/design//album/api/list/4242", reply);
        service.setReply("/design//album/api/list/more", reply);
        service.setReply("/design/album/api/coll/mine", reply);
        service.setReply("/design//album/api/topList", reply);
        Kiv_UserCollections_DataDriver* d = Driver();
        Kiv_UserCollections_DataDriver::AlbumMap out;
        int pageCount = -1;
        int total = -1;
        if (call == "mine")
            QVERIFY(OnWorker(
                [&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pageCount, 1, pageSize, 0); }));
        else if (call == "more")
            QVERIFY(OnWorker([&] { return d->ApiGetMoreAlbums({}, &out, &pageCount, 1, &total); }));
        else if (call == "collected")
            QVERIFY(OnWorker([&] { return d->ApiGetMyCollectedAlbums({}, &out, &pageCount, 1, &total); }));
        else
            QVERIFY(OnWorker([&] { return d->ApiGetTopAlbums(&out, &pageCount, 1); }));
        QCOMPARE(pageCount, pages);
        // The other two calls have no output for the total, which is still -1 after them.
        if (call == "more" || call == "collected")
            QCOMPARE(total, count);
    }

    // A reply replaces the whole list; a failed call leaves it, and leaves the caller's values alone.
    void replyReplacesTheList() {
        Kiv_UserCollections_DataDriver* d = Driver();
        const QByteArray mine = "/design//album/api/list/4242";
        // Thirty albums first, so that a shorter reply afterwards would leave keys 11 to 30 behind
        // if the driver merged instead of replacing.
        service.setReply(mine, TestService::Reply::json(AlbumListReply(30, 30)));
        int pages = -1;
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pages, 1, -1, 0); }));
        Kiv_UserCollections_DataDriver::AlbumMap list;
        d->GetAlbumList(&list);
        QCOMPARE(Keys(list), Range(1, 30));

        // The ids run from 100 to 109, so key 1 tells the new list (id 100) from the old one (id
        // 1).
        service.setReply(mine, TestService::Reply::json(AlbumListReply(10, 10, 100)));
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pages, 1, -1, 0); }));
        d->GetAlbumList(&list);
        QCOMPARE(Keys(list), Range(1, 10));
        QCOMPARE(list.value(1).GetId(), 100);

        // No successful call gives -5 pages, so finding it below proves that neither failure wrote
        // to the caller's variable.
        pages = -5;
        // The body is valid JSON, so the status alone must make the call fail.
        service.setReply(mine, TestService::Reply::json("{\"detail\":\"down\"}", 500));
        QVERIFY(!OnWorker([&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pages, 1, -1, 0); }));
        // Here it is the body that makes the call fail, because it cannot be read as JSON.
        service.setReply(mine, TestService::Reply::raw("<html>", "text/html"));
        QVERIFY(!OnWorker([&] { return d->ApiGetAlbumList(ArgMap({"types=1"}), 0, &pages, 1, -1, 0); }));
        d->GetAlbumList(&list);
        // Still the ten albums of the last good reply, after two failures in a row.
        QCOMPARE(Keys(list), Range(1, 10));
        QCOMPARE(pages, -5);

        // The same for a list handed to the caller.
        Kiv_UserCollections_DataDriver::AlbumMap out;
        // Thirty blank records take the place of an earlier page. After a reply with ten albums,
        // keys 11 to 30 must be gone.
        for (int key = 1; key <= 30; ++key)
            out.insert(key, JsonItemRecord());
        service.setReply("/design//album/api/list/more", TestService::Reply::json(AlbumListReply(10, 10)));
        int total = 0;
        QVERIFY(OnWorker([&] { return d->ApiGetMoreAlbums({}, &out, &pages, 1, &total); }));
        QCOMPARE(Keys(out), Range(1, 10));
        // "{}" parses, so a driver that ignored the 404 would empty the map here.
        service.setReply("/design//album/api/list/more", TestService::Reply::json("{}", 404));
        QVERIFY(!OnWorker([&] { return d->ApiGetMoreAlbums({}, &out, &pages, 1, &total); }));
        QCOMPARE(Keys(out), Range(1, 10));
    }

    // The collected flag comes from the reply's separate "colls" list of album ids and not from
    // the album items. Album 9 is in that list and album 12 is not; id 7 is in it without being on
    // the page and has no effect.
    void collectedFlags() {
        service.setReply(
            "/design//album/api/list/more",
            TestService::Reply::json(R"({"count":2,"results":[{"id":9,"title":"a"},{"id":12,"title":"b"}],
                                                     "colls":[7,9]})"));
        Kiv_UserCollections_DataDriver::AlbumMap out;
        int pages = 0;
        int total = 0;
        QVERIFY(OnWorker([&] { return Driver()->ApiGetMoreAlbums({}, &out, &pages, 1, &total); }));
        QVERIFY(out.value(1).IsCollected());
        QVERIFY(!out.value(2).IsCollected());
    }

    // ---- Changes ----

    void createAndModifyKeepEveryCharacter() {
        Kiv_UserCollections_DataDriver* d = Driver();
        // These characters have a meaning in a form body: "&" and "=" split fields, "+" is read as
        // a space and "%" starts an escape. An unencoded title would reach the service changed.
        const QString title = QStringLiteral("a&b=c+d 中文%");
        int id = 0;
        QVERIFY(OnWorker([&] { return d->ApiCreateAlbum(title, 2, &id); }));
        QVERIFY(id > 0);
        QCOMPARE(service.lastRequest().path, QByteArray("/design//album/api"));
        // Reads the role's own record, which shows the title as the service decoded it and not as
        // the driver sent it.
        QCOMPARE(albums.AlbumOf(id).title, title);
        QCOMPARE(albums.AlbumOf(id).types, 2);
        QCOMPARE(albums.AlbumOf(id).user, kUser);

        QString reply;
        // Without encoding, this title would arrive as title "x" plus a field types=9. The check
        // below that types is still 2 would then fail.
        QVERIFY(OnWorker([&] {
            return d->ApiModifyAlbum(id, {{"title", "x&types=9"}, {"brief", "1+1=2 & more"}}, &reply);
        }));
        const TestService::Request r = service.lastRequest();
        QCOMPARE(r.method, QByteArray("PATCH"));
        QCOMPARE(r.path, "/design//album/api/" + QByteArray::number(id));
        QVERIFY(r.body.startsWith("brief=")); // fields in key order
        QCOMPARE(albums.AlbumOf(id).title, QStringLiteral("x&types=9"));
        QCOMPARE(albums.AlbumOf(id).brief, QStringLiteral("1+1=2 & more"));
        QCOMPARE(albums.AlbumOf(id).types, 2);
        // The reply handed to the caller is the service's answer and already shows the new title.
        QVERIFY(reply.contains(QStringLiteral("x&types=9")));
    }

    // The service refuses changes to another user's album; the calls fail and nothing changes on either side.
    void anotherUsersAlbumIsRefused() {
        Kiv_UserCollections_DataDriver* d = Driver();
        // Taken before the calls, so that the title can be compared with the seed's value without
        // spelling it out.
        const AlbumServiceRole::Album before = albums.AlbumOf(kOtherUsersAlbum);
        // The text must survive the refusal: a failed change does not write to the caller's reply.
        QString reply = QStringLiteral("untouched");
        QVERIFY(!OnWorker([&] {
            return d->ApiModifyAlbum(kOtherUsersAlbum, {{"title", "mine now"}}, &reply);
        }));
        QCOMPARE(reply, QStringLiteral("untouched"));
        QVERIFY(!OnWorker([&] { return d->ApiDeleteAlbum(kOtherUsersAlbum); }));
        // Both requests did reach the service, so the refusal is the service's answer and not a
        // check made in the driver.
        QCOMPARE(service.requests().at(0).method, QByteArray("PATCH"));
        QCOMPARE(service.requests().at(1).method, QByteArray("DELETE"));
        QVERIFY(albums.HasAlbum(kOtherUsersAlbum));
        QCOMPARE(albums.AlbumOf(kOtherUsersAlbum).title, before.title);
        QCOMPARE(albums.ContentsOf(kOtherUsersAlbum).size(), 1);

        // The offset leaves out whatever the refused calls above have logged.
        const qint64 logFrom = ItemDriverSession::LogSize();
        QVERIFY(OnWorker([&] { return d->ApiDeleteAlbum(8); }));
        QVERIFY(!albums.HasAlbum(8));
        QVERIFY(!OnWorker([&] { return d->ApiDeleteAlbum(8); })); // gone: 404
        // One line for two deletions: the successful one logs no warning. The line is made of the
        // call's name, a dot and the reply body.
        QCOMPARE(Warnings(logFrom), QStringList{"操作失败:ApiDeleteAlbum.{\"detail\":\"Not found.\"}"});
    }

    void failuresAndTheirLogLines_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logLine"); // "" = nothing logged
        // A 200 with nothing in it still counts as a failed deletion. As the body is empty, the
        // log line ends at the dot.
        QTest::newRow("delete answered 200 with an empty body")
            << "delete" << QByteArray("/design//album/api/7") << 200 << QByteArray()
            << "操作失败:ApiDeleteAlbum.";
        // The service's reason is appended to the line unchanged, which makes the log the place to
        // find out why a title was refused.
        QTest::newRow("create refused")
            << "create" << QByteArray("/design//album/api") << 400 << QByteArray(R"({"title":["required"]})")
            << R"(操作失败:ApiCreateAlbum.{"title":["required"]})";
        // The status is fine and the body is unreadable. This call logs a line of its own form,
        // which ends in "error 0:" and leaves the body out.
        QTest::newRow("album info not JSON") << "info" << QByteArray("/design/album/api/7") << 200
                                             << QByteArray("oops") << "ApiGetAlbumInfo error 0:";
        // The "uncomplate" in the path belongs to the address and must match the service letter by
        // letter. The logged number is 0 although the status is 502.
        QTest::newRow("uncomplete count failed")
            << "uncomplete" << QByteArray("/design/album/api/uncomplate/model/") << 502 << QByteArray("{}")
            << "ApiGetAlbumInfo ApiGetMyAlbumsHasUncomplateModel 0:";
        // Collecting is the one call here that fails without a warning. The null QString in
        // logLine makes the test expect an empty list.
        QTest::newRow("collect failed silently")
            << "collect" << QByteArray("/design/album/api/coll/9") << 500 << QByteArray("{}") << QString();
    }
    void failuresAndTheirLogLines() {
        QFETCH(QString, call);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, logLine);
        // Replaces the role's own answer for this path until the next reset clears the routes.
        service.setReply(path, TestService::Reply::json(body, status));
        const qint64 from = ItemDriverSession::LogSize();
        Kiv_UserCollections_DataDriver* d = Driver();
        int id = -3;
        // A plain JSON string as marker. If the failed call stored an object or null in its place,
        // the comparison below would not find "kept".
        Json::Value info("kept");
        bool ok = true;
        if (call == "delete")
            ok = OnWorker([&] { return d->ApiDeleteAlbum(7); });
        else if (call == "create")
            ok = OnWorker([&] { return d->ApiCreateAlbum(QStringLiteral("t"), 1, &id); });
        else if (call == "info")
            ok = OnWorker([&] { return d->ApiGetAlbumInfo(7, &info); });
        else if (call == "uncomplete")
            ok = OnWorker([&] { return d->ApiGetMyAlbumsHasUncomplateModel(); });
        else
            ok = OnWorker([&] { return d->ApiCollectAlbum(9); });
        QVERIFY(!ok);
        // The failed call is sent once and not repeated.
        QCOMPARE(service.requestsTo(path).size(), 1);
        QCOMPARE(id, -3);
        QCOMPARE(QString::fromStdString(info.asString()), QStringLiteral("kept"));
        QCOMPARE(Warnings(from), logLine.isEmpty() ? QStringList() : QStringList{logLine});
        // These failures go to the log at most; the user sees no message.
        QVERIFY(notifier.Calls().isEmpty());
    }

    // The seed starts with album 9 collected, so the test takes it out first. Doing so a second
    // time fails because there is nothing left to remove.
    void collectAndUncollect() {
        Kiv_UserCollections_DataDriver* d = Driver();
        QVERIFY(OnWorker([&] { return d->ApiUncollectAlbum(9); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design/album/api/coll/9"));
        QVERIFY(albums.CollectedBy(kUser).isEmpty());
        QVERIFY(!OnWorker([&] { return d->ApiUncollectAlbum(9); }));
        QVERIFY(OnWorker([&] { return d->ApiCollectAlbum(9); }));
        // Collecting and uncollecting share one path, so the method is what tells them apart.
        QCOMPARE(service.lastRequest().method, QByteArray("POST"));
        QCOMPARE(albums.CollectedBy(kUser), QList<int>{9});
        QVERIFY(!OnWorker([&] { return d->ApiCollectAlbum(999); }));

        Json::Value info;
        // The information of another user's album can be read, although changing that album is
        // refused.
        QVERIFY(OnWorker([&] { return d->ApiGetAlbumInfo(9, &info); }));
        QCOMPARE(service.lastRequest().path, QByteArray("/design/album/api/9"));
        QCOMPARE(QString::fromStdString(info["title"].asString()), QStringLiteral("北欧餐厅"));
    }

    // ---- Request code 802 ----

    void dispatcherAsksForIncompleteModels() {
        using namespace DispatcherTest;
        // The spy has to exist before the code is posted, as it records just the signals sent
        // after its creation.
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(802);
        QVERIFY(Turn());
        // Posting alone does not show a result; the request is checked after Turn() has let the
        // dispatcher work.
        QCOMPARE(service.requestsTo("/design/album/api/uncomplate/model/").size(), 1);
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.at(0).at(0).toInt(), 802);
        // The answer reaches the interface by way of the driver's stored strings, under the call's
        // name and "Uncomplate". The signal carries the request code as its first argument.
        QCOMPARE(Driver()->GetString(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"),
                                     QStringLiteral("Uncomplate")),
                 QStringLiteral("1"));
        QVERIFY(Dispatcher()->PendingCodes().isEmpty()); // runs once

        service.setReply("/design/album/api/uncomplate/model/", TestService::Reply::json("{}", 500));
        Post(802);
        QVERIFY(Turn());
        // The spy still holds the signal of the first round, so 1 means that nothing was added.
        QCOMPARE(answered.size(), 1); // a failed call is not answered
        // The failed call leaves the last known answer in place instead of clearing it.
        QCOMPARE(Driver()->GetString(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"),
                                     QStringLiteral("Uncomplate")),
                 QStringLiteral("1"));
    }
};

// Supplies main() and runs the private slots. The .moc file must be included in this source
// because the Q_OBJECT class is defined here and not in a header; without it the meta-object code
// would be absent at link time.
QTEST_MAIN(TestAlbumLists)
#include "OnWorker.h"
#include "tst_album_lists.moc"
