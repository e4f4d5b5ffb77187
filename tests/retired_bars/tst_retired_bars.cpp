/*
 * Tests two side widgets of a page, a horizontal category bar and a sliding sort bar, against the
 * real driver singletons in a temporary home. Choose gives the page's filter a small category
 * tree, a bar built on the same page reads it, and Rebuilt triggers the reload and waits until the
 * list's rows stand. The filter is shared by the tests, so cleanup deletes the widgets and then
 * resets it. A test therefore has to choose its category before it reloads a bar, and has to go
 * through Rebuilt before it looks at rows, widths or arrows.
 */
#include "HorizontalBarFilterMenu.h"
#include "HorizontalBar_ViewTable.h"
#include "HorizontalBar_ViewTable_RowItem.h"
#include "Login2_DataDriver.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "SideMemuSortBar.h"
#include "SortBarInnerPage.h"
#include "SortBarInnerPage_RowItem.h"
#include "SortBarInnerPage_ViewTable.h"
#include "TestHome.h"
#include "UI_DataFilter.h"
#include "UiDriverManager.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// initTestCase checks that this page has a data filter, because Choose and cleanup use the
// filter's pointer directly. The test for a page without a chosen category uses 304 instead.
const int kPage = 301;

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// A chosen category of the given level with one child per name; child i has id 2000 + i.
std::unique_ptr<MenuItemDataModel> Category(int level, const QStringList& childNames) {
    auto entry = std::make_unique<MenuItemDataModel>();
    entry->SetId(1101);
    entry->SetLevel(level);
    entry->SetName(QStringLiteral("家具"));
    for (int i = 0; i < childNames.size(); ++i) {
        auto* child = new MenuItemDataModel;
        // With the names of entryClickFiltersThePage the second child gets 2001, and its row is
        // then found as "barRow_2001".
        child->SetId(2000 + i);
        child->SetLevel(level + 1);
        child->SetName(childNames.at(i));
        child->SetParent(entry.get());
        entry->AddChild(child);
    }
    return entry;
}

// Children whose names add up to the given number of characters, ten characters a child at most.
QStringList NamesOfLength(int total) {
    QStringList names;
    // 39 gives names of 10, 10, 10 and 9 characters, so four children; 55 gives five of 10 and one
    // of 5. For 0 the loop does not run and the category stays childless.
    for (int left = total; left > 0; left -= 10)
        names << QString(qMin(left, 10), QLatin1Char('x'));
    return names;
}

// Reloads a list through its worker and waits until the GUI thread has rebuilt it.
bool Rebuilt(ListTableBase* list, const std::function<void()>& reload) {
    // The spy has to exist before the reload starts, or a signal sent during the call would be
    // missed and the wait would run into its timeout.
    QSignalSpy rebuilt(list, &ListTableBase::signal_reload);
    reload();
    // wait() looks for a further signal, so it is skipped when the reload has already sent one.
    if (rebuilt.isEmpty() && !rebuilt.wait(StateWaitMs()))
        return false;
    // The spy may see the signal before a slot queued to the list has run. Delivering the queued
    // calls here lets the rebuild begin; otherwise the poll below could find the list idle before
    // it had started.
    QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
    // A list shown just now rebuilds after its first paint.
    return QTest::qWaitFor([list] { return !list->IsBuildingSlices(); }, StateWaitMs());
}

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace

class TestRetiredBars : public QObject {
    Q_OBJECT

    TemporaryHome home;
    // Tests pass this widget to the bars they make and delete no bar themselves; cleanup deletes
    // just this one. The QPointer turns null with it, so no stale address is left between tests.
    QPointer<QWidget> container;
    // The page's filter takes the test's category as its tree and chooses it.
    void Choose(std::unique_ptr<MenuItemDataModel> chosen) {
        UI_DataFilter* filter = Manager()->GetPageDataFilter(kPage);
        // The address is taken before the move, after which chosen is null.
        MenuItemDataModel* entry = chosen.get();
        // The filter must own the tree before SetCategory hands it a bare pointer into that tree,
        // and the cache is rebuilt last, when tree and choice are both in place.
        filter->AdoptCategoryTree(std::shared_ptr<MenuItemDataModel>(std::move(chosen)));
        filter->SetCategory(0, entry);
        filter->RebuildCache();
    }

    HorizontalBarFilterMenu* NewBar() {
        auto* bar = new HorizontalBarFilterMenu(kPage, container, 0);
        return bar;
    }

    // False as soon as one arrow is hidden. isHidden asks for the widget's own state, so the
    // answer does not depend on whether the parents are on screen.
    static bool ArrowsShown(HorizontalBarFilterMenu* bar) {
        const bool left = !bar->findChild<My_button*>(QStringLiteral("leftArrow"))->isHidden();
        const bool right = !bar->findChild<My_button*>(QStringLiteral("rightArrow"))->isHidden();
        return left && right;
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        // The temporary home is entered before the drivers are first asked for, so that they start
        // out in it and not in the user's own home.
        home.Enter();
        // The row's click signal carries this pointer type, and the test reads it back out of the
        // spy's QVariant.
        qRegisterMetaType<MenuItemDataModel*>();
        Login2_DataDriver::Instance()->SetLoginMode(3);
        QThread* worker = QThread::create([] { Manager()->BuildPageTitles(); });
        worker->start();
        // The titles are built on another thread, and the filter check below needs them finished.
        worker->wait();
        delete worker;
        QVERIFY(Manager()->GetPageDataFilter(kPage));
    }

    void init() {
        container = new QWidget;
        container->resize(900, 600);
        container->show();
    }

    void cleanup() {
        // The widgets go first, while the category tree they were built from still exists.
        delete container;
        // The filter lets go of the test's tree.
        Manager()->GetPageDataFilter(kPage)->Init();
    }

    // ---- Horizontal category bar ----

    void barWidthFollowsChildNames_data() {
        // A line is 20 pixels per character and at least 780 wide: 39 characters give 780 and just
        // fit, 40 give 800 and bring the arrows, 55 give 1100. The rows are the children and one
        // more for the category itself, so 39 characters in four names make 5 rows, and 55 in six
        // names make 7. At level 1, or without children, no row is made, not even the category's
        // own.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("arrows");
        QTest::newRow("39 characters fit") << 2 << 39 << 5 << 780 << false;
        QTest::newRow("40 characters overflow") << 2 << 40 << 5 << 800 << true;
        QTest::newRow("deeper level") << 3 << 55 << 7 << 1100 << true;
        QTest::newRow("level 1 shows nothing") << 1 << 55 << 0 << 780 << false;
        QTest::newRow("no children") << 2 << 0 << 0 << 780 << false;
    }

    void barWidthFollowsChildNames() {
        QFETCH(int, level);
        QFETCH(int, characters);
        QFETCH(int, rows);
        QFETCH(int, width);
        QFETCH(bool, arrows);
        Choose(Category(level, NamesOfLength(characters)));
        HorizontalBarFilterMenu* bar = NewBar();
        HorizontalBar_ViewTable* list = bar->GetList();
        // A wide line first, so that each case shows the arrows going away as well as coming.
        bar->slot_show_move_button(!arrows);

        QVERIFY(Rebuilt(list, [bar] { bar->Reload(); }));
        QCOMPARE(list->GetRowCount(), rows);
        QCOMPARE(list->width(), width);
        QCOMPARE(ArrowsShown(bar), arrows);
        if (rows > 0) {
            // The first entry is the chosen category itself: "全部" at level 2, its own name deeper.
            auto* first = list->findChild<HorizontalBar_ViewTable_RowItem*>(QStringLiteral("barRow_1101"));
            QVERIFY(first);
            QCOMPARE(first->GetText(), level == 2 ? QStringLiteral("全部") : QStringLiteral("家具"));
        }
    }

    void barWithoutChosenCategoryIsEmpty() {
        HorizontalBarFilterMenu* bar = new HorizontalBarFilterMenu(304, container, 0);
        QVERIFY(!Manager()->GetPageArgs(304));
        // Even with nothing to show the reload has to send its signal, or Rebuilt would time out.
        QVERIFY(Rebuilt(bar->GetList(), [bar] { bar->Reload(); }));
        QCOMPARE(bar->GetList()->GetRowCount(), 0);
        QVERIFY(!ArrowsShown(bar));
    }

    void arrowsScrollBy30UpToEitherEnd() {
        // 50 characters: a 1000-pixel line, 220 pixels of it beyond the window.
        Choose(Category(2, NamesOfLength(50)));
        HorizontalBarFilterMenu* bar = NewBar();
        HorizontalBar_ViewTable* list = bar->GetList();
        QVERIFY(Rebuilt(list, [bar] { bar->Reload(); }));
        QCOMPARE(list->width(), 1000);
        auto* left = bar->findChild<My_button*>(QStringLiteral("leftArrow"));
        auto* right = bar->findChild<My_button*>(QStringLiteral("rightArrow"));

        // At the left end a click to the left has nowhere to go.
        Click(left);
        QCOMPARE(list->x(), 0);
        QList<int> positions;
        for (int i = 0; i < 9; ++i) {
            Click(right);
            positions << list->x();
        }
        // Seven steps of 30 reach -210. The eighth would give -240 and is held at 780 - 1000 =
        // -220, where the ninth stays too.
        QCOMPARE(positions, (QList<int>{-30, -60, -90, -120, -150, -180, -210, -220, -220}));
        positions.clear();
        for (int i = 0; i < 9; ++i) {
            Click(left);
            positions << list->x();
        }
        // The way back starts from -220, so the positions are no multiples of 30 until the last
        // step is cut short: -10 + 30 is held at 0.
        QCOMPARE(positions, (QList<int>{-190, -160, -130, -100, -70, -40, -10, 0, 0}));
    }

    void entryClickFiltersThePage() {
        Choose(Category(2, {QStringLiteral("沙发"), QStringLiteral("床")}));
        MenuItemDataModel* chosen = Manager()->GetPageDataFilter(kPage)->GetRootCategory();
        MenuItemDataModel* bed = chosen->GetChildren().at(1);
        HorizontalBarFilterMenu* bar = NewBar();
        HorizontalBar_ViewTable* list = bar->GetList();
        QVERIFY(Rebuilt(list, [bar] { bar->Reload(); }));
        auto* all = list->findChild<HorizontalBar_ViewTable_RowItem*>(QStringLiteral("barRow_1101"));
        auto* bedRow = list->findChild<HorizontalBar_ViewTable_RowItem*>(QStringLiteral("barRow_2001"));
        QVERIFY(all && bedRow);

        // The signal's arguments are the page, the entry's id and the entry itself.
        QSignalSpy bedClicks(bedRow, &HorizontalBar_ViewTable_RowItem::signal_this_clicked);
        Click(bedRow);
        QCOMPARE(bedClicks.count(), 1);
        QCOMPARE(bedClicks.at(0).at(0).toInt(), kPage);
        QCOMPARE(bedClicks.at(0).at(1).toInt(), 2001);
        QCOMPARE(Manager()->GetPageArgs(kPage), bed);

        // "全部" reports the chosen category itself, which the page manager takes back.
        QSignalSpy allClicks(all, &HorizontalBar_ViewTable_RowItem::signal_this_clicked);
        Click(all);
        QCOMPARE(allClicks.count(), 1);
        QCOMPARE(allClicks.at(0).at(1).toInt(), 1101);
        QCOMPARE(allClicks.at(0).at(2).value<MenuItemDataModel*>(), chosen);
        QCOMPARE(Manager()->GetPageArgs(kPage), chosen);
    }

    // ---- Sort side bar ----

    void sortBarSlidesItsLevelsInTurn() {
        Choose(Category(2, {QStringLiteral("沙发"), QStringLiteral("床"), QStringLiteral("桌子")}));
        // The first child has children of its own and shows the arrow.
        Manager()->GetPageDataFilter(kPage)->GetRootCategory()->GetChildren().at(0)->AddChild(new MenuItemDataModel);
        auto* bar = new SideMemuSortBar(container, kPage);
        SortBarInnerPage* first = bar->GetFirstPage();
        SortBarInnerPage* second = bar->GetSecondPage();
        QCOMPARE(bar->width(), 190);
        QVERIFY(second->isHidden());

        // The page that slides in, the page that must be hidden afterwards, and the page number
        // the bar then reports.
        struct Step {
            SortBarInnerPage* in;
            SortBarInnerPage* out;
            int current;
        };
        // The two pages take turns, so the third change uses the second page again after it has
        // been hidden once. It is also the page whose rows are checked after the loop.
        for (const Step& step : {Step{second, first, 2}, Step{first, second, 1}, Step{second, first, 2}}) {
            QVERIFY(
                Rebuilt(step.in->GetList(), [bar] { bar->slot_menu_change(QStringLiteral("家具"), true); }));
            QCOMPARE(bar->GetCurrentPage(), step.current);
            QVERIFY(step.out->isHidden());
            QVERIFY(!step.in->isHidden());
            auto* slide = step.in->findChild<QPropertyAnimation*>();
            QVERIFY(slide);
            QCOMPARE(slide->duration(), 200);
            // The page starts one bar width, 190 pixels, to the right and ends flush with the left
            // edge; only x changes.
            QCOMPARE(slide->startValue().toRect(), QRect(190, 0, 190, 584));
            QCOMPARE(slide->endValue().toRect(), QRect(0, 0, 190, 584));
            QTRY_COMPARE(step.in->geometry(), QRect(0, 0, 190, 584));
            // The animation is gone once it has run.
            QTRY_VERIFY(!step.in->findChild<QPropertyAnimation*>());
        }

        SortBarInnerPage_ViewTable* list = second->GetList();
        QCOMPARE(list->GetRowCount(), 3);
        // Sort rows are named by their position in the list, not by the category's id as in the
        // horizontal bar.
        auto arrowShown = [list](int position) {
            auto* row =
                list->findChild<SortBarInnerPage_RowItem*>(QStringLiteral("sortRow_%1").arg(position));
            return !row->findChild<QWidget*>(QStringLiteral("arrow"))->isHidden();
        };
        QVERIFY(arrowShown(0));
        QVERIFY(!arrowShown(1));
        QVERIFY(!arrowShown(2));
        QVERIFY(!second->findChild<My_button*>(QStringLiteral("back"))->isHidden());
        QCOMPARE(second->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("家具"));
    }

    void sortBarFrontLevelHasNoBackButton() {
        Choose(Category(2, {}));
        auto* bar = new SideMemuSortBar(container, kPage);
        SortBarInnerPage* first = bar->GetFirstPage();
        // Opening the front level fills the first page in place: the current page stays 1, there
        // is no slide and nothing to go back to.
        QVERIFY(Rebuilt(first->GetList(), [bar] { bar->OpenFront(QStringLiteral("分类")); }));
        QCOMPARE(bar->GetCurrentPage(), 1);
        QCOMPARE(first->GetList()->GetRowCount(), 0);
        QVERIFY(first->findChild<My_button*>(QStringLiteral("back"))->isHidden());
        QVERIFY(!first->findChild<QPropertyAnimation*>());
    }
};

// The class with Q_OBJECT stands in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestRetiredBars)
#include "tst_retired_bars.moc"
