#include "CallExecutor.h"
#include "ListProbe.h"
#include "PoolHeld.h"
#include "TestHome.h"
#include "WidgetTime.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>

// Stands in for the allocator's pass over its heaps in this program: it counts the calls, and walks nothing.
std::atomic<int> g_heapPasses{0};
extern "C" int malloc_trim(size_t) __THROW {
    ++g_heapPasses;
    return 0;
}
#endif

namespace {

// The single-shot calls waiting on the GUI thread's event loop (Qt keeps each as a child of the loop's
// dispatcher until it has run).
QList<QPointer<QObject>> WaitingSingleShots() {
    QList<QPointer<QObject>> waiting;
    for (QObject* child : QAbstractEventDispatcher::instance()->children())
        if (child->inherits("QSingleShotTimer"))
            waiting << child;
    return waiting;
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint pos = QPoint(5, 5)) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void click(QWidget* target) {
    sendMouse(target, QEvent::MouseButtonPress);
    sendMouse(target, QEvent::MouseButtonRelease);
}

// Loads the given records and lets the table rebuild, whichever way its kind rebuilds: a timer table once on
// the tick; a fast-reload table once per load, or once for all the loads whose rebuilds came while it waited
// for the paint of its show. It then holds a row per record.
bool loadAndRebuild(ListTableBase* table, ListProbe& probe, int records) {
    const int before = probe.rebuilds;
    for (int i = 0; i < records; ++i)
        table->ReloadAsync(i);
    if (!QTest::qWaitFor([&] { return table->RunningLoads() == 0; }, StateWaitMs()))
        return false;
    const int most = before + (WidgetTime::Tick(table) > 0 ? 1 : records);
    // Every load has posted its rebuild by now: each runs, or waits for the paint.
    QCoreApplication::sendPostedEvents(table, QEvent::MetaCall);
    return QTest::qWaitFor([&] { return probe.rebuilds > before && !table->IsBuildingSlices(); }, StateWaitMs()) &&
           probe.rebuilds <= most && table->GetRowCount() == probe.loadsEnded;
}

// Calls `painted` for each paint of the widget or a widget inside it, as long as it lives.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* watched, std::function<void()> painted) : m_watched(watched), m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() && m_watched &&
            (object == m_watched || m_watched->isAncestorOf(static_cast<QWidget*>(object))))
            m_painted();
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    std::function<void()> m_painted;
};

// The four bases, as MakeProbeTable names them.
constexpr const char* kKinds[] = {"vertical timer", "vertical fast", "flow timer", "flow fast"};

// Runs a load of the table to its end without a turn of the event loop, so that the rebuild it asks for
// waits, posted, as one whose answer comes within the turn of a click does. A timer table's load asks with
// RebuildSoon, as the tables' own loads do.
bool loadWithoutATurn(ListTableBase* table, const QString& kind, ListProbe& probe, int record) {
    const int loadsBefore = probe.loadsEnded;
    table->ReloadAsync(record);
    QDeadlineTimer loaded(StateWaitMs());
    while ((probe.loadsEnded == loadsBefore || table->RunningLoads() > 0) && !loaded.hasExpired())
        QThread::yieldCurrentThread();
    if (probe.loadsEnded != loadsBefore + 1)
        return false;
    if (kind.endsWith(QLatin1String("timer")))
        table->RebuildSoon();
    return true;
}

// A shown window with one page, as the main window holds its pages.
struct PagedWindow {
    QWidget window;
    QWidget* page = new QWidget(&window);

    PagedWindow() {
        window.resize(400, 300);
        (new QVBoxLayout(&window))->addWidget(page);
        new QVBoxLayout(page);
    }
    // A probe list of the kind on the page, loaded with one record and rebuilt while shown, then the page
    // hidden; null when that fails.
    ListTableBase* ListOnAHiddenPage(const QString& kind, ListProbe& probe) {
        ListTableBase* table = MakeProbeTable(kind, &probe, page);
        page->layout()->addWidget(table);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, StateWaitMs()) || !loadAndRebuild(table, probe, 1))
            return nullptr;
        page->hide();
        QCoreApplication::processEvents();
        return table;
    }
};

// A rows layout that counts how often its items are looked up.
class CountingLayout : public QVBoxLayout {
public:
    QLayoutItem* itemAt(int index) const override {
        ++lookups;
        return QVBoxLayout::itemAt(index);
    }
    mutable qint64 lookups = 0;
};

// A list whose rows layout holds a heading of its own before the rows.
class HeadedTable : public ListTableBase {
public:
    explicit HeadedTable(QWidget* parent) : ListTableBase(parent, false) {
        layout = new CountingLayout;
        BuildFrame(0, layout, false);
        heading = new QWidget;
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);
    }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("row_%1").arg(i));
            row->setFixedHeight(20);
            layout->addWidget(row);
            rows.push_back(row);
        }
        layout->addWidget(fillerWidget, 1);
    }
    void Clear() { ClearRows(); }

    CountingLayout* layout = nullptr;
    QWidget* heading = nullptr;

protected:
    void LoadData(int) override {}
    void RebuildRows() override {}
};

// A shown window of the size given that holds the list alone.
template <class Table>
Table* ShowAlone(QWidget& window, QSize size, int rows) {
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    auto* table = new Table(&window, rows);
    layout->addWidget(table);
    window.show();
    return table;
}

// A shown window whose headed table holds the rows asked for, and those rows.
struct ShownTable {
    QWidget window;
    HeadedTable* table = nullptr;
    QList<QPointer<QWidget>> made;

    explicit ShownTable(int rows) {
        window.resize(300, 400);
        auto* outer = new QVBoxLayout(&window);
        table = new HeadedTable(&window);
        outer->addWidget(table);
        window.show();
        table->Fill(rows);
        QCoreApplication::processEvents();
        for (QWidget* row : table->RowsParent()->findChildren<QWidget*>(
                 QRegularExpression(QStringLiteral("^row_\\d+$")), Qt::FindDirectChildrenOnly))
            made << row;
    }
};

} // namespace

class TestListBases : public QObject {
    Q_OBJECT

    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        WidgetTime::SetManualTicks(true);
    }

    // ---- rebuilds ----

    void timerTablesRebuildByTick_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vertical") << "vertical timer";
        QTest::newRow("flow") << "flow timer";
    }
    void timerTablesRebuildByTick() {
        QFETCH(QString, kind);
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        ListTableBase* table = MakeProbeTable(kind, &probe, parent.get());

        // Born dirty: the first tick rebuilds once with nothing loaded, later ticks do not.
        QCOMPARE(WidgetTime::Tick(table), 1);
        QCOMPARE(probe.rebuilds, 1);
        QCOMPARE(table->GetRowCount(), 0);
        WidgetTime::Tick(table);
        QCOMPARE(probe.rebuilds, 1);

        // Loads that end within one interval fold into one rebuild, which waits for the tick.
        table->ReloadAsync(1);
        table->ReloadAsync(2);
        table->ReloadAsync(3);
        QTRY_COMPARE(table->RunningLoads(), 0);
        QCOMPARE(probe.loadsEnded.load(), 3);
        QCOMPARE(probe.rebuilds, 1);
        WidgetTime::Tick(table);
        QCOMPARE(probe.rebuilds, 2);
        QCOMPARE(table->GetRowCount(), 3);
        WidgetTime::Tick(table);
        QCOMPARE(probe.rebuilds, 2);

        QVERIFY(!probe.loadOnGuiThread);
        QVERIFY(!probe.rebuildOffGuiThread);
    }

    // The rows a slice adds to a shown list are shown with it and laid out together: a list of N new rows is
    // not laid out N times over, once before each row is shown.
    void rowsOfASliceAreLaidOutTogether() {
        constexpr int kRows = 200;
        ListTableBase::SetSliceBudgetMs(10000); // one slice: every row at once
        QWidget window;
        auto* table = ShowAlone<SlicedColumn>(window, QSize(400, 300), kRows);
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        table->RebuildNow();
        ListTableBase::SetSliceBudgetMs(-1);
        const QList<ProbeRow<Father_Table_Row>*> rows = table->ShownRows();
        QCOMPARE(rows.size(), kRows);
        // Shown and placed when the slice ends, not left on top of the first row until the layout request.
        for (auto* row : rows)
            QVERIFY(row->isVisible());
        QVERIFY(rows.first()->geometry().bottom() < rows.last()->geometry().top());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(rows.first()->layoutPasses < 10, qPrintable(QString::number(rows.first()->layoutPasses)));
    }

    void fastTablesRebuildOncePerLoad_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vertical") << "vertical fast";
        QTest::newRow("flow") << "flow fast";
    }
    void fastTablesRebuildOncePerLoad() {
        QFETCH(QString, kind);
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        ListTableBase* table = MakeProbeTable(kind, &probe, parent.get());

        // Never before a load, not even on a timer event of the table's own.
        QCOMPARE(WidgetTime::Tick(table), 0);
        QTimerEvent stray(12345);
        QCoreApplication::sendEvent(table, &stray);
        QCoreApplication::processEvents();
        QCOMPARE(probe.rebuilds, 0);

        table->ReloadAsync(1);
        table->ReloadAsync(2);
        QTRY_COMPARE(probe.rebuilds, 2);
        QCOMPARE(table->GetRowCount(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(probe.rebuilds, 2);
        QVERIFY(!probe.loadOnGuiThread);
        QVERIFY(!probe.rebuildOffGuiThread);
    }

    // A list shown again paints what it holds before it rebuilds, also when the answer of its load is there
    // within the turn that shows it (a page whose reload the same click asked for): the rebuild comes on a
    // turn of its own after that paint, and then it comes.
    void aListShownAgainPaintsBeforeItRebuilds_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : kKinds)
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aListShownAgainPaintsBeforeItRebuilds() {
        QFETCH(QString, kind);
        ListProbe probe;
        PagedWindow window;
        ListTableBase* table = window.ListOnAHiddenPage(kind, probe);
        QVERIFY(table);

        // The load's answer is in before the page shows again, and nothing of the event loop runs between.
        QVERIFY(loadWithoutATurn(table, kind, probe, 7));
        const int rebuildsBefore = probe.rebuilds;
        int rebuildsAtPaint = -1;
        PaintWatch firstPaint(table, [&] {
            if (rebuildsAtPaint < 0)
                rebuildsAtPaint = probe.rebuilds;
        });
        window.page->show();

        QTRY_VERIFY(rebuildsAtPaint >= 0);
        QCOMPARE(rebuildsAtPaint, rebuildsBefore);
        QTRY_COMPARE(probe.rebuilds, rebuildsBefore + 1);
        QCOMPARE(table->GetRowCount(), 2);
    }

    // A list hidden and shown again, and reloaded, before the turn that runs its held rebuild: no rebuild is
    // built in a turn that shows it, the list says that rows are still to come, and it ends with the rows
    // of its last load, rebuilt once, whether it ends shown or hidden.
    void aListShownAgainKeepsItsLastReload_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("endsHidden");
        for (const char* kind : kKinds)
            for (bool endsHidden : {false, true})
                QTest::addRow("%s, ends %s", kind, endsHidden ? "hidden" : "shown")
                    << QString::fromLatin1(kind) << endsHidden;
    }
    void aListShownAgainKeepsItsLastReload() {
        QFETCH(QString, kind);
        QFETCH(bool, endsHidden);
        ListProbe probe;
        PagedWindow window;
        ListTableBase* table = window.ListOnAHiddenPage(kind, probe);
        QVERIFY(table);
        const int rebuildsBefore = probe.rebuilds;

        window.page->show();
        QVERIFY(loadWithoutATurn(table, kind, probe, 7));
        QCoreApplication::sendPostedEvents(table, QEvent::MetaCall); // the load's rebuild, asked for at once
        QCOMPARE(probe.rebuilds, rebuildsBefore);
        QVERIFY(table->IsBuildingSlices());

        window.page->hide();
        window.page->show();
        QVERIFY(loadWithoutATurn(table, kind, probe, 8));
        QCoreApplication::sendPostedEvents(table, QEvent::MetaCall);
        if (endsHidden)
            window.page->hide();
        QCOMPARE(probe.rebuilds, rebuildsBefore);
        QVERIFY(table->IsBuildingSlices());

        QTRY_VERIFY(!table->IsBuildingSlices());
        QCOMPARE(probe.rebuilds, rebuildsBefore + 1);
        QCOMPARE(table->GetRowCount(), 3);
        QCOMPARE(table->isVisible(), !endsHidden);
    }

    void clicksIgnoredWhileBuilding_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vertical timer") << "vertical timer";
        QTest::newRow("vertical fast") << "vertical fast";
        QTest::newRow("flow timer") << "flow timer";
        QTest::newRow("flow fast") << "flow fast";
    }
    void clicksIgnoredWhileBuilding() {
        QFETCH(QString, kind);
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        ListTableBase* table = MakeProbeTable(kind, &probe, parent.get());
        QVERIFY(loadAndRebuild(table, probe, 2));
        QCOMPARE(table->GetRowCount(), 2);

        auto* row = qobject_cast<ListRowBase*>(table->Rows().front());
        QVERIFY(row);
        QSignalSpy clicks(row, &ListRowBase::clicked);
        QSignalSpy presses(row, &ListRowBase::dowm_clicked);
        bool buildingSeen = false;
        probe.duringRebuild = [&] {
            buildingSeen = table->IsBuilding();
            click(row);
        };
        QVERIFY(loadAndRebuild(table, probe, 1));
        QVERIFY(buildingSeen);
        QVERIFY(!table->IsBuilding());
        QCOMPARE(presses.count(), 0);
        QCOMPARE(clicks.count(), 0);
    }

    // ---- a table that goes away while it loads ----

    void goingAwayWhileLoading_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("way");
        for (const char* kind : kKinds) {
            QTest::addRow("%s, parent deleted", kind) << kind << "parent";
            QTest::addRow("%s, deleteLater", kind) << kind << "deleteLater";
        }
    }
    void goingAwayWhileLoading() {
        QFETCH(QString, kind);
        QFETCH(QString, way);
        ListProbe probe;
        probe.holdAtGate = true;
        auto* parent = new QWidget;
        QPointer<ListTableBase> table = MakeProbeTable(kind, &probe, parent);
        parent->show();
        table->ReloadAsync(1);
        QVERIFY(probe.started.tryAcquire(1, StateWaitMs()));
        QCOMPARE(table->RunningLoads(), 1);

        if (way == "parent") {
            delete parent;
        } else {
            table->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The table left the window and waits for its load; it starts no other and rebuilds nothing.
        QVERIFY(table);
        QVERIFY(!table->parent());
        QVERIFY(!table->isVisible());
        table->ReloadAsync(2);
        QCOMPARE(table->RunningLoads(), 1);
        const int rebuilds = probe.rebuilds;
        WidgetTime::Tick(table);

        probe.gate.release();
        QTRY_VERIFY(table.isNull());
        QCOMPARE(probe.loadsEnded.load(), 1);
        QCOMPARE(probe.rebuilds, rebuilds);
        if (way == "deleteLater")
            delete parent;
    }

    // ---- a load is the work of the session that asked for it ----

    // A load asked for in one account's session is that session's work whenever its turn comes, and hands
    // nothing to the table once that session has ended: a load whose turn comes after the next account has
    // signed in never runs, and one under way at the sign-out goes on as the first account's work and has
    // no rows built from it.
    void loadsAreTheWorkOfTheirSession_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("underWay");
        for (const char* kind : kKinds) {
            QTest::addRow("%s, turn after the next sign-in", kind) << kind << false;
            QTest::addRow("%s, under way at the sign-out", kind) << kind << true;
        }
    }
    void loadsAreTheWorkOfTheirSession() {
        QFETCH(QString, kind);
        QFETCH(bool, underWay);
        ListProbe probe;
        probe.holdAtGate = underWay;
        std::unique_ptr<QWidget> parent(new QWidget);
        ListTableBase* table = MakeProbeTable(kind, &probe, parent.get());
        WidgetTime::Tick(table); // a timer table is born dirty: its first rebuild comes before the test
        const int rebuilds = probe.rebuilds;

        AccountSession::Begin(7001, QStringLiteral("token of the first account"));
        const quint64 first = AccountSession::Current().serial;
        PoolHeld pool;
        if (!underWay)
            QVERIFY(pool.Hold());
        table->ReloadAsync(1);
        if (underWay)
            QVERIFY(probe.started.tryAcquire(1, StateWaitMs()));
        AccountSession::End();
        AccountSession::Begin(7002, QStringLiteral("token of the next account"));
        if (underWay)
            probe.gate.release();
        else
            pool.Release();

        QTRY_COMPARE(table->RunningLoads(), 0);
        QCoreApplication::sendPostedEvents();
        WidgetTime::Tick(table);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(probe.loadsEnded.load(), underWay ? 1 : 0);
        if (underWay)
            QCOMPARE(probe.sessionPastGate.load(), first);
        QCOMPARE(probe.rebuilds, rebuilds);
        QCOMPARE(table->GetRowCount(), 0);
        AccountSession::End();
    }

    void goingAwayWhenIdleIsImmediate() {
        ListProbe probe;
        auto* parent = new QWidget;
        QPointer<ListTableBase> table = MakeProbeTable("flow fast", &probe, parent);
        QVERIFY(loadAndRebuild(table, probe, 1));
        delete parent;
        QVERIFY(table.isNull());
    }

    // ---- selection ----

    void selectionStaysSingle() {
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        auto* table = new VerticalTimerTable(&probe, parent.get(), 1, true);
        QVERIFY(loadAndRebuild(table, probe, 2));
        const auto shown = table->ShownRows();
        QCOMPARE(shown.size(), 2);
        auto* a = shown[0];
        auto* b = shown[1];

        QStringList order;
        connect(a, &ListRowBase::clicked, this, [&] { order << "A clicked"; });
        connect(a, &ListRowBase::mouseOut, this, [&] { order << "A out"; });
        connect(b, &ListRowBase::clicked, this, [&] { order << "B clicked"; });
        connect(b, &ListRowBase::mouseOut, this, [&] { order << "B out"; });

        click(a);
        QVERIFY(a->IsSelected());
        click(b);
        QCOMPARE(order, QStringList({"A clicked", "B clicked", "A out"}));
        QVERIFY(!a->IsSelected());
        QVERIFY(b->IsSelected());

        // A press on A and a release outside it still count as a click on A.
        order.clear();
        sendMouse(a, QEvent::MouseButtonPress);
        sendMouse(a, QEvent::MouseButtonRelease, QPoint(-40, 300));
        QCOMPARE(order, QStringList({"A clicked", "B out"}));
        QVERIFY(a->IsSelected());
        QVERIFY(!b->IsSelected());

        // A release without a press is no click.
        order.clear();
        sendMouse(b, QEvent::MouseButtonRelease);
        QVERIFY(order.isEmpty());
    }

    // A click whose handler waits while the list rebuilds (a detail popup waiting on the service while a
    // page's total comes): the clicked row is gone when the handler returns, and none of the new rows is
    // taken as selected by it.
    void rowRebuiltAwayUnderItsClick() {
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        auto* table = new VerticalTimerTable(&probe, parent.get(), 1, true);
        QVERIFY(loadAndRebuild(table, probe, 2));
        QPointer<ListRowBase> clicked = table->ShownRows().value(0);
        QVERIFY(clicked);
        bool rebuilt = false;
        connect(clicked, &ListRowBase::clicked, this, [&] { rebuilt = loadAndRebuild(table, probe, 3); });

        click(clicked);
        QVERIFY(rebuilt);
        QVERIFY(!clicked);
        const auto shown = table->ShownRows();
        QCOMPARE(shown.size(), 5); // the records of both loads
        for (ListRowBase* row : shown)
            QVERIFY(!row->IsSelected());
    }

    void unlinkedAndDisabledRows() {
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        auto* table = new VerticalTimerTable(&probe, parent.get(), 1, true);
        QVERIFY(loadAndRebuild(table, probe, 1));
        auto* linked = table->ShownRows().front();
        click(linked);
        QVERIFY(linked->IsSelected());

        // A row built without its table selects itself and clears nobody.
        ProbeRow<Father_Table_Row> loose(table, false);
        click(&loose);
        QVERIFY(loose.IsSelected());
        QVERIFY(linked->IsSelected());

        // With input off a row ignores the mouse altogether.
        ProbeRow<Father_Table_Row> off(table, true);
        off.SetInputEnabled(false);
        QSignalSpy clicks(&off, &ListRowBase::clicked);
        QSignalSpy presses(&off, &ListRowBase::dowm_clicked);
        click(&off);
        QCOMPARE(clicks.count() + presses.count(), 0);
        QVERIFY(!off.IsSelected());
        QVERIFY(linked->IsSelected());
    }

    // A long list is built a slice at a time across turns of the event loop: every row on screen is whole
    // (none is ever painted before it was filled), the rows come in order, and a new page asked for while
    // slices remain drops them, so that only the new page's rows are left.
    void slicedRowsAreWholeAndANewPageDropsTheRest() {
        ListTableBase::SetSliceBudgetMs(0); // one row per turn
        SlicedRow::paintedUnfilled = 0;
        QWidget window;
        auto* table = ShowAlone<SlicedTable>(window, QSize(400, 300), 30);

        table->ReloadAsync(1);
        QTRY_VERIFY(table->GetRowCount() >= 3);
        QVERIFY(table->IsBuildingSlices());
        QVERIFY(table->GetRowCount() < 30);
        QVERIFY(!table->FillerPlaced());
        const QList<SlicedRow*> partial = table->ShownRows();
        for (int i = 0; i < partial.size(); ++i)
            QCOMPARE(partial.at(i)->Key(), 1000 + i);

        table->ReloadAsync(2);
        QTRY_VERIFY(!table->IsBuildingSlices() && table->GetRowCount() == 30);
        const QList<SlicedRow*> shown = table->ShownRows();
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i)->Key(), 2000 + i);
        QVERIFY(table->FillerPlaced());
        QCOMPARE(table->RowsLayout()->count(), 31);
        // The first page's rows leave too, a slice at a time.
        QTRY_COMPARE(table->findChildren<SlicedRow*>().size(), 30);
        QCOMPARE(SlicedRow::paintedUnfilled, 0);
        ListTableBase::SetSliceBudgetMs(-1);
    }

    // A new page's rows replace those of the page before it row for row, also when the old page leaves a
    // slice at a time: the two pages side by side were the most a list held, and the heap kept that high mark
    // as free memory inside it for the rest of the session (some 20 MB over 30 pages of tiles).
    void aNewPageReplacesTheOldRowForRow() {
        QWidget window;
        auto* table = ShowAlone<SlicedTable>(window, QSize(400, 300), 30);
        table->ReloadAsync(1);
        QTRY_VERIFY(!table->IsBuildingSlices() && table->GetRowCount() == 30);
        QTRY_COMPARE(SlicedRow::alive, 30);

        ListTableBase::SetSliceBudgetMs(0); // one row built or deleted per turn
        SlicedRow::mostAlive = SlicedRow::alive;
        table->ReloadAsync(2);
        QTRY_VERIFY(!table->IsBuildingSlices() && table->GetRowCount() == 30 &&
                    table->ShownRows().first()->Key() == 2000);
        QTRY_COMPARE(SlicedRow::alive, 30);
        ListTableBase::SetSliceBudgetMs(-1);
        QCOMPARE(table->ShownRows().last()->Key(), 2029);
        QCOMPARE(SlicedRow::mostAlive, 30 + 1); // a slice of one row made before one is deleted
    }

    // ---- frame ----

    // Rows let go leave their memory to the allocator, which hands it back as it frees it: nothing walks the
    // heaps for it on the GUI thread, then or on a later turn. After a long list's teardown (or an edition's)
    // that walk held the window 190-640 ms.
    void rowsLetGoStartNoPassOverTheHeaps_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("a few rows, cleared at once") << 3;
        QTest::newRow("5,000 rows, deleted over turns") << 5000;
    }
    void rowsLetGoStartNoPassOverTheHeaps() {
#if !defined(__GLIBC__)
        QSKIP("the allocator's pass over its heaps is glibc's");
#else
        QFETCH(int, rows);
        ShownTable shown(rows);
        HeadedTable* table = shown.table;
        const QList<QPointer<QWidget>>& made = shown.made;
        const QList<QPointer<QObject>> before = WaitingSingleShots();
        g_heapPasses = 0;

        table->Clear();
        QTRY_VERIFY(
            std::all_of(made.cbegin(), made.cend(), [](const QPointer<QWidget>& row) { return !row; }));
        // Whatever the teardown left waiting on the loop runs to its end.
        QList<QPointer<QObject>> left = WaitingSingleShots();
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [&before](const QPointer<QObject>& call) { return before.contains(call); }),
                   left.end());
        QTRY_VERIFY(
            std::all_of(left.cbegin(), left.cend(), [](const QPointer<QObject>& call) { return !call; }));
        QCOMPARE(g_heapPasses.load(), 0);
#endif
    }

    void clearRowsOnEmptyTable() {
        ListProbe probe;
        std::unique_ptr<QWidget> parent(new QWidget);
        auto* table = new FlowFastTable(&probe, parent.get(), 2);
        table->ClearNow();
        table->ClearNow();
        QCOMPARE(table->GetRowCount(), 0);
        QVERIFY(!table->FillerPlaced());

        QVERIFY(loadAndRebuild(table, probe, 2));
        QVERIFY(table->FillerPlaced());
        QCOMPARE(table->RowsLayout()->count(), 3);
        table->ClearNow();
        QVERIFY(!table->FillerPlaced());
        QCOMPARE(table->RowsLayout()->count(), 0);
        QCOMPARE(table->GetRowCount(), 0);
    }

    // Clearing takes the rows and the filler out of the layout and leaves what else it holds; each row is
    // looked up in the layout a bounded number of times, not once per row still there: a long list cleared in
    // a time that grows with the square of its rows held the GUI thread for seconds.
    void clearingLooksUpEachRowOnce_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("5,000 rows") << 5000;
    }
    void clearingLooksUpEachRowOnce() {
        QFETCH(int, rows);
        ShownTable shown(rows);
        HeadedTable* table = shown.table;
        const QList<QPointer<QWidget>>& made = shown.made;
        QCOMPARE(made.size(), rows);

        table->layout->lookups = 0;
        table->Clear();
        QVERIFY2(table->layout->lookups <= 4 * qint64(rows) + 20,
                 qPrintable(QString::number(table->layout->lookups)));
        QCOMPARE(table->GetRowCount(), 0);
        QCOMPARE(table->layout->count(), 1);
        QCOMPARE(table->layout->itemAt(0)->widget(), table->heading);
        // Rows that did not fit into one slice are out of sight and go a slice at a time.
        for (const QPointer<QWidget>& row : made)
            QVERIFY(!row || row->isHidden());
        const auto allGone = [&made] {
            return std::all_of(made.cbegin(), made.cend(), [](const QPointer<QWidget>& row) { return !row; });
        };
        QTRY_VERIFY(allGone());

        // Filled again after the clear: the rows follow the heading, the filler closes them.
        table->Fill(2);
        QCOMPARE(table->layout->count(), 4);
        QCOMPARE(table->layout->itemAt(0)->widget(), table->heading);
        QCOMPARE(table->layout->itemAt(1)->widget()->objectName(), QStringLiteral("row_0"));
        QCOMPARE(table->layout->itemAt(2)->widget()->objectName(), QStringLiteral("row_1"));
    }

    void scrollStyles_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("styled");
        QTest::newRow("0: platform bar") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3: transparent") << 3 << true;
        QTest::newRow("4: platform bar") << 4 << false;
    }
    void scrollStyles() {
        QFETCH(int, style);
        QFETCH(bool, styled);
        ListProbe probe;
        for (const char* kind : {"vertical timer", "flow fast"}) {
            std::unique_ptr<ListTableBase> table(MakeProbeTable(kind, &probe, nullptr, style));
            auto* area = table->findChild<QScrollArea*>();
            QVERIFY(area);
            QCOMPARE(!area->styleSheet().isEmpty(), styled);
            if (styled)
                QVERIFY(
                    area->styleSheet().startsWith(style == 3 ? "QScrollArea{" : "QScrollArea QScrollBar"));
            QCOMPARE(area->viewport()->styleSheet().contains("transparent"), style == 3);
        }
    }

    // ---- flow layout and paging ----

    void flowLayoutPlaces_data() {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("hGap");
        QTest::addColumn<int>("vGap");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("places");
        QTest::addColumn<int>("height");
        QTest::newRow("three of 100 in 250") << 0 << 0 << 0 << QList<int>{100, 100, 100} << 250
                                             << QList<QPoint>{{0, 0}, {100, 0}, {0, 30}} << 60;
        QTest::newRow("margins and gaps") << 5 << 10 << 4 << QList<int>{100, 100, 100} << 260
                                          << QList<QPoint>{{5, 5}, {115, 5}, {5, 39}} << 5 + 30 + 4 + 30 + 5;
        QTest::newRow("over-wide first stays alone")
            << 0 << 0 << 0 << QList<int>{300, 50} << 250 << QList<QPoint>{{0, 0}, {0, 30}} << 60;
        QTest::newRow("over-wide in the middle gets its own line")
            << 0 << 0 << 0 << QList<int>{50, 300, 50} << 250 << QList<QPoint>{{0, 0}, {0, 30}, {0, 60}} << 90;
        QTest::newRow("an exact fit stays on the line")
            << 0 << 0 << 0 << QList<int>{125, 125} << 250 << QList<QPoint>{{0, 0}, {125, 0}} << 30;
        QTest::newRow("empty") << 7 << 0 << 0 << QList<int>{} << 250 << QList<QPoint>{} << 14;
    }
    void flowLayoutPlaces() {
        QFETCH(int, margin);
        QFETCH(int, hGap);
        QFETCH(int, vGap);
        QFETCH(QList<int>, widths);
        QFETCH(int, width);
        QFETCH(QList<QPoint>, places);
        QFETCH(int, height);
        FlowLayout layout(margin, hGap, vGap);
        for (int w : widths)
            layout.addItem(new QSpacerItem(w, 30));
        QCOMPARE(layout.heightForWidth(width), height);
        layout.setGeometry(QRect(0, 0, width, 1000));
        for (int i = 0; i < places.size(); ++i) {
            QCOMPARE(layout.itemAt(i)->geometry().topLeft(), places[i]);
            QCOMPARE(layout.itemAt(i)->geometry().width(), widths[i]);
        }
        int widest = 0;
        for (int w : widths)
            widest = qMax(widest, w);
        QCOMPARE(layout.minimumSize(), QSize(widest + 2 * margin, (widths.isEmpty() ? 0 : 30) + 2 * margin));
        QCOMPARE(layout.sizeHint(), layout.minimumSize());
        QCOMPARE(layout.expandingDirections(), Qt::Orientations());
        QVERIFY(layout.hasHeightForWidth());
    }

    void flowLayoutOutOfRange() {
        FlowLayout layout(0, 0, 0);
        layout.addItem(new QSpacerItem(10, 10));
        QVERIFY(!layout.itemAt(-1));
        QVERIFY(!layout.itemAt(layout.count()));
        QVERIFY(!layout.takeAt(-1));
        QVERIFY(!layout.takeAt(layout.count()));
        QCOMPARE(layout.count(), 1);
        delete layout.takeAt(0);
        QCOMPARE(layout.count(), 0);
    }

    // A view that its rows leave unfilled has no scroll bar to reach the end of: the list asks for the next
    // batch until the rows fill the view or the page has no more, and asks again when the view grows.
    // Rows of 100 x 40, four to a line of the 430 px wide view.
    void unfilledViewLoadsTheNextBatches_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("grownHeight");
        QTest::newRow("tall view, long page: filled") << 140 << 600 << 0;
        QTest::newRow("tall view, short page: all of it") << 30 << 600 << 0;
        QTest::newRow("first batch fills: no ask") << 140 << 150 << 0;
        QTest::newRow("view grows: more batches") << 140 << 150 << 900;
        QTest::newRow("view grows past the page's end") << 50 << 150 << 2000;
    }
    void unfilledViewLoadsTheNextBatches() {
        QFETCH(int, total);
        QFETCH(int, height);
        QFETCH(int, grownHeight);
        QWidget window;
        window.resize(430, height);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* table = new PagedFlowTable(&window, total);
        layout->addWidget(table);
        window.show();
        QScrollBar* bar = table->Area()->verticalScrollBar();
        // Settled: either the page is whole or the rows reach past the view, and no ask is pending: no look
        // at the view is on its way, twice in a row (a layout still to be delivered schedules one).
        const auto looksSettled = [&] {
            QCoreApplication::processEvents();
            const int rows = table->GetRowCount();
            return rows > 0 && (rows == total || bar->maximum() > 0) && !table->IsFillCheckQueued();
        };
        const auto settled = [&] {
            if (!looksSettled())
                return false;
            const int rows = table->GetRowCount();
            const int asks = table->asks;
            return looksSettled() && table->GetRowCount() == rows && table->asks == asks;
        };
        const auto checkSettled = [&] {
            // Several batches, each a few turns of a starved event loop on a busy machine.
            QTRY_VERIFY(settled());
            const int rows = table->GetRowCount();
            const int asks = table->asks;
            // Each ask that added rows was followed by one more look; no ask comes without a change.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(table->GetRowCount(), rows);
            QCOMPARE(table->asks, asks);
            if (rows < total) {
                // Filled, and by the last batch: one batch fewer would not fill the view.
                QVERIFY(bar->maximum() > 0);
                QCOMPARE(rows % PagedFlowTable::kBatch, 0);
                const int lines = (rows - PagedFlowTable::kBatch + 3) / 4;
                QVERIFY(rows == PagedFlowTable::kBatch || lines * 40 <= table->Area()->viewport()->height());
            }
        };

        table->ReloadAsync(0);
        checkSettled();
        if (height <= 150)
            QCOMPARE(table->asks, 0);
        if (grownHeight > 0) {
            window.resize(430, grownHeight);
            checkSettled();
            QVERIFY(table->GetRowCount() > PagedFlowTable::kBatch);
        }
        // A new page starts over with one batch and fills the view again.
        const int rowsBefore = table->GetRowCount();
        table->ReloadAsync(0);
        QTRY_VERIFY(table->RunningLoads() == 0);
        checkSettled();
        QCOMPARE(table->GetRowCount(), rowsBefore);
    }

    // A hidden list asks for nothing; shown, it fills its view.
    void hiddenListAsksNothing() {
        QWidget window;
        auto* table = ShowAlone<PagedFlowTable>(window, QSize(430, 600), 140);
        table->hide();
        table->ReloadAsync(0);
        QTRY_COMPARE(table->GetRowCount(), PagedFlowTable::kBatch);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(table->asks, 0);
        table->show();
        QTRY_VERIFY(table->GetRowCount() > PagedFlowTable::kBatch);
    }

    // Rows added in a turn are shown by calls queued behind them. A look at the view queued before them (here
    // by the list's own show) must not take the rows for unfilled ones: a first batch that fills the view asks
    // for nothing more.
    void lookBeforeTheRowsAreShownWaitsForThem() {
        QWidget window;
        window.resize(430, 150);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* table = new PagedFlowTable(&window, 140);
        layout->addWidget(table);
        table->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        table->show();
        table->RebuildNow();
        QCOMPARE(table->GetRowCount(), PagedFlowTable::kBatch);
        QTRY_VERIFY(table->Area()->verticalScrollBar()->maximum() > 0);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(table->asks, 0);
        QCOMPARE(table->GetRowCount(), PagedFlowTable::kBatch);
    }

    void collideBottom_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("flow timer") << "flow timer";
        QTest::newRow("flow fast") << "flow fast";
    }
    void collideBottom() {
        QFETCH(QString, kind);
        ListProbe probe;
        QPointer<ListTableBase> table = MakeProbeTable(kind, &probe, nullptr);
        std::unique_ptr<ListTableBase> owner(table.data());
        table->resize(260, 150);
        table->show();
        QVERIFY(loadAndRebuild(table, probe, 12));
        QScrollBar* bar = table->findChild<QScrollArea*>()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QSignalSpy bottom(qobject_cast<ListFlowTableBase*>(table.data()),
                          &ListFlowTableBase::signal_collide_bottom);

        bar->setValue(bar->maximum() - 1);
        QCOMPARE(bottom.count(), 0);
        bar->setValue(bar->maximum());
        QCOMPARE(bottom.count(), 1);
        bar->setValue(bar->maximum());
        QCOMPARE(bottom.count(), 1);

        // The range shrinks under the bar at the bottom: the value follows and counts as reaching it.
        table->resize(260, 260);
        QTRY_COMPARE(bottom.count(), 2);

        // Every rebuild clears back to the top.
        QVERIFY(loadAndRebuild(table, probe, 1));
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(TestListBases)
#include "tst_listbases.moc"
