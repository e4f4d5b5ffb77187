#include "DataDriver.h"
#include "EndpointConstants.h"
#include "ItemsTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "MenuItemDataModel.h"
#include "OnWorker.h"
#include "RawStoreDb.h"
#include "SkItem_DataDriver.h"
#include "ServiceTest.h"
#include "UI_DataFilter_Generic.h"
#include "UI_DataFilter_Interior.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

const QByteArray kApiQuery = "/api/model/getModelByQuery";

// An API-service page: totalItem and one item per id.
QByteArray ApiPage(int total, const QList<int>& ids) {
    QByteArray data;
    for (int id : ids)
        data += (data.isEmpty() ? "" : ",") + QByteArray("{\"id\":") + QByteArray::number(id) +
                ",\"name\":\"m\"}";
    return "{\"success\":true,\"code\":0,\"totalItem\":" + QByteArray::number(total) + ",\"data\":[" + data +
           "]}";
}

QList<int> Ids(const UI_DataFilter::ItemMap& items) {
    QList<int> ids;
    for (const ShowItemDataModel& item : items)
        ids << item.GetId();
    return ids;
}

QString QueryValue(const TestService::Request& r, const char* key) {
    return r.queryItems().value(QLatin1String(key));
}

} // namespace

class TestFilters : public ServiceTest {
    Q_OBJECT
    TestService& m_service = service;
    FakeSignedInUser m_user;

    // As many texture rows as asked, ids 1 ... count, for the local path of the texture page.
    void FillTextures(int count) {
        RawStoreDb db(QStringLiteral("filters"));
        QVERIFY(db.Exec(QStringLiteral("delete from textures")));
        QVERIFY(db.Exec(QStringLiteral("begin")));
        for (int id = 1; id <= count; ++id)
            db.Exec(
                QStringLiteral("insert into textures (id,name,length,width,color_id,skin_ctg_id,space_ids,"
                               "style_ids,thumb,third_model_category_id,is_del) values "
                               "(%1,'t',0,0,0,0,'','','t.jpg',0,0)")
                    .arg(id));
        QVERIFY(db.Exec(QStringLiteral("commit")));
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        m_user.userId = 5;
        SignedInUser::Register(&m_user);
        LocalStoreDataDriver::Instance();
    }

    void cleanupTestCase() { SignedInUser::Register(nullptr); }

    void init() { ForgetLastTest(); }

    // Without the transfer library's kinds the catalogue driver's loaders refuse every call.
    void loadersWithoutTransferRoles() {
        QVERIFY(
            !SkItem_DataDriver::Instance()->RequestLoadPicImmediately(1, 1, QStringLiteral("/a.jpg"), false));
        QVERIFY(!SkItem_DataDriver::Instance()->RequestLoadPicImmediately(2, 1, QString(), true));
        QVERIFY(!SkItem_DataDriver::Instance()->DownloadSkpFile(101, QStringLiteral("/a.skp"), false));
        QVERIFY(!SkItem_DataDriver::Instance()->IsPicLoaderBusy());
        QVERIFY(!SkItem_DataDriver::Instance()->IsFileLoaderBusy());
    }

    void pageCounts_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pages");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("140") << 140 << 1;
        QTest::newRow("141") << 141 << 2;
        QTest::newRow("280") << 280 << 2;
    }
    void pageCounts() {
        QFETCH(int, total);
        QFETCH(int, pages);
        m_service.setReply(kApiQuery, TestService::Reply::json(ApiPage(total, {1, 2})));
        UI_DataFilter_Generic filter(1, QString());
        QCOMPARE(filter.GetCurrentPage(), 0);
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), total);
        QCOMPARE(filter.GetPageCount(), pages);
        QCOMPARE(filter.GetCurrentPage(), 1);
    }

    // Page 1 comes with the total and is shown without a second request; any other page is fetched. After a
    // move to page 3, a new choice and reload starts again from page 1.
    void pagesFromTheService() {
        m_service.setHandler(kApiQuery, [](const TestService::Request& r) {
            const int page = QueryValue(r, "currentPage").toInt();
            const int category = QueryValue(r, "categoryId").toInt();
            return TestService::Reply::json(ApiPage(300, {category * 1000 + page}));
        });
        UI_DataFilter_Generic filter(1, QString());
        MenuItemDataModel five;
        five.SetId(5);
        filter.SetCategory(0, &five);
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 300);
        QCOMPARE(m_service.requestCount(), 1);
        UI_DataFilter::ItemMap page;
        int first = -7;
        OnWorker([&] { return filter.FillPage(page, first); });
        QCOMPARE(Ids(page), QList<int>({5001}));
        QCOMPARE(m_service.requestCount(), 1);
        QCOMPARE(first, -7);

        filter.SetCurrentPage(3);
        OnWorker([&] { return filter.FillPage(page, first); });
        QCOMPARE(Ids(page), QList<int>({5003}));
        QCOMPARE(m_service.requestCount(), 2);
        QCOMPARE(QueryValue(m_service.lastRequest(), "currentPage"), QStringLiteral("3"));
        QCOMPARE(first, -7);

        MenuItemDataModel six;
        six.SetId(6);
        filter.SetCategory(1, &six);
        filter.SetOrder(-1, QString());
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 300);
        QCOMPARE(filter.GetCurrentPage(), 1);
        QCOMPARE(QueryValue(m_service.lastRequest(), "currentPage"), QStringLiteral("1"));
        OnWorker([&] { return filter.FillPage(page, first); });
        QCOMPARE(Ids(page), QList<int>({6001}));
        QCOMPARE(m_service.requestCount(), 3);
    }

    // The local path cuts pages of 140 out of the whole local result; a result of at most 140 comes whole and
    // leaves firstIndex alone.
    void localPages_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<int>("firstIndex");
        QTest::newRow("140 whole") << 140 << 1 << 140 << 0 << -7;
        QTest::newRow("141 page 1") << 141 << 1 << 140 << 0 << 0;
        QTest::newRow("141 page 2") << 141 << 2 << 1 << 140 << 140;
        QTest::newRow("141 beyond the last page") << 141 << 4 << 0 << -1 << 420;
    }
    void localPages() {
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(int, firstKey);
        QFETCH(int, firstIndex);
        FillTextures(rows);
        UI_DataFilter_Generic filter(2, QString());
        filter.ResetArgs(1);
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), rows);
        QCOMPARE(filter.GetPageCount(), rows > 140 ? 2 : 1);
        filter.SetCurrentPage(page);
        UI_DataFilter::ItemMap out;
        int first = -7;
        OnWorker([&] { return filter.FillPage(out, first); });
        QCOMPARE(int(out.size()), size);
        if (size > 0)
            QCOMPARE(out.firstKey(), firstKey);
        QCOMPARE(first, firstIndex);
        QCOMPARE(m_service.requestCount(), 0);
    }

    // A second total request on the filter while a slow one waits (a second click): no deadlock, and the
    // newer choice's total and page remain, also for the older caller.
    void reentrantTotalKeepsTheNewerChoice() {
        m_service.setHandler(kApiQuery, [](const TestService::Request& r) {
            const int category = QueryValue(r, "categoryId").toInt();
            TestService::Reply reply =
                TestService::Reply::json(ApiPage(category == 5 ? 900 : 10, {category}));
            if (category == 5)
                reply.delayMs = 1500;
            return reply;
        });
        UI_DataFilter_Generic filter(1, QString());
        MenuItemDataModel slow;
        slow.SetId(5);
        MenuItemDataModel fast;
        fast.SetId(6);
        int inner = -1;
        // Made while the slow request waits, as a click would, on a thread of its own.
        std::unique_ptr<QThread> click;
        QTimer clickWhileWaiting;
        connect(&clickWhileWaiting, &QTimer::timeout, this, [&] {
            if (click || m_service.requestsTo(kApiQuery).isEmpty())
                return;
            clickWhileWaiting.stop();
            filter.SetCategory(0, &fast);
            click.reset(QThread::create([&] { inner = filter.RequestTotal(); }));
            click->start();
        });
        clickWhileWaiting.start(10);
        filter.SetCategory(0, &slow);
        const int outer = OnWorker([&] { return filter.RequestTotal(); });
        QVERIFY(click);
        QVERIFY(click->wait(StateWaitMs()));
        QCOMPARE(inner, 10);
        QCOMPARE(outer, 10);
        QCOMPARE(m_service.requestsTo(kApiQuery).size(), 2);
        QCOMPARE(filter.GetPageCount(), 1);
        UI_DataFilter::ItemMap page;
        int first = 0;
        OnWorker([&] { return filter.FillPage(page, first); });
        QCOMPARE(Ids(page), QList<int>({6}));
    }

    // A total fetched on a worker and handed back after its request was overtaken, by a newer choice or by a
    // sign-out, changes nothing: the newer choice's total and page 1 stand, or the signed-out filter stays
    // empty, and nothing is left under way.
    void overtakenTotalIsDropped_data() {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("newer choice") << false;
        QTest::newRow("sign-out") << true;
    }
    void overtakenTotalIsDropped() {
        QFETCH(bool, signOut);
        m_service.setHandler(kApiQuery, [](const TestService::Request& r) {
            const int category = QueryValue(r, "categoryId").toInt();
            return TestService::Reply::json(ApiPage(category * 100, {category}));
        });
        UI_DataFilter_Generic filter(1, QString());
        MenuItemDataModel older;
        older.SetId(9);
        filter.SetCategory(0, &older);
        const UI_DataFilter::TotalQuery olderQuery = filter.BeginTotal();
        QVERIFY(filter.TotalUnderWay());
        UI_DataFilter::TotalOutcome olderOutcome = OnWorker([&] { return filter.FetchTotal(olderQuery); });
        QCOMPARE(olderOutcome.total, 900);

        if (signOut) {
            filter.Init();
        } else {
            MenuItemDataModel newer;
            newer.SetId(2);
            filter.SetCategory(0, &newer);
            const UI_DataFilter::TotalQuery newerQuery = filter.BeginTotal();
            QVERIFY(filter.FinishTotal(newerQuery, OnWorker([&] { return filter.FetchTotal(newerQuery); })));
        }
        QVERIFY(!filter.FinishTotal(olderQuery, olderOutcome));
        QVERIFY(!filter.TotalUnderWay());
        QCOMPARE(filter.GetPageCount(), signOut ? 0 : 2);
        QCOMPARE(filter.GetCurrentPage(), signOut ? 0 : 1);
        if (!signOut) {
            UI_DataFilter::ItemMap page;
            int first = 0;
            QVERIFY(OnWorker([&] { return filter.FillPage(page, first); }));
            QCOMPARE(Ids(page), QList<int>({2}));
        }
    }

    // A page fill waiting for the service on a list's worker thread holds nothing the GUI thread's total
    // request needs.
    void pageFillOnAWorkerNeverStallsTheTotal() {
        m_service.setHandler(kApiQuery, [](const TestService::Request& r) {
            TestService::Reply reply =
                TestService::Reply::json(ApiPage(500, {QueryValue(r, "currentPage").toInt()}));
            if (QueryValue(r, "currentPage") == QLatin1String("2"))
                reply.heldBy = "page 2"; // until the total request has been answered
            return reply;
        });
        UI_DataFilter_Generic filter(1, QString());
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 500);
        filter.SetCurrentPage(2);
        QAtomicInt filled(0);
        UI_DataFilter::ItemMap workerPage;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            int first = 0;
            filter.FillPage(workerPage, first);
            filled = 1;
        }));
        worker->start();
        QTRY_COMPARE(m_service.requestsTo(kApiQuery).size(), 2);

        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 500);
        QCOMPARE(int(filled), 0); // the total did not wait for the fill
        m_service.release("page 2");
        QVERIFY(worker->wait(StateWaitMs()));
        QCOMPARE(Ids(workerPage), QList<int>({2}));
    }

    // The attribute text lists the chosen values in ascending attribute id; value 0 clears a choice.
    void attributeText() {
        UI_DataFilter_Generic filter(1, QString());
        filter.SetAttributeValue(5, 2);
        QCOMPARE(filter.GetArgs().GetAttributes(), QStringLiteral("2:5"));
        filter.SetAttributeValue(7, 1);
        QCOMPARE(filter.GetArgs().GetAttributes(), QStringLiteral("1:7;2:5"));
        filter.SetAttributeValue(9, 0); // no attribute
        QCOMPARE(filter.GetArgs().GetAttributes(), QStringLiteral("1:7;2:5"));
        filter.SetAttributeValue(0, 1);
        QCOMPARE(filter.GetArgs().GetAttributes(), QStringLiteral("2:5"));
        filter.SetAttributeValue(0, 2);
        QCOMPARE(filter.GetArgs().GetAttributes(), QString());
    }

    // A sign-out leaves the filter nothing of the account: not its page 1, nor the attribute values it
    // chose, which would come back with the next session's first choice of another attribute.
    void signOutForgetsThePageAndTheChoices() {
        m_service.setReply(kApiQuery, TestService::Reply::json(ApiPage(300, {4, 5})));
        UI_DataFilter_Generic filter(1, QString());
        QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 300);
        filter.SetAttributeValue(7, 1);
        UI_DataFilter::ItemMap page;
        int first = 0;
        QVERIFY(OnWorker([&] { return filter.FillPage(page, first); }));
        QCOMPARE(Ids(page), QList<int>({4, 5}));

        filter.Init();
        QCOMPARE(filter.GetArgs().GetAttributes(), QString());
        filter.SetCurrentPage(1);
        QVERIFY(OnWorker([&] { return filter.FillPage(page, first); }));
        QCOMPARE(Ids(page), QList<int>());
        filter.SetAttributeValue(5, 2);
        QCOMPARE(filter.GetArgs().GetAttributes(), QStringLiteral("2:5"));
    }

    void choices() {
        UI_DataFilter_Interior local(711, QStringLiteral("本地下载"));
        QCOMPARE(local.GetArgs().GetOrder(), QStringLiteral("time"));
        local.ApplyArgs({{QStringLiteral("isLocal"), QStringLiteral("1")},
                         {QStringLiteral("categorytype"), QStringLiteral("2")},
                         {QStringLiteral("other"), QStringLiteral("9")}});
        QCOMPARE(local.GetArgs().GetIsLocal(), 1);
        QCOMPARE(local.GetArgs().GetCategoryType(), 2);
        local.Init();
        QCOMPARE(local.GetArgs().GetOrder(), QString());
        QCOMPARE(local.GetArgs().GetIsLocal(), 0);

        UI_DataFilter_Generic generic(3, QString());
        generic.SetHasLink(1);
        QCOMPARE(generic.GetArgs().GetHasLink(), 0);
        generic.SetHasLink(2);
        QCOMPARE(generic.GetArgs().GetHasLink(), 1);

        // The key-search page keeps its keyword through a reset; other pages lose it, and a key search keeps
        // the keyword and the local switch on any page.
        UI_DataFilter_Generic search(11, QString());
        search.SetKeyword(QStringLiteral("sofa"));
        search.ResetArgs(0);
        QCOMPARE(search.GetArgs().GetKeyword(), QStringLiteral("sofa"));
        generic.SetKeyword(QStringLiteral("sofa"));
        generic.ResetArgs(1);
        QCOMPARE(generic.GetArgs().GetKeyword(), QString());
        QCOMPARE(generic.GetArgs().GetIsLocal(), 1);
        generic.SetKeyword(QStringLiteral("lamp"));
        generic.ApplyKeySearch();
        QCOMPARE(generic.GetArgs().GetKeyword(), QStringLiteral("lamp"));
        QCOMPARE(generic.GetArgs().GetIsLocal(), 1);
    }

    // The attributes of the chosen category, numbered from 1 in ascending attribute id, all unchosen.
    void attributeList() {
        m_service.setReply(
            "/api/category/getAllAttrbute",
            TestService::Reply::json("{\"success\":true,\"data\":[{\"id\":30,\"name\":\"材质\",\"list\":"
                                     "[{\"id\":301,\"name\":\"木\",\"attributeId\":30}]},"
                                     "{\"id\":12,\"name\":\"颜色\",\"list\":[]}]}"));
        UI_DataFilter_Generic filter(1, QString());
        MenuItemDataModel node;
        node.SetId(77);
        filter.SetCategory(0, &node);
        filter.SetAttributeValue(301, 30);
        QMap<int, IdNameRecord> numbered;
        OnWorker([&] { filter.LoadAttributeList(numbered); });
        QCOMPARE(numbered.keys(), QList<int>({1, 2}));
        QCOMPARE(numbered.value(1).GetId(), 12);
        QCOMPARE(numbered.value(2).GetName(), QStringLiteral("材质"));
        QCOMPARE(QueryValue(m_service.lastRequest(), "id"), QStringLiteral("77"));
        FilterMenuGroup group;
        filter.GetAttributeNode(group, 2, 30);
        QCOMPARE(group.GetValues().value(301).GetName(), QStringLiteral("木"));
        filter.GetAttributeNode(group, 0, 99);
        QCOMPARE(group.GetId(), 0);
        // The earlier choice was forgotten with the new list.
        filter.SetAttributeValue(0, 12);
        QCOMPARE(filter.GetArgs().GetAttributes(), QString());
    }

    // A Generic filter builds its own tree from the catalogue driver and replaces it on every refresh.
    void genericRefresh() {
        SkItem_DataDriver* catalogue = SkItem_DataDriver::Instance();
        catalogue->SetCategoryRelations({{QStringLiteral("商品模型"), {50}}});
        catalogue->SetModelCategories({{51, FilterMenuValue(51, QStringLiteral("椅子"), 50)},
                                       {52, FilterMenuValue(52, QStringLiteral("桌子"), 50)}});
        UI_DataFilter_Generic filter(1, QString());
        filter.Refresh();
        QVERIFY(filter.GetRootCategory());
        QCOMPARE(filter.GetRootCategory()->GetId(), 50);
        QCOMPARE(filter.GetCurrentCategory(), filter.GetRootCategory());
        QCOMPARE(filter.GetArgs().GetCategoryId(), 50);
        QMap<int, MenuItemDataModel*> index;
        filter.CopyCategoryIndex(index);
        QCOMPARE(index.size(), 2);
        QCOMPARE(index.value(1)->GetName(), QStringLiteral("桌子"));

        catalogue->SetModelCategories({{53, FilterMenuValue(53, QStringLiteral("灯"), 50)}});
        filter.Refresh();
        filter.CopyCategoryIndex(index);
        QCOMPARE(index.size(), 1);
        QCOMPARE(index.value(0)->GetName(), QStringLiteral("灯"));

        filter.Init();
        QVERIFY(!filter.GetRootCategory());
        QCOMPARE(filter.GetPageCount(), 0);
    }

    // Sign-out and sign-in leave no tree behind: a filter's tree goes when the filter lets go of it (reset
    // or refresh), unless rows still hold it, and then with the last of them. A node of such an earlier tree
    // chosen from a row stands for the node of the same id in the filter's own tree.
    void categoryTreesGoWithTheirLastHolder() {
        SkItem_DataDriver* catalogue = SkItem_DataDriver::Instance();
        catalogue->SetCategoryRelations({{QStringLiteral("商品模型"), {50}}});
        catalogue->SetModelCategories({{51, FilterMenuValue(51, QStringLiteral("椅子"), 50)}});
        UI_DataFilter_Generic generic(1, QString());
        generic.Refresh();
        std::weak_ptr<MenuItemDataModel> first = generic.GetCategoryTree();
        QVERIFY(!first.expired());
        generic.Init(); // sign-out
        QVERIFY(first.expired());

        generic.Refresh(); // sign-in
        std::shared_ptr<MenuItemDataModel> rows = generic.GetCategoryTree(); // a menu shows it
        first = rows;
        generic.Init();
        generic.Refresh();
        QVERIFY(!first.expired());
        MenuItemDataModel* staleChair = rows->GetChildren().first();
        generic.SetCategory(0, staleChair);
        QVERIFY(generic.GetCurrentCategory());
        QVERIFY(generic.GetCurrentCategory() != staleChair);
        QCOMPARE(generic.GetCurrentCategory()->GetId(), 51);
        QCOMPARE(generic.GetCurrentCategory()->GetParent(), generic.GetRootCategory());
        rows.reset(); // the menu is rebuilt
        QVERIFY(first.expired());
        QCOMPARE(generic.GetCurrentCategory()->GetName(), QStringLiteral("椅子"));

        // An Interior filter holds a share of the item driver's tree: a new tree at sign-in replaces it, and
        // the earlier one goes when the filter refreshes.
        m_service.setReply(
            "/api/model/getPvModelCategoryTree",
            TestService::Reply::json("{\"success\":true,\"data\":{\"category\":[{\"id\":700,\"name\":"
                                     "\"商品模型\",\"sub\":[{\"id\":701,\"name\":\"椅子\"}]}]}}"));
        Kiv_Item_DataDriver* items = Kiv_Item_DataDriver::Instance();
        QVERIFY(OnWorker([&] { return items->Api_PV_GetAllCategory(0); }));
        UI_DataFilter_Interior interior(700, QStringLiteral("商品模型"));
        interior.Refresh();
        const std::weak_ptr<MenuItemDataModel> driverTree = interior.GetCategoryTree();
        items->Clear(); // sign-out
        interior.Init();
        QVERIFY(driverTree.expired());

        QVERIFY(OnWorker([&] { return items->Api_PV_GetAllCategory(0); }));
        interior.Refresh();
        const std::weak_ptr<MenuItemDataModel> second = interior.GetCategoryTree();
        QVERIFY(OnWorker(
            [&] { return items->Api_PV_GetAllCategory(0); })); // a second sign-in before the filter refreshed
        QVERIFY(!second.expired());
        QCOMPARE(interior.GetRootCategory()->GetChildCount(), 1);
        interior.Refresh();
        QVERIFY(second.expired());
        QCOMPARE(interior.GetRootCategory()->GetId(), 700);
    }

    // An Interior filter points into the item driver's tree and pages from the design service; a text that
    // names no node leaves its pointers empty and its category as it was.
    void interiorFilter() {
        m_service.setReply(
            "/api/model/getPvModelCategoryTree",
            TestService::Reply::json("{\"success\":true,\"data\":{\"category\":[{\"id\":700,\"name\":"
                                     "\"商品模型\",\"sub\":[{\"id\":701,\"name\":\"椅子\"}]}]}}"));
        QVERIFY(OnWorker([&] { return Kiv_Item_DataDriver::Instance()->Api_PV_GetAllCategory(0); }));
        m_service.setHandler("/design//model/api/page", [](const TestService::Request& r) {
            return TestService::Reply::json("{\"status\":200,\"count\":141,\"results\":[{\"id\":" +
                                            QueryValue(r, "page").toUtf8() + "}]}");
        });
        {
            UI_DataFilter_Interior filter(700, QStringLiteral("商品模型"));
            filter.Refresh();
            QVERIFY(filter.GetRootCategory());
            QCOMPARE(filter.GetRootCategory()->GetChildCount(), 1);
            QCOMPARE(filter.GetArgs().GetCategoryId(), 700);
            QCOMPARE(OnWorker([&] { return filter.RequestTotal(); }), 141);
            QCOMPARE(filter.GetPageCount(), 2);
            filter.SetCurrentPage(2);
            UI_DataFilter::ItemMap page;
            int first = 0;
            OnWorker([&] { return filter.FillPage(page, first); });
            QCOMPARE(Ids(page), QList<int>({2}));
        }
        // The filter is gone, the item driver's node is not.
        const std::shared_ptr<MenuItemDataModel> node =
            Kiv_Item_DataDriver::Instance()->FindCategoryNode(QStringLiteral("商品模型"));
        QVERIFY(node);
        QCOMPARE(node->GetChildCount(), 1);

        UI_DataFilter_Interior missing(706, QStringLiteral("楼盘户型"));
        MenuItemDataModel chosen;
        chosen.SetId(44);
        missing.SetCategory(0, &chosen);
        missing.Refresh();
        QVERIFY(!missing.GetRootCategory());
        QVERIFY(!missing.GetCurrentCategory());
        QCOMPARE(missing.GetArgs().GetCategoryId(), 44);
    }
};

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
