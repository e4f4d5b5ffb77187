// The model-library driver's single calls as the test service receives and answers them: category trees
// and lists, attributes, the signed download permission, purchase counts, pay checks and the user's
// counters.
#include "BoundedJson.h"
#include "Cache_DataDriver.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "MenuItemDataModel.h"
#include "ModelQueryArgs.h"
#include "OnWorker.h"
#include "ReplyBounds.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <json/value.h>

namespace {
// Written to config.ini as download_word. The driver and ExpectedDownloadToken both read it back
// from the settings, as the value for "%4".
const QByteArray kWord = "TestWord";
// The nick name holds "%2": the signature must carry it as it is.
const QByteArray kPattern = "%3#%1@%2!%4";

// Two top categories over three levels: 1 holds 11 and 12, and 11 holds 111, so an id shows its
// path. Entries 12, 111 and 2 have no "sub" at all, which must be read as having no children.
const QByteArray kTree =
    R"({"success":true,"data":{"category":[)"
    R"({"id":1,"name":"家具","modelNum":120,"sub":[)"
    R"({"id":11,"name":"沙发","modelNum":30,"sub":[{"id":111,"name":"布艺沙发","modelNum":7}]},)"
    R"({"id":12,"name":"椅子","modelNum":0}]},)"
    R"({"id":2,"name":"灯具","modelNum":5}]}})";
// The team tree has another form than kTree: a bare list without an envelope, children under
// "subs", and no counts.
const QByteArray kTeamTree = R"([{"id":501,"name":"项目A","subs":[{"id":502,"name":"楼层"}]}])";
// The name of the branch that the driver itself adds for the team models; it appears in neither
// reply.
const QString kTeam = QStringLiteral("协同模型");

// What the download service expects: the settings' pattern filled in one pass, MD5 in lower-case hex.
QString ExpectedDownloadToken(const TestService::Request& r) {
    // The two ids are taken from the request, so the token is checked against what was really
    // sent. Nick name and word do not travel in the query and come from the client's own state.
    const QMap<QString, QString> q = r.queryItems();
    const QStringList values{q.value(QStringLiteral("modelId")), q.value(QStringLiteral("userId")),
                             Login2_DataDriver::Instance()->GetNickName(),
                             QString::fromStdString(EndpointConstants::DownloadSignatureWord())};
    const QString pattern = QString::fromStdString(EndpointConstants::DownloadSignaturePattern());
    // The pattern is walked once and the inserted values are not searched again. With the test
    // pattern, model 42 and user 4242, the nick name "Ann %2&B=c" gives "Ann
    // %2&B=c#42@4242!TestWord". Replacing one placeholder after another could instead turn the
    // name's own "%2" into 4242.
    QString text;
    int last = 0;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%([1-4])")).globalMatch(pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous placeholder and this one, then the value.
        // Placeholders count from 1 and the list from 0, so "%3" takes values.at(2), the nick
        // name.
        text += pattern.mid(last, m.capturedStart() - last) + values.at(m.captured(1).toInt() - 1);
        last = m.capturedEnd();
    }
    // Adds what follows the last placeholder. With no placeholder at all, last is still 0 and the
    // whole pattern is copied.
    text += pattern.mid(last);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// One sign-in serves the whole class. The routes are cleared before each row, but the driver's
// tree, its second-level list, its set of known ids and the shared attribute cache carry over, so
// several tests depend on the order in which they are declared.
class TestItemCalls : public QObject {
    Q_OBJECT
    ItemDriverSession m_session;
    TestService& service() { return m_session.service; }
    Kiv_Item_DataDriver* driver() { return Kiv_Item_DataDriver::Instance(); }

    // Replaces the answer of the tree route, so a test can call it again between two reads to
    // change what the next one receives.
    void serveTree(const QByteArray& body) {
        service().setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(body), "POST");
    }

    // Serves the entries as a category reply of 家具's children (the Generic tree, with 灯具 of five models
    // beside it, or the design list) and reads it as the client does, noting each category read with its
    // parent (id -> parent id): every child read carries the name nameOf gives its id and its one model, and
    // the list read is what the local store keeps.
    void ReadWideCategories(bool tree, const QByteArray& entries, const std::function<QString(int)>& nameOf,
                            QMap<int, int>& parents) {
        // The wide list sits inside category 1 and 灯具 comes after it in the text. Finding 灯具 with
        // its count of 5 shows that cutting the wide list does not end the reading of what
        // follows.
        if (tree) {
            serveTree(R"({"success":true,"data":{"category":[{"id":1,"name":"家具","modelNum":1,"sub":[)" +
                      entries + R"(]},{"id":2,"name":"灯具","modelNum":5,"sub":[]}]}})");
            QVERIFY(OnWorker([&] { return driver()->Api_PV_GetAllCategory(0); }));
            // The lookup by name returns a top-level node, so its parent is the root and the
            // root's children are the top categories. Holding this pointer keeps the whole tree
            // alive while the raw pointers below are used.
            const std::shared_ptr<MenuItemDataModel> lamps =
                driver()->FindCategoryNode(QStringLiteral("灯具"));
            QVERIFY(lamps);
            QCOMPARE(lamps->GetCountText(), QStringLiteral("5"));
            for (const MenuItemDataModel* top : lamps->GetParent()->GetChildren()) {
                // Top nodes are noted with parent 0, the value the flat list gives them, so both
                // forms fill the same kind of map, for example 1 -> 0 and 100000 -> 1.
                parents.insert(top->GetId(), 0);
                for (const MenuItemDataModel* child : top->GetChildren()) {
                    QCOMPARE(child->GetName(), nameOf(child->GetId()));
                    QCOMPARE(child->GetCountText(), QStringLiteral("1"));
                    parents.insert(child->GetId(), top->GetId());
                }
            }
            return;
        }
        service().setReply("/design//model/api/categoryList",
                           TestService::Reply::json(R"([{"id":1,"name":"家具","parent":0},)" + entries + "]"));
        // The flat form has no nodes: an entry's menu id is its parent's id. Entry 1 is left out
        // of the name check because its name is fixed in the reply and does not come from nameOf.
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetAllCategory(categories); }));
        for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
            if (it.key() != 1)
                QCOMPARE(it.value().GetName(), nameOf(it.key()));
            parents.insert(it.key(), it.value().GetMenuId());
        }
        // The store must hold the same ids as the map the call returned, so a list that was cut is
        // stored cut.
        QMap<int, FilterMenuValue> stored;
        QVERIFY(LocalStoreDataDriver::Instance()->GetModelCategories(stored));
        QCOMPARE(stored.keys(), categories.keys());
    }

    // One call of the kinds the bound tests try, by its name, on a worker.
    bool callByName(const QString& call) {
        // Attribute lists are cached by category, and a cached one is answered without a request.
        // Counting up gives each call a new category, starting at 9001, so the service's reply is
        // really read.
        static int attributeCategory = 9000;
        return OnWorker([&] {
            // The results land in locals that are dropped; the bound tests judge a call by its
            // return value and its log lines.
            int flag = 0;
            QString detail;
            Json::Value record;
            Kiv_Item_DataDriver::ItemMap items;
            StringMap status;
            Kiv_Item_DataDriver::AttributeMap attributes;
            if (call == QLatin1String("ClientApiGetUnreadMessage"))
                return driver()->ClientApiGetUnreadMessage();
            if (call == QLatin1String("ClientApiDownloadModelCheckPay"))
                return driver()->ClientApiDownloadModelCheckPay(42, flag, detail);
            if (call == QLatin1String("ApiGetPvModelById"))
                return driver()->ApiGetPvModelById(5, record);
            if (call == QLatin1String("ApiGetModelByQuery"))
                return driver()->ApiGetModelByQuery(ModelQueryArgs(), items, status);
            if (call == QLatin1String("ClientApiGetModelByQuery"))
                return driver()->ClientApiGetModelByQuery(ModelQueryArgs(), items, status);
            // A name not matched above ends up here, so a new row in the bound tests needs its own
            // branch first.
            return driver()->ApiGetAllAttribute(attributes, ++attributeCategory);
        });
    }

private slots:
    // The two download settings have to be in the text given to Start, because it writes
    // config.ini and then reloads the endpoint constants from it. Login source 2 is what
    // downloadPermission later finds as "from".
    void initTestCase() {
        QVERIFY(m_session.Start("download_word=" + kWord + "\ndownload_pattern=" + kPattern + "\n", 2));
        // Makes sure the pattern survives the settings file unchanged. If a character were lost
        // there, driver and test would both sign with the damaged pattern and still agree.
        QCOMPARE(QString::fromStdString(EndpointConstants::DownloadSignaturePattern()), QString(kPattern));
        // The bound tests send replies of megabytes, so the request timeout follows the tests' own
        // waiting limit.
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
    }

    // Runs before each test and each data row. The login mode is set again because coWorkBranch
    // leaves it at 4, which would make later tree calls fetch the team models too.
    void init() {
        service().clearRoutes();
        service().clearRequests();
        Login2_DataDriver::Instance()->SetLoginMode(2);
    }

    // The category list: one flat map whose menu ids are the parents, stored whole; the second-level list
    // grouped by top category, both in ascending id order. The recommendation needs two entries.
    void categoryList() {
        // Holds because this is the first test: the second-level list lives in the driver and is
        // not emptied between tests.
        QCOMPARE(driver()->GetRecommendCategory(), 0); // nothing known yet
        service().setReply(
            "/api/category/getAllCategory",
            TestService::Reply::json(R"({"success":true,"data":[{"id":9,"name":"T","parentId":0,)"
                                     R"("subCategoryList":[{"id":90,"name":"T0","parentId":9}]}]})"));
        Kiv_Item_DataDriver::CategoryMap one;
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllCategory(one, 0); }));
        // Category 9 is at the top, so its child 90 alone enters the second-level list.
        QCOMPARE(driver()->GetSecondLevelCategories(), QList<int>{90});
        QCOMPARE(driver()->GetRecommendCategory(), 0); // one entry: still no range to draw from

        // The ids arrive out of order on purpose, B before A, 21 before 20 and 13 before 12, so
        // the ascending order checked below cannot come from the reply. Category 211 is on the
        // third level: it belongs in the map but not in the second-level list.
        service().setReply(
            "/api/category/getAllCategory",
            TestService::Reply::json(
                R"({"success":true,"data":[{"id":2,"name":"B","parentId":0,"subCategoryList":[)"
                R"({"id":21,"name":"B1","parentId":2,"subCategoryList":[{"id":211,"name":"B1a","parentId":21}]},)"
                R"({"id":20,"name":"B0","parentId":2}]},)"
                R"({"id":1,"name":"A","parentId":0,"subCategoryList":[{"id":13,"name":"A3","parentId":1},)"
                R"({"id":12,"name":"A2","parentId":1}]}]})"));
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllCategory(categories, 7); }));
        QCOMPARE(service().lastRequest().query, QByteArray("id=7"));
        QCOMPARE(categories.keys(), (QList<int>{1, 2, 12, 13, 20, 21, 211}));
        QCOMPARE(categories.value(211).GetMenuId(), 21);
        QCOMPARE(categories.value(21).GetMenuId(), 2);
        QCOMPARE(categories.value(2).GetMenuId(), 0);
        QCOMPARE(categories.value(211).GetName(), QStringLiteral("B1a"));
        // The 90 of the first call stays in front, and the second call appends its own four in
        // ascending order.
        QCOMPARE(driver()->GetSecondLevelCategories(), (QList<int>{90, 12, 13, 20, 21})); // appended
        QMap<int, FilterMenuValue> stored;
        QVERIFY(LocalStoreDataDriver::Instance()->GetModelCategories(stored));
        // The store is replaced rather than added to: 9 and 90 from the first call are no longer
        // among its keys.
        QCOMPARE(stored.keys(), categories.keys());
        QCOMPARE(stored.value(13).GetMenuId(), 1);
        // Five entries: drawn from the first four.
        for (int i = 0; i < 20; ++i)
            QVERIFY(QList<int>({90, 12, 13, 20}).contains(driver()->GetRecommendCategory()));
    }

    // The two log codes tell the failures apart: 1 for readable JSON that says no, 0 for a body
    // that is not JSON. The refused list still carries an entry, which must not reach the caller's
    // map.
    void categoryListFailures_data() {
        QTest::addColumn<bool>("classify");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("list refused") << false << QByteArray(R"({"success":false,"data":[{"id":1}]})")
                                      << "[Warn]ApiGetAllCategory error 1:";
        QTest::newRow("list not json") << false << QByteArray("<html>") << "[Warn]ApiGetAllCategory error 0:";
        QTest::newRow("classify refused")
            << true << QByteArray(R"({"success":false})") << "[Warn]ApiGetMyModelClassify error 1:";
        QTest::newRow("classify not json")
            << true << QByteArray("") << "[Warn]ApiGetMyModelClassify error 0:";
    }
    void categoryListFailures() {
        QFETCH(bool, classify);
        QFETCH(QByteArray, body);
        QFETCH(QString, logLine);
        // The body is captured by value because the service keeps the handler beyond this row. The
        // "/api/" prefix covers both calls, so the row's flag alone decides which one is tried.
        service().setPrefixHandler("/api/", [body](const TestService::Request&) {
            return TestService::Reply::raw(body, "application/json");
        });
        // Compared with its earlier content, not with an empty list, since categoryList has
        // already filled it.
        const QList<int> secondLevel = driver()->GetSecondLevelCategories();
        // Taken before the call, so the later search sees just what this call wrote; the same line
        // may already be in the log from an earlier row.
        const qint64 logStart = ItemDriverSession::LogSize();
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(!(classify ? OnWorker([&] { return driver()->ApiGetMyModelClassify(categories); })
                           : OnWorker([&] { return driver()->ApiGetAllCategory(categories, 0); })));
        QVERIFY(categories.isEmpty());
        QCOMPARE(driver()->GetSecondLevelCategories(), secondLevel);
        QVERIFY(ItemDriverSession::LogFrom(logStart).contains(logLine));
    }

    void myModelClassify() {
        service().setReply(
            "/api/model/getModelClassify",
            TestService::Reply::json(R"({"success":true,"data":[{"id":3,"name":"mine","parentId":0,)"
                                     R"("subCategoryList":[{"id":31,"name":"sub","parentId":3}]}]})"));
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver()->ApiGetMyModelClassify(categories); }));
        // Nested children are flattened into one map, here 3 and its child 31, as with the general
        // category list.
        QCOMPARE(categories.keys(), (QList<int>{3, 31}));
        const TestService::Request r = service().lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        // FieldNames keeps the order of arrival, so this checks the order of the form's fields as
        // well as their presence.
        QCOMPARE(FieldNames(r.body), (QStringList{"userId", "from", "token"}));
        QCOMPARE(r.formFields().value(QStringLiteral("token")), Login2_DataDriver::Instance()->GetToken());
        QCOMPARE(r.formFields().value(QStringLiteral("userId")), QString::number(ItemDriverSession::kUserId));
    }

    // This service answers with a bare flat list that names the parent in "parent", unlike the
    // nested "subCategoryList" with "parentId" of the other one. Both end as a map whose menu ids
    // are the parents.
    void designCategoryList() {
        service().setReply(
            "/design//model/api/categoryList",
            TestService::Reply::json(R"([{"id":5,"name":"x","parent":0},{"id":6,"name":"y","parent":5}])"));
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetAllCategory(categories); }));
        QCOMPARE(categories.value(6).GetMenuId(), 5);
        // The two spaces after "Token" are part of the header value that the test expects, so they
        // must not be tidied into one.
        QCOMPARE(service().lastRequest().header("Authorization"),
                 "Token  " + ItemDriverSession::DesignToken().toUtf8());
        QMap<int, FilterMenuValue> stored;
        QVERIFY(LocalStoreDataDriver::Instance()->GetModelCategories(stored));
        QCOMPARE(stored.keys(), (QList<int>{5, 6}));

        // A failure leaves the stored categories alone.
        service().setReply("/design//model/api/categoryList", TestService::Reply::json("{}", 500));
        const qint64 logStart = ItemDriverSession::LogSize();
        QVERIFY(!OnWorker([&] { return driver()->ClientApiGetAllCategory(categories); }));
        QVERIFY(ItemDriverSession::LogFrom(logStart).contains(
            QStringLiteral("[Warn]ClientApiGetAllCategory error 0:")));
        QVERIFY(LocalStoreDataDriver::Instance()->GetModelCategories(stored));
        QCOMPARE(stored.keys(), (QList<int>{5, 6}));
    }

    // The kept tree: levels 1 to 3 with their counts, only the top level found by name, only the levels
    // below it counted as sub-categories.
    void categoryTree_data() {
        // "contained" is what ContainsItem answers: true for levels 2 and 3, false for the top
        // level. The ids it knows are kept from test to test, so 999 must not be used as a
        // category in a tree served earlier.
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("contained");
        QTest::newRow("top level") << 1 << false;
        QTest::newRow("second top level") << 2 << false;
        QTest::newRow("level 2") << 11 << true;
        QTest::newRow("level 2, no children") << 12 << true;
        QTest::newRow("level 3") << 111 << true;
        QTest::newRow("unknown") << 999 << false;
    }
    void categoryTree() {
        QFETCH(int, id);
        QFETCH(bool, contained);
        serveTree(kTree);
        QVERIFY(OnWorker([&] { return driver()->Api_PV_GetAllCategory(0); }));
        // With login mode 2 the tree takes a single request; the team list is not fetched.
        QCOMPARE(service().requestCount(), 1);
        QCOMPARE(service().lastRequest().body, QByteArray()); // id 0: an empty body
        QCOMPARE(driver()->ContainsItem(id), contained);

        // The shared pointer has to live to the end of the test, because the raw pointers to
        // parent and children used below do not keep the tree alive.
        const std::shared_ptr<MenuItemDataModel> held = driver()->FindCategoryNode(QStringLiteral("家具"));
        MenuItemDataModel* furniture = held.get();
        QVERIFY(furniture);
        QCOMPARE(furniture->GetLevel(), 1);
        QCOMPARE(furniture->GetCountText(), QStringLiteral("120"));
        MenuItemDataModel* root = furniture->GetParent();
        QVERIFY(root);
        // The root is a node that the driver makes to hold the top categories. Its kind and id are
        // -1, its level is 0, and so the entries of the reply start at level 1.
        QCOMPARE(root->GetKind(), -1);
        QCOMPARE(root->GetId(), -1);
        QCOMPARE(root->GetLevel(), 0);
        QCOMPARE(root->GetChildCount(), 2);
        QCOMPARE(furniture->GetChildCount(), 2);
        MenuItemDataModel* sofa = furniture->GetChildren().at(0);
        QCOMPARE(sofa->GetId(), 11);
        QCOMPARE(sofa->GetLevel(), 2);
        QCOMPARE(sofa->GetParent(), furniture);
        QCOMPARE(sofa->GetChildren().at(0)->GetLevel(), 3);
        QCOMPARE(sofa->GetChildren().at(0)->GetCountText(), QStringLiteral("7"));
        QVERIFY(!driver()->FindCategoryNode(QStringLiteral("沙发"))); // level 2 is not searched
        QVERIFY(!driver()->FindCategoryNode(kTeam));                  // no co-work sign-in

        // The driver also keeps the JSON it read, under its own name and the call's name. What is
        // kept is the "category" list alone, without the envelope: two entries, of which index 1
        // is 灯具.
        const Json::Value cached =
            driver()->GetJson(QStringLiteral("Kiv_Item_DataDriver"), QStringLiteral("Api_PV_GetAllCategory"));
        QVERIFY(cached.isArray());
        QCOMPARE(cached.size(), Json::ArrayIndex(2));
        QCOMPARE(cached[1]["name"].asString(), std::string("灯具"));
    }

    // A replaced or forgotten tree stays whole while someone holds a node of it, and goes with the last
    // holder.
    void treeLifecycle() {
        serveTree(kTree);
        QVERIFY(OnWorker([&] { return driver()->Api_PV_GetAllCategory(9); }));
        QCOMPARE(service().lastRequest().body, QByteArray("categoryId=9"));
        std::shared_ptr<MenuItemDataModel> before = driver()->FindCategoryNode(QStringLiteral("灯具"));
        QVERIFY(before);
        // A weak pointer watches the first tree without holding it, so it can later show whether
        // the last holder's release really freed it.
        const std::weak_ptr<MenuItemDataModel> firstTree = before;

        // Refused, but the tree is still built from what came.
        serveTree(R"({"success":false,"data":{"category":[{"id":3,"name":"新","modelNum":1}]}})");
        // False does not mean that nothing changed here: the refused reply still replaces the kept
        // tree. A body that is not JSON, further down, returns false and does leave the tree
        // alone.
        QVERIFY(!OnWorker([&] { return driver()->Api_PV_GetAllCategory(0); }));
        QVERIFY(driver()->FindCategoryNode(QStringLiteral("新")));
        QVERIFY(!driver()->FindCategoryNode(QStringLiteral("灯具")));
        QCOMPARE(before->GetName(), QStringLiteral("灯具")); // the earlier tree is intact while held
        // The held node can still reach its parent, and the parent still has both top categories,
        // so the pointer keeps the whole old tree and not just one node.
        QCOMPARE(before->GetParent()->GetChildCount(), 2);
        before.reset();
        // Fails if the driver or another node still owned a part of the replaced tree after the
        // test let go of it.
        QVERIFY(firstTree.expired());

        // Not JSON: false, the tree stays.
        serveTree("<html>");
        QVERIFY(!OnWorker([&] { return driver()->Api_PV_GetAllCategory(0); }));
        QVERIFY(driver()->FindCategoryNode(QStringLiteral("新")));

        std::shared_ptr<MenuItemDataModel> kept = driver()->FindCategoryNode(QStringLiteral("新"));
        const std::weak_ptr<MenuItemDataModel> secondTree = kept;
        // Clear drops the driver's own hold on the tree. The lookup by name fails at once, while
        // the node held here stays readable until it is released.
        driver()->Clear();
        QVERIFY(!driver()->FindCategoryNode(QStringLiteral("新")));
        QCOMPARE(kept->GetName(), QStringLiteral("新"));
        kept.reset();
        QVERIFY(secondTree.expired());
        QVERIFY(driver()->ContainsItem(111)); // the id set only grows
    }

    // A co-work sign-in hangs the team models under the root, one level deeper than a detached branch.
    void coWorkBranch() {
        // The mode is set before the tree is read, because the team branch is fetched and attached
        // within that same call.
        Login2_DataDriver::Instance()->SetLoginMode(4);
        serveTree(kTree);
        service().setReply("/design/ctg/api/list/tree", TestService::Reply::json(kTeamTree));
        QVERIFY(OnWorker([&] { return driver()->Api_PV_GetAllCategory(0); }));
        QCOMPARE(service().requestsTo("/design/ctg/api/list/tree").size(), 1);
        // The team request is the last one, so it is sent after the tree request, and it carries
        // the design service's token.
        QCOMPARE(service().lastRequest().header("Authorization"),
                 "Token  " + ItemDriverSession::DesignToken().toUtf8());

        const std::shared_ptr<MenuItemDataModel> held = driver()->FindCategoryNode(kTeam);
        MenuItemDataModel* team = held.get();
        QVERIFY(team);
        QCOMPARE(team->GetKind(), 0);
        QCOMPARE(team->GetId(), -1);
        QCOMPARE(team->GetLevel(), 1);
        // Two categories come from kTree and the team branch is the third, placed at the end.
        QCOMPARE(team->GetParent()->GetChildCount(), 3);
        QCOMPARE(team->GetParent()->GetChildren().last(), team);
        MenuItemDataModel* project = team->GetChildren().at(0);
        QCOMPARE(project->GetId(), 501);
        QCOMPARE(project->GetName(), QStringLiteral("项目A"));
        QCOMPARE(project->GetLevel(), 2);
        QCOMPARE(project->GetChildren().at(0)->GetLevel(), 3);
        // Project 501 sits at level 2 of the tree but is not entered among the known ids, unlike
        // the level 2 categories of the model library.
        QVERIFY(!driver()->ContainsItem(501));

        // Detached: built and released within the call; a reply that is not JSON builds nothing.
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetCategoryTree(nullptr); }));
        service().setReply("/design/ctg/api/list/tree", TestService::Reply::raw("oops", "text/plain"));
        QVERIFY(!OnWorker([&] { return driver()->ClientApiGetCategoryTree(team); }));
        // Still the one project from the first read: the failed call neither added a child nor
        // removed one.
        QCOMPARE(team->GetChildCount(), 1);
        // The service's status is not judged, only its text.
        service().setReply("/design/ctg/api/list/tree", TestService::Reply::json(kTeamTree, 500));
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetCategoryTree(team); }));
        // A further read into the same node appends and does not replace, so project 501 is now
        // there twice. The second copy was placed by a direct call and has level 1, where the
        // first has level 2.
        QCOMPARE(team->GetChildCount(), 2);
        QCOMPARE(team->GetChildren().at(1)->GetLevel(), 1);
    }

    // A category reply far wider than any catalogue is read into the bound: the top levels whole, the wide
    // level's first entries each with all its fields, one log line; nothing of it is placed where it is not.
    void wideCategoryRepliesAreReadInPart_data() {
        QTest::addColumn<bool>("tree");
        QTest::newRow("design list") << false;
        QTest::newRow("tree") << true;
    }
    void wideCategoryRepliesAreReadInPart() {
        QFETCH(bool, tree);
        // Four values an entry: past the bound by half.
        const int wide = int(ReplyValueBound(ReplyKind::Tree) * 3 / 8);
        // With an object and its three fields as four values, 3/8 of the bound in entries makes 4
        // * 3/8 = 1.5 times the bound. A bound of 800, say, would give 300 entries and 1200
        // values. Ids start at 100000 to stay clear of the top categories 1 and 2.
        QByteArray entries;
        for (int i = 0; i < wide; ++i)
            entries += (i ? "," : "") + QByteArray(tree ? R"({"id":%1,"name":"w%1","modelNum":1})"
                                                        : R"({"id":%1,"name":"w%1","parent":1})")
                                            .replace("%1", QByteArray::number(100000 + i));
        const qint64 logStart = ItemDriverSession::LogSize();
        QMap<int, int> parents; // id -> parent id, of what was read
        ReadWideCategories(tree, entries, [](int id) { return QStringLiteral("w%1").arg(id); }, parents);
        // A failed check inside ReadWideCategories returns from that helper only, so the test has
        // to stop itself before it uses a half-filled map.
        if (QTest::currentTestFailed())
            return;
        // The default of -1 tells a missing category 1 apart from one that is present with parent
        // 0.
        QCOMPARE(parents.value(1, -1), 0);
        // At four values an entry, a quarter of the bound is the most that can fit. The lower
        // limit of a fifth catches a cut that throws away far more than it has to.
        QVERIFY(parents.size() < ReplyValueBound(ReplyKind::Tree) / 4);
        QVERIFY(parents.size() > ReplyValueBound(ReplyKind::Tree) / 5);
        // Category 1, and in the tree also 2, is at the top; everything else must still hang under
        // 1 after the cut.
        for (auto it = parents.cbegin(); it != parents.cend(); ++it)
            QCOMPARE(it.value(), it.key() <= 2 ? 0 : 1);
        QVERIFY(parents.contains(100000));
        // The cut keeps entries from the start of the list, so the first id is there and the last
        // one is not.
        QVERIFY(!parents.contains(100000 + wide - 1));
        const QString log = ItemDriverSession::LogFrom(logStart);
        // The tree is cut by the depth of its lists; the flat list by the levels its parents make.
        QCOMPARE(log.count(tree ? QStringLiteral("a reply of") : QStringLiteral("a list of")), 1);
        // The list's line can be worked out in full: category 1 and the wide ones make wide + 1
        // categories, and the list itself plus four values each make 1 + 4 * (wide + 1). Of those
        // read, one is category 1 and the rest are level 2.
        QVERIFY(log.contains(
            tree ? QStringLiteral("Api_PV_GetAllCategory: a reply of")
                 : QStringLiteral("ClientApiGetAllCategory: a list of %1 categories (%2 values) is "
                                  "read as %3 of them, by level: its first 1 of 2 levels whole, "
                                  "%4 of the %5 categories of level 2, none deeper")
                       .arg(wide + 1)
                       .arg(1 + 4 * (wide + 1))
                       .arg(parents.size())
                       .arg(parents.size() - 1)
                       .arg(wide)));
    }

    // The Generic flat list of 1,000 categories of 300 children each, every one followed by its children,
    // past the bound: every one of the 1,000 is kept, children only with their parent and as far as the bound
    // goes, and the log line says so.
    void flatCategoryListPastItsBoundKeepsEveryParent() {
        // The parents name 597 as their own parent, which is not in the list, so they form the
        // first level. Because each is followed directly by its 300 children, reading from the
        // front until the bound is reached would lose the later parents.
        QByteArray list = "[";
        for (int p = 1001; p <= 2000; ++p) {
            list += (p > 1001 ? "," : "") +
                    QByteArray(R"({"id":%1,"name":"p","parent":597})").replace("%1", QByteArray::number(p));
            // Child ids are the parent's id times 1000 plus a counter, from 1001000 to 2000299, so
            // they meet neither each other nor the parents' 1001 to 2000.
            for (int c = 0; c < 300; ++c)
                list += QByteArray(R"(,{"id":%1,"name":"c","parent":%2})")
                            .replace("%1", QByteArray::number(p * 1000 + c))
                            .replace("%2", QByteArray::number(p));
        }
        list += "]";
        service().setReply("/design//model/api/categoryList", TestService::Reply::json(list));
        const qint64 logStart = ItemDriverSession::LogSize();
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetAllCategory(categories); }));
        int parents = 0;
        // An entry is either one of the parents, known by 597, or a child whose parent must have
        // been kept as well.
        for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
            if (it.value().GetMenuId() == 597)
                ++parents;
            else
                QVERIFY(categories.contains(it.value().GetMenuId()));
        }
        QCOMPARE(parents, 1000);
        const qsizetype children = categories.size() - 1000;
        // What the bound leaves for children: one value goes to the list itself and 4 * 1000 to
        // the parents, and the rest is divided by the four values of a child, rounded down.
        QCOMPARE(children, (ReplyValueBound(ReplyKind::Tree) - 1 - 4 * 1000) / 4);
        const QString log = ItemDriverSession::LogFrom(logStart);
        // 1,000 parents with 300 children each are 1000 * 301 = 301000 categories, and 1 + 4 *
        // 301000 = 1204001 values.
        QVERIFY2(log.contains(
                     QStringLiteral("ClientApiGetAllCategory: a list of 301000 categories (1204001 values) "
                                    "is read as %1 of them, by level: its first 1 of 2 levels whole, %2 of "
                                    "the 300000 categories of level 2, none deeper")
                         .arg(categories.size())
                         .arg(children)),
                 qPrintable(log.right(600)));
    }

    void attributes() {
        // The category id picks the answer: 30 has one group with two values, 31 succeeds with
        // nothing in it, and other ids are refused.
        service().setHandler("/api/category/getAllAttrbute", [](const TestService::Request& r) {
            const QString id = r.queryItems().value(QStringLiteral("id"));
            if (id == QLatin1String("30"))
                return TestService::Reply::json(
                    R"({"success":true,"data":[{"id":7,"name":"颜色","list":[)"
                    R"({"id":71,"name":"红","attributeId":7},{"id":72,"name":"蓝","attributeId":7}]}]})");
            if (id == QLatin1String("31"))
                return TestService::Reply::json(R"({"success":true,"data":[]})");
            return TestService::Reply::json(R"({"success":false})");
        });
        Kiv_Item_DataDriver::AttributeMap map;
        map.insert(99, FilterMenuGroup()); // the caller's map is emptied first
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllAttribute(map, 30); }));
        QCOMPARE(map.keys(), QList<int>{7});
        QCOMPARE(map.value(7).GetName(), QStringLiteral("颜色"));
        QCOMPARE(map.value(7).GetValues().keys(), (QList<int>{71, 72}));
        QCOMPARE(map.value(7).GetValues().value(72).GetMenuId(), 7);
        QCOMPARE(map.value(7).GetValues().value(72).GetName(), QStringLiteral("蓝"));
        // Emptied so that the two values checked after the next call must have come from the cache
        // and not from the first read.
        map.clear();
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllAttribute(map, 30); })); // cached: nothing sent
        QCOMPARE(map.value(7).GetValues().size(), 2);
        QCOMPARE(service().requestCount(), 1);

        // An empty answer is not kept: asked every time.
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllAttribute(map, 31); }));
        QVERIFY(map.isEmpty());
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllAttribute(map, 31); }));
        // One request for 30 and two for 31, since an empty list is fetched again each time.
        QCOMPARE(service().requestCount(), 3);
        QVERIFY(!OnWorker([&] { return driver()->ApiGetAllAttribute(map, 32); }));

        Cache_DataDriver::AttributeList known;
        FilterMenuGroup group;
        group.SetId(5);
        known.insert(5, group);
        // Placed in the shared cache directly, not by the driver, to show that the driver looks
        // there before it sends a request.
        Cache_DataDriver::Instance()->PutAttributeList(33, known);
        QVERIFY(OnWorker([&] { return driver()->ApiGetAllAttribute(map, 33); }));
        QCOMPARE(map.keys(), QList<int>{5});
        // The fourth request was the refused one for 32; category 33 added none.
        QCOMPARE(service().requestCount(), 4);
    }

    // The signed permission: the service checks the token it builds from the same settings, and its
    // "errMsg" comes back also with a success.
    void downloadPermission_data() {
        QTest::addColumn<QByteArray>("answer"); // "check" answers by the token; else the body sent
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("amount");
        // This row passes only if the driver's token equals the one built by
        // ExpectedDownloadToken. Otherwise the handler answers "bad sign", and both the result and
        // the message differ.
        QTest::newRow("signed: success with its message")
            << QByteArray("check") << true << QStringLiteral("扣除积分 5") << QStringLiteral("5");
        QTest::newRow("refused: the message, amount untouched")
            << QByteArray(R"({"success":false,"errMsg":"积分不足"})") << false << QStringLiteral("积分不足")
            << QStringLiteral("before");
        QTest::newRow("not json: both untouched")
            << QByteArray("<html>") << false << QStringLiteral("before") << QStringLiteral("before");
    }
    void downloadPermission() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(QString, amount);
        // The answer is captured by value because the handler runs later, when the service
        // receives the request.
        service().setHandler("/api/model/modelDownload", [answer](const TestService::Request& r) {
            if (answer != "check")
                return TestService::Reply::raw(answer, "application/json");
            if (r.queryItems().value(QStringLiteral("token")) != ExpectedDownloadToken(r))
                return TestService::Reply::json(R"({"success":false,"errMsg":"bad sign"})");
            return TestService::Reply::json(R"({"success":true,"errMsg":"扣除积分 5","amount":5})");
        });
        // Both outputs start with a text that no reply contains, so one that was left untouched
        // can be told from one that was set. A refusal sets the message but not the amount.
        QString gotMessage = QStringLiteral("before");
        QString gotAmount = QStringLiteral("before");
        QCOMPARE(OnWorker([&] { return driver()->ApiModelDownload(42, gotMessage, gotAmount); }), result);
        QCOMPARE(gotMessage, message);
        QCOMPARE(gotAmount, amount);

        const TestService::Request r = service().lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        // "from" and "time" travel beside the token without being part of the signed text, which
        // is why ExpectedDownloadToken does not read them.
        QCOMPARE(FieldNames(r.query), (QStringList{"modelId", "userId", "token", "from", "time"}));
        const QMap<QString, QString> q = r.queryItems();
        QCOMPARE(q.value(QStringLiteral("modelId")), QStringLiteral("42"));
        QCOMPARE(q.value(QStringLiteral("userId")), QString::number(ItemDriverSession::kUserId));
        QCOMPARE(q.value(QStringLiteral("from")), QStringLiteral("2"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{17}$"))
                    .match(q.value(QStringLiteral("time")))
                    .hasMatch());
        // Checks the form of the token in each row, also in those where the handler does not
        // compare it: 32 hex digits in lower case.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(q.value(QStringLiteral("token")))
                    .hasMatch());
    }

    // The shipped settings lay out all four values.
    void shippedDownloadPattern() {
        QFile shipped(QStringLiteral(KIV_SHIPPED_CONFIG));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray text = shipped.readAll();
        // The leading line break makes the key start its line, so a line with something in front
        // of the name does not match. The value runs to the end of the line.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\ndownload_pattern=([^\\n]*)"))
                                              .match(QString::fromUtf8(text));
        QVERIFY(m.hasMatch());
        // The placeholders may stand in any order, but if one were missing its value would
        // silently drop out of the signature.
        for (const char* placeholder : {"%1", "%2", "%3", "%4"})
            QVERIFY(m.captured(1).contains(QLatin1String(placeholder)));
    }

    void purchaseCount_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::newRow("counted") << QByteArray(R"({"success":true})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << false;
        QTest::newRow("not json") << QByteArray("busy") << false;
    }
    // The result follows the "success" of the reply, and a body that is not JSON counts as a
    // failure. The model id is sent as a form field in the body, not in the query.
    void purchaseCount() {
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        service().setReply("/api/model/addBuyCount", TestService::Reply::raw(body, "application/json"),
                           "POST");
        QCOMPARE(OnWorker([&] { return driver()->ApiAddBuyCount(42); }), result);
        QCOMPARE(service().lastRequest().body, QByteArray("modelId=42"));
    }

    // Both lookups return false even though the service reports success, so the test looks at what
    // was sent: the path, and the name under which each call passes its id.
    void userLookupsAreNotRead() {
        service().setPrefixHandler("/api/user/", [](const TestService::Request&) {
            return TestService::Reply::json(R"({"success":true})");
        });
        QVERIFY(!OnWorker([&] { return driver()->ApiGetUserById(8); }));
        QCOMPARE(service().lastRequest().path, QByteArray("/api/user/getUserById"));
        QCOMPARE(service().lastRequest().query, QByteArray("id=8"));
        QVERIFY(!OnWorker([&] { return driver()->ApiGetSubUsers(9); }));
        QCOMPARE(service().lastRequest().path, QByteArray("/api/user/jsonSubUsers"));
        QCOMPARE(service().lastRequest().query, QByteArray("userId=9"));
    }

    // The download buttons pre-fill the detail with their own network-error text; a failed call keeps it.
    void payCheckAndPurchase_data() {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("detail");
        // Must be the same text that payCheckAndPurchase puts into gotDetail, since the failing
        // rows expect it back unchanged.
        const QString prefilled = QStringLiteral("服务器或网络错误,请重试。");
        QTest::newRow("check 0: refused with the detail")
            << false << 200 << QByteArray(R"({"flag":0,"detail":"模型已下架"})") << true << 0 << "模型已下架";
        QTest::newRow("check 1: go") << false << 200 << QByteArray(R"({"flag":1,"detail":""})") << true << 1
                                     << "";
        // Answered with 201 instead of 200, which must count as a success too.
        QTest::newRow("check 2: costs points")
            << false << 201 << QByteArray(R"({"flag":2,"detail":"需5积分"})") << true << 2 << "需5积分";
        QTest::newRow("check 3: not enough points")
            << false << 200 << QByteArray(R"({"flag":3,"detail":"积分不足"})") << true << 3 << "积分不足";
        QTest::newRow("check, HTTP 500 keeps the caller's detail")
            << false << 500 << QByteArray(R"({"flag":1,"detail":"x"})") << false << -9 << prefilled;
        QTest::newRow("check, not json keeps the caller's detail")
            << false << 200 << QByteArray("<html>") << false << -9 << prefilled;
        QTest::newRow("buy 1") << true << 200 << QByteArray(R"({"flag":1,"detail":"ok"})") << true << 1
                               << "ok";
        QTest::newRow("buy 2") << true << 200 << QByteArray(R"({"flag":2,"detail":"已购"})") << true << 2
                               << "已购";
        QTest::newRow("buy 0") << true << 200 << QByteArray(R"({"flag":0,"detail":"余额不足"})") << true << 0
                               << "余额不足";
        QTest::newRow("buy, HTTP 500 keeps the caller's detail")
            << true << 500 << QByteArray(R"({"flag":1})") << false << -9 << prefilled;
    }
    // The return value says whether an answer could be read, not whether the model may be
    // downloaded. A flag of 0 with its reason is therefore still true, and the caller has to look
    // at the flag.
    void payCheckAndPurchase() {
        QFETCH(bool, buy);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        QFETCH(int, flag);
        QFETCH(QString, detail);
        const QByteArray path = buy ? "/design/pay/api/buy/model/42" : "/design/pay/api/check/model/42";
        service().setReply(path, TestService::Reply::raw(body, "application/json", httpStatus));
        // No reply in the table carries -9, so finding it afterwards means that the call did not
        // write the flag.
        int gotFlag = -9;
        QString gotDetail = QStringLiteral("服务器或网络错误,请重试。");
        const qint64 logStart = ItemDriverSession::LogSize();
        QCOMPARE(
            buy ? OnWorker([&] { return driver()->ClientApiDownloadModelBuyPay(42, gotFlag, gotDetail); })
                : OnWorker([&] { return driver()->ClientApiDownloadModelCheckPay(42, gotFlag, gotDetail); }),
            result);
        QCOMPARE(gotFlag, flag);
        QCOMPARE(gotDetail, detail);
        const TestService::Request r = service().lastRequest();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.header("Authorization"), "Token  " + ItemDriverSession::DesignToken().toUtf8());
        const QString line = buy ? QStringLiteral("[Warn]ClientApiDownloadModelBuyPay error 0:")
                                 : QStringLiteral("[Warn]ClientApiDownloadModelCheckPay error 0:");
        // Works in both directions: a failed call must log its line, and a successful one must
        // not.
        QCOMPARE(ItemDriverSession::LogFrom(logStart).contains(line), !result);
    }

    // The rows build on each other. The second stores 4 and 0, and the two failing rows after it
    // expect exactly these to be still there, so they do not pass when run alone or in another
    // order.
    void unreadNotices_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("msgNum");
        QTest::addColumn<QString>("points");
        // Values below zero are raised to 0 before they are kept: a count of -3 is stored as "0",
        // while the 25 points beside it stay as they are.
        QTest::newRow("negative count stores 0")
            << 200 << QByteArray(R"({"msg_num":-3,"remain_points":25})") << true << "0"
            << "25";
        QTest::newRow("negative points store 0")
            << 200 << QByteArray(R"({"msg_num":4,"remain_points":-1})") << true << "4"
            << "0";
        QTest::newRow("HTTP 500 keeps the last values")
            << 500 << QByteArray(R"({"msg_num":9,"remain_points":9})") << false << "4"
            << "0";
        QTest::newRow("not json keeps the last values") << 200 << QByteArray("x") << false << "4"
                                                        << "0";
    }
    void unreadNotices() {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        QFETCH(QString, msgNum);
        QFETCH(QString, points);
        service().setReply("/design/user/api/rotate",
                           TestService::Reply::raw(body, "application/json", httpStatus));
        const qint64 logStart = ItemDriverSession::LogSize();
        QCOMPARE(OnWorker([&] { return driver()->ClientApiGetUnreadMessage(); }), result);
        // The call hands nothing back but its success. The two numbers are kept in the driver as
        // text, under the call's own name.
        const QString group = QStringLiteral("ClientApiGetUnreadMessage");
        QCOMPARE(driver()->GetString(group, QStringLiteral("MsgNum")), msgNum);
        QCOMPARE(driver()->GetString(group, QStringLiteral("RemainPoints")), points);
        QCOMPARE(ItemDriverSession::LogFrom(logStart).contains(
                     QStringLiteral("[Warn]ClientApiGetUnreadMessage error 0:")),
                 !result);
    }

    // Each kind of call reads a reply of as many values as its kind can hold and refuses one more unread,
    // with one log line naming the call: polls and checks hold a few fields, a model a record, a model page
    // tens of items, the attributes a whole list.
    void repliesPastTheirBoundAreRefused_data() {
        QTest::addColumn<QByteArray>("path");
        // The reply kind is carried as an int and cast back in the test, which spares the enum a
        // registration with Qt's type system.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("envelope"); // "%1": the padding, a list of zeros
        QTest::addColumn<QString>("call");
        QTest::newRow("unread poll") << QByteArray("/design/user/api/rotate") << int(ReplyKind::Fields)
                                     << QByteArray(R"({"msg_num":1,"remain_points":2,"pad":[%1]})")
                                     << "ClientApiGetUnreadMessage";
        QTest::newRow("pay check") << QByteArray("/design/pay/api/check/model/42") << int(ReplyKind::Fields)
                                   << QByteArray(R"({"flag":1,"detail":"d","pad":[%1]})")
                                   << "ClientApiDownloadModelCheckPay";
        QTest::newRow("model record")
            << QByteArray("/api/model/getPvModelById") << int(ReplyKind::Record)
            << QByteArray(R"({"success":true,"data":{"id":5,"pad":[%1]}})") << "ApiGetPvModelById";
        QTest::newRow("model page of the API service")
            << QByteArray("/api/model/getModelByQuery") << int(ReplyKind::Page)
            << QByteArray(R"({"success":true,"code":0,"totalItem":0,"data":[],"pad":[%1]})")
            << "ApiGetModelByQuery";
        QTest::newRow("model page of the design service")
            << QByteArray("/design//model/api/page") << int(ReplyKind::Page)
            << QByteArray(R"({"status":200,"count":0,"results":[],"pad":[%1]})")
            << "ClientApiGetModelByQuery";
        QTest::newRow("attribute list")
            << QByteArray("/api/category/getAllAttrbute") << int(ReplyKind::List)
            << QByteArray(R"({"success":true,"data":[],"pad":[%1]})") << "ApiGetAllAttribute";
    }
    // Tries both sides of the limit: a reply of exactly the bound must be read, and one with a
    // single value more must be refused.
    void repliesPastTheirBoundAreRefused() {
        QFETCH(QByteArray, path);
        QFETCH(int, kind);
        QFETCH(QByteArray, envelope);
        QFETCH(QString, call);
        // The values of the envelope with an empty padding list, which the padding then fills up.
        // For the unread poll these are the object, its two numbers and the list, so 4; to reach
        // 10 values it would need 6 zeros.
        const qsizetype base = CountJsonValues(QString::fromUtf8(QByteArray(envelope).replace("%1", "")));
        const qsizetype bound = ReplyValueBound(ReplyKind(kind));
        for (const qsizetype values : {bound, bound + 1}) {
            QByteArray padding = "0";
            // A zero and its comma take two bytes; reserving them at once avoids growing the array
            // again and again.
            padding.reserve(2 * (values - base));
            // Starts at 1 because the first zero, the one without a comma, is already there.
            for (qsizetype k = 1; k < values - base; ++k)
                padding += ",0";
            service().setReply(path, TestService::Reply::json(QByteArray(envelope).replace("%1", padding)));
            const qint64 logStart = ItemDriverSession::LogSize();
            const bool read = callByName(call);
            // Counted rather than just searched for, so a refusal that was logged twice would fail
            // as well.
            const int refusals = ItemDriverSession::LogFrom(logStart).count(
                call + QStringLiteral(": a reply of %1 values").arg(values));
            QVERIFY2(read == (values == bound), qPrintable(QString::number(values)));
            QCOMPARE(refusals, values == bound ? 0 : 1);
        }
    }

    // Each kind of call reads a reply of as many bytes as its kind holds, its one long text cut to what its
    // field holds, and refuses one of a byte more unread, with one log line naming the call: a few values and
    // one text of megabytes cost no more than a reply of many values.
    void repliesPastTheirBytesAreRefused_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("kind");
        // In three rows the long text sits in a field the calls know, "detail", "name" or
        // "errMsg"; in the others it is padding under "pad". The byte limit must hold for both.
        QTest::addColumn<QByteArray>("envelope"); // "%1": the text
        QTest::addColumn<QString>("call");
        QTest::newRow("unread poll") << QByteArray("/design/user/api/rotate") << int(ReplyKind::Fields)
                                     << QByteArray(R"({"msg_num":1,"remain_points":2,"pad":"%1"})")
                                     << "ClientApiGetUnreadMessage";
        QTest::newRow("pay check") << QByteArray("/design/pay/api/check/model/42") << int(ReplyKind::Fields)
                                   << QByteArray(R"({"flag":1,"detail":"%1"})")
                                   << "ClientApiDownloadModelCheckPay";
        QTest::newRow("model record")
            << QByteArray("/api/model/getPvModelById") << int(ReplyKind::Record)
            << QByteArray(R"({"success":true,"data":{"id":5,"name":"%1"}})") << "ApiGetPvModelById";
        QTest::newRow("model page of the API service")
            << QByteArray("/api/model/getModelByQuery") << int(ReplyKind::Page)
            << QByteArray(R"({"success":true,"code":0,"totalItem":0,"data":[],"errMsg":"%1"})")
            << "ApiGetModelByQuery";
        QTest::newRow("model page of the design service")
            << QByteArray("/design//model/api/page") << int(ReplyKind::Page)
            << QByteArray(R"({"status":200,"count":0,"results":[],"pad":"%1"})")
            << "ClientApiGetModelByQuery";
        QTest::newRow("attribute list")
            << QByteArray("/api/category/getAllAttrbute") << int(ReplyKind::List)
            << QByteArray(R"({"success":true,"data":[],"pad":"%1"})") << "ApiGetAllAttribute";
    }
    void repliesPastTheirBytesAreRefused() {
        QFETCH(QByteArray, path);
        QFETCH(int, kind);
        QFETCH(QByteArray, envelope);
        QFETCH(QString, call);
        const qsizetype bound = ReplyByteBound(ReplyKind(kind));
        for (const qsizetype bytes : {bound, bound + 1}) {
            QByteArray reply = envelope;
            // The placeholder's two characters disappear from the envelope, so the text fills what
            // is left. An envelope of 50 bytes and a target of 1000 need 1000 - 48 = 952 letters.
            reply.replace("%1", QByteArray(bytes - (envelope.size() - 2), 'x'));
            // Guards the sum above: if it were off by one, the test would no longer try the exact
            // limit.
            QCOMPARE(reply.size(), bytes);
            service().setReply(path, TestService::Reply::json(reply));
            const qint64 logStart = ItemDriverSession::LogSize();
            const bool read = callByName(call);
            const QString log = ItemDriverSession::LogFrom(logStart);
            QVERIFY2(read == (bytes == bound), qPrintable(QString::number(bytes)));
            // The full wording is compared, with the actual size and the bound, and it may appear
            // only for the reply that is one byte too long.
            QCOMPARE(log.count(call + QStringLiteral(": a reply of %1 bytes, past the %2 its call can hold, "
                                                     "is refused unread")
                                          .arg(bytes)
                                          .arg(bound)),
                     bytes == bound ? 0 : 1);
            // The accepted reply is logged for its shortened text, once. The refused one must not
            // log this, since its texts are not read at all.
            QCOMPARE(log.count(call + QStringLiteral(": 1 texts of a reply, longer than their fields hold")),
                     bytes == bound ? 1 : 0);
        }
    }

    // A category reply within its values but past its bytes, of names as long as a name holds, is read in
    // part as one past its values is: the top levels whole, the wide level's first entries as their bytes
    // fit, each with all its fields; one log line says so.
    void categoryRepliesPastTheirBytesAreReadInPart_data() {
        QTest::addColumn<bool>("tree");
        QTest::newRow("design list") << false;
        QTest::newRow("tree") << true;
    }
    void categoryRepliesPastTheirBytesAreReadInPart() {
        QFETCH(bool, tree);
        // As long as a name may be, so no name is shortened and the bytes alone decide how much is
        // read.
        const QByteArray name(FieldCharBound(FieldKind::Name), 'n');
        const qsizetype bound = ReplyByteBound(ReplyKind::Tree);
        // Past the bytes by a megabyte, far within the values.
        const int wide = int(bound / name.size()) + 1000;
        // The names alone, 1000 more than the bound has room for, take the reply past its bytes.
        // This check makes sure that the values stay within their own bound, as otherwise the cut
        // could come from the wrong limit.
        QVERIFY(4 * (wide + 1) < ReplyValueBound(ReplyKind::Tree));
        QByteArray entries;
        for (int i = 0; i < wide; ++i)
            entries += (i ? "," : "") + QByteArray(tree ? R"({"id":%1,"name":"%2","modelNum":1})"
                                                        : R"({"id":%1,"name":"%2","parent":1})")
                                            .replace("%1", QByteArray::number(100000 + i))
                                            .replace("%2", name);
        const qint64 logStart = ItemDriverSession::LogSize();
        QMap<int, int> parents; // id -> parent id, of what was read
        // The names are all the same, so the lambda ignores the id. A name that came back
        // shortened would fail in the helper.
        ReadWideCategories(tree, entries, [&name](int) { return QString::fromLatin1(name); }, parents);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(parents.value(1, -1), 0);
        for (auto it = parents.cbegin(); it != parents.cend(); ++it)
            QCOMPARE(it.value(), it.key() <= 2 ? 0 : 1);
        // The first entries in the text's order, as many as the bytes hold.
        const int children = int(parents.size()) - (tree ? 2 : 1);
        // The reply has some 1000 names too many, and the ids and JSON signs around each name take
        // room as well, so more than 1000 entries may be dropped. Up to 2000 are allowed.
        QVERIFY2(children < wide && children > wide - 2000, qPrintable(QString::number(children)));
        // A run of n entries from the start of the list ends with id 100000 + n - 1, so the last
        // entry of such a run has to be there.
        QVERIFY(parents.contains(100000 + children - 1));
        const QString log = ItemDriverSession::LogFrom(logStart);
        QCOMPARE(log.count(tree ? QStringLiteral("Api_PV_GetAllCategory: a reply of")
                                : QStringLiteral("ClientApiGetAllCategory: a list of")),
                 1);
        // The two forms word their line differently. The list's line first gives its categories
        // and values, which are within the bound, and then the bytes that are not.
        QVERIFY2(
            log.contains(
                tree ? QStringLiteral("bytes, past the %1 bytes it can hold, is read as its first").arg(bound)
                     : QStringLiteral("ClientApiGetAllCategory: a list of %1 categories (%2 values, ")
                           .arg(wide + 1)
                           .arg(1 + 4 * (wide + 1))),
            qPrintable(log.left(2000)));
        // The list's line also says how many entries were read: the children found here and
        // category 1.
        if (!tree)
            QVERIFY(log.contains(QStringLiteral("bytes past the %1 it can hold) is read as %2 of them")
                                     .arg(bound)
                                     .arg(children + 1)));
    }

    // The counts are handed on as the service sent them, with the nested "audit" object still in
    // place.
    void uploadCounts() {
        service().setReply("/design/model/api/stats/mine/",
                           TestService::Reply::json(R"({"all":5,"audit":{"0":1,"1":3}})"));
        Json::Value out;
        QVERIFY(OnWorker([&] { return driver()->ClientApiGetMyModelsStates(out); }));
        QCOMPARE(out["all"].asInt(), 5);
        QCOMPARE(out["audit"]["1"].asInt(), 3);
        service().setReply("/design/model/api/stats/mine/", TestService::Reply::json("{}", 502));
        const qint64 logStart = ItemDriverSession::LogSize();
        // A recognisable value put in beforehand: after the HTTP 502 the caller must still find
        // it, not an empty object from the failed reply.
        Json::Value untouched("kept");
        QVERIFY(!OnWorker([&] { return driver()->ClientApiGetMyModelsStates(untouched); }));
        QCOMPARE(untouched.asString(), std::string("kept"));
        QVERIFY(ItemDriverSession::LogFrom(logStart).contains(
            QStringLiteral("[Warn]ClientApiGetMyModelsStates error 0:")));
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestItemCalls)
#include "tst_item_calls.moc"
