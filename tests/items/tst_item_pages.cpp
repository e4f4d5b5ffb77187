// Model pages of both services as the test service receives them, the loading signals around the page
// requests, models loaded by id and on demand.
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "ModelQueryArgs.h"
#include "OnWorker.h"
#include "ShowItemDataModel.h"
#include "UI_DataFilterArgs.h"

#include <QSignalSpy>
#include <QTest>

#include <json/value.h>

#include <functional>

namespace {
using ItemMap = Kiv_Item_DataDriver::ItemMap;
using PageCall = std::function<bool(Kiv_Item_DataDriver*, ItemMap&, StringMap&)>;
using Fields = QMap<QString, QString>;

// Both canned pages list no models and state a total of 3, this one as totalItem and the design
// page as count. pageQueries expects "3" under totalItem from either service, so the two names
// must end in one status key.
const QByteArray kApiPage = R"({"success":true,"code":0,"totalItem":3,"data":[]})";
const QByteArray kDesignPage = R"({"status":200,"count":3,"results":[]})";

// Sets four fields only; whatever else the record holds stays unset, which is how a row shows that
// unset fields are not sent.
ModelQueryArgs Query(const QString& keyword, int isFree, int pageSize, int page) {
    ModelQueryArgs q;
    q.SetKeyword(keyword);
    q.SetIsFree(isFree);
    q.SetPageSize(pageSize);
    q.SetPage(page);
    return q;
}

// The defaults stand for "not chosen". With isFree at -1 the rows expect no isFree field at all,
// while 0 is a real value and is sent as isFree=0.
UI_DataFilterArgs Filter(int code, int categoryId, const QString& keyword, const QString& attributes,
                         const QString& order, int isFree = -1, int modelType = -1, int categoryType = 0) {
    UI_DataFilterArgs a;
    a.SetCode(code);
    a.SetCategoryId(categoryId);
    a.SetKeyword(keyword);
    a.SetAttributes(attributes);
    a.SetOrder(order);
    a.SetIsFree(isFree);
    a.SetModelType(modelType);
    a.SetCategoryType(categoryType);
    return a;
}

// The outer lambda copies args and page because the table is built long before the row runs. The
// inner one may take references: OnWorker hands back the call's own result, so items and status
// outlive their use.
PageCall Generic(const UI_DataFilterArgs& args, int page) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->RequestPageGeneric(args, items, status, page); });
    };
}

// Takes the same filter as Generic, and the code in it picks the route. Most codes used here go to
// the design service, but 13 ends at the API service.
PageCall Interior(const UI_DataFilterArgs& args, int page) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->RequestPageInterior(args, items, status, page); });
    };
}

// There is no page parameter, as the page travels inside the record. A record that never had one
// set still asks for page 1.
PageCall ByQuery(const ModelQueryArgs& q) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->ApiGetModelByQuery(q, items, status); });
    };
}

PageCall ByCategory(int categoryId, int page) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->ApiGetModelByCtgId(categoryId, items, status, page); });
    };
}

// The page is fixed at 1, as in ByName; these rows are about the text arriving whole, not about
// paging.
PageCall ByAttributeValue(int categoryId, const QString& path) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->ApiGetModelByAttrValue(categoryId, path, items, status, 1); });
    };
}

PageCall ByName(const QString& name) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->ApiGetModelByName(name, items, status, 1); });
    };
}

PageCall ByAttribute(int attributeId, int page) {
    return [=](Kiv_Item_DataDriver* d, ItemMap& items, StringMap& status) {
        return OnWorker([&] { return d->ApiGetModelByAttrId(attributeId, items, status, page); });
    };
}

// extra is spliced in raw after the name, so it must be empty or start with a comma.
// DesignModel(7, "") gives {"id":7,"name":"m7"}.
QByteArray DesignModel(int id, const QByteArray& extra) {
    return "{\"id\":" + QByteArray::number(id) + ",\"name\":\"m" + QByteArray::number(id) + "\"" + extra +
           "}";
}
} // namespace

// QTest keeps column values in a QVariant, which needs std::function declared as a metatype. The
// macro has to stand at global scope, hence its place after the unnamed namespace. Fields needs no
// such line, since Qt registers a QMap of known types by itself.
Q_DECLARE_METATYPE(PageCall)

class TestItemPages : public QObject {
    Q_OBJECT
    ItemDriverSession m_session;
    TestService& service() { return m_session.service; }
    // The driver and the cache are single instances shared by all tests here, and init does not
    // reset them. What one row stores is still there for the next, so tests use model ids of their
    // own or put back what they set.
    Kiv_Item_DataDriver* driver() { return Kiv_Item_DataDriver::Instance(); }
    Cache_DataDriver* cache() { return Cache_DataDriver::Instance(); }

private slots:
    // When a check fails here, QTest runs none of the test functions, so they may all count on a
    // started session.
    void initTestCase() {
        QVERIFY(m_session.Start(QByteArray(), 2));
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
    }

    // Runs before each test function and before each row of a table. Emptying the request list is
    // what lets a row compare requestCount() with 1.
    void init() {
        service().clearRoutes();
        service().clearRequests();
        // These prefix answers are the fallback. A test replaces them by setting the same prefix
        // again, or sets a handler for one exact path, which is expected to win over the prefix.
        service().setPrefixHandler(
            "/api/", [](const TestService::Request&) { return TestService::Reply::json(kApiPage); });
        service().setPrefixHandler(
            "/design/", [](const TestService::Request&) { return TestService::Reply::json(kDesignPage); });
    }

    // Every page query as one table: which call, and what the service received. Texts arrive intact however
    // many separators they hold, numbers and field order are the service's.
    void pageQueries_data() {
        // Each row streams its values in the order of these columns, and the types must match
        // exactly. A bare literal is stored as a QString, so the byte columns spell out
        // QByteArray("GET").
        QTest::addColumn<PageCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QStringList>("fields"); // field names in arrival order
        QTest::addColumn<Fields>("values");      // decoded values of some of them
        QTest::addColumn<QString>("cachedArgs"); // the my-uploads page's extra fields

        // Fields arrive as text, so the numeric user id is compared in its decimal form.
        const QString user = QString::number(ItemDriverSession::kUserId);
        using V = Fields;

        // No pageSize is sent for a record without one, yet the driver still limits what it keeps;
        // see oversizedListKeepsThePageAskedFor.
        QTest::newRow("fresh record: only the page")
            << ByQuery(ModelQueryArgs()) << QByteArray("GET") << QByteArray("/api/model/getModelByQuery")
            << QStringList{"currentPage"} << V{{"currentPage", "1"}} << QString();
        // Left unescaped, the & would end the name after "a" and the # would cut off the rest of
        // the query. The decoded value and the list of field names would both show it.
        QTest::newRow("keyword with separators, free, 140, page 2")
            << ByQuery(Query(QStringLiteral("a&b c#d"), 0, 140, 2)) << QByteArray("GET")
            << QByteArray("/api/model/getModelByQuery")
            << QStringList{"name", "isFree", "pageSize", "currentPage"}
            << V{{"name", "a&b c#d"}, {"isFree", "0"}, {"pageSize", "140"}, {"currentPage", "2"}}
            << QString();
        // The fields are set in another order than they are expected to arrive in, so the order on
        // the wire cannot come from the setters. cloudType 0 must be sent like any other value,
        // and myAll is set only to prove that it stays out.
        ModelQueryArgs all = Query(QStringLiteral("灯 lamp"), 1, 140, 3);
        all.SetUserId(3);
        all.SetCategoryId(4);
        all.SetCategoryType(5);
        all.SetAttributes(QStringLiteral("12:34;56:78"));
        all.SetSortKey(QStringLiteral("hot+new&x=1"));
        all.SetCloudType(0);
        all.SetType(2);
        all.SetMyAll(1);
        QTest::newRow("every field, never myAll")
            << ByQuery(all) << QByteArray("GET") << QByteArray("/api/model/getModelByQuery")
            << QStringList{"name",   "userId",    "categoryId", "categorytype", "attributes", "sortKey",
                           "isFree", "cloudType", "type",       "pageSize",     "currentPage"}
            << V{{"name", "灯 lamp"},
                 {"attributes", "12:34;56:78"},
                 {"sortKey", "hot+new&x=1"},
                 {"cloudType", "0"}}
            << QString();

        // The token goes in the form body here, and the Authorization header is expected to be
        // empty. It is read while the table is built, which is after initTestCase has started the
        // session.
        QTest::newRow("generic 13, category 0: no classifyId")
            << Generic(Filter(13, 0, QString(), QString(), QString()), 2) << QByteArray("POST")
            << QByteArray("/api/model/getMyModel")
            << QStringList{"userId", "from", "token", "pageSize", "currentPage"}
            << V{{"userId", user},
                 {"from", "2"},
                 {"token", Login2_DataDriver::Instance()->GetToken()},
                 {"pageSize", "140"},
                 {"currentPage", "2"}}
            << QString();
        // The category is added at the end, after currentPage. Category 0 in the row above means
        // no category, so the field is missing there rather than sent as 0.
        QTest::newRow("generic 13, category 7")
            << Generic(Filter(13, 7, QString(), QString(), QString()), 1) << QByteArray("POST")
            << QByteArray("/api/model/getMyModel")
            << QStringList{"userId", "from", "token", "pageSize", "currentPage", "classifyId"}
            << V{{"classifyId", "7"}} << QString();
        // Category 9, the attributes and the order are filled in to show that a keyword search
        // drops them. Of the filter only the keyword, isFree and the model type remain, the last
        // one sent as cloudType=2.
        QTest::newRow("generic 11: keyword search")
            << Generic(Filter(11, 9, QStringLiteral("沙发&1"), QStringLiteral("1:2"), QStringLiteral("hot"),
                              0, 2),
                       1)
            << QByteArray("GET") << QByteArray("/api/model/getModelByQuery")
            << QStringList{"name", "isFree", "cloudType", "pageSize", "currentPage"}
            << V{{"name", "沙发&1"}, {"cloudType", "2"}} << QString();
        // The reverse of the search above: the category and attributes are sent, while the keyword
        // and the order are dropped. The attributes keep their full pairs, unlike on the design
        // service.
        QTest::newRow("generic category page")
            << Generic(Filter(3, 9, QStringLiteral("ignored"), QStringLiteral("12:34;56:78"),
                              QStringLiteral("hot")),
                       4)
            << QByteArray("GET") << QByteArray("/api/model/getModelByQuery")
            << QStringList{"categoryId", "attributes", "pageSize", "currentPage"}
            << V{{"categoryId", "9"}, {"attributes", "12:34;56:78"}, {"currentPage", "4"}} << QString();

        // The filter says category type 3, but this code forces 1, and category 5 is left out.
        // cloudType is 1 although the filter's model type is -1. The double slash in the path is
        // compared as it stands.
        QTest::newRow("interior 708: model search, categorytype 1")
            << Interior(Filter(708, 5, QStringLiteral("灯&x"), QString(), QStringLiteral("time"), -1, -1, 3),
                        2)
            << QByteArray("GET") << QByteArray("/design//model/api/page")
            << QStringList{"name", "categorytype", "sortKey", "cloudType", "pageSize", "page"}
            << V{{"name", "灯&x"},
                 {"categorytype", "1"},
                 {"sortKey", "time"},
                 {"cloudType", "1"},
                 {"page", "2"}}
            << QString();
        // Code 709 forces category type 4 over the filter's 3. The empty order leaves sortKey out,
        // where 708 sent it.
        QTest::newRow("interior 709: texture search, categorytype 4")
            << Interior(Filter(709, 0, QStringLiteral("wood"), QString(), QString(), 0, -1, 3), 1)
            << QByteArray("GET") << QByteArray("/design//model/api/page")
            << QStringList{"name", "categorytype", "isFree", "cloudType", "pageSize", "page"}
            << V{{"categorytype", "4"}, {"isFree", "0"}} << QString();
        QTest::newRow("interior 11 keeps the filter's categorytype")
            << Interior(Filter(11, 0, QStringLiteral("k"), QString(), QString(), -1, -1, 3), 1)
            << QByteArray("GET") << QByteArray("/design//model/api/page")
            << QStringList{"name", "categorytype", "cloudType", "pageSize", "page"}
            << V{{"categorytype", "3"}} << QString();
        // The keyword, the category and the order are dropped. The string stored under Args, here
        // "audit=1", follows isFree and must arrive as a field of its own.
        QTest::newRow("interior 710: page, isFree and the cached Args only")
            << Interior(Filter(710, 5, QStringLiteral("k"), QString(), QStringLiteral("time"), 0), 2)
            << QByteArray("GET") << QByteArray("/design/model/api/page/mine/")
            << QStringList{"page", "isFree", "audit"} << V{{"page", "2"}, {"isFree", "0"}, {"audit", "1"}}
            << QStringLiteral("audit=1");
        // Page 0 is raised to 1, and an empty Args adds no stray field after the page.
        QTest::newRow("interior 710 without Args, page 0 asks page 1")
            << Interior(Filter(710, 0, QString(), QString(), QString()), 0) << QByteArray("GET")
            << QByteArray("/design/model/api/page/mine/") << QStringList{"page"} << V{{"page", "1"}}
            << QString();
        // This path has its own field names: ctg is the category, and page_num is the page size,
        // 140, not the number of the page. The page asked for, 3, is in page.
        QTest::newRow("interior 707: team models, inner path")
            << Interior(Filter(707, 6, QStringLiteral("k"), QStringLiteral("1:2"), QStringLiteral("hot"), 1),
                        3)
            << QByteArray("GET") << QByteArray("/design/model/api/inner/page")
            << QStringList{"ctg", "isFree", "page_num", "page"}
            << V{{"ctg", "6"}, {"isFree", "1"}, {"page_num", "140"}, {"page", "3"}} << QString();
        // Of each pair only the part after the colon is sent: "12:34;56:78" becomes "34;78". The
        // generic category page sends the same text whole.
        QTest::newRow("interior category page: value ids only")
            << Interior(
                   Filter(700, 6, QStringLiteral("k"), QStringLiteral("12:34;56:78"), QStringLiteral("hot")),
                   1)
            << QByteArray("GET") << QByteArray("/design//model/api/page")
            << QStringList{"categoryId", "attributes", "sortKey", "cloudType", "pageSize", "page"}
            << V{{"attributes", "34;78"}} << QString();
        // With no colon there is no second part, so the value becomes empty, but the field itself
        // is still sent.
        QTest::newRow("interior attribute without ':' sends an empty part")
            << Interior(Filter(700, 6, QString(), QStringLiteral("12"), QString()), 1) << QByteArray("GET")
            << QByteArray("/design//model/api/page")
            << QStringList{"categoryId", "attributes", "cloudType", "pageSize", "page"}
            << V{{"attributes", ""}} << QString();
        // The only interior row that leaves the design service, so it also expects no design token
        // in the header.
        QTest::newRow("interior 13: the user's models on the API service")
            << Interior(Filter(13, 0, QString(), QString(), QString()), 1) << QByteArray("POST")
            << QByteArray("/api/model/getMyModel")
            << QStringList{"userId", "from", "token", "pageSize", "currentPage"} << V{{"userId", user}}
            << QString();

        QTest::newRow("by category: a negative id is sent as 0")
            << ByCategory(-5, 2) << QByteArray("GET") << QByteArray("/api/model/getModelByCategoryId")
            << QStringList{"categoryId", "pageSize", "currentPage"} << V{{"categoryId", "0"}} << QString();
        // The semicolons and colons belong to the value, and the & must not start a new field. The
        // driver is to pass the path on without splitting it.
        QTest::newRow("by attribute value: the path arrives intact")
            << ByAttributeValue(8, QStringLiteral("1:2;3:4&x")) << QByteArray("GET")
            << QByteArray("/api/model/getModelByAttributeValue")
            << QStringList{"categoryId", "ppath", "pageSize", "currentPage"}
            << V{{"categoryId", "8"}, {"ppath", "1:2;3:4&x"}} << QString();
        QTest::newRow("by name") << ByName(QStringLiteral("a&b=c")) << QByteArray("GET")
                                 << QByteArray("/api/model/getModelByName")
                                 << QStringList{"name", "pageSize", "currentPage"} << V{{"name", "a&b=c"}}
                                 << QString();
        QTest::newRow("by attribute id")
            << ByAttribute(5, 6) << QByteArray("GET") << QByteArray("/api/model/getModelByAttributeId")
            << QStringList{"attributeId", "pageSize", "currentPage"}
            << V{{"attributeId", "5"}, {"currentPage", "6"}} << QString();
    }
    // Runs one row: makes the call, then reads back the single request it caused and compares the
    // method, path, field order, chosen values and token, and last the total in the status.
    void pageQueries() {
        QFETCH(PageCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, fields);
        QFETCH(Fields, values);
        QFETCH(QString, cachedArgs);

        // Set on every row, even to an empty string, because the driver outlives the row and would
        // otherwise carry one row's extra fields into the next.
        driver()->SetString(QStringLiteral("ClientApiGetModelMine"), QStringLiteral("Args"), cachedArgs);
        ItemMap items;
        StringMap status;
        QVERIFY(call(driver(), items, status));
        // Cleared again for the tests that follow, which also ask for the my-uploads page.
        driver()->SetString(QStringLiteral("ClientApiGetModelMine"), QStringLiteral("Args"), QString());

        // Exactly one request: a retry or a second lookup behind the page call would fail the row.
        QCOMPARE(service().requestCount(), 1);
        const TestService::Request r = service().lastRequest();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        const bool post = method == "POST";
        // The order has to be read from the raw bytes, since the QMap used for the values below
        // sorts its keys.
        QCOMPARE(FieldNames(post ? r.body : r.query), fields);
        // A POST carries its fields in the body and a GET in the query; the two are decoded by
        // different helpers.
        const QMap<QString, QString> got = post ? r.formFields() : r.queryItems();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QCOMPARE(got.value(it.key(), QStringLiteral("<absent>")), it.value());
        // Design-service pages carry the design token; the API service gets none.
        const bool design = path.startsWith("/design/");
        // The header has two spaces after "Token", and the comparison is exact. A request without
        // the header yields an empty value, which is what the API rows expect.
        QCOMPARE(r.header("Authorization"),
                 design ? "Token  " + ItemDriverSession::DesignToken().toUtf8() : QByteArray());
        QCOMPARE(status.value(QStringLiteral("totalItem")), QStringLiteral("3"));
    }

    // One start and one finish signal per page request, whatever the service answers; the finish carries
    // the request's status.
    void loadingSignalsPerPageRequest_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("result");
        // The expected "code" entry of the status. The generic page takes 0 from the reply; the
        // design reply has no code, so its entry is there but empty; a failed request gives -1.
        QTest::addColumn<QString>("finishCode");
        QTest::newRow("generic page served") << false << 3 << 200 << true << "0";
        QTest::newRow("generic page, service error 500") << false << 3 << 500 << false << "-1";
        QTest::newRow("generic my models, 500") << false << 13 << 500 << false << "-1";
        QTest::newRow("interior page served") << true << 700 << 200 << true << "";
        QTest::newRow("interior page, service error 500") << true << 708 << 500 << false << "-1";
        QTest::newRow("interior team models, 500") << true << 707 << 500 << false << "-1";
    }
    void loadingSignalsPerPageRequest() {
        QFETCH(bool, interior);
        QFETCH(int, code);
        QFETCH(int, httpStatus);
        QFETCH(bool, result);
        QFETCH(QString, finishCode);
        // The failing answer is an HTML page, so the driver meets both an error status and a body
        // that is not JSON. It is set for both services, which spares the row from knowing where
        // its code leads.
        if (httpStatus != 200) {
            auto failing = [httpStatus](const TestService::Request&) {
                return TestService::Reply::raw("<html>busy</html>", "text/html", httpStatus);
            };
            service().setPrefixHandler("/api/", failing);
            service().setPrefixHandler("/design/", failing);
        }
        LoadingRecorder pageManager;
        driver()->ConnectLoadingSignals(&pageManager);
        // The spies are attached before the call, as a QSignalSpy records only what is emitted
        // after it was made.
        QSignalSpy starts(driver(), &Kiv_Item_DataDriver::signal_api_start_loading);
        QSignalSpy finishes(driver(), &Kiv_Item_DataDriver::signal_api_finish_loading);
        // Only the code differs between rows. It also has to come back in both signals, so that a
        // listener can tell which list is loading.
        const UI_DataFilterArgs args = Filter(code, 4, QStringLiteral("k"), QString(), QString());
        ItemMap items;
        StringMap status;
        const bool ok = interior
                            ? OnWorker([&] { return driver()->RequestPageInterior(args, items, status, 1); })
                            : OnWorker([&] { return driver()->RequestPageGeneric(args, items, status, 1); });
        QCOMPARE(ok, result);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(finishes.size(), 1);
        // The recorder may be reached through queued events, so this waits while running the event
        // loop. The start comes before the finish, so once the finish is in, the start can be
        // compared directly.
        QTRY_COMPARE(pageManager.finished.size(), 1);
        QCOMPARE(pageManager.started, 1);
        // The signal carries the same map the caller gets in status, not only its code.
        QCOMPARE(pageManager.finished.first(), status);
        // Both name the filter that asked, whose page waits.
        QCOMPARE(pageManager.startedLists, QList<int>{code});
        QCOMPARE(pageManager.finishedLists, QList<int>{code});
        QCOMPARE(status.value(QStringLiteral("code"), QStringLiteral("<absent>")), finishCode);
        // The nulls act as wildcards: every connection from the driver to this recorder is
        // dropped, and those to other receivers stay.
        disconnect(driver(), nullptr, &pageManager, nullptr);
    }

    // A reply may list any number of models: only the page the request asked for is kept, and a longer
    // list is logged once.
    void oversizedListKeepsThePageAskedFor_data() {
        QTest::addColumn<PageCall>("call");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("kept");
        // The size asked for sets the limit, so 24 of the 10000 are kept. In the next row the list
        // is shorter than the page, and all 10 stay.
        QTest::newRow("query for 24, 10000 listed") << ByQuery(Query(QString(), -1, 24, 1)) << 10000 << 24;
        QTest::newRow("query for 24, 10 listed") << ByQuery(Query(QString(), -1, 24, 1)) << 10 << 10;
        // The request names no size, so the limit falls back to the driver's own page size.
        QTest::newRow("query without a size: a page of 140")
            << ByQuery(ModelQueryArgs()) << 500 << Kiv_Item_DataDriver::kPageSize;
        QTest::newRow("generic category page") << Generic(Filter(3, 9, QString(), QString(), QString()), 1)
                                               << 500 << Kiv_Item_DataDriver::kPageSize;
        QTest::newRow("generic my models") << Generic(Filter(13, 0, QString(), QString(), QString()), 1) << 500
                                           << Kiv_Item_DataDriver::kPageSize;
        QTest::newRow("interior design page") << Interior(Filter(700, 4, QString(), QString(), QString()), 1)
                                              << 500 << Kiv_Item_DataDriver::kPageSize;
        QTest::newRow("interior my uploads") << Interior(Filter(710, 0, QString(), QString(), QString()), 1)
                                             << 500 << Kiv_Item_DataDriver::kPageSize;
    }
    void oversizedListKeepsThePageAskedFor() {
        QFETCH(PageCall, call);
        QFETCH(int, listed);
        QFETCH(int, kept);
        // Static, so it grows from row to row. The first row uses ids from 200000 and the second
        // from 400000; with at most 10000 models listed, the ranges never meet in the shared
        // cache.
        static int firstId = 0;
        firstId += 200000; // ids no earlier row put into the cache
        QByteArray list = "[";
        for (int i = 0; i < listed; ++i)
            list += (i > 0 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(firstId + i) + '}';
        list += ']';
        // The stated total of 100000 is above both the list and the page, so a kept count taken
        // from the total would show.
        const QByteArray api = R"({"success":true,"code":0,"totalItem":100000,"data":)" + list + '}';
        const QByteArray design = R"({"status":200,"count":100000,"results":)" + list + '}';
        service().setPrefixHandler("/api/",
                                   [api](const TestService::Request&) { return TestService::Reply::json(api); });
        service().setPrefixHandler(
            "/design/", [design](const TestService::Request&) { return TestService::Reply::json(design); });
        // Taken before the call, so that only lines this row causes are counted.
        const qint64 logStart = ItemDriverSession::LogSize();

        ItemMap items;
        StringMap status;
        QVERIFY(call(driver(), items, status));

        QCOMPARE(items.size(), kept);
        // The map is keyed by position on the page, from 0, not by model id. In the first row the
        // keys run from 0 to 23 and the last id is 200023.
        QCOMPARE(items.firstKey(), 0);
        QCOMPARE(items.lastKey(), kept - 1);
        QCOMPARE(items.last().GetId(), firstId + kept - 1);
        CacheItemState beyond;
        // For a list that was cut, this is the first model dropped, such as 200024 in the first
        // row. It must be missing from the cache too, not just from the page.
        QVERIFY(!cache()->GetItem(firstId + kept, beyond));
        QCOMPARE(ItemDriverSession::LogFrom(logStart).count(QStringLiteral("items, kept the first")),
                 listed > kept ? 1 : 0);
    }

    void modelsById() {
        // The base address for the relative links in the record, which travels inside the record
        // itself.
        const QByteArray media = R"(,"media_url":"http://127.0.0.1/media/")";
        // The ids asked for are 5, 0 and 7; the path shows that the 0 is left out before the
        // request is made. The reply ends with a bare 7, which is no object and must not spoil the
        // two records before it.
        service().setHandler("/design//model/api/list/5,7", [=](const TestService::Request&) {
            return TestService::Reply::json(
                "[" +
                DesignModel(5, media +
                                   R"(,"thumb200":"t/5.png","thumb800":"http://127.0.0.1/abs/5.png",)"
                                   R"("skp_model":"s/5.skp","price":9.5,"bonus_points":99,"status":3,)"
                                   R"("sort_index":4,"category":12,"is_free":1,"user":8,"create_user":9)") +
                "," + DesignModel(7, QByteArray()) + ",7]");
        });
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetModelById({5, 0, 7}); }));
        QCOMPARE(service().requestCount(), 1);
        QCOMPARE(service().lastRequest().path, QByteArray("/design//model/api/list/5,7"));

        CacheItemState five;
        QVERIFY(cache()->GetItem(5, five));
        QCOMPARE(five.GetKind(), 1);
        QCOMPARE(five.GetName(), QStringLiteral("m5"));
        QCOMPARE(five.GetPrice(), 9.5); // "price", not "bonus_points"
        // The reply gives status 3 and sort_index 4, yet both stay 0 here: this load does not take
        // them over, and it keeps no JSON of the record either.
        QCOMPARE(five.GetStatus(), 0);
        QCOMPARE(five.GetSortIndex(), 0);
        QVERIFY(five.GetJson().isNull());
        // A relative link is joined to media_url, while one that is already absolute, as thumb800
        // below, is taken unchanged.
        QCOMPARE(five.GetThumb200(), QStringLiteral("http://127.0.0.1/media/t/5.png"));
        QCOMPARE(five.GetThumb(), QStringLiteral("http://127.0.0.1/abs/5.png"));
        QCOMPARE(five.GetSkpModel(), QStringLiteral("http://127.0.0.1/media/s/5.skp"));
        QCOMPARE(five.GetCategoryId(), 12);
        QCOMPARE(five.GetIsFree(), 1);
        QCOMPARE(five.GetUserId(), 8);
        QCOMPARE(five.GetCreateUserId(), 9);
        CacheItemState seven;
        QVERIFY(cache()->GetItem(7, seven));
        // Model 7 came without links, price or category, and is stored all the same.
        QCOMPARE(seven.GetName(), QStringLiteral("m7"));

        // Nothing to ask for: no request. A failing service: false.
        service().clearRequests();
        // With no id above 0 left, the call fails without asking the service.
        QVERIFY(!OnWorker([&] { return driver()->ClientApiGetModelById({0, -3}); }));
        QCOMPARE(service().requestCount(), 0);
        // The body is a valid empty list, so it is the status 500 alone that makes the load fail.
        // LoadItem uses the same list path with a single id.
        service().setReply("/design//model/api/list/11", TestService::Reply::json("[]", 500));
        QVERIFY(!OnWorker([&] { return driver()->LoadItem(11); }));
        QCOMPARE(service().requestCount(), 1);
    }

    void showItemLoadsWhatTheCacheLacks() {
        service().setHandler("/design//model/api/list/9002", [](const TestService::Request&) {
            return TestService::Reply::json("[" + DesignModel(9002, R"(,"price":3)") + "]");
        });
        // An empty list with status 200 is how the service says it does not know the model; it is
        // not an error.
        service().setHandler("/design//model/api/list/9001",
                             [](const TestService::Request&) { return TestService::Reply::json("[]"); });

        // Unknown to the service too: one query, id 0.
        QCOMPARE(OnWorker([&] { return cache()->GetShowItem(9001); }).GetId(), 0);
        // Asked once and not repeated when nothing comes back. The total below shows that no other
        // path was tried either.
        QCOMPARE(service().requestsTo("/design//model/api/list/9001").size(), 1);
        QCOMPARE(service().requestCount(), 1);

        // Known to the service: loaded once, then served from the cache with this machine's marks.
        CacheItemState state;
        // The mark is stored before the model itself is known. Loading the model later must add
        // its name and price without wiping the mark, as the 1 for max and the 0 for skp show.
        state.SetId(9002);
        state.SetMaxLoaded(true);
        cache()->PutItemState(state);
        ShowItemDataModel shown = OnWorker([&] { return cache()->GetShowItem(9002); });
        QCOMPARE(shown.GetId(), 9002);
        QCOMPARE(shown.GetName(), QStringLiteral("m9002"));
        QCOMPARE(shown.GetPrice(), 3);
        QCOMPARE(shown.GetMaxDownloaded(), 1);
        QCOMPARE(shown.GetSkpDownloaded(), 0);
        shown = OnWorker([&] { return cache()->GetShowItem(9002); });
        QCOMPARE(shown.GetId(), 9002);
        // Still one request after two reads, so the second was answered from the cache.
        QCOMPARE(service().requestsTo("/design//model/api/list/9002").size(), 1);
    }

    void itemJsonAskedOnce() {
        int asked = 0;
        // The handler counts its calls and chooses by id: 78 is refused although data is attached,
        // 80 succeeds with an array in place of a record, and any other id gets an object with its
        // own id and a link.
        service().setHandler(
            "/api/model/getPvModelById",
            [&asked](const TestService::Request& r) {
                ++asked;
                const QByteArray id = r.formFields().value(QStringLiteral("id")).toUtf8();
                if (id == "78")
                    return TestService::Reply::json(R"({"success":false,"data":{"skp":"x"}})");
                if (id == "80")
                    return TestService::Reply::json(R"({"success":true,"data":["not","a","record"]})");
                return TestService::Reply::json("{\"success\":true,\"data\":{\"id\":" + id +
                                                ",\"skp\":\"http://127.0.0.1/s/" + id + ".skp\"}}");
            },
            "POST");
        // Only 77 is put into the item map. That is the difference from 79 further down, whose
        // JSON loads equally well but has no record to update.
        CacheItemState known;
        known.SetId(77);
        known.SetName(QStringLiteral("known"));
        cache()->PutItem(known);

        Json::Value json;
        QVERIFY(OnWorker([&] { return cache()->GetItemJson(77, json); }));
        QCOMPARE(json["id"].asInt(), 77);
        QVERIFY(OnWorker([&] { return cache()->GetItemJson(77, json); }));
        // Two reads and one request: the second came from the kept JSON.
        QCOMPARE(asked, 1);
        QCOMPARE(service().lastRequest().body, QByteArray("id=77"));
        CacheItemState record;
        QVERIFY(cache()->GetItem(77, record));
        // Loading the JSON also fills the link in the existing record, while the name set before
        // stays as it was.
        QCOMPARE(record.GetSkpModel(), QStringLiteral("http://127.0.0.1/s/77.skp"));
        QCOMPARE(record.GetName(), QStringLiteral("known"));

        // An edited model is asked again.
        QVERIFY(cache()->RemoveEditedItem(77));
        // Removing the edited item also drops its kept JSON, so this read goes to the service and
        // the count rises to 2.
        QVERIFY(OnWorker([&] { return cache()->GetItemJson(77, json); }));
        QCOMPARE(asked, 2);

        // A model the item map does not know leaves no record behind, under its id or under 0.
        QVERIFY(OnWorker([&] { return cache()->GetItemJson(79, json); }));
        QVERIFY(!cache()->GetItem(79, record));
        // Id 0 is checked as well, because a record filled in without an id would land there.
        QVERIFY(!cache()->GetItem(0, record));

        // Refused: false, nothing kept, and nothing is asked for an id below 1.
        json = Json::Value("untouched");
        QVERIFY(!OnWorker([&] { return cache()->GetItemJson(78, json); }));
        // On a refusal the caller's value is left alone, so an earlier one is not lost.
        QCOMPARE(json.asString(), std::string("untouched"));
        QVERIFY(!cache()->GetCachedItemJson(78, json));
        // A record that is not an object is none: its readers look members up in it.
        QVERIFY(!OnWorker([&] { return cache()->GetItemJson(80, json); }));
        // Although the reply said success, the array is not kept, so a later reader cannot be
        // handed it.
        QVERIFY(!cache()->GetCachedItemJson(80, json));
        // Reset so that the check below counts only the call for id 0.
        asked = 0;
        QVERIFY(!OnWorker([&] { return cache()->GetItemJson(0, json); }));
        QCOMPARE(asked, 0);
    }
};

// Builds a main with a QCoreApplication: no display is needed, but there is an event loop, which
// the waiting checks rely on. The .moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestItemPages)
#include "tst_item_pages.moc"
