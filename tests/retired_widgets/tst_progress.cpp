/*
 * Checks a progress bar and the busy mask of a table row through the state of their child widgets,
 * mostly without putting them on screen. The bar cases set a value, then read back the label,
 * which fill segments are hidden and the minimum width of the grid column that holds the middle
 * one. The mask case turns the indicator by calling WidgetTime::Tick(), which relies on
 * initTestCase() having switched to manual ticks.
 */
#include "C_Schedule.h"
#include "KitTestSupport.h"
#include "My_button.h"
#include "SyncFolder_ViewTable_ItemRow_Mask.h"
#include "WidgetTime.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include <climits>

namespace {

QWidget* Segment(QWidget* bar, const char* name) {
    return bar->findChild<QWidget*>(QString::fromLatin1(name));
}

QString Percent(QWidget* bar) {
    return bar->findChild<QLabel*>(QStringLiteral("percentLabel"))->text();
}

// The cast is unchecked: the fill has to keep a QGridLayout, with the middle segment in column 1,
// where the width checks look.
QGridLayout* FillGrid(QWidget* bar) {
    return static_cast<QGridLayout*>(Segment(bar, "fill")->layout());
}

} // namespace

class TestRetiredProgress : public QObject {
    Q_OBJECT
    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        WidgetTime::SetManualTicks(true);
    }

    // Before any value the bar shows its whole fill and a bare "%"; every segment carries its picture.
    void scheduleStartsFull() {
        C_Schedule bar;
        QCOMPARE(bar.size(), QSize(154, 11));
        QCOMPARE(Percent(&bar), QStringLiteral("%"));
        for (const char* name :
             {"trackLeft", "trackMiddle", "trackRight", "fillLeft", "fillMiddle", "fillRight"}) {
            QWidget* segment = Segment(&bar, name);
            QVERIFY2(segment, name);
            // isHidden() reads the segment's own flag, so it works on a bar that was never shown,
            // where isVisible() would be false.
            QVERIFY2(!segment->isHidden(), name);
            QVERIFY2(!segment->palette().brush(QPalette::Window).texture().isNull(), name);
        }
        QCOMPARE(FillGrid(&bar)->columnMinimumWidth(1), 94);
        QCOMPARE(Segment(&bar, "fill")->geometry(), QRect(0, 0, 154, 11));
    }

    // The value is measured against the bar width and held to it: 150 of 100 reads 100%, 100 of
    // 200 reads 50%. The middle column gets the value less 6 for the two caps, so 50 gives 44 and
    // 7 gives 1, while 5 leaves nothing and the middle is hidden.
    void scheduleValue_data() {
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("segments"); // left, middle, right: "x" shown, "-" hidden
        QTest::addColumn<int>("middle");       // minimum width of the middle fill column; -1 not checked

        QTest::newRow("half") << 100 << 50 << "50%"
                              << "xxx" << 44;
        QTest::newRow("full") << 100 << 100 << "100%"
                              << "xxx" << 94;
        QTest::newRow("over full") << 100 << 150 << "100%"
                                   << "xxx" << 94;
        QTest::newRow("negative") << 100 << -5 << "0%"
                                  << "---" << -1;
        // Zero and a negative value both read 0%, but zero keeps the left cap and a negative value
        // hides the whole fill.
        QTest::newRow("zero") << 100 << 0 << "0%"
                              << "x--" << 0;
        QTest::newRow("left cap only") << 100 << 2 << "2%"
                                       << "x--" << 0;
        QTest::newRow("both caps") << 100 << 5 << "5%"
                                   << "x-x" << 0;
        QTest::newRow("first middle") << 100 << 7 << "7%"
                                      << "xxx" << 1;
        QTest::newRow("wide bar") << 200 << 100 << "50%"
                                  << "xxx" << 94;
        // INT_MAX times 100 does not fit an int, so this row guards the order of limiting and
        // multiplying.
        QTest::newRow("huge value") << 100 << INT_MAX << "100%"
                                    << "xxx" << 94;
        // There is no width to divide by, so the bar reads 0% and hides its fill whatever the
        // value.
        QTest::newRow("no width") << 0 << 50 << "0%"
                                  << "---" << -1;
        QTest::newRow("negative width") << -10 << 50 << "0%"
                                        << "---" << -1;
    }
    void scheduleValue() {
        QFETCH(int, barWidth);
        QFETCH(int, value);
        QFETCH(QString, segments);
        QFETCH(int, middle);
        C_Schedule bar;
        // Rows with 100 skip the call and so also pin the width a new bar starts with.
        if (barWidth != 100)
            bar.SetBarWidth(barWidth);
        bar.SetValue(value);
        QTEST(Percent(&bar), "label");
        const QString shown = QString(Segment(&bar, "fillLeft")->isHidden() ? '-' : 'x') +
                              (Segment(&bar, "fillMiddle")->isHidden() ? '-' : 'x') +
                              (Segment(&bar, "fillRight")->isHidden() ? '-' : 'x');
        QCOMPARE(shown, segments);
        if (middle < 0)
            return;
        QCOMPARE(FillGrid(&bar)->columnMinimumWidth(1), middle);
        if (segments == "xxx") {
            // A column's minimum width moves nothing until the layout is activated. The segment
            // may end up wider than the minimum, hence the >= below.
            bar.show();
            FillGrid(&bar)->activate();
            QVERIFY(Segment(&bar, "fillMiddle")->width() >= middle);
        }
    }

    // The bar keeps no value: a later, smaller value shrinks the fill again.
    void scheduleRecomputes() {
        C_Schedule bar;
        bar.SetValue(80);
        bar.SetValue(3);
        QCOMPARE(Percent(&bar), QStringLiteral("3%"));
        QVERIFY(Segment(&bar, "fillMiddle")->isHidden());
        // The minimum has to go back as well: the 74 left from value 80 would keep room for a
        // hidden segment.
        QCOMPARE(FillGrid(&bar)->columnMinimumWidth(1), 0);
        bar.SetText(QStringLiteral("等待"));
        QCOMPARE(Percent(&bar), QStringLiteral("等待"));
        bar.SetBarWidth(60);
        QCOMPARE(bar.width(), 60);
    }

    void maskCoversRowAndTurns() {
        // Declared before the mask, so the mask, its child, is destroyed first; otherwise the row
        // would delete an object on the stack.
        QWidget row;
        row.resize(300, 40);
        SyncFolder_ViewTable_ItemRow_Mask mask(&row);
        QVERIFY(!mask.findChild<My_button*>());
        // Tick() returns how many timers it ran for the mask: none before Start(), one after it.
        QCOMPARE(WidgetTime::Tick(&mask), 0);

        mask.Start();
        QCOMPARE(mask.size(), QSize(300, 40));
        // The translucent black needs autoFillBackground too, without which a child widget does
        // not paint its Window brush.
        QCOMPARE(mask.palette().color(QPalette::Window), QColor(0, 0, 0, 150));
        QVERIFY(mask.autoFillBackground());
        auto* indicator = mask.findChild<My_button*>(QStringLiteral("busyIndicator"));
        QVERIFY(indicator);
        QCOMPARE(indicator->size(), QSize(24, 24)); // one frame of the five-picture strip
        QCOMPARE(mask.layout()->itemAt(0)->alignment(), Qt::AlignCenter);

        QList<int> states;
        // Seven ticks run past the five pictures, so the sixth shows the return to 1.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(WidgetTime::Tick(&mask), 1);
            states << indicator->GetState();
        }
        QCOMPARE(states, QList<int>({1, 2, 3, 4, 5, 1, 2}));

        // A second start builds nothing more and keeps the one timer.
        mask.Start();
        QCOMPARE(mask.findChildren<My_button*>().size(), 1);
        QCOMPARE(WidgetTime::Tick(&mask), 1);

        // Start() builds and turns the indicator but leaves the mask hidden; showing it is a
        // separate call.
        QVERIFY(mask.isHidden());
        mask.ShowMask();
        QVERIFY(!mask.isHidden());
    }
};

QTEST_MAIN(TestRetiredProgress)
#include "tst_progress.moc"
