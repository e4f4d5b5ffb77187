#include "IntMiniMain.h"
#include "Kiv_Item_DataDriver.h"
#include "ListTableBase.h"
#include "LogWriter.h"
#include "ReplyBounds.h"
#include "sidebar/CategoryTreeRowParts.h"
#include "sidebar/SideBar_ViewTable.h"
#include "IntMiniMainMenu.h"
#include "IntMiniMainMiddle.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "InteriorRoadTest.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "SampleData.h"
#include "UI_DataFilter.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainMiddle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The first id of the chains below, far above the sample's own categories.
constexpr int kFirstLink = 200000;

// Records the longest time the GUI thread went without running its events while it is alive.
class StallWatch {
public:
    StallWatch() {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_timer.start(5);
    }
    qint64 Longest() const { return qMax(m_longest, m_clock.elapsed()); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_longest = 0;
};

// How many levels lie below node, and the deepest entry, walked without a call per level.
std::pair<int, const MenuItemDataModel*> Deepest(const MenuItemDataModel* node) {
    std::vector<const MenuItemDataModel*> pending{node};
    std::pair<int, const MenuItemDataModel*> deepest{0, node};
    while (!pending.empty()) {
        const MenuItemDataModel* next = pending.back();
        pending.pop_back();
        if (next->GetLevel() - node->GetLevel() > deepest.first)
            deepest = {next->GetLevel() - node->GetLevel(), next};
        for (const MenuItemDataModel* child : next->GetChildren())
            pending.push_back(child);
    }
    return deepest;
}

} // namespace

class TestCategoryTrees : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;

    // A row of the edition shown: the last sign-in's container, cut off, may still wait for its deletion.
    QWidget* Row(const QString& name) const { return m_window->GetContainer()->findChild<QWidget*>(name); }

    // The sample's Generic category list with `count` more entries below the top category of page 301
    // ("商品模型"), ids from kFirstLink, named prefix + their number: a parent chain (each the child of the one
    // before; about 45 bytes a link, so 100,000 links make a list of 4.5 MB) or one wide level of its children,
    // each with `each` children of its own (WideChild).
    enum class Shape { Chain, WideLevel };
    QByteArray GenericListWith(Shape shape, int count, int each = 0) const {
        QByteArray body = "[";
        int top = 0;
        for (const SampleData::Category& c : m_sample.genericCategories()) {
            if (c.parent == SampleData::kGenericRoot && c.name == QStringLiteral("商品模型"))
                top = c.id;
            body += QStringLiteral("{\"id\":%1,\"name\":\"%2\",\"parent\":%3},")
                        .arg(c.id)
                        .arg(c.name)
                        .arg(c.parent)
                        .toUtf8();
        }
        const QByteArray prefix = shape == Shape::Chain ? "L" : "W";
        for (int i = 0; i < count; ++i) {
            const int parent = shape == Shape::Chain && i > 0 ? kFirstLink + i - 1 : top;
            body += "{\"id\":" + QByteArray::number(kFirstLink + i) + ",\"name\":\"" + prefix +
                    QByteArray::number(i) + "\",\"parent\":" + QByteArray::number(parent) + "},";
            for (int j = 0; j < each; ++j)
                body += "{\"id\":" + QByteArray::number(WideChild(count, each, i, j)) + ",\"name\":\"" + prefix +
                        QByteArray::number(i) + "-" + QByteArray::number(j) +
                        "\",\"parent\":" + QByteArray::number(kFirstLink + i) + "},";
        }
        body.chop(1);
        return body + "]";
    }

    // The id of the j-th child of the i-th of `count` wide entries that have `each` children: after the ids
    // of the wide entries.
    static int WideChild(int count, int each, int i, int j) { return kFirstLink + count + i * each + j; }

    // The cut level's row `last` is the last one shown, the cut was logged, and a click on that row chooses
    // its category on the page.
    void CheckLastShownRowChooses(QWidget* list, const QString& rowName, int last, int page, qint64 logStart) {
        QWidget* row = list->findChild<QWidget*>(rowName.arg(last));
        QVERIFY(row);
        QVERIFY(!list->findChild<QWidget*>(rowName.arg(last + 1)));
        QVERIFY(CutLines(logStart) >= 1);
        QMetaObject::invokeMethod(row, "slot_this_clicked");
        UI_DataFilter* filter = Manager()->GetPageDataFilter(page);
        QTRY_VERIFY(filter->GetCurrentCategory() && filter->GetCurrentCategory()->GetId() == last);
    }

    // An Interior category tree whose first top category ("商品模型", page 700) has `count` children, each
    // with `each` children of its own (WideChild).
    static QByteArray WideTree(int count, int each = 0) {
        QByteArray body =
            R"({"success":true,"data":{"category":[{"id":3000,"name":"商品模型","modelNum":1,"sub":[)";
        for (int i = 0; i < count; ++i) {
            body += "{\"id\":" + QByteArray::number(kFirstLink + i) + ",\"name\":\"W" + QByteArray::number(i) +
                    "\",\"modelNum\":1,\"sub\":[";
            for (int j = 0; j < each; ++j)
                body += "{\"id\":" + QByteArray::number(WideChild(count, each, i, j)) + ",\"name\":\"W" +
                        QByteArray::number(i) + "-" + QByteArray::number(j) + "\",\"modelNum\":1,\"sub\":[]},";
            if (each > 0)
                body.chop(1);
            body += "]},";
        }
        body.chop(1);
        return body + "]}]}}";
    }

    // The log's lines about category levels cut to the side bars' cap since `from` bytes.
    static int CutLines(qint64 from) {
        QFile log(LogWriter::LogFilePath());
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return int(log.readAll().mid(from).count("[CategoryTree]"));
    }

    // The list a row of a side bar sits in.
    template <typename List> static List* ListOf(QWidget* row) {
        for (QObject* up = row; up; up = up->parent())
            if (auto* list = qobject_cast<List*>(up))
                return list;
        return nullptr;
    }

    // An Interior category tree whose first top category ("商品模型", page 700) holds a chain nested `levels`
    // deep, each level one object in a "sub" array.
    static QByteArray NestedTree(int levels) {
        QByteArray body =
            R"({"success":true,"data":{"category":[{"id":3000,"name":"商品模型","modelNum":1,"sub":)";
        for (int i = 0; i < levels; ++i)
            body += "[{\"id\":" + QByteArray::number(kFirstLink + i) + ",\"name\":\"L" +
                    QByteArray::number(i) + "\",\"modelNum\":1,\"sub\":";
        body += "[]";
        for (int i = 0; i < levels; ++i)
            body += "}]";
        return body + "}]}}";
    }

    // Signs in to an edition whose category tree gives the root of its model page (301 Generic, 700
    // Interior) `count` more children, each with `each` children of its own, and shows the page's side bar:
    // its list once the first level is built, null when it is not. rowName gets the pattern of the rows'
    // names.
    ListTableBase* ShowWideTree(bool interior, int count, int each, QString& rowName) {
        if (interior) {
            rowName = QStringLiteral("treeRow_%1");
            service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(WideTree(count, each)));
            UseDesignSignIn(false, false);
            SignIn(2, m_sample.account().user, m_sample.account().password);
            auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
            if (!column)
                return nullptr;
            IntMiniMainMiddle* middle = column->GetMiddle();
            QTest::mouseClick(middle->GetIconMenu()->GetButton(700), Qt::LeftButton);
            IntSideBar_ViewTable* list = middle->GetCategoryTree()->GetList();
            const bool built = QTest::qWaitFor([list] { return list->GetBuiltPage() == 700; }, 60000);
            return built && Settled(list, rowName) ? list : nullptr;
        }
        rowName = QStringLiteral("sideBarRow_%1");
        service.setReply("/design//model/api/categoryList",
                         TestService::Reply::json(GenericListWith(Shape::WideLevel, count, each)));
        SignIn(3, m_sample.account().user, m_sample.account().password);
        auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
        if (!container)
            return nullptr;
        container->GetMiniMain()->GetMiddle()->slot_btn_tab_clicked(301);
        if (!QTest::qWaitFor([this] { return Row(QStringLiteral("sideBarRow_%1").arg(kFirstLink)) != nullptr; },
                             60000))
            return nullptr;
        auto* table = ListOf<SideBar_ViewTable>(Row(QStringLiteral("sideBarRow_%1").arg(kFirstLink)));
        return table && Settled(table, rowName) ? table : nullptr;
    }

    // The side bar rebuilt from what it was last asked to show, and the rows of its rebuilds before gone.
    static bool Settled(ListTableBase* list, const QString& rowName) {
        const auto settled = [list, rowName] {
            return list->RunningLoads() == 0 && !list->IsBuildingSlices() && list->GetRowCount() > 0 &&
                   RowsHeld(list, rowName) == list->GetRowCount();
        };
        if (!QTest::qWaitFor(settled, 60000))
            return false;
        // A load that ended has posted its rebuild.
        QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
        return QTest::qWaitFor(settled, 60000);
    }

    // Opens (or closes) a row of a side bar as a click does, and waits until the rows that asks for are built.
    static bool Open(ListTableBase* list, const QString& rowName, int id) {
        QWidget* row = list->findChild<QWidget*>(rowName.arg(id));
        if (!row)
            return false;
        QMetaObject::invokeMethod(row, "slot_this_clicked");
        return QTest::qWaitFor([list] { return !list->IsBuildingSlices(); }, 60000);
    }

    // The rows of every level a side bar holds.
    static int RowsHeld(ListTableBase* list, const QString& rowName) {
        const QString prefix = QStringLiteral("^") + QString(rowName).remove(QStringLiteral("%1"));
        return int(list->findChildren<QWidget*>(QRegularExpression(prefix)).size());
    }

    // The ids of the rows in a row's child container, in the order it shows them.
    static QList<int> ChildIds(ListTableBase* list, const QString& rowName, int id) {
        QList<int> ids;
        QWidget* row = list->findChild<QWidget*>(rowName.arg(id));
        auto* children = row ? row->findChild<QWidget*>(QStringLiteral("children"), Qt::FindDirectChildrenOnly)
                             : nullptr;
        const QString prefix = QString(rowName).remove(QStringLiteral("%1"));
        for (int i = 0; children && i < children->layout()->count(); ++i)
            if (QWidget* child = children->layout()->itemAt(i)->widget())
                if (child->objectName().startsWith(prefix))
                    ids << child->objectName().mid(prefix.size()).toInt();
        return ids;
    }

private slots:
    void initTestCase() {
        SetUpWindow();
        m_sample.Install(service);
    }
    void cleanupTestCase() { TearDownWindow(); }

    // A Generic sign-in with a parent chain in the category list: the tree of page 301 holds every link, or
    // of a list wider than the data layer reads the chain's unbroken start, the side bar shows its three
    // levels, and a category chosen there is the filter's; the next sign-in lets the long tree go. The GUI
    // thread's longest stall is reported.
    void genericSignInWithALongChain_data() {
        QTest::addColumn<int>("links");
        QTest::newRow("20,000 links") << 20000;
        QTest::newRow("100,000 links") << 100000;
        QTest::newRow("the sample list again") << 0;
    }
    void genericSignInWithALongChain() {
        QFETCH(int, links);
        service.setReply("/design//model/api/categoryList",
                         TestService::Reply::json(GenericListWith(Shape::Chain, links)));
        qint64 stalled = 0;
        {
            StallWatch watch;
            SignIn(3, m_sample.account().user, m_sample.account().password);
            stalled = watch.Longest();
        }
        qInfo("%d links: the GUI thread stalled %lld ms at most during the sign-in", links, stalled);

        const std::shared_ptr<MenuItemDataModel> tree = Manager()->GetPageCategoryTree(301);
        QVERIFY(tree);
        const auto [depth, deepest] = Deepest(tree.get());
        if (links == 0) {
            QCOMPARE(depth, 1); // the sample's sub-categories
            return;
        }
        // Four values a link: 100,000 of them are past what the data layer reads of one reply.
        const bool cut = qsizetype(links) * 4 > ReplyValueBound(ReplyKind::Tree);
        if (cut)
            QVERIFY(depth < links && depth > links / 3);
        else
            QCOMPARE(depth, links);
        QCOMPARE(deepest->GetId(), kFirstLink + depth - 1);

        // The side bar of page 301 in the mini column: three levels of the chain as they are opened, none
        // below.
        auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
        QVERIFY(container);
        container->GetMiniMain()->GetMiddle()->slot_btn_tab_clicked(301);
        const QString rowName = QStringLiteral("sideBarRow_%1");
        QTRY_VERIFY_WITH_TIMEOUT(Row(rowName.arg(kFirstLink)), 15000);
        auto* table = ListOf<SideBar_ViewTable>(Row(rowName.arg(kFirstLink)));
        QVERIFY(table);
        QVERIFY(Settled(table, rowName));
        QVERIFY(!table->findChild<QWidget*>(rowName.arg(kFirstLink + 1)));
        QVERIFY(Open(table, rowName, kFirstLink));
        QVERIFY(Open(table, rowName, kFirstLink + 1));
        QVERIFY(table->findChild<QWidget*>(rowName.arg(kFirstLink + 2)));
        QVERIFY(!table->findChild<QWidget*>(rowName.arg(kFirstLink + 3)));

        // The third level chosen: the filter of page 301 now stands on that entry of its own tree.
        QMetaObject::invokeMethod(table->findChild<QWidget*>(rowName.arg(kFirstLink + 2)), "slot_this_clicked");
        UI_DataFilter* filter = Manager()->GetPageDataFilter(301);
        QTRY_VERIFY(filter->GetCurrentCategory() && filter->GetCurrentCategory()->GetId() == kFirstLink + 2);
        QCOMPARE(filter->GetCurrentCategory()->GetLevel(), 3);
    }

    // An Interior sign-in with a category tree nested as deep as a reply may be (the JSON reader refuses
    // deeper nesting, as it does 100,000 levels): the tree of page 700 holds every level and its side bar
    // shows three of them as they are opened, the third one chosen by a click.
    void interiorSignInWithADeepTree() {
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(NestedTree(100000)));
        UseDesignSignIn(false, false);
        SignIn(2, m_sample.account().user, m_sample.account().password);
        QCOMPARE(Manager()->GetPageFilterValue(700), nullptr); // not read: no tree

        constexpr int kLevels = 450;
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(NestedTree(kLevels)));
        SignIn(2, m_sample.account().user, m_sample.account().password);
        MenuItemDataModel* top = Manager()->GetPageFilterValue(700);
        QVERIFY(top);
        QCOMPARE(top->GetId(), 3000);
        const auto [depth, deepest] = Deepest(top);
        QCOMPARE(depth, kLevels);
        QCOMPARE(deepest->GetId(), kFirstLink + kLevels - 1);

        auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        QVERIFY(column);
        IntMiniMainMiddle* middle = column->GetMiddle();
        QTest::mouseClick(middle->GetIconMenu()->GetButton(700), Qt::LeftButton);
        IntSideBar_ViewTable* list = middle->GetCategoryTree()->GetList();
        QTRY_VERIFY_WITH_TIMEOUT(list->GetBuiltPage() == 700 && list->GetRowCount() > 0, 15000);
        const QString rowName = QStringLiteral("treeRow_%1");
        QVERIFY(Settled(list, rowName));
        QVERIFY(!list->findChild<QWidget*>(rowName.arg(kFirstLink + 1)));
        QVERIFY(Open(list, rowName, kFirstLink));
        QVERIFY(Open(list, rowName, kFirstLink + 1));
        QVERIFY(list->findChild<QWidget*>(rowName.arg(kFirstLink + 2)));
        QVERIFY(!list->findChild<QWidget*>(rowName.arg(kFirstLink + 3)));

        QMetaObject::invokeMethod(list->findChild<QWidget*>(QStringLiteral("treeRow_%1").arg(kFirstLink + 2)),
                                  "slot_this_clicked");
        UI_DataFilter* filter = Manager()->GetPageDataFilter(700);
        QTRY_VERIFY(filter->GetCurrentCategory() && filter->GetCurrentCategory()->GetId() == kFirstLink + 2);
    }

    // A Generic sign-in whose category list gives the top category of page 301 100,000 children: the tree
    // holds the first of them that the data layer reads of one reply, still far more than the side bar's
    // cap; the side bar of the mini column shows the first up to its cap, built a slice at a time, says so in
    // the log, and the last row shown is chosen by a click. The GUI thread's longest stall is reported.
    void genericSignInWithAWideLevel() {
        constexpr int kChildren = 100000;
        constexpr int cap = CategoryTreeRowParts::kMaxEntriesPerLevel;
        service.setReply("/design//model/api/categoryList",
                         TestService::Reply::json(GenericListWith(Shape::WideLevel, kChildren)));
        const qint64 logStart = QFileInfo(LogWriter::LogFilePath()).size();
        StallWatch watch;
        SignIn(3, m_sample.account().user, m_sample.account().password);
        const std::shared_ptr<MenuItemDataModel> tree = Manager()->GetPageCategoryTree(301);
        QVERIFY(tree);
        int wide = 0;
        for (const MenuItemDataModel* child : tree->GetChildren())
            wide += child->GetId() >= kFirstLink ? 1 : 0;
        QVERIFY(wide > 10 * cap && wide < kChildren);
        const int own = tree->GetChildCount() - wide; // the sample's own first level
        QVERIFY(own >= 0 && own < cap);

        auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
        QVERIFY(container);
        container->GetMiniMain()->GetMiddle()->slot_btn_tab_clicked(301);
        QTRY_VERIFY_WITH_TIMEOUT(Row(QStringLiteral("sideBarRow_%1").arg(kFirstLink)), 15000);
        auto* table = ListOf<SideBar_ViewTable>(Row(QStringLiteral("sideBarRow_%1").arg(kFirstLink)));
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(!table->IsBuildingSlices(), 60000);
        qInfo("%d children: the GUI thread stalled %lld ms at most from the sign-in to the side bar built",
              kChildren, watch.Longest());

        const int last = kFirstLink + cap - own - 1;
        QCOMPARE(table->GetRowCount(), cap);
        CheckLastShownRowChooses(table, QStringLiteral("sideBarRow_%1"), last, 301, logStart);
    }

    // The same in the Interior edition: 100,000 children of the top category of page 700, of which the tree
    // holds those the data layer reads; its category tree shows the first up to the cap, and the last of
    // them is chosen by a click.
    void interiorSignInWithAWideLevel() {
        constexpr int kChildren = 100000;
        constexpr int cap = CategoryTreeRowParts::kMaxEntriesPerLevel;
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(WideTree(kChildren)));
        UseDesignSignIn(false, false);
        const qint64 logStart = QFileInfo(LogWriter::LogFilePath()).size();
        StallWatch watch;
        SignIn(2, m_sample.account().user, m_sample.account().password);
        MenuItemDataModel* top = Manager()->GetPageFilterValue(700);
        QVERIFY(top);
        QVERIFY(top->GetChildCount() > 10 * cap && top->GetChildCount() < kChildren);

        auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        QVERIFY(column);
        IntMiniMainMiddle* middle = column->GetMiddle();
        QTest::mouseClick(middle->GetIconMenu()->GetButton(700), Qt::LeftButton);
        IntSideBar_ViewTable* list = middle->GetCategoryTree()->GetList();
        QTRY_VERIFY_WITH_TIMEOUT(list->GetBuiltPage() == 700 && list->GetRowCount() > 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!list->IsBuildingSlices(), 60000);
        qInfo("%d children: the GUI thread stalled %lld ms at most from the sign-in to the tree built", kChildren,
              watch.Longest());

        const int last = kFirstLink + cap - 1;
        QCOMPARE(list->GetRowCount(), cap);
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("treeRow_%1").arg(kFirstLink)));
        CheckLastShownRowChooses(list, QStringLiteral("treeRow_%1"), last, 700, logStart);
    }

    // 100 children of the page's root, each with 100: the side bar builds the first level only; a row
    // opened shows all its children in order, and one of them chosen becomes the page's category.
    void wideLevelsBuildWhatIsOpened_data() {
        QTest::addColumn<bool>("interior");
        QTest::newRow("Generic") << false;
        QTest::newRow("Interior") << true;
    }
    void wideLevelsBuildWhatIsOpened() {
        QFETCH(bool, interior);
        constexpr int count = 100;
        constexpr int each = 100;
        QString rowName;
        ListTableBase* list = ShowWideTree(interior, count, each, rowName);
        QVERIFY(list);
        QVERIFY(list->findChild<QWidget*>(rowName.arg(kFirstLink + count - 1)));
        QCOMPARE(RowsHeld(list, rowName), list->GetRowCount());

        QVERIFY(Open(list, rowName, kFirstLink + 7));
        QList<int> children;
        for (int j = 0; j < each; ++j)
            children << WideChild(count, each, 7, j);
        QCOMPARE(ChildIds(list, rowName, kFirstLink + 7), children);
        QCOMPARE(RowsHeld(list, rowName), list->GetRowCount() + each);

        const int chosen = WideChild(count, each, 7, each - 1);
        QMetaObject::invokeMethod(list->findChild<QWidget*>(rowName.arg(chosen)), "slot_this_clicked");
        UI_DataFilter* filter = Manager()->GetPageDataFilter(interior ? 700 : 301);
        QTRY_VERIFY(filter->GetCurrentCategory() && filter->GetCurrentCategory()->GetId() == chosen);
        m_sample.Install(service);
    }

    // Wide levels opened one after the other fill the side bar up to its most rows: the row that meets the
    // bound shows what still fits, one opened later nothing, and one log line says so.
    void rowsHeldStayWithinTheBound_data() {
        QTest::addColumn<bool>("interior");
        QTest::newRow("Generic") << false;
        QTest::newRow("Interior") << true;
    }
    void rowsHeldStayWithinTheBound() {
        QFETCH(bool, interior);
        constexpr int count = 4;
        constexpr int each = CategoryTreeRowParts::kMaxEntriesPerLevel;
        constexpr int bound = CategoryTreeRowParts::kMaxRowsHeld;
        QString rowName;
        ListTableBase* list = ShowWideTree(interior, count, each, rowName);
        QVERIFY(list);
        const int levelOne = list->GetRowCount();
        QCOMPARE(RowsHeld(list, rowName), levelOne);
        QVERIFY(levelOne + 2 * each < bound && bound < levelOne + 3 * each);
        const qint64 logStart = QFileInfo(LogWriter::LogFilePath()).size();
        for (int i = 0; i < count; ++i)
            QVERIFY(Open(list, rowName, kFirstLink + i));

        const int fit = bound - levelOne - 2 * each;
        QCOMPARE(RowsHeld(list, rowName), bound);
        QCOMPARE(CutLines(logStart), 1);
        const QList<int> shown = ChildIds(list, rowName, kFirstLink + 2);
        QCOMPARE(shown.size(), fit);
        QCOMPARE(shown.last(), WideChild(count, each, 2, fit - 1));
        QCOMPARE(ChildIds(list, rowName, kFirstLink + 3), QList<int>());

        QMetaObject::invokeMethod(list->findChild<QWidget*>(rowName.arg(shown.last())), "slot_this_clicked");
        UI_DataFilter* filter = Manager()->GetPageDataFilter(interior ? 700 : 301);
        QTRY_VERIFY(filter->GetCurrentCategory() && filter->GetCurrentCategory()->GetId() == shown.last());
        m_sample.Install(service);
    }
};

QTEST_MAIN(TestCategoryTrees)
#include "tst_category_trees.moc"
