// Model-list replies of both services, fetched over real HTTP from the test service, parsed into items,
// the item cache and the status map the page manager reads.
#include "Cache_DataDriver.h"
#include "ItemDriverTestSupport.h"
#include "CacheItemState.h"
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "LoadingRecorder.h"
#include "LogWriter.h"
#include "OnWorker.h"
#include "PathGlobals.h"
#include "ShowItemDataModel.h"
#include "TestHome.h"
#include "TestService.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <json/value.h>
#include <json/writer.h>

namespace {
// Picks the path prefix, the request call and the parser together, so a reply is never given to
// the other service's parser. Data rows store it as an int and replies() casts it back.
enum Service { Api, Design };

// The id is filled in first, at every %1, and the name after it at %2. The price of 12.9 has a
// fraction on purpose: the cache keeps it and the shown item cuts it.
QByteArray ApiItem(int id, const QString& name) {
    return QStringLiteral(
               R"({"id":%1,"name":"%2","thumb200":"http://127.0.0.1/t/%1_200.png","thumb":"http://127.0.0.1/t/%1.png",)"
               R"("categoryId":5,"skpModel":"/m/%1.skp","maxModel":"/m/%1.max","price":12.9,"isFree":1,"type":2,)"
               R"("userId":3,"userName":"owner","createDate":"2020-01-02 03:04:05","isGoods":false})")
        .arg(id)
        .arg(name)
        .toUtf8();
}

// Covers three kinds of address in one item: relative ones that need media_url in front (thumb200,
// skp_model), an absolute one that must stay as it is (thumb800) and an empty one that must stay
// empty (max_model).
QByteArray DesignItem(int id) {
    return QStringLiteral(
               R"({"id":%1,"name":"d%1","media_url":"http://127.0.0.1/media/","thumb200":"t/%1.png",)"
               R"("thumb800":"http://127.0.0.1/abs/%1.png","category":9,"skp_model":"s/%1.skp",)"
               R"("max_model":"","bonus_points":7,"is_free":1,"user":4,"create_user":5})")
        .arg(id)
        .toUtf8();
}

QByteArray Array(const QList<QByteArray>& items) {
    return "[" + items.join(',') + "]";
}

// Reads the log as GBK, so its length counts decoded characters and not bytes. A log that cannot
// be opened reads as empty text, which also covers the time before the first line is written.
QString LogText() {
    QFile f(LogWriter::LogFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
}
} // namespace

// Each test sets a reply on the local service, fetches it through the driver on a worker and hands
// the text to a static parser. The parser fills the positions and the status map given to it and
// also puts the items into the shared cache. That cache and the log live on across tests, so the
// tests use item ids of their own and look just at the log's growth.
class TestItemReplies : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    TestService m_service;
    // Raised for each fetch, so a path is never used twice and a reply set earlier cannot answer a
    // later request.
    int m_route = 0;

    // Serves `body` once under a fresh path of the service's role and fetches it through the request core.
    QString Fetch(Service service, int httpStatus, const QByteArray& body, const QByteArray& contentType) {
        // The service is told the full path, for example /api/items/reply1, while the driver gets
        // just items/reply1 and adds the host part of its own service.
        const QByteArray name = "items/reply" + QByteArray::number(++m_route);
        const QByteArray role = service == Api ? "/api/" : "/design/";
        m_service.setReply(role + name, TestService::Reply::raw(body, contentType, httpStatus));
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        if (service == Api)
            return OnWorker(
                [&] { return driver->GetApi(QString::fromLatin1(name), QStringLiteral("pageSize=140")); });
        // The lambda writes to this local by reference. That works because OnWorker hands back the
        // lambda's result, so the lambda has ended before the function returns.
        int status = 0;
        return OnWorker([&] {
            return driver->GetDesign(QString::fromLatin1(name), QStringLiteral("?page=1"),
                                     QStringLiteral("tok"), &status, false);
        });
    }

    // Both parsers share one contract: true for a good reply, items keyed by their position in it,
    // and the outcome in the status map. The last argument is the name that opens their log lines.
    bool Parse(Service service, const QString& reply, QMap<int, ShowItemDataModel>& items,
               StringMap& status) {
        return service == Api ? Kiv_Item_DataDriver::ParseModelListReply(reply, items, status,
                                                                         QStringLiteral("ApiGetMyModel"))
                              : Kiv_Item_DataDriver::ParseDesignPagedReply(
                                    reply, items, status, QStringLiteral("ClientApiGetModelByQuery"));
    }

private slots:
    // Order matters: the home is entered before anything writes a log or cache below it, and the
    // service has to run and export its hosts before Reload reads the endpoints again.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        QVERIFY(m_service.start());
        m_service.exportHostEnvironment();
        EndpointConstants::Reload();
    }

    // Each row gives a reply and what must come of it: the parser's result, three status keys, the
    // number of items and the log line. A code of "-1" stands for a reply that could not be read
    // as the envelope, as opposed to a failure the service itself reported.
    void replies_data() {
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("code"); // "<absent>" when the key must not be there
        QTest::addColumn<QString>("totalItem");
        QTest::addColumn<QString>("errMsg");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<QString>("logLine"); // expected in the log file, empty for none

        const QString absent = QStringLiteral("<absent>");
        // The total of 1000 belongs to the whole query and is taken over as sent, although this
        // page carries just three items.
        QTest::newRow("api success with items")
            << int(Api) << 200
            << QByteArray(R"({"success":true,"code":0,"totalItem":1000,"data":)") +
                   Array({ApiItem(11, "沙发"), ApiItem(12, "b"), ApiItem(13, "c")}) + "}"
            << true << "0"
            << "1000" << absent << 3 << QString();
        QTest::newRow("api success without items")
            << int(Api) << 200 << QByteArray(R"({"success":true,"code":0,"totalItem":3,"data":[]})") << true
            << "0"
            << "3" << absent << 0 << QString();
        // A good envelope without "data" is treated as an empty page, not as an unreadable reply.
        QTest::newRow("api success, data missing")
            << int(Api) << 200 << QByteArray(R"({"success":true,"code":0,"totalItem":3})") << true << "0"
            << "3" << absent << 0 << QString();
        // The reply carries an item next to its failure. It must be ignored: the item count is 0,
        // and the code and message are the service's own.
        QTest::newRow("api service failure")
            << int(Api) << 200
            << QByteArray(R"({"success":false,"code":500,"errMsg":"服务器忙","data":[{"id":1}]})") << false
            << "500" << absent << QStringLiteral("服务器忙") << 0
            << QStringLiteral("[Warn]ApiGetMyModel:err code=500,msg=服务器忙");
        QTest::newRow("html page instead of json")
            << int(Api) << 502 << QByteArray("<html><body>Bad Gateway</body></html>") << false << "-1"
            << absent << absent << 0
            << QStringLiteral("[Warn]ApiGetMyModel:bad ret=<html><body>Bad Gateway</body></html>");
        QTest::newRow("empty reply") << int(Api) << 500 << QByteArray() << false << "-1" << absent << absent
                                     << 0 << QStringLiteral("[Warn]ApiGetMyModel:bad ret=");
        // A "success" that is text rather than a bool makes the reply unreadable. It does not
        // count as a failure reported by the service, so the code is "-1".
        QTest::newRow("envelope of the wrong types")
            << int(Api) << 200 << QByteArray(R"({"success":"yes","code":"zero","data":{}})") << false << "-1"
            << absent << absent << 0 << QStringLiteral("ApiGetMyModel:bad ret={\"success\":\"yes\"");
        // The envelope is right but its one entry is a number. The whole reply is then refused,
        // and its totalItem does not reach the status map either.
        QTest::newRow("items that are not objects")
            << int(Api) << 200 << QByteArray(R"({"success":true,"code":0,"totalItem":1,"data":[7]})") << false
            << "-1" << absent << absent << 0 << QStringLiteral("ApiGetMyModel:bad ret=");
        // JsonCpp gives up on such nesting by throwing; the reply is simply not JSON.
        QTest::newRow("api reply nested too deep")
            << int(Api) << 200 << QByteArray(5000, '[') << false << "-1" << absent << absent << 0
            << QStringLiteral("[Warn]ApiGetMyModel:bad ret=[[[[");
        QTest::newRow("design reply nested too deep")
            << int(Design) << 200 << QByteArray("{\"status\":200,\"results\":") + QByteArray(5000, '{')
            << false << "-1" << absent << absent << 0
            << QStringLiteral("[Warn]ClientApiGetModelByQuery:bad ret={\"status\":200");
        // This service's "count" arrives under the key "totalItem". A success stores "code" with
        // empty text, which differs from a missing key, and the check below tells the two apart.
        QTest::newRow("design success") << int(Design) << 200
                                        << QByteArray("{\"status\":200,\"count\":1000,\"results\":") +
                                               Array({DesignItem(21), DesignItem(22)}) + "}"
                                        << true << ""
                                        << "1000" << absent << 2 << QString();
        // The 404 stands in the body while HTTP says 200, so the parser has to go by the body. It
        // stores the message but no "code", and the log line shows 0 in its place.
        QTest::newRow("design 404") << int(Design) << 200
                                    << QByteArray("{\"status\":404,\"errMsg\":\"no such page\"}") << false
                                    << absent << absent << QStringLiteral("no such page") << 0
                                    << QStringLiteral(
                                           "[Warn]ClientApiGetModelByQuery:err code=0,msg=no such page");
        // A real HTTP error still delivers its body to the parser, which finds no JSON in it.
        QTest::newRow("design http 404 page")
            << int(Design) << 404 << QByteArray("not found") << false << "-1" << absent << absent << 0
            << QStringLiteral("[Warn]ClientApiGetModelByQuery:bad ret=not found");
    }
    void replies() {
        QFETCH(int, service);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        QFETCH(QString, code);
        QFETCH(QString, totalItem);
        QFETCH(QString, errMsg);
        QFETCH(int, itemCount);
        QFETCH(QString, logLine);

        // Encoding the text as UTF-8 again must give the very bytes that were sent, so nothing was
        // lost or replaced on the way in, not even in the error pages.
        const QString reply = Fetch(Service(service), httpStatus, body, "application/json; charset=utf-8");
        QCOMPARE(reply.toUtf8(), body);

        QMap<int, ShowItemDataModel> items;
        ShowItemDataModel untouched;
        untouched.SetId(-77);
        items.insert(500, untouched); // a position the reply does not reach
        StringMap status;
        const int logBefore = LogText().size();
        QCOMPARE(Parse(Service(service), reply, items, status), result);

        // An absent key and an empty value are different results here, so the lookup falls back to
        // the marker text and not to an empty string. A failed check leaves just the lambda; the
        // test is marked as failed but goes on.
        auto check = [&](const char* key, const QString& expected) {
            const QString k = QString::fromLatin1(key);
            if (expected == QStringLiteral("<absent>"))
                QVERIFY2(!status.contains(k), key);
            else
                QCOMPARE(status.value(k, QStringLiteral("<absent>")), expected);
        };
        check("code", code);
        check("totalItem", totalItem);
        check("errMsg", errMsg);
        // One more than the reply's items, because the entry at position 500 must still be there:
        // the parser adds to the map and does not clear it.
        QCOMPARE(items.size(), itemCount + 1);
        QCOMPARE(items.value(500).GetId(), -77);
        for (int i = 0; i < itemCount; ++i)
            QVERIFY(items.contains(i));

        // Earlier rows wrote to the same log, so only the text added since logBefore is looked at.
        // Both lengths count characters of the same decoding.
        const QString newLog = LogText().mid(logBefore);
        if (logLine.isEmpty())
            QVERIFY2(!newLog.contains(QStringLiteral("[Warn]")), qPrintable(newLog));
        else
            QVERIFY2(newLog.contains(logLine), qPrintable(newLog));
    }

    // Three 3 MB replies that are not the envelope add a few KB to the log, and no secret from them. (A page of
    // more bytes than a page holds is refused unread before it is read, with a line of its own.)
    void bigBadRepliesAreCutInTheLog() {
        // This is valid JSON whose "success" has the wrong type, so it is logged as a bad reply.
        // The token lies at the very start, inside the part the log keeps, and the password lies
        // behind 3 MB of filler, beyond the cut.
        QByteArray body = "{\"success\":\"broken\",\"token\":\"tok-in-reply\",\"data\":\"";
        body += QByteArray(3 << 20, 'x');
        body += "\",\"password\":\"pw-at-the-end\"}";
        // Measured in bytes on disk, because the limit below is about the growth of the file and
        // not about decoded characters.
        const qint64 before = QFile(LogWriter::LogFilePath()).size();
        for (int i = 0; i < 3; ++i) {
            const QString reply = Fetch(Api, 200, body, "application/json");
            // Comparing characters with bytes works here because the body is plain ASCII.
            QCOMPARE(reply.size(), body.size());
            QMap<int, ShowItemDataModel> items;
            StringMap status;
            QVERIFY(!Parse(Api, reply, items, status));
            QCOMPARE(status.value(QStringLiteral("code")), QStringLiteral("-1"));
        }
        // The three replies hold more than 9 MB together, and the log may grow by less than 7500
        // bytes.
        const qint64 grown = QFile(LogWriter::LogFilePath()).size() - before;
        // Each: the start of the reply (2 KB and the marker) and the line saying its text was cut.
        QVERIFY2(grown < 3 * 2500, qPrintable(QString::number(grown)));
        const QString log = LogText();
        // The marker names the full size of the reply, so the log still tells how long the lost
        // text was. It must appear once per reply.
        QCOMPARE(log.count(QStringLiteral("...[cut: reply of %1 bytes]").arg(body.size())), 3);
        QVERIFY(log.contains(QStringLiteral(
            "ApiGetMyModel:bad ret={\"success\":\"broken\",\"token\":\"***\",\"data\":\"xxx")));
        QVERIFY(!log.contains(QStringLiteral("tok-in-reply")));
        QVERIFY(!log.contains(QStringLiteral("pw-at-the-end")));
    }

    void apiItemsReachTheCacheIntact() {
        // Text outside every 8-bit code page survives from the wire into the records.
        const QString name = QStringLiteral("椅子 🪑 𠀀");
        const QByteArray body =
            QByteArray(R"({"success":true,"code":0,"totalItem":2,"data":[)") + ApiItem(31, name) + "," +
            R"({"id":32,"name":"pack","skpModel":"s.skp","ue4Model":"KIVSTATIC/p/32.pak",)"
            R"("thumb":"KIVSTATIC/t/32.png","thumb200":"ignored","isGoods":true,)"
            R"("goods":[{"id":1,"url":"http://127.0.0.1/g1"},{"id":2,"url":"u2"},{"id":1,"url":"u1b"}]})" +
            "]}";
        // The static host is known only at run time, after the endpoints were loaded, so the body
        // carries a placeholder that is swapped for it just before the fetch.
        const QByteArray host = QByteArray::fromStdString(URL_STATIC);
        const QString reply =
            Fetch(Api, 200, QByteArray(body).replace("KIVSTATIC", host), "application/json");
        QMap<int, ShowItemDataModel> items;
        StringMap status;
        QVERIFY(Kiv_Item_DataDriver::ParseModelListReply(reply, items, status,
                                                         QStringLiteral("ApiGetModelByQuery")));

        // The map is keyed by position in the reply, so 0 is the item with id 31.
        QCOMPARE(items[0].GetName(), name);
        QCOMPARE(items[0].GetId(), 31);
        QCOMPARE(items[0].GetType(), 1);
        QCOMPARE(items[0].GetPrice(), 12);
        QCOMPARE(items[0].GetIsFree(), 1);
        QCOMPARE(items[0].GetServerType(), 2);
        QCOMPARE(items[0].GetSkpFile(), QStringLiteral("/m/31.skp"));
        QVERIFY(items[0].GetJson().isNull()); // the API parser keeps no JSON

        CacheItemState cached;
        // Nothing was stored by hand: parsing alone fills the cache. Its key is the item id and
        // not the position, and it keeps the price of 12.9 that the shown item cut to 12.
        QVERIFY(Cache_DataDriver::Instance()->GetItem(31, cached));
        QCOMPARE(cached.GetKind(), 1);
        QCOMPARE(cached.GetName(), name);
        QCOMPARE(cached.GetCategoryId(), 5);
        QCOMPARE(cached.GetThumb200(), QStringLiteral("http://127.0.0.1/t/31_200.png"));
        QCOMPARE(cached.GetMaxModel(), QStringLiteral("/m/31.max"));
        QCOMPARE(cached.GetPrice(), 12.9);
        QCOMPARE(cached.GetUserName(), QStringLiteral("owner"));
        QCOMPARE(cached.GetCreateDate(), QStringLiteral("2020-01-02 03:04:05"));
        QCOMPARE(cached.GetIsGoods(), 0);

        // A package on the static host: no SketchUp file, pictures from the client upload folder.
        const QString upload = QString::fromStdString(URL_CLIENT_UPLOAD);
        QVERIFY(Cache_DataDriver::Instance()->GetItem(32, cached));
        // The reply did name "s.skp", but an Unreal file on the static host makes the item a
        // package, and the SketchUp name is dropped.
        QVERIFY(cached.GetSkpModel().isEmpty());
        QCOMPARE(cached.GetThumb(), upload + QStringLiteral("/t/32.png"));
        // The text "ignored" that was sent as thumb200 gives way to the big picture, so both
        // pictures of a package are the same.
        QCOMPARE(cached.GetThumb200(), cached.GetThumb());
        QCOMPARE(cached.GetUe4Model(), upload + QStringLiteral("/p/32.pak"));
        QCOMPARE(cached.GetIsGoods(), 1);
        // Three goods were sent with the ids 1, 2 and 1. The list is keyed by id, so two remain
        // and the later address for 1 wins.
        QCOMPARE(cached.GetGoods().size(), 2);
        QCOMPARE(cached.GetGoods().value(1), QStringLiteral("u1b"));
    }

    // Unlike the other parser, this one keeps the item's JSON, both in the cached record and in
    // the shown item.
    void designItemsKeepTheirJson() {
        const QByteArray body = QByteArray(R"({"status":200,"count":1,"results":[)") + DesignItem(41) + "]}";
        const QString reply = Fetch(Design, 200, body, "application/json");
        QMap<int, ShowItemDataModel> items;
        StringMap status;
        QVERIFY(Kiv_Item_DataDriver::ParseDesignPagedReply(reply, items, status, QStringLiteral("page")));
        CacheItemState cached;
        QVERIFY(Cache_DataDriver::Instance()->GetItem(41, cached));
        QCOMPARE(cached.GetThumb200(), QStringLiteral("http://127.0.0.1/media/t/41.png"));
        QCOMPARE(cached.GetThumb(), QStringLiteral("http://127.0.0.1/abs/41.png")); // absolute stays
        QCOMPARE(cached.GetSkpModel(), QStringLiteral("http://127.0.0.1/media/s/41.skp"));
        QVERIFY(cached.GetMaxModel().isEmpty()); // empty stays empty
        QCOMPARE(cached.GetCategoryId(), 9);
        // The price of such an item comes from its bonus_points.
        QCOMPARE(cached.GetPrice(), 7.0);
        QCOMPARE(cached.GetUserId(), 4);
        QCOMPARE(cached.GetCreateUserId(), 5);
        QCOMPARE(cached.GetJson()["name"].asString(), std::string("d41"));
        QCOMPARE(items[0].GetJson()["id"].asInt(), 41);
        QCOMPARE(items[0].GetBigThumbUrl(), cached.GetThumb());
    }

    // A full page must keep its order without gaps: entry 139 of the reply, with id 1000 + 139,
    // has to land at position 139.
    void designPageOf140() {
        QList<QByteArray> results;
        for (int i = 0; i < 140; ++i)
            results << DesignItem(1000 + i);
        const QString reply =
            Fetch(Design, 200, QByteArray(R"({"status":200,"count":1000,"results":)") + Array(results) + "}",
                  "application/json");
        QMap<int, ShowItemDataModel> items;
        StringMap status;
        QVERIFY(Kiv_Item_DataDriver::ParseDesignPagedReply(reply, items, status, QStringLiteral("page")));
        QCOMPARE(status.value(QStringLiteral("totalItem")), QStringLiteral("1000"));
        QCOMPARE(items.firstKey(), 0);
        QCOMPARE(items.lastKey(), 139);
        QCOMPARE(items[139].GetId(), 1139);
    }

    // The map is passed on from query to query, so what one parser leaves in it is seen after the
    // next. A reader should look at "code" before trusting "errMsg".
    void statusMapAcrossQueries() {
        // A success after a failure keeps the earlier "errMsg" (the parsers only insert).
        StringMap status;
        QMap<int, ShowItemDataModel> items;
        QVERIFY(!Parse(Api,
                       Fetch(Api, 200, R"({"success":false,"code":7,"errMsg":"first"})", "application/json"),
                       items, status));
        QVERIFY(Parse(
            Api, Fetch(Api, 200, R"({"success":true,"code":0,"totalItem":1,"data":[]})", "application/json"),
            items, status));
        QCOMPARE(status.value(QStringLiteral("code")), QStringLiteral("0"));
        QCOMPARE(status.value(QStringLiteral("totalItem")), QStringLiteral("1"));
        QCOMPARE(status.value(QStringLiteral("errMsg")), QStringLiteral("first"));

        // A design failure after a success must not leave a code that reads as "all well".
        StringMap design;
        QVERIFY(Parse(Design,
                      Fetch(Design, 200, R"({"status":200,"count":0,"results":[]})", "application/json"),
                      items, design));
        // The success stored "code", so its absence after the next reply shows that the failure
        // took it out and did not merely leave it unset.
        QVERIFY(design.contains(QStringLiteral("code")));
        QVERIFY(!Parse(Design, Fetch(Design, 200, R"({"status":500,"errMsg":"later"})", "application/json"),
                       items, design));
        QVERIFY(!design.contains(QStringLiteral("code")));
        QCOMPARE(design.value(QStringLiteral("errMsg")), QStringLiteral("later"));
    }

    // The receiver gets the signals through its event queue, which lets a worker emit them without
    // running page code on its own thread. 701 is the list id that both signals carry.
    void loadingSignalsReachThePageManagerQueued() {
        LoadingRecorder pageManager;
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        driver->ConnectLoadingSignals(&pageManager);
        StringMap status;
        status.insert(QStringLiteral("errMsg"), QStringLiteral("x"));
        emit driver->signal_api_start_loading(701);
        emit driver->signal_api_finish_loading(status, 701);
        QCOMPARE(pageManager.started, 0); // queued: nothing until the event loop runs
        // This runs the event loop until the second signal has arrived. Queued calls reach one
        // receiver in the order they were emitted, so the start signal must have been counted by
        // then.
        QTRY_COMPARE(pageManager.finished.size(), 1);
        QCOMPARE(pageManager.started, 1);
        QCOMPARE(pageManager.finished.first(), status);
        QCOMPARE(pageManager.startedLists, QList<int>{701});
        QCOMPARE(pageManager.finishedLists, QList<int>{701});
        // A queued signal copies its arguments, for which Qt has to know the type of the map by
        // name.
        QVERIFY(QMetaType::fromName("StringMap").isValid());
        // The driver outlives this local receiver. The call cuts the links from the driver to it
        // and leaves those to others alone.
        disconnect(driver, nullptr, &pageManager, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestItemReplies)
#include "tst_item_replies.moc"
