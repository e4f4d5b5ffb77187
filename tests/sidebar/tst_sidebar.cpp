#include "C_TextButton.h"
#include "OnWorker.h"
#include "sidebar/CategoryTreeRowParts.h"
#include "LogWriter.h"
#include "tags/IntTags_Show_List.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MarkupCheck.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MenuItemDataModel.h"
#include "MyButtonAlphaBack.h"
#include "RegisterBrowseMakers.h"
#include "RegisterTransferRoles.h"
#include "mini/MiniMainMyCollectionsMenu.h"
#include "sidebar/SideBar_ViewTable.h"
#include "sidebar/SideBar_ViewTable_RowItem.h"
#include "sidebar/SideBar_ViewTable_RowItem_Son.h"
#include "sidebar/SideBarFilterMenu.h"
#include "SignedInServiceTest.h"
#include "SkItem_DataDriver.h"
#include "tags/Tags_Show_List.h"
#include "tags/Tags_Show_RowItem.h"
#include "tags/Tags_Show_ViewTable.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/MyUiMyTagsList_Row.h"
#include "UI_DataFilter.h"
#include "UiDriverManager.h"
#include "WorkerCallsSettled.h"

#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// The catalogue behind the filters of pages 301 (top category 1) and 305 (top category 5):
//   301: 1101 with 1201 (leaves 1301-1303), 1202, 1203, 1204; 1102 without children
//   305: 5101, 5102 (a name that is markup)
SkItem_DataDriver::CategoryMap Catalogue() {
    SkItem_DataDriver::CategoryMap categories;
    const auto add = [&categories](int id, const char* name, int parent) {
        categories.insert(id, FilterMenuValue(id, QString::fromUtf8(name), parent));
    };
    add(1000, "商品模型", 597);
    add(1101, "家具", 1000);
    add(1102, "灯具", 1000);
    add(1201, "沙发", 1101);
    add(1202, "床", 1101);
    add(1203, "桌子", 1101);
    add(1204, "柜子", 1101);
    add(1301, "单人沙发", 1201);
    add(1302, "双人沙发", 1201);
    add(1303, "转角沙发", 1201);
    add(5000, "景观园林", 597);
    add(5101, "植物", 5000);
    categories.insert(5102, FilterMenuValue(5102, MarkupCheck::Hostile(), 5000));
    return categories;
}

// The ids of the entries a wide level adds, far above the catalogue's own.
constexpr int kFirstWide = 100000;

// The id of the j-th child of the i-th of `count` wide entries that have `each` children: after the ids of
// the wide entries.
int WideChild(int count, int each, int i, int j) {
    return kFirstWide + count + i * each + j;
}

// The catalogue with `count` more children below `parent` (ids from kFirstWide), each with `each` children
// of its own (WideChild), the filter of page 305 refreshed from it.
void LoadCatalogue(int parent = 0, int count = 0, int each = 0) {
    SkItem_DataDriver::CategoryMap categories = Catalogue();
    // A third level below 5101 for the wide leaves.
    if (parent == 5201)
        categories.insert(5201, FilterMenuValue(5201, QStringLiteral("乔木"), 5101));
    for (int i = 0; i < count; ++i) {
        categories.insert(kFirstWide + i, FilterMenuValue(kFirstWide + i, QStringLiteral("W%1").arg(i), parent));
        for (int j = 0; j < each; ++j)
            categories.insert(WideChild(count, each, i, j),
                              FilterMenuValue(WideChild(count, each, i, j), QStringLiteral("W%1-%2").arg(i).arg(j),
                                              kFirstWide + i));
    }
    SkItem_DataDriver::Instance()->SetModelCategories(categories);
    SkItem_DataDriver::Instance()->SetCategoryRelations(
        {{QStringLiteral("商品模型"), {1000}}, {QStringLiteral("景观园林"), {5000}}});
    if (UI_DataFilter* filter = Manager()->GetPageDataFilter(305))
        filter->Refresh();
}

void BuildGenericFilters() {
    Login2_DataDriver::Instance()->SetLoginMode(3);
    QThread* worker = QThread::create([] { Manager()->BuildPageTitles(); });
    worker->start();
    worker->wait();
    delete worker;
    for (int page : {301, 302, 305})
        Manager()->GetPageDataFilter(page)->Refresh();
}

// The rows of the wide entries (ids from kFirstWide) in the menu, in no particular order.
QList<QWidget*> WideRows(QWidget* menu) {
    return menu->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^sideBarRow_1\\d{5}$")));
}

// Every row of the menu, of any level.
int RowsHeld(QWidget* menu) {
    return int(menu->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^sideBarRow_"))).size());
}

// The ids of the rows in a row's child container, in the order it shows them.
QList<int> ChildIds(QWidget* row) {
    QList<int> ids;
    auto* children = row->findChild<QWidget*>(QStringLiteral("children"), Qt::FindDirectChildrenOnly);
    for (int i = 0; children && i < children->layout()->count(); ++i)
        if (QWidget* child = children->layout()->itemAt(i)->widget())
            if (child->objectName().startsWith(QLatin1String("sideBarRow_")))
                ids << child->objectName().mid(11).toInt();
    return ids;
}

// The side bars' lines about levels cut to their cap or rows left out, in the log since `from` bytes.
int CutLines(qint64 from) {
    QFile log(LogWriter::LogFilePath());
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(log.readAll().mid(from).count("[CategoryTree]"));
}

qint64 LogSize() {
    return QFileInfo(LogWriter::LogFilePath()).size();
}

template <typename T = QWidget> T* Row(QWidget* menu, int id) {
    return menu->findChild<T*>(QStringLiteral("sideBarRow_%1").arg(id));
}

bool HasBackground(QWidget* row) {
    return !row->palette().brush(QPalette::Window).texture().isNull();
}

// A click as the user makes it: the pointer enters the row, presses and releases.
void UserClick(QWidget* row) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(row, &enter);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
}

QString TagReply(const QList<QPair<int, QString>>& tags) {
    QStringList items;
    for (const auto& tag : tags)
        items << QStringLiteral("{\"id\":%1,\"name\":\"%2\"}").arg(tag.first).arg(tag.second);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QList<QPair<int, QString>> Tags(int count, int firstId = 50) {
    QList<QPair<int, QString>> tags;
    for (int i = 0; i < count; ++i)
        tags << qMakePair(firstId + i, QStringLiteral("标签%1").arg(i));
    return tags;
}

} // namespace

class TestSideBar : public SignedInServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_container;

    // The load runs on a worker and may have signalled before the wait begins.
    static bool Waited(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(StateWaitMs()); }

    // Reloads the menu and waits until its rows are rebuilt.
    static bool Reload(SideBarFilterMenu* menu) {
        QSignalSpy rebuilt(menu->GetTable(), &ListTableBase::signal_reload);
        menu->ReloadAsync();
        if (!Waited(rebuilt))
            return false;
        QCoreApplication::sendPostedEvents(menu->GetTable(), QEvent::MetaCall);
        return true;
    }

    // Opens or closes a row of the menu as the user does, and waits until the rows that asks for are built.
    static bool Open(SideBarFilterMenu* menu, int id) {
        QWidget* row = Row(menu, id);
        if (!row)
            return false;
        UserClick(row);
        return QTest::qWaitFor([menu] { return !menu->GetTable()->IsBuildingSlices(); }, StateWaitMs());
    }

    void SetMyTags(const QList<QPair<int, QString>>& tags) {
        service.setReply("/design//tag/api/album/mine", TestService::Reply::json(TagReply(tags).toUtf8()));
    }

    // The tags' answer handed over, and the rows it needs made and shown.
    static bool TagsShown(MyUiMyTagsList* list) {
        return WorkerCallsSettled() &&
               QTest::qWaitFor([list] { return !list->IsBuildingRows(); }, StateWaitMs());
    }

    static QList<MyUiMyTagsList_Row*> VisibleRows(MyUiMyTagsList* list) {
        QList<MyUiMyTagsList_Row*> shown;
        for (int i = 0; i < 100; ++i) {
            auto* row = list->findChild<MyUiMyTagsList_Row*>(QStringLiteral("tagRow_%1").arg(i));
            if (row && !row->isHidden())
                shown << row;
        }
        return shown;
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<MenuItemDataModel*>();
        QVERIFY(EnterSignedIn());
        RegisterTransferRoles();
        Manager()->Init();
        LoadCatalogue();
        BuildGenericFilters();
    }

    void init() {
        ForgetLastTest();
        m_container = new QWidget;
        m_container->resize(300, 600);
        m_container->show();
        Manager()->SetCurrentMainPageId(-1);
    }

    void cleanup() { delete m_container; }

    // ---- Side-bar category menu ----

    void rowsFoldOpenAndReport() {
        auto* menu = new SideBarFilterMenu(301, m_container, false);
        QCOMPARE(menu->width(), 276);
        QVERIFY(Reload(menu));
        QCOMPARE(menu->GetTable()->GetRowCount(), 2);
        QSignalSpy clicks(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);

        auto* furniture = Row<SideBar_ViewTable_RowItem>(menu, 1101);
        QVERIFY(furniture);
        QCOMPARE(furniture->height(), 30);
        QCOMPARE(furniture->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("家具"));

        // Opening reports the category; 4 children of 25 pixels.
        UserClick(furniture);
        QCOMPARE(furniture->height(), 130);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 301);
        QCOMPARE(clicks.at(0).at(1).toInt(), 1101);
        QCOMPARE(clicks.at(0).at(2).value<MenuItemDataModel*>()->GetName(), QStringLiteral("家具"));

        // Folding reports nothing.
        UserClick(furniture);
        QCOMPARE(furniture->height(), 30);
        QVERIFY(furniture->IsFolded());
        QCOMPARE(clicks.count(), 1);

        UserClick(furniture);
        QCOMPARE(clicks.count(), 2);
        // A child with 3 leaves of 24 pixels grows its first-level row by 72.
        auto* sofas = Row<SideBar_ViewTable_RowItem>(menu, 1201);
        UserClick(sofas);
        QCOMPARE(sofas->height(), 25 + 72);
        QCOMPARE(furniture->height(), 130 + 72);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.at(2).at(1).toInt(), 1201);
        UserClick(sofas);
        QCOMPARE(furniture->height(), 130);
        UserClick(sofas);

        // Selecting a second leaf takes the mark off the first.
        auto* single = Row<SideBar_ViewTable_RowItem_Son>(menu, 1301);
        auto* twin = Row<SideBar_ViewTable_RowItem_Son>(menu, 1302);
        UserClick(single);
        QVERIFY(HasBackground(single));
        QVERIFY(single->IsSelected());
        QCOMPARE(clicks.last().at(1).toInt(), 1301);
        UserClick(twin);
        QVERIFY(!HasBackground(single));
        QVERIFY(!single->IsSelected());
        QVERIFY(HasBackground(twin));
        QCOMPARE(clicks.last().at(1).toInt(), 1302);

        // A childless second-level category is highlighted and reported on every click, and loses its mark
        // to the next choice.
        auto* beds = Row<SideBar_ViewTable_RowItem>(menu, 1202);
        QVERIFY(!beds->HasChildren());
        const int before = int(clicks.count());
        UserClick(beds);
        UserClick(beds);
        QCOMPARE(clicks.count(), before + 2);
        QVERIFY(HasBackground(beds));
        QVERIFY(!HasBackground(twin));
        UserClick(single);
        QVERIFY(!HasBackground(beds));

        // So is a childless first-level category: it neither folds nor opens.
        auto* lamps = Row<SideBar_ViewTable_RowItem>(menu, 1102);
        QVERIFY(!lamps->HasChildren());
        UserClick(lamps);
        UserClick(lamps);
        QCOMPARE(clicks.last().at(1).toInt(), 1102);
        QCOMPARE(clicks.count(), before + 5);
        QVERIFY(HasBackground(lamps));
        QCOMPARE(lamps->height(), 30);
        QVERIFY(!HasBackground(single));
        UserClick(beds);
        QVERIFY(!HasBackground(lamps));
    }

    void followingCopyShowsTheCurrentPageAndReportsItsOwnId() {
        auto* menu = new SideBarFilterMenu(301, m_container, true);
        Manager()->SetCurrentMainPageId(305);
        QVERIFY(Reload(menu));
        QVERIFY(!Row(menu, 1101));
        auto* plants = Row<SideBar_ViewTable_RowItem>(menu, 5101);
        QVERIFY(plants);
        QSignalSpy clicks(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        UserClick(plants);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 301);
        QCOMPARE(clicks.at(0).at(1).toInt(), 5101);
    }

    void emptyOrMissingTreesShowNothing_data() {
        QTest::addColumn<int>("pageId");
        QTest::newRow("root without children") << 302;
        QTest::newRow("page without a filter") << 300;
    }
    void emptyOrMissingTreesShowNothing() {
        QFETCH(int, pageId);
        auto* menu = new SideBarFilterMenu(301, m_container, false);
        QVERIFY(Reload(menu));
        QCOMPARE(menu->GetTable()->GetRowCount(), 2);
        menu->SetPageId(pageId);
        QVERIFY(Reload(menu));
        QCOMPARE(menu->GetTable()->GetRowCount(), 0);
        QVERIFY(!Row(menu, 1101));
    }

    // The rows point into the filter's tree; a refresh of the filters replaces it, and the menu rebuilds
    // from the new one.
    void filterRefreshRebuildsFromTheNewTree() {
        auto* menu = new SideBarFilterMenu(301, m_container, false);
        QVERIFY(Reload(menu));
        QSignalSpy rebuilt(menu->GetTable(), &ListTableBase::signal_reload);
        Manager()->GetPageDataFilter(301)->Refresh();
        emit Manager()->Signal_Refresh_MiniMainMiddle_SideBarFilterMenu();
        QVERIFY(Waited(rebuilt));
        QCoreApplication::sendPostedEvents(menu->GetTable(), QEvent::MetaCall);
        QSignalSpy clicks(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        UserClick(Row(menu, 1101));
        QCOMPARE(clicks.count(), 1);
        const MenuItemDataModel* root = Manager()->GetPageFilterValue(301);
        QCOMPARE(clicks.at(0).at(2).value<MenuItemDataModel*>(), root->GetChildren().first());
    }

    // A level with more entries than the cap shows the first of them up to the cap, in order, on whichever
    // level it lies, once the rows above it are opened; the side bar says so in one log line however many
    // levels it cut, and a level at the cap shows every entry and says nothing.
    void wideLevelShowsTheCap_data() {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("opened");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("lines");
        constexpr int cap = CategoryTreeRowParts::kMaxEntriesPerLevel;
        QTest::newRow("first level over the cap") << 5000 << QList<int>{} << cap + 7 << cap - 2 << 1;
        QTest::newRow("second level over the cap") << 5101 << QList<int>{5101} << cap + 1 << cap << 1;
        QTest::newRow("third level over the cap") << 5201 << QList<int>{5101, 5201} << 3 * cap << cap << 1;
        QTest::newRow("second level at the cap") << 5101 << QList<int>{5101} << cap << cap << 0;
    }
    void wideLevelShowsTheCap() {
        QFETCH(int, parent);
        QFETCH(QList<int>, opened);
        QFETCH(int, extra);
        QFETCH(int, shown);
        QFETCH(int, lines);
        LoadCatalogue(parent, extra);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        menu->show();
        const qint64 logStart = LogSize();
        QVERIFY(Reload(menu));
        SideBar_ViewTable* table = menu->GetTable();
        QTRY_VERIFY(!table->IsBuildingSlices());
        for (int id : opened)
            QVERIFY2(Open(menu, id), qPrintable(QString::number(id)));
        LoadCatalogue();

        // The first entries in ascending id order, up to the cap; the first one left out has no row.
        QCOMPARE(WideRows(menu).size(), shown);
        QVERIFY(Row(menu, kFirstWide));
        QVERIFY(Row(menu, kFirstWide + shown - 1));
        QVERIFY(!Row(menu, kFirstWide + shown));
        QCOMPARE(CutLines(logStart), lines);
        if (parent == 5000)
            QCOMPARE(table->GetRowCount(), CategoryTreeRowParts::kMaxEntriesPerLevel);

        // The last row shown stands for its own entry.
        QSignalSpy clicks(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        QMetaObject::invokeMethod(Row(menu, kFirstWide + shown - 1), "slot_this_clicked");
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(1).toInt(), kFirstWide + shown - 1);
        QCOMPARE(clicks.at(0).at(2).value<MenuItemDataModel*>()->GetId(), kFirstWide + shown - 1);
    }

    // A tree of many wide levels builds the rows of the first level only; a row opened shows the rows of
    // its children, all of them and in order, built once however often it is opened; the rows of a level
    // are chosen and marked as ever.
    void openedRowsShowTheirChildren_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("each");
        QTest::addColumn<QList<int>>("clicks"); // the indexes of the wide entries opened or closed, in order
        QTest::newRow("40 x 30, none opened") << 40 << 30 << QList<int>{};
        QTest::newRow("40 x 30, two opened") << 40 << 30 << QList<int>{0, 39};
        QTest::newRow("40 x 30, opened, closed, opened") << 40 << 30 << QList<int>{5, 5, 5};
        QTest::newRow("200 x 160, both levels a slice at a time") << 200 << 160 << QList<int>{3, 199};
    }
    void openedRowsShowTheirChildren() {
        QFETCH(int, count);
        QFETCH(int, each);
        QFETCH(QList<int>, clicks);
        LoadCatalogue(5000, count, each);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        menu->show();
        QVERIFY(Reload(menu));
        SideBar_ViewTable* table = menu->GetTable();
        QTRY_VERIFY(!table->IsBuildingSlices());
        LoadCatalogue();
        QCOMPARE(table->GetRowCount(), 2 + count);
        QCOMPARE(WideRows(menu).size(), count);

        QSet<int> open;
        for (int i : clicks) {
            QVERIFY(Open(menu, kFirstWide + i));
            if (open.contains(i))
                open.remove(i);
            else
                open.insert(i);
        }
        QSet<int> everOpened(clicks.cbegin(), clicks.cend());
        QCOMPARE(WideRows(menu).size(), count + each * everOpened.size());
        for (int i : everOpened) {
            auto* row = Row<SideBar_ViewTable_RowItem>(menu, kFirstWide + i);
            QList<int> children;
            for (int j = 0; j < each; ++j)
                children << WideChild(count, each, i, j);
            QCOMPARE(ChildIds(row), children);
            QCOMPARE(row->IsFolded(), !open.contains(i));
            QCOMPARE(row->height(), open.contains(i) ? 30 + 25 * each : 30);
        }
        if (open.size() < 2)
            return;

        // A child in one branch chosen, then one in another: the first loses its mark.
        const QList<int> branches = open.values();
        auto* first = Row<SideBar_ViewTable_RowItem>(menu, WideChild(count, each, branches.at(0), each - 1));
        auto* second = Row<SideBar_ViewTable_RowItem>(menu, WideChild(count, each, branches.at(1), 0));
        QSignalSpy chosen(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        UserClick(first);
        QVERIFY(HasBackground(first));
        UserClick(second);
        QVERIFY(!HasBackground(first));
        QVERIFY(HasBackground(second));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(1).toInt(), WideChild(count, each, branches.at(1), 0));
        QCOMPARE(chosen.at(1).at(2).value<MenuItemDataModel*>()->GetId(), WideChild(count, each, branches.at(1), 0));
    }

    // A row opened while the first level is still built a slice at a time gets its rows first; the first
    // level goes on after them, each row once and in order.
    void rowOpenedWhileTheFirstLevelIsBuilt() {
        constexpr int count = 300;
        constexpr int each = 200;
        LoadCatalogue(5000, count, each);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        menu->show();
        SideBar_ViewTable* table = menu->GetTable();
        ListTableBase::SetSliceBudgetMs(0); // one row per turn
        QVERIFY(Reload(menu));
        QTRY_VERIFY(Row(menu, kFirstWide));
        UserClick(Row(menu, kFirstWide));
        auto* opened = Row<SideBar_ViewTable_RowItem>(menu, kFirstWide);
        QCOMPARE(opened->GetChildCount(), each);
        QCOMPARE(opened->height(), 30 + 25 * each);
        QTRY_VERIFY(ChildIds(opened).size() > 1);
        QVERIFY(!Row(menu, kFirstWide + count - 1));
        ListTableBase::SetSliceBudgetMs(-1);
        QTRY_VERIFY(!table->IsBuildingSlices());
        LoadCatalogue();

        QList<int> children;
        for (int j = 0; j < each; ++j)
            children << WideChild(count, each, 0, j);
        QCOMPARE(ChildIds(opened), children);
        QStringList top;
        for (QWidget* row : table->Rows())
            top << row->objectName();
        QStringList expected{QStringLiteral("sideBarRow_5101"), QStringLiteral("sideBarRow_5102")};
        for (int i = 0; i < count; ++i)
            expected << QStringLiteral("sideBarRow_%1").arg(kFirstWide + i);
        QCOMPARE(top, expected);
        QCOMPARE(WideRows(menu).size(), count + each);
    }

    // Wide levels opened one after the other fill the side bar up to its most rows, on any level: the row
    // that meets the bound shows as many of its children as still fit, a row opened later none, and one log
    // line says so. The rows shown still choose their own entries.
    void rowsHeldStayWithinTheBound_data() {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("above"); // the rows opened to show the wide entries
        QTest::newRow("second-level rows") << 5000 << QList<int>{};
        QTest::newRow("third-level rows") << 5101 << QList<int>{5101};
    }
    void rowsHeldStayWithinTheBound() {
        QFETCH(int, parent);
        QFETCH(QList<int>, above);
        constexpr int count = 4;
        constexpr int each = CategoryTreeRowParts::kMaxEntriesPerLevel;
        constexpr int bound = CategoryTreeRowParts::kMaxRowsHeld;
        static_assert(bound > 6 + each && bound < 6 + 3 * each, "the third wide entry meets the bound");
        LoadCatalogue(parent, count, each);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        menu->show();
        const qint64 logStart = LogSize();
        QVERIFY(Reload(menu));
        QTRY_VERIFY(!menu->GetTable()->IsBuildingSlices());
        for (int id : above)
            QVERIFY(Open(menu, id));
        // 5101, 5102 and the four wide entries.
        QCOMPARE(RowsHeld(menu), 6);
        for (int i = 0; i < count; ++i)
            QVERIFY(Open(menu, kFirstWide + i));
        LoadCatalogue();

        const int fit = bound - 6 - 2 * each;
        QCOMPARE(RowsHeld(menu), bound);
        QCOMPARE(CutLines(logStart), 1);
        const QList<int> shown = ChildIds(Row(menu, kFirstWide + 2));
        QCOMPARE(shown.size(), fit);
        QCOMPARE(shown.last(), WideChild(count, each, 2, fit - 1));
        QCOMPARE(ChildIds(Row(menu, kFirstWide + 3)), QList<int>());
        QCOMPARE(Row<SideBar_ViewTable_RowItem>(menu, kFirstWide + 3)->GetChildCount(), 0);

        QSignalSpy clicks(menu, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        QMetaObject::invokeMethod(Row(menu, shown.last()), "slot_this_clicked");
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(2).value<MenuItemDataModel*>()->GetId(), shown.last());

        // Rebuilt, the side bar starts again from its first level, with room for what is opened next.
        LoadCatalogue(parent, count, each);
        QVERIFY(Reload(menu));
        // The rows taken out are deleted a slice at a time.
        QTRY_VERIFY(!menu->GetTable()->IsBuildingSlices() &&
                    RowsHeld(menu) == menu->GetTable()->GetRowCount());
        for (int id : above)
            QVERIFY(Open(menu, id));
        QVERIFY(Open(menu, kFirstWide + 3));
        LoadCatalogue();
        QTRY_COMPARE(RowsHeld(menu), 6 + each);
        QCOMPARE(ChildIds(Row(menu, kFirstWide + 3)).size(), each);
    }

    // A rebuild replaces every row, also while an earlier one still builds its rows a slice at a time: the
    // rows left are those of the last tree, each once, in the layout in the order of the tree and before the
    // filler; the rows taken out go.
    void rebuildsKeepTheRightRows() {
        constexpr int cap = CategoryTreeRowParts::kMaxEntriesPerLevel;
        LoadCatalogue(5000, cap);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        menu->show();
        SideBar_ViewTable* table = menu->GetTable();
        const auto layoutOrder = [table] {
            QList<QWidget*> widgets;
            QLayout* layout = table->RowsParent()->layout();
            for (int i = 0; i < layout->count(); ++i)
                widgets << layout->itemAt(i)->widget();
            return widgets;
        };
        const auto shownRows = [table] {
            return QList<QWidget*>(table->Rows().cbegin(), table->Rows().cend());
        };

        // Built whole, slice by slice.
        QVERIFY(Reload(menu));
        QTRY_VERIFY(!table->IsBuildingSlices());
        QCOMPARE(table->GetRowCount(), cap);
        QList<QWidget*> order = layoutOrder();
        QCOMPARE(order.size(), cap + 1);
        QCOMPARE(order.mid(0, cap), shownRows());
        QCOMPARE(order.at(0)->objectName(), QStringLiteral("sideBarRow_5101"));
        QCOMPARE(order.at(cap - 1)->objectName(), QStringLiteral("sideBarRow_%1").arg(kFirstWide + cap - 3));
        QVERIFY(order.last() && !shownRows().contains(order.last())); // the filler

        // Rebuilt once more from the same tree, and again mid-way, each time taking every earlier row out.
        for (int round = 0; round < 2; ++round) {
            ListTableBase::SetSliceBudgetMs(0); // one row per turn
            QVERIFY(Reload(menu));
            QVERIFY(table->IsBuildingSlices());
            QTRY_VERIFY(table->GetRowCount() >= 3);
            ListTableBase::SetSliceBudgetMs(-1);
            QVERIFY(Reload(menu));
            QTRY_VERIFY(!table->IsBuildingSlices());
            QCOMPARE(layoutOrder().mid(0, cap), shownRows());
            QTRY_COMPARE(WideRows(menu).size(), cap - 2);
            QCOMPARE(menu->findChildren<QWidget*>(QStringLiteral("sideBarRow_5101")).size(), 1);
        }

        // A small tree mid-way through a wide one: its rows alone, built at once.
        ListTableBase::SetSliceBudgetMs(0);
        QVERIFY(Reload(menu));
        QTRY_VERIFY(table->GetRowCount() >= 3);
        ListTableBase::SetSliceBudgetMs(-1);
        LoadCatalogue();
        QVERIFY(Reload(menu));
        QVERIFY(!table->IsBuildingSlices());
        QCOMPARE(table->GetRowCount(), 2);
        order = layoutOrder();
        QCOMPARE(order.size(), 3);
        QCOMPARE(order.mid(0, 2), shownRows());
        QCOMPARE(order.at(0)->objectName(), QStringLiteral("sideBarRow_5101"));
        QCOMPARE(order.at(1)->objectName(), QStringLiteral("sideBarRow_5102"));
        QTRY_COMPARE(WideRows(menu).size(), 0);
        QCOMPARE(menu->findChildren<QWidget*>(QStringLiteral("sideBarRow_5101")).size(), 1);
    }

    // A long tree rebuilt while the menu is out of sight makes its rows once the menu is shown, so that they
    // are not all shown at once later; a short one is made at once as before.
    void longTreeOutOfSightWaitsForTheShow() {
        LoadCatalogue(5000, 500);
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        SideBar_ViewTable* table = menu->GetTable();
        QVERIFY(!menu->isVisible());
        QVERIFY(Reload(menu));
        QCOMPARE(table->GetRowCount(), 0);
        QVERIFY(!table->IsBuildingSlices());

        menu->show();
        QTRY_VERIFY(table->GetRowCount() == 502 && !table->IsBuildingSlices());
        LoadCatalogue();
        QVERIFY(Row(menu, kFirstWide + 499));

        // The catalogue without the wide level, rebuilt out of sight: short, so made at once.
        menu->hide();
        QVERIFY(Reload(menu));
        QCOMPARE(table->GetRowCount(), 2);
        QTRY_COMPARE(WideRows(menu).size(), 0);
    }

    // ---- Tag strips ----

    void tagTextGivesOneButtonPerPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("two tags") << "a,b" << QStringList{"a", "b"};
        QTest::newRow("empty part kept") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("no text, no tag") << "" << QStringList{};
        QTest::newRow("one tag") << "现代" << QStringList{"现代"};
    }
    void tagTextGivesOneButtonPerPart() {
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        auto* list = new Tags_Show_List(m_container);
        list->setParent(m_container);
        list->show();
        QSignalSpy rebuilt(list->GetTable(), &ListTableBase::signal_reload);
        list->SetTags(text);
        QVERIFY(Waited(rebuilt));
        QCoreApplication::sendPostedEvents(list->GetTable(), QEvent::MetaCall);
        // Shown just now: the rebuild comes after the list's first paint.
        QTRY_VERIFY(!list->GetTable()->IsBuildingSlices());
        QStringList shown;
        for (QWidget* widget : list->GetTable()->Rows())
            shown << static_cast<Tags_Show_RowItem*>(widget)->GetButton()->findChild<QLabel*>()->text();
        QCOMPARE(shown, buttons);
    }

    void tagButtonWidthFollowsItsText() {
        auto* list = new Tags_Show_List(m_container);
        list->setParent(m_container);
        QSignalSpy rebuilt(list->GetTable(), &ListTableBase::signal_reload);
        list->SetTags(QStringLiteral("现代风格,a"));
        QVERIFY(Waited(rebuilt));
        QCoreApplication::sendPostedEvents(list->GetTable(), QEvent::MetaCall);
        const std::list<QWidget*> rows = list->GetTable()->Rows();
        QCOMPARE(static_cast<Tags_Show_RowItem*>(rows.front())->GetButton()->width(), 70);
        QCOMPARE(static_cast<Tags_Show_RowItem*>(rows.back())->GetButton()->width(), 25);
    }

    void captionAsksToEditOnlyWhenClickable_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<bool>("clickable");
        QTest::newRow("Generic clickable") << false << true;
        QTest::newRow("Generic unclickable") << false << false;
        QTest::newRow("Interior clickable") << true << true;
        QTest::newRow("Interior unclickable") << true << false;
    }
    void captionAsksToEditOnlyWhenClickable() {
        QFETCH(bool, interior);
        QFETCH(bool, clickable);
        IF_Tags_Show_List* list = interior
                                      ? static_cast<IF_Tags_Show_List*>(new IntTags_Show_List(m_container))
                                      : new Tags_Show_List(m_container);
        list->setParent(m_container);
        list->show();
        list->SetTagCaptionClickable(clickable);
        QSignalSpy edits(list, &IF_Tags_Show_List::signal_change_tag);
        auto* caption = list->findChild<C_TextButton*>(QStringLiteral("tagCaption"));
        QCOMPARE(caption->text(), QStringLiteral("标签:"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(edits.count(), clickable ? 1 : 0);
    }

    void interiorStripShowsTheTextAsItIs() {
        IntTags_Show_List list(m_container);
        list.SetTags(QStringLiteral("a,,b"));
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("tagText"))->text(), QStringLiteral("a,,b"));
    }

    // ---- My tags ----

    void myTagsHeightFollowsTheTags_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("three") << 3 << 72;
        QTest::newRow("sixteen fill the list") << 16 << 384;
        QTest::newRow("twenty scroll") << 20 << 385;
    }
    void myTagsHeightFollowsTheTags() {
        QFETCH(int, count);
        QFETCH(int, height);
        SetMyTags(Tags(count));
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("demo"), QStringLiteral("pw"));
        }));
        auto* list = new MyUiMyTagsList(m_container);
        list->show();
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        QCOMPARE(list->height(), height);
        QCOMPARE(list->width(), 280);
        QCOMPARE(VisibleRows(list).size(), count);
        if (count > 16) {
            // The last rows are reached by scrolling.
            auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("tagsScroll"));
            QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QWidget* last = VisibleRows(list).last();
            const QPoint bottom = last->mapTo(scroll->viewport(), QPoint(0, last->height()));
            QVERIFY(bottom.y() <= scroll->viewport()->height());
        }
    }

    void myTagsReloadFromTheCacheAndSelect() {
        SetMyTags({{50, "a"}, {51, "b"}, {57, "c"}, {60, "d"}, {61, "e"}});
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("demo"), QStringLiteral("pw"));
        }));
        auto* list = new MyUiMyTagsList(m_container);
        list->show();
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        QCOMPARE(VisibleRows(list).size(), 5);

        // Once per sign-in: a later reload shows the driver's cache as it stands.
        SetMyTags({{50, "a"}, {51, "b"}, {57, "c"}});
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        QCOMPARE(service.requestsTo("/design//tag/api/album/mine").size(), 1);
        QCOMPARE(VisibleRows(list).size(), 5);
        QVERIFY(OnWorker([&] { return Kiv_UserCollections_DataDriver::Instance()->ApiGetMyTags(); }));
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        const QList<MyUiMyTagsList_Row*> shown = VisibleRows(list);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(list->height(), 72);
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("tagRow_3"))->isHidden());
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("tagRow_4"))->isHidden());

        QSignalSpy clicks(list, &MyUiMyTagsList::signal_btn_Iclicked);
        UserClick(shown.at(2));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        QCOMPARE(clicks.at(0).at(1).toInt(), 57);
        QVERIFY(shown.at(2)->IsSelected());
        UserClick(shown.at(0));
        QVERIFY(!shown.at(2)->IsSelected());
        QVERIFY(!HasBackground(shown.at(2)));
        list->ClearSelection();
        QVERIFY(!shown.at(0)->IsSelected());
        QVERIFY(!HasBackground(shown.at(0)));
    }

    // Category and tag names are the service's texts: shown as they are.
    void serviceNamesShowAsText() {
        auto* menu = new SideBarFilterMenu(305, m_container, false);
        QVERIFY(Reload(menu));
        QVERIFY(Row(menu, 5102));
        SetMyTags({{50, MarkupCheck::Hostile(QStringLiteral("BIGTAG"))}});
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("demo"), QStringLiteral("pw"));
        }));
        auto* tags = new MyUiMyTagsList(m_container);
        tags->ReloadTags();
        QVERIFY(TagsShown(tags));
        QCOMPARE(VisibleRows(tags).size(), 1);
        for (QWidget* shown : {static_cast<QWidget*>(menu), static_cast<QWidget*>(tags)}) {
            QCOMPARE(MarkupCheck::ShownAsMarkup(shown), QStringList());
            QCOMPARE(MarkupCheck::LabelsShowing(shown), 1);
        }
    }

    // ---- The mini column's collections menu ----

    // Its rows are the side bar's own leaf rows: they show the entry names, a click emits the row's page
    // code and keeps that row marked, and marking another row clears the first.
    void collectionsMenuHoldsSideBarRows() {
        RegisterBrowseMakers();
        auto* menu = new MiniMainMyCollectionsMenu(m_container);
        QSignalSpy codes(menu, &MiniMainMyCollectionsMenu::signal_btn_Iclicked);
        QList<SideBar_ViewTable_RowItem_Son*> rows;
        for (int index = 0; index < 3; ++index) {
            rows << qobject_cast<SideBar_ViewTable_RowItem_Son*>(menu->GetRow(index));
            QVERIFY2(rows.last(), qPrintable(QString::number(index)));
            QCOMPARE(rows.last()->objectName(), QStringLiteral("collectionsRow%1").arg(index));
        }
        QCOMPARE(rows.at(0)->findChild<QLabel*>(QStringLiteral("name"))->text(), QStringLiteral("我的相册"));
        QCOMPARE(rows.at(2)->findChild<QLabel*>(QStringLiteral("name"))->text(),
                 QStringLiteral("我的未分类模型"));

        UserClick(rows.at(2));
        QCOMPARE(codes.takeFirst(), (QVariantList{0, 31603}));
        QVERIFY(rows.at(2)->IsSelected() && HasBackground(rows.at(2)));
        menu->SetSelectedRow(0);
        QVERIFY(rows.at(0)->IsSelected());
        QVERIFY(!rows.at(2)->IsSelected() && !HasBackground(rows.at(2)));
        // An index without a row marks nothing.
        menu->slot_this_clicked(5, 7);
        QCOMPARE(codes.takeFirst(), (QVariantList{5, 0}));
        for (SideBar_ViewTable_RowItem_Son* row : rows)
            QVERIFY(!row->IsSelected());
    }

    // One user's tags never show for the next: signing out empties the list, and the next user's sign-in
    // asks the service again.
    void anotherUserSeesOwnTags() {
        SetMyTags({{50, "first"}, {51, "user"}});
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("demo"), QStringLiteral("pw"));
        }));
        auto* list = new MyUiMyTagsList(m_container);
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        QCOMPARE(VisibleRows(list).size(), 2);

        QVERIFY(list->IsLoaded());
        Login_DataDriver::Instance()->Reset();
        QVERIFY(!list->IsLoaded());
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        QCOMPARE(VisibleRows(list).size(), 0);
        QCOMPARE(list->height(), 0);

        service.setReply(
            "/design/clogin/",
            TestService::Reply::json("{\"status\":1,\"token\":\"second-token\",\"nickname\":\"b\"}"));
        SetMyTags({{90, "second"}});
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("b"), QStringLiteral("pw"));
        }));
        list->ReloadTags();
        QVERIFY(TagsShown(list));
        const QList<MyUiMyTagsList_Row*> shown = VisibleRows(list);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0)->GetNode()->GetName(), QStringLiteral("second"));
        const QList<TestService::Request> asked = service.requestsTo("/design//tag/api/album/mine");
        QCOMPARE(asked.size(), 2);
    }
};

QTEST_MAIN(TestSideBar)
#include "tst_sidebar.moc"
