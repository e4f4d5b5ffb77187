#include "AllDataDriverManager.h"
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "DataDriver.h"
#include "DispatcherTestSupport.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "ItemsTestSupport.h"
#include "LocalStoreDataDriver.h"
#include "MenuItemDataModel.h"
#include "OnWorker.h"
#include "RawStoreDb.h"
#include "RegisterTransferRoles.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "TransferTestSupport.h"
#include "TransferHistory_DataDriver.h"
#include "UI_DataFilterArgs.h"
#include "UserSetting_DataDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <json/reader.h>
#include <json/value.h>

#include <ctime>
#include <limits>
#include <memory>
#include <vector>

namespace {

SkItem_DataDriver* Catalogue() {
    return SkItem_DataDriver::Instance();
}

// Stands in for the page manager: records the finished model files it is told of.
class FileEndNotifier : public IF_UiNotifier {
public:
    void ShowTip(const QString&) override {}
    void ShowTaskTip(const QString&) override {}
    void ShowCollectionTip(const QString&) override {}
    void SkpFileFinishedLoading(int key, bool ok) override {
        QMutexLocker lock(&mutex);
        ends << QStringLiteral("%1:%2").arg(key).arg(ok);
    }
    QStringList Ends() {
        QMutexLocker lock(&mutex);
        return ends;
    }

private:
    QMutex mutex;
    QStringList ends;
};

QString Line(int level, int id, const QString& name, int kind) {
    return QStringLiteral("%1%2:%3:%4:%5")
        .arg(QString(level * 2, QLatin1Char(' ')))
        .arg(id)
        .arg(name)
        .arg(kind)
        .arg(level);
}

// "id:name:kind:level" for a node and, indented by its level, each node below it, depth first. A node
// whose parent pointer or child count disagrees with where it stands is reported on its own line.
QStringList Tree(const MenuItemDataModel* node) {
    QStringList lines;
    std::vector<const MenuItemDataModel*> pending{node};
    while (!pending.empty()) {
        const MenuItemDataModel* next = pending.back();
        pending.pop_back();
        lines << Line(next->GetLevel(), next->GetId(), next->GetName(), next->GetKind());
        const QList<MenuItemDataModel*> children = next->GetChildren();
        if (next->GetChildCount() != children.size())
            lines << QStringLiteral("wrong child count at %1").arg(next->GetId());
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if ((*it)->GetParent() != next)
                lines << QStringLiteral("wrong parent at %1").arg((*it)->GetId());
            pending.push_back(*it);
        }
    }
    return lines;
}

// The trees as the catalogue built them at first, by a scan of the whole list per level and one call per
// level: the measure of the order, levels and kinds that every build must keep.
void ReferenceChildren(QStringList& lines, int parentId, int level, int kind,
                       const SkItem_DataDriver::CategoryMap& categories, QSet<int>& placed) {
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        if (it.value().GetMenuId() != parentId || placed.contains(it.key()))
            continue;
        placed.insert(it.key());
        lines << Line(level, it.key(), it.value().GetName(), kind);
        ReferenceChildren(lines, it.key(), level + 1, kind, categories, placed);
    }
}

QStringList ReferenceTree(int top, const SkItem_DataDriver::CategoryMap& categories,
                          const QSet<int>& related) {
    QSet<int> placed;
    if (top == 13) {
        QStringList lines{Line(0, -1, QString(), -1)};
        ReferenceChildren(lines, 0, 1, 13, categories, placed);
        return lines;
    }
    if (related.isEmpty())
        return {Line(0, -1, QString(), -1)};
    QStringList lines{Line(0, *related.constBegin(), QString(), -1)};
    placed = related;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        if (!related.contains(it.value().GetMenuId()) || placed.contains(it.key()))
            continue;
        placed.insert(it.key());
        lines << Line(1, it.key(), it.value().GetName(), top);
        ReferenceChildren(lines, it.key(), 2, top, categories, placed);
    }
    return lines;
}

// "id>parent id>parent ...", each entry named after its id.
SkItem_DataDriver::CategoryMap CategoriesOf(const QString& text) {
    SkItem_DataDriver::CategoryMap categories;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int id = pair.section(QLatin1Char('>'), 0, 0).toInt();
        categories.insert(id, FilterMenuValue(id, QStringLiteral("c%1").arg(id),
                                              pair.section(QLatin1Char('>'), 1, 1).toInt()));
    }
    return categories;
}

// A parent chain of the given number of links below the related category 1; the last link is 1's parent,
// so the ids also form one long cycle.
SkItem_DataDriver::CategoryMap Chain(int links) {
    SkItem_DataDriver::CategoryMap categories;
    categories.insert(1, FilterMenuValue(1, QStringLiteral("c1"), links + 1));
    for (int id = 2; id <= links + 1; ++id)
        categories.insert(id, FilterMenuValue(id, QStringLiteral("c%1").arg(id), id - 1));
    return categories;
}

QStringList TreeOf(MenuItemDataModel* root) {
    std::unique_ptr<MenuItemDataModel> owned(root);
    return Tree(root);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A page of catalogue rows with the ids from first on, as the service sends them.
QByteArray CatalogueRows(int first, int count) {
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        body += "{\"id\":" + QByteArray::number(first + i) +
                ",\"name\":\"m\",\"roomtype_ids\":\"\",\"style_ids\":\"\",\"thumb\":\"\",\"max_model\":\"\","
                "\"skp_model\":\"\"}";
    }
    return body + "]";
}

} // namespace

class TestSkItem : public TransferServiceTest {
    Q_OBJECT
    TestService& m_service = service;
    TemporaryHome& m_home = home;
    FakeSignedInUser m_user;
    FileEndNotifier m_notifier;
    QString m_downloads;

    void AnswerCategories(const QByteArray& body, int status = 200) {
        m_service.setReply("/design//model/api/categoryList", TestService::Reply::json(body, status));
    }
    void AnswerMyClassifications(const QByteArray& body) {
        m_service.setReply("/api/model/getModelClassify", TestService::Reply::json(body));
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        // The static host as deployed, a bare host: the download folder then mirrors the address's path.
        qputenv("KIV_HOST_STATIC", service.baseUrl().toUtf8());
        EndpointConstants::Reload();
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        m_user.userId = 3;
        SignedInUser::Register(&m_user);
        IF_UiNotifier::Register(&m_notifier);
        RegisterTransferRoles();
        m_downloads = m_home.filePath(QStringLiteral("downloads"));
        QVERIFY(QDir().mkpath(m_downloads));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_downloads);
        AllDataDriverManager::Instance()->CreateAllDrivers(nullptr);
        TransferHistory_DataDriver::Instance()->LoadFromStore();
    }

    void cleanupTestCase() {
        IF_UiNotifier::Register(nullptr);
        SignedInUser::Register(nullptr);
    }

    void init() { ForgetLastTest(); }

    // After a sign-in, a child of 597 named like a top category stands for it: the tree of top category 8
    // ("室内空间") has that child's id as root and its sub-categories below, in ascending id at every level.
    // A failed request leaves the trees empty.
    void genericTreeFollowsTheRelations() {
        AnswerCategories(
            "[{\"id\":597,\"name\":\"顶级\",\"parent\":0},"
            "{\"id\":40,\"name\":\"室内空间\",\"parent\":597},"
            "{\"id\":44,\"name\":\"客厅\",\"parent\":40},{\"id\":42,\"name\":\"卧室\",\"parent\":40},"
            "{\"id\":43,\"name\":\"床\",\"parent\":42},{\"id\":50,\"name\":\"商品模型\",\"parent\":597},"
            "{\"id\":51,\"name\":\"椅子\",\"parent\":50}]");
        AnswerMyClassifications("{\"success\":true,\"data\":[]}");
        QVERIFY(OnWorker([&] { return Catalogue()->LoadCatalogue(); }));
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(8)),
                 QStringList({QStringLiteral("40::-1:0"), QStringLiteral("  42:卧室:8:1"),
                              QStringLiteral("    43:床:8:2"), QStringLiteral("  44:客厅:8:1")}));
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(1)),
                 QStringList({QStringLiteral("50::-1:0"), QStringLiteral("  51:椅子:1:1")}));
        // A top category whose name has no counterpart.
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(3)), QStringList({QStringLiteral("-1::-1:0")}));

        AnswerCategories("oops", 500);
        QVERIFY(!OnWorker([&] { return Catalogue()->LoadModelCategories(); }));
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(8)), QStringList({QStringLiteral("-1::-1:0")}));
    }

    // Code 13 lists the user's own classifications after "我的所有模型", with their sub-classifications; a
    // failed request still leaves that first entry.
    void myModelsTree() {
        AnswerMyClassifications("{\"success\":true,\"data\":[{\"id\":9,\"name\":\"灯\",\"parentId\":0,"
                                "\"subCategoryList\":[{\"id\":12,\"name\":\"吊灯\",\"parentId\":9}]},"
                                "{\"id\":4,\"name\":\"桌\",\"parentId\":0}]}");
        QVERIFY(OnWorker([&] { return Catalogue()->LoadMyModelCategory(); }));
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(13)),
                 QStringList({QStringLiteral("-1::-1:0"), QStringLiteral("  -1:我的所有模型:13:1"),
                              QStringLiteral("  4:桌:13:1"), QStringLiteral("  9:灯:13:1"),
                              QStringLiteral("    12:吊灯:13:2")}));
        AnswerMyClassifications("{\"success\":false}");
        QVERIFY(!OnWorker([&] { return Catalogue()->LoadMyModelCategory(); }));
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(13)),
                 QStringList({QStringLiteral("-1::-1:0"), QStringLiteral("  -1:我的所有模型:13:1")}));
    }

    // Bad data in which a category is its own ancestor ends: each category is placed once.
    void categoryThatIsItsOwnAncestorEnds() {
        Catalogue()->SetCategoryRelations({{QStringLiteral("建筑模型"), {20}}});
        Catalogue()->SetModelCategories({{20, FilterMenuValue(20, QStringLiteral("a"), 22)},
                                         {21, FilterMenuValue(21, QStringLiteral("b"), 20)},
                                         {22, FilterMenuValue(22, QStringLiteral("c"), 21)},
                                         {23, FilterMenuValue(23, QStringLiteral("d"), 23)}});
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(3)),
                 QStringList({QStringLiteral("20::-1:0"), QStringLiteral("  21:b:3:1"),
                              QStringLiteral("    22:c:3:2")}));
        Catalogue()->SetMyModelCategories({{5, FilterMenuValue(5, QStringLiteral("x"), 0)},
                                           {6, FilterMenuValue(6, QStringLiteral("y"), 7)},
                                           {7, FilterMenuValue(7, QStringLiteral("z"), 6)}});
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(13)),
                 QStringList({QStringLiteral("-1::-1:0"), QStringLiteral("  5:x:13:1")}));
    }

    // Every tree comes out as the first build made it, entry for entry: children in ascending id order at
    // every level, each category once, so ids that form a cycle, a category that is its own parent and
    // parents that are not in the list end the tree as they did.
    void treesKeepTheirShape_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QList<int>>("related");
        QTest::addColumn<quint32>("seed"); // not 0: a random list of that seed instead
        QTest::newRow("three levels, ids out of order")
            << 3 << QStringLiteral("20>597 44>20 42>20 43>42 41>43 45>44 30>597 31>30") << QList<int>{20}
            << 0u;
        QTest::newRow("several related roots")
            << 3 << QStringLiteral("20>0 30>0 21>20 31>30 22>21 32>31 33>30") << QList<int>{20, 30} << 0u;
        QTest::newRow("no related category") << 3 << QStringLiteral("20>0 21>20") << QList<int>{} << 0u;
        QTest::newRow("my models") << 13 << QStringLiteral("-1>0 9>0 4>0 12>9 11>9 15>12 7>4") << QList<int>{}
                                   << 0u;
        QTest::newRow("cycle through the root")
            << 3 << QStringLiteral("20>22 21>20 22>21 23>21") << QList<int>{20} << 0u;
        QTest::newRow("cycle away from the root")
            << 3 << QStringLiteral("20>0 21>20 30>31 31>30 32>31") << QList<int>{20} << 0u;
        QTest::newRow("own parent") << 3 << QStringLiteral("20>0 21>20 22>22 23>21 24>24") << QList<int>{20}
                                    << 0u;
        QTest::newRow("root its own parent") << 3 << QStringLiteral("20>20 21>20") << QList<int>{20} << 0u;
        QTest::newRow("category 0 its own parent")
            << 13 << QStringLiteral("-1>0 0>0 5>0 6>5 7>0") << QList<int>{} << 0u;
        QTest::newRow("cycle through 0") << 13 << QStringLiteral("0>5 5>0 6>5 3>0") << QList<int>{} << 0u;
        QTest::newRow("parents not in the list")
            << 3 << QStringLiteral("20>0 21>20 22>99 23>22 24>-7") << QList<int>{20} << 0u;
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            QTest::addRow("random list %u, related ids", seed) << 3 << QString() << QList<int>{} << seed;
            QTest::addRow("random list %u, my models", seed) << 13 << QString() << QList<int>{} << seed;
        }
    }
    void treesKeepTheirShape() {
        QFETCH(int, top);
        QFETCH(QString, categories);
        QFETCH(QList<int>, related);
        QFETCH(quint32, seed);
        SkItem_DataDriver::CategoryMap list = CategoriesOf(categories);
        QSet<int> ids(related.cbegin(), related.cend());
        if (seed != 0) {
            // Ids and parents from a small range, so that lists hold chains, cycles, own parents and orphans.
            QRandomGenerator random(seed);
            for (int i = 0; i < 400; ++i) {
                const int id = random.bounded(-3, 300);
                const int parent = random.bounded(6) == 0 ? 0 : random.bounded(-3, 320);
                list.insert(id, FilterMenuValue(id, QStringLiteral("c%1").arg(id), parent));
            }
            ids = {0, random.bounded(1, 300)}; // one in six entries sits below 0
        }
        Catalogue()->SetCategoryRelations({{QStringLiteral("建筑模型"), ids}});
        Catalogue()->SetModelCategories(list);
        Catalogue()->SetMyModelCategories(list);
        const QStringList expected = ReferenceTree(top, list, ids);
        QCOMPARE(TreeOf(Catalogue()->FindCategoryNode(top)), expected);
        if (seed != 0)
            QVERIFY(expected.size() > 20); // the random lists give trees worth comparing
    }

    // A parent chain of 100,000 links, about 5 MB as the service sends it, builds and goes without
    // exhausting the stack, and in time that grows with the number of categories, not with its square.
    void longChainBuildsInLinearTime() {
        Catalogue()->SetCategoryRelations({{QStringLiteral("建筑模型"), {1}}});
        // From the list as the request leaves it to the tree let go, in this thread's processor time, which
        // another program holding the processor does not stretch as it stretches the time on the clock; the
        // best of several runs all the same.
        auto timeOf = [](int links) {
            const auto threadNs = [] {
                timespec now{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
                return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
            };
            const SkItem_DataDriver::CategoryMap chain = Chain(links);
            qint64 best = std::numeric_limits<qint64>::max();
            for (int run = 0; run < 7; ++run) {
                const qint64 start = threadNs();
                Catalogue()->SetModelCategories(chain);
                delete Catalogue()->FindCategoryNode(3);
                best = qMin(best, threadNs() - start);
            }
            return best;
        };
        const qint64 tiny = timeOf(5000);
        const qint64 small = timeOf(20000);
        const qint64 middle = timeOf(50000);
        const qint64 large = timeOf(100000);
        qInfo("built and freed: 5,000 links %.1f ms, 20,000 links %.1f ms, 50,000 links %.1f ms, "
              "100,000 links %.1f ms",
              tiny / 1e6, small / 1e6, middle / 1e6, large / 1e6);
        // Twenty times the links: twenty times the time when linear (up to about twice that, as the larger
        // tree no longer fits the caches), 400 times when quadratic.
        QVERIFY2(large < 100 * tiny, qPrintable(QStringLiteral("%1 vs %2 ns").arg(large).arg(tiny)));

        std::unique_ptr<MenuItemDataModel> root(Catalogue()->FindCategoryNode(3));
        QCOMPARE(root->GetId(), 1);
        const MenuItemDataModel* node = root.get();
        int depth = 0;
        while (node->GetChildCount() > 0) {
            QCOMPARE(node->GetChildCount(), 1);
            const MenuItemDataModel* child = node->GetChildren().first();
            QCOMPARE(child->GetParent(), node);
            node = child;
            if (++depth != node->GetLevel() || node->GetId() != depth + 1)
                QFAIL(qPrintable(QStringLiteral("link %1 has level %2, id %3")
                                     .arg(depth)
                                     .arg(node->GetLevel())
                                     .arg(node->GetId())));
        }
        QCOMPARE(depth, 100000);
        QCOMPARE(node->GetKind(), 3);
    }

    // The user's classifications nest as deep as a reply may: every level is kept, each below the one that
    // holds it. Deeper nesting (100,000 levels) is not read at all, and only "我的所有模型" remains.
    void nestedClassifications_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("read");
        QTest::newRow("450 levels") << 450 << true;
        QTest::newRow("100,000 levels") << 100000 << false;
    }
    void nestedClassifications() {
        QFETCH(int, levels);
        QFETCH(bool, read);
        QByteArray body = "{\"success\":true,\"data\":";
        for (int i = 1; i <= levels; ++i)
            body += "[{\"id\":" + QByteArray::number(i) +
                    ",\"name\":\"n\",\"parentId\":" + QByteArray::number(i - 1) + ",\"subCategoryList\":";
        body += "[]";
        for (int i = 0; i < levels; ++i)
            body += "}]";
        AnswerMyClassifications(body + "}");
        QCOMPARE(OnWorker([&] { return Catalogue()->LoadMyModelCategory(); }), read);
        std::unique_ptr<MenuItemDataModel> root(Catalogue()->FindCategoryNode(13));
        QCOMPARE(root->GetChildCount(), read ? 2 : 1);
        QCOMPARE(root->GetChildren().first()->GetName(), QStringLiteral("我的所有模型"));
        if (!read)
            return;
        const MenuItemDataModel* node = root->GetChildren().last();
        for (int level = 1; level < levels; ++level) {
            QCOMPARE(node->GetChildCount(), 1);
            node = node->GetChildren().first();
        }
        QCOMPARE(node->GetId(), levels);
        QCOMPARE(node->GetLevel(), levels);
        QCOMPARE(node->GetChildCount(), 0);
    }

    // The four menus: a root with the menu's kind and name, one entry per list entry. After an offline
    // sign-in the lists come from the local tables.
    void filterMenus_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QStringList>("empty");
        QTest::addColumn<QStringList>("filled");
        QTest::newRow("spaces") << 1 << QStringList({QStringLiteral("-1:所有空间:1:0")})
                                << QStringList({QStringLiteral("-1:所有空间:1:0"),
                                                QStringLiteral("  2:厨房:1:1"),
                                                QStringLiteral("  5:客厅:1:1")});
        QTest::newRow("colours") << 2 << QStringList({QStringLiteral("-1:所有颜色:2:0")})
                                 << QStringList(
                                        {QStringLiteral("-1:所有颜色:2:0"), QStringLiteral("  1:红:2:1")});
        QTest::newRow("styles") << 3 << QStringList({QStringLiteral("-1:所有风格:3:0")})
                                << QStringList({QStringLiteral("-1:所有风格:3:0")});
        QTest::newRow("sub-categories")
            << 100 << QStringList({QStringLiteral("-1:所有小类:100:0")})
            << QStringList({QStringLiteral("-1:所有小类:100:0"), QStringLiteral("  1:门窗:100:1"),
                            QStringLiteral("  2:固定家具:100:1"), QStringLiteral("  3:吊顶:100:1"),
                            QStringLiteral("  4:地面:100:1"), QStringLiteral("  5:造型墙:100:1"),
                            QStringLiteral("  6:移动家具:100:1"), QStringLiteral("  7:陈设饰品:100:1")});
    }
    void filterMenus() {
        QFETCH(int, menu);
        QFETCH(QStringList, empty);
        QFETCH(QStringList, filled);
        auto build = [menu] {
            switch (menu) {
            case 1:
                return Catalogue()->BuildSpaceMenu();
            case 2:
                return Catalogue()->BuildColorMenu();
            case 3:
                return Catalogue()->BuildStyleMenu();
            default:
                return Catalogue()->BuildSubCategoryMenu();
            }
        };
        for (auto setter : {&SkItem_DataDriver::SetSpaces, &SkItem_DataDriver::SetColors,
                            &SkItem_DataDriver::SetStyles, &SkItem_DataDriver::SetInteriorCategories})
            (Catalogue()->*setter)({});
        QCOMPARE(TreeOf(build()), empty);

        RawStoreDb db(QStringLiteral("skitem"));
        db.Exec(QStringLiteral("delete from space"));
        db.Exec(QStringLiteral("delete from color"));
        QVERIFY(db.Exec(QStringLiteral("insert into space (id,name) values (5,'客厅'),(2,'厨房')")));
        QVERIFY(db.Exec(QStringLiteral("insert into color (id,name) values (1,'红')")));
        Catalogue()->LoadCategoriesFromStore();
        QVERIFY(Catalogue()->LoadInteriorCategories());
        QCOMPARE(TreeOf(build()), filled);
    }

    // A texture thumbnail's address comes from the local catalogue, whatever the caller hands over; a model
    // thumbnail is fetched from the caller's address.
    void thumbnailRequests() {
        m_service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(r.path, "image/jpeg");
        });
        RawStoreDb db(QStringLiteral("skitem"));
        QVERIFY(db.Exec(
            QStringLiteral("insert into textures (id,name,length,width,color_id,skin_ctg_id,space_ids,"
                           "style_ids,thumb,third_model_category_id,is_del) values "
                           "(71,'oak',0,0,0,0,'','','%1',0,0)")
                .arg(staticUrl(QStringLiteral("tex/2020/01/02/oak.jpg")))));
        QVERIFY(
            Catalogue()->RequestLoadPicImmediately(2, 71, staticUrl(QStringLiteral("ignored.jpg")), true));
        QVERIFY(Catalogue()->RequestLoadPicImmediately(1, 72, staticUrl(QStringLiteral("m/2020/01/02/m.jpg")),
                                                       false));
        QTRY_COMPARE(m_service.requestCount(), 2);
        QCOMPARE(m_service.requestsTo("/static/tex/2020/01/02/oak.jpg").size(), 1);
        QCOMPARE(m_service.requestsTo("/static/m/2020/01/02/m.jpg").size(), 1);
        QCOMPARE(m_service.requestsTo("/static/ignored.jpg").size(), 0);
        QTRY_VERIFY(!Catalogue()->IsPicLoaderBusy());
        QTRY_COMPARE(db.Row(QStringLiteral("select is_thumb_loaded from textures where id=71")),
                     QStringList({QStringLiteral("1")}));
    }

    // A model download recorded end to end: the page manager records the key and queues the file; the file
    // lands in the download folder, the page manager hears of the end, and the record is stored finished with
    // the path of the stored file.
    void modelDownloadIsRecordedEndToEnd() {
        const QByteArray body(20000, 'k');
        m_service.setReply("/static/upload/2021/03/04/chair.skp",
                           TestService::Reply::raw(body, "application/octet-stream"));
        CacheItemState item;
        item.SetId(88);
        item.SetName(QStringLiteral("chair"));
        item.SetSkpModel(staticUrl(QStringLiteral("upload/2021/03/04/chair.skp")));
        Cache_DataDriver::Instance()->PutItem(item);
        const int key = Cache_DataDriver::DownloadKey(88, 1);

        TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
        QSignalSpy progress(history, &TransferHistory_DataDriver::signal_DownloadProgressChanged);
        QSignalSpy ended(history, &TransferHistory_DataDriver::signal_File_Finishedloading);
        history->AddModelDownloadRecord(key);
        Catalogue()->DownloadSkpFile(2, 88); // the short form does nothing
        QVERIFY(!Catalogue()->IsFileLoaderBusy());
        QVERIFY(Catalogue()->DownloadSkpFile(key, item.GetSkpModel(), false));
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0), QVariantList({key, true}));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), key);
        QCOMPARE(m_notifier.Ends(), QStringList({QStringLiteral("%1:1").arg(key)}));

        const QString file = m_downloads + QStringLiteral("/static/upload/2021/03/04/chair.skp");
        QCOMPARE(ReadFile(file), body);
        QMap<int, TransferHistoryRecord> records;
        history->GetRecords(records);
        const TransferHistoryRecord record = records.last();
        QCOMPARE(record.GetId(), key);
        QCOMPARE(record.GetName(), QStringLiteral("SK_chair"));
        QCOMPARE(record.GetLocalPath(), file);
        RawStoreDb db(QStringLiteral("skitem"));
        QCOMPARE(db.Row(QStringLiteral("select title,local_path,transfer_type,result_type,expand_json from "
                                       "my_transfer_history where record_id=%1")
                            .arg(record.GetRecordId())),
                 QStringList({QStringLiteral("SK_chair"), file, QStringLiteral("2"), QStringLiteral("2"),
                              QString::number(key)}));
    }

    // Cancelling from the history ends a running file as failed, and the record with it.
    void cancelledDownloadFails() {
        TestService::Reply stall =
            TestService::Reply::raw(QByteArray(50000, 's'), "application/octet-stream");
        stall.stallAfter = 100;
        m_service.setReply("/static/upload/2021/03/05/big.skp", stall);
        const int key = 9901;
        TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
        QSignalSpy ended(history, &TransferHistory_DataDriver::signal_File_Finishedloading);
        history->AddModelDownloadRecord(key);
        QVERIFY(
            Catalogue()->DownloadSkpFile(key, staticUrl(QStringLiteral("upload/2021/03/05/big.skp")), true));
        QTRY_VERIFY(Catalogue()->IsFileLoaderBusy());
        history->CancelDownloading(key);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0), QVariantList({key, false}));
        QMap<int, TransferHistoryRecord> records;
        history->GetRecords(records);
        QCOMPARE(records.last().GetResultType(), 3);
        QTRY_VERIFY(!Catalogue()->IsFileLoaderBusy());
    }

    // A file still waiting behind another ends as failed too when cancelled: its record and its tile would
    // otherwise stay "downloading".
    void cancelledQueuedDownloadFails() {
        TestService::Reply stall =
            TestService::Reply::raw(QByteArray(50000, 's'), "application/octet-stream");
        stall.stallAfter = 100;
        m_service.setReply("/static/upload/2021/03/06/first.skp", stall);
        const int running = 9911;
        const int queued = 9912;
        TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
        QSignalSpy ended(history, &TransferHistory_DataDriver::signal_File_Finishedloading);
        history->AddModelDownloadRecord(running);
        QVERIFY(Catalogue()->DownloadSkpFile(running, staticUrl(QStringLiteral("upload/2021/03/06/first.skp")),
                                             true));
        QTRY_VERIFY(Catalogue()->IsFileLoaderBusy());
        history->AddModelDownloadRecord(queued);
        QVERIFY(Catalogue()->DownloadSkpFile(queued, staticUrl(QStringLiteral("upload/2021/03/06/second.skp")),
                                             true));
        history->CancelDownloading(queued);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0), QVariantList({queued, false}));
        QMap<int, TransferHistoryRecord> records;
        history->GetRecords(records);
        QCOMPARE(records.last().GetId(), queued);
        QCOMPARE(records.last().GetResultType(), 3);
        history->CancelDownloading(running);
        QTRY_VERIFY(!Catalogue()->IsFileLoaderBusy());
    }

    // Request code 800 reloads the user's classifications and is answered only when that succeeded.
    void dispatcherCode800_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("answers");
        QTest::newRow("success")
            << QByteArray("{\"success\":true,\"data\":[{\"id\":3,\"name\":\"新\",\"parentId\":0}]}") << 1;
        QTest::newRow("failure") << QByteArray("{\"success\":false}") << 0;
    }
    void dispatcherCode800() {
        QFETCH(QByteArray, reply);
        QFETCH(int, answers);
        AnswerMyClassifications(reply);
        AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
        QSignalSpy answered(dispatcher, &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        dispatcher->slot_data_refresh_request_from_ui(800, true);
        QVERIFY(DispatcherTest::Turn());
        QCOMPARE(m_service.requestsTo("/api/model/getModelClassify").size(), 1);
        QCOMPARE(answered.count(), answers);
        if (answers)
            QCOMPARE(answered.at(0), QVariantList({800}));
        QVERIFY(!dispatcher->PendingCodes().contains(800));
        SkItem_DataDriver::CategoryMap mine;
        Catalogue()->GetMyModelCategories(mine);
        QCOMPARE(mine.value(-1).GetName(), QStringLiteral("我的所有模型"));
        QCOMPARE(mine.contains(3), bool(answers));
    }

    // Logout stops the catalogue loops; the next sign-in lets them run again.
    void logoutStopsTheLoops() {
        AllDataDriverManager::Instance()->Stop();
        QVERIFY(Catalogue()->IsStopped());
        OnWorker([&] { Catalogue()->LoopDownloadModelList(); });
        QCOMPARE(m_service.requestCount(), 0);
        AllDataDriverManager::Instance()->ResumeSkItemLoops();
        QVERIFY(!Catalogue()->IsStopped());
    }

    // The catalogue is paged by id: a full page of 2000 rows asks again from the new largest id, a shorter
    // page or a failed request ends the loop.
    void catalogueLoopsPageById_data() {
        QTest::addColumn<bool>("textures");
        QTest::newRow("models") << false;
        QTest::newRow("textures") << true;
    }
    void catalogueLoopsPageById() {
        QFETCH(bool, textures);
        RawStoreDb db(QStringLiteral("skitem"));
        QVERIFY(db.Exec(textures ? QStringLiteral("delete from textures")
                                 : QStringLiteral("delete from models")));
        const QByteArray path = textures ? "/design/maps/api/list" : "/design/model/api/list";
        m_service.setHandler(path, [](const TestService::Request& r) {
            const int mid =
                QUrlQuery(QString::fromUtf8(r.query)).queryItemValue(QStringLiteral("mid")).toInt();
            if (mid == 0)
                return TestService::Reply::json(CatalogueRows(1, 2000));
            if (mid == 2000)
                return TestService::Reply::json(CatalogueRows(2001, 1999));
            return TestService::Reply::json("bad", 500);
        });
        if (textures)
            OnWorker([&] { Catalogue()->LoopDownloadMapList(); });
        else
            OnWorker([&] { Catalogue()->LoopDownloadModelList(); });
        const QList<TestService::Request> asked = m_service.requestsTo(path);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).query, QByteArray("format=json&mid=0"));
        QCOMPARE(asked.at(1).query, QByteArray("format=json&mid=2000"));
        QCOMPARE(textures ? Catalogue()->GetTextureCount() : Catalogue()->GetModelCount(), 3999);

        // From the largest stored id on, a failed request ends it at once.
        m_service.clearRequests();
        if (textures)
            OnWorker([&] { Catalogue()->LoopDownloadMapList(); });
        else
            OnWorker([&] { Catalogue()->LoopDownloadModelList(); });
        QCOMPARE(m_service.requestsTo(path).size(), 1);
        QCOMPARE(m_service.requestsTo(path).at(0).query, QByteArray("format=json&mid=3999"));
    }

    // A full page that brings no larger id would be asked for without end: the loop stops.
    void fullPageWithoutProgressEnds() {
        m_service.setHandler("/design/model/api/list/update", [](const TestService::Request&) {
            return TestService::Reply::json(CatalogueRows(1, 2000));
        });
        QString time = QStringLiteral("2020-01-02 03:04:05");
        LocalStoreDataDriver::Instance()->LastUpdateTime(1, time, false);
        OnWorker([&] { Catalogue()->LoopUpdateModelList(); });
        const QList<TestService::Request> asked = m_service.requestsTo("/design/model/api/list/update");
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).query, QByteArray("format=json&mid=0&last_time=2020-01-02%2003%3A04%3A05"));
        QCOMPARE(asked.at(1).query, QByteArray("format=json&mid=2000&last_time=2020-01-02%2003%3A04%3A05"));
    }

    // Without a stored time of the last update the update loop fetches nothing and only stores the time.
    void updateLoopWithoutTimeOnlyStoresIt() {
        QString none;
        LocalStoreDataDriver::Instance()->LastUpdateTime(2, none, false);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        OnWorker([&] { Catalogue()->LoopUpdateMapList(); });
        QCOMPARE(m_service.requestCount(), 0);
        QString stored;
        LocalStoreDataDriver::Instance()->LastUpdateTime(2, stored, true);
        const QDateTime at = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(at.isValid() && at >= before.addSecs(-1) && at <= QDateTime::currentDateTime(),
                 qPrintable(stored));
    }

    // The reference lists replace their list in every case and their table only on success.
    void referenceListFetchers() {
        m_service.setReply(
            "/design/roomtype/api/list",
            TestService::Reply::json("[{\"id\":3,\"name\":\"书房\"},{\"id\":1,\"name\":\"厨房\"}]"));
        QVERIFY(OnWorker([&] { return Catalogue()->ApiGetRoomTypeList(); }));
        QCOMPARE(Catalogue()->GetSpaceName(3), QStringLiteral("书房"));
        QMap<int, IdNameRecord> stored;
        QVERIFY(LocalStoreDataDriver::Instance()->GetSpaces(stored));
        QCOMPARE(stored.keys(), QList<int>({1, 3}));

        m_service.setReply("/design/roomtype/api/list", TestService::Reply::json("[]", 500));
        QVERIFY(!OnWorker([&] { return Catalogue()->ApiGetRoomTypeList(); }));
        QCOMPARE(Catalogue()->GetSpaceName(3), QString());
        stored.clear();
        QVERIFY(LocalStoreDataDriver::Instance()->GetSpaces(stored));
        QCOMPARE(stored.keys(), QList<int>({1, 3}));

        m_service.setReply("/design/skin/api/list",
                           TestService::Reply::json("[{\"id\":8,\"name\":\"木纹\",\"parent\":2}]"));
        QVERIFY(OnWorker([&] { return Catalogue()->ApiGetSkinList(); }));
        SkItem_DataDriver::CategoryMap skins;
        Catalogue()->GetTextureCategories(skins);
        QCOMPARE(skins.value(8).GetMenuId(), 2);

        // Relations: an empty part between two ids counts as 0.
        m_service.setReply("/design/model/api/ctg/rel",
                           TestService::Reply::json("{\"室内空间\":\"12,,15\"}"));
        QVERIFY(OnWorker([&] { return Catalogue()->ApiGetCategoryRelations(); }));
        QSet<int> ids;
        Catalogue()->GetRelatedCategoryIds(8, ids);
        QCOMPARE(ids, QSet<int>({12, 0, 15}));
        for (const TestService::Request& r : m_service.requests())
            QCOMPARE(r.query, QByteArray("format=json"));
    }

    // The local search: code 2 searches the texture catalogue, leaving the child list alone for category 0;
    // any other code searches the downloaded models.
    void localSearchChoosesTheTable() {
        RawStoreDb db(QStringLiteral("skitem"));
        QVERIFY(db.Exec(
            QStringLiteral("insert into textures (id,name,length,width,color_id,skin_ctg_id,space_ids,"
                           "style_ids,thumb,third_model_category_id,is_del) values "
                           "(90001,'walnut',0,0,0,0,'','','t.jpg',0,0)")));
        UI_DataFilterArgs args;
        args.SetCode(2);
        args.SetKeyword(QStringLiteral("walnut"));
        args.SetChildList({77});
        QMap<int, ShowItemDataModel> found;
        found.insert(99, ShowItemDataModel());
        QVERIFY(Catalogue()->SearchLocal(args, found));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.value(0).GetId(), 90001);
        QCOMPARE(args.GetChildList(), std::list<int>({77}));

        args.SetCode(0);
        QVERIFY(Catalogue()->SearchLocal(args, found));
        QCOMPARE(found.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSkItem)
#include "tst_skitem.moc"
