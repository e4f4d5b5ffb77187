/*
 * Tests the page bar in both of its looks, Generic and Interior, through their common interface
 * IF_SelectPagesBar. The helpers find the cells by object name and turn the bar into something
 * easy to compare: a line of text for the layout, a list of marked pages, or counted pixels for
 * the looks. A bar needs a page count before it shows pages. Clicks only report the wanted page
 * through currentPageChanged, and the bar moves when SetCurrentPage is called.
 */
#include "IntSelectPagesBar.h"
#include "IF_SelectPagesBar_Item.h"
#include "KitTestSupport.h"
#include "SelectPagesBar.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kit;

namespace {

// The 300 is the number the bar must hand back as the first argument of currentPageChanged, which
// the signal tests compare. groupSize is the size asked for; the bar may raise it.
std::unique_ptr<IF_SelectPagesBar> MakeBar(bool interior, int groupSize = 3) {
    std::unique_ptr<IF_SelectPagesBar> bar;
    if (interior)
        bar.reset(new IntSelectPagesBar(300, groupSize));
    else
        bar.reset(new SelectPagesBar(300, groupSize));
    bar->resize(600, 30);
    return bar;
}

QList<IF_SelectPagesBar_Item*> NumberCells(const IF_SelectPagesBar* bar) {
    // The search by name ignores visibility, so hidden cells are included and the size stays at
    // three groups. The cells come in the order the bar holds its children, which Shown reads as
    // left to right.
    return bar->findChildren<IF_SelectPagesBar_Item*>(QStringLiteral("pageCell"));
}

IF_SelectPagesBar_Item* Cell(const IF_SelectPagesBar* bar, const char* name) {
    // Gives null when no child has that name, so the name must be one the bar uses: prevCell,
    // nextCell, gapCellA or gapCellB.
    return bar->findChild<IF_SelectPagesBar_Item*>(QLatin1String(name));
}

// The bar as the user reads it: the shown numbers in order, ".." for a shown gap.
QString Shown(const IF_SelectPagesBar* bar) {
    const QList<IF_SelectPagesBar_Item*> cells = NumberCells(bar);
    // The number cells form three equal groups: first pages, pages around the current one, last
    // pages. With 9 cells g is 3, so gap A stands before cell 3 and gap B before cell 6.
    const int g = cells.size() / 3;
    QStringList words;
    for (int i = 0; i < cells.size(); ++i) {
        if (i == g && !Cell(bar, "gapCellA")->isHidden())
            words << QStringLiteral("..");
        if (i == 2 * g && !Cell(bar, "gapCellB")->isHidden())
            words << QStringLiteral("..");
        if (!cells[i]->isHidden())
            words << QString::number(cells[i]->GetNumber());
    }
    return words.join(QLatin1Char(' '));
}

// The numbers of the cells marked as the current page.
QList<int> Marked(const IF_SelectPagesBar* bar) {
    QList<int> marked;
    for (IF_SelectPagesBar_Item* cell : NumberCells(bar)) {
        // Hidden cells are looked at too, so a mark left behind on a cell that is no longer shown
        // makes the comparison fail.
        if (cell->property("currentPage").toString() == QLatin1String("true"))
            marked << cell->GetNumber();
    }
    return marked;
}

IF_SelectPagesBar_Item* CellOfPage(const IF_SelectPagesBar* bar, int page) {
    for (IF_SelectPagesBar_Item* cell : NumberCells(bar)) {
        // A hidden cell may still hold a number, so only shown cells count. The result is null
        // when the page is not on the bar.
        if (!cell->isHidden() && cell->GetNumber() == page)
            return cell;
    }
    return nullptr;
}

// What to click on a previous or next cell: the cell itself, or the arrow picture of the Interior look.
QWidget* Arrow(const IF_SelectPagesBar* bar, const char* name) {
    IF_SelectPagesBar_Item* cell = Cell(bar, name);
    QWidget* picture = cell->findChild<QWidget*>(QStringLiteral("arrowButton"));
    return picture ? picture : cell;
}

// How many pixels of a colour a picture has, and the longest row of them side by side.
struct ColourCount {
    int pixels = 0;
    int longestRun = 0;
};

ColourCount CountColour(const QImage& image, const QColor& colour) {
    ColourCount count;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        // Starts anew on each line, so a run never continues from the end of one line into the
        // next. Matches of 3 and then 5 pixels with a gap between them give 8 pixels and a longest
        // run of 5.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, and the rest must match exactly. Blended pixels at
            // the edges of letters are therefore not counted.
            if ((image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff)) {
                ++count.pixels;
                count.longestRun = std::max(count.longestRun, ++run);
            } else {
                run = 0;
            }
        }
    }
    return count;
}

// A cell as the user sees it on its shown bar.
QImage Seen(IF_SelectPagesBar* bar, QWidget* cell) {
    // Grabs the cell's area from the whole bar rather than the cell alone, so the picture includes
    // the background behind a transparent cell. mapTo gives the cell's corner in the bar's
    // coordinates.
    return bar->grab(QRect(cell->mapTo(bar, QPoint(0, 0)), cell->size())).toImage();
}

void AddForBothLooks(const QString& name, int count, int page, const QString& shown) {
    // The values must follow the order of the columns in layoutAroundTheCurrentPage_data: look,
    // count, page, shown text.
    QTest::newRow(qPrintable(QStringLiteral("Generic ") + name)) << false << count << page << shown;
    QTest::newRow(qPrintable(QStringLiteral("Interior ") + name)) << true << count << page << shown;
}

} // namespace

// Each test builds its own bar with MakeBar, so no page, count or signal carries over from one row
// to the next.
class TestPageBars : public QObject {
    Q_OBJECT

private slots:
    void layoutAroundTheCurrentPage_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown");
        // The middle group cannot overlap its neighbours, so its centre stays between 5 and 16 for
        // 20 pages in groups of 3. Pages 1 to 5 all give 4 5 6, which continues the first group
        // without a gap.
        for (int p = 1; p <= 5; ++p)
            AddForBothLooks(QStringLiteral("c=20 p=%1").arg(p), 20, p,
                            QStringLiteral("1 2 3 4 5 6 .. 18 19 20"));
        // The first page with a gap on both sides: the middle group 5 6 7 leaves out page 4, and 8
        // to 17 are missing after it.
        AddForBothLooks(QStringLiteral("c=20 p=6"), 20, 6, QStringLiteral("1 2 3 .. 5 6 7 .. 18 19 20"));
        AddForBothLooks(QStringLiteral("c=20 p=15"), 20, 15, QStringLiteral("1 2 3 .. 14 15 16 .. 18 19 20"));
        // The mirror image at the end: from page 16 on the middle group stays at 15 16 17 and
        // joins 18, so only the first gap is left.
        for (int p = 16; p <= 20; ++p)
            AddForBothLooks(QStringLiteral("c=20 p=%1").arg(p), 20, p,
                            QStringLiteral("1 2 3 .. 15 16 17 18 19 20"));
        // With 10 pages the centre can only be 5 or 6, so exactly one page is left out: 7 when the
        // group is 4 5 6, and 4 when it is 5 6 7.
        AddForBothLooks(QStringLiteral("c=10 p=5"), 10, 5, QStringLiteral("1 2 3 4 5 6 .. 8 9 10"));
        AddForBothLooks(QStringLiteral("c=10 p=6"), 10, 6, QStringLiteral("1 2 3 .. 5 6 7 8 9 10"));
        // Nine pages fill the nine cells exactly, so no gap is needed. With fewer pages the
        // surplus cells are hidden.
        AddForBothLooks(QStringLiteral("c=9 p=9"), 9, 9, QStringLiteral("1 2 3 4 5 6 7 8 9"));
        AddForBothLooks(QStringLiteral("c=4 p=2"), 4, 2, QStringLiteral("1 2 3 4"));
        AddForBothLooks(QStringLiteral("c=1"), 1, 1, QStringLiteral("1"));
    }
    void layoutAroundTheCurrentPage() {
        QFETCH(bool, interior);
        QFETCH(int, count);
        QFETCH(int, page);
        auto bar = MakeBar(interior);
        bar->SetPageCount(count);
        // The second argument decides whether the change is signalled; false moves the bar
        // silently.
        bar->SetCurrentPage(page, false);
        QTEST(Shown(bar.get()), "shown");
        QCOMPARE(Marked(bar.get()), QList<int>{page});
        // The arrows stay on the bar even when there is nowhere to go, as with a single page.
        QVERIFY(!Cell(bar.get(), "prevCell")->isHidden());
        QVERIFY(!Cell(bar.get(), "nextCell")->isHidden());
    }

    // A bar whose list has no count yet (a list still loading) shows no page, and no gap, until its count
    // comes; a click on its arrows asks for nothing.
    void noPageBeforeTheFirstCount_data() {
        QTest::addColumn<bool>("interior");
        QTest::newRow("Generic") << false;
        QTest::newRow("Interior") << true;
    }
    void noPageBeforeTheFirstCount() {
        QFETCH(bool, interior);
        auto bar = MakeBar(interior);
        QCOMPARE(Shown(bar.get()), QString());
        QCOMPARE(Marked(bar.get()), QList<int>{});
        QSignalSpy changed(bar.get(), &IF_SelectPagesBar::currentPageChanged);
        // Calls the slot itself instead of clicking, with both kinds of step in turn. Neither may
        // send the signal while no count is set.
        bar->slot_currentPageChanged(1, 0);
        bar->slot_currentPageChanged(2, 0);
        QCOMPARE(changed.count(), 0);
        // The first count is enough to make the pages appear; no call of SetCurrentPage is needed.
        bar->SetPageCount(2);
        QCOMPARE(Shown(bar.get()), QStringLiteral("1 2"));
    }

    void pageCountIsAtLeastOne_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("0") << 0;
        QTest::newRow("-3") << -3;
    }
    void pageCountIsAtLeastOne() {
        auto bar = MakeBar(false);
        QSignalSpy changed(bar.get(), &IF_SelectPagesBar::currentPageChanged);
        QFETCH(int, count);
        // Both 0 and -3 become one page, with page 1 current. This happens without a signal, so an
        // empty list does not trigger a request for a page.
        bar->SetPageCount(count);
        QCOMPARE(bar->GetPageCount(), 1);
        QCOMPARE(bar->GetCurrentPage(), 1);
        QCOMPARE(Shown(bar.get()), QStringLiteral("1"));
        QCOMPARE(changed.count(), 0);
    }

    void anotherCountStartsAgainAtPageOne() {
        auto bar = MakeBar(false);
        QSignalSpy changed(bar.get(), &IF_SelectPagesBar::currentPageChanged);
        bar->SetPageCount(20);
        bar->SetCurrentPage(7, false);
        // Setting the same count again changes nothing, so a list that repeats its count with each
        // page does not throw the user back to page 1.
        bar->SetPageCount(20);
        QCOMPARE(bar->GetCurrentPage(), 7);
        QCOMPARE(Marked(bar.get()), QList<int>{7});
        // A different count, even one higher, goes back to page 1. No signal tells of it, so the
        // caller has to load that page on its own.
        bar->SetPageCount(21);
        QCOMPARE(bar->GetCurrentPage(), 1);
        QCOMPARE(Marked(bar.get()), QList<int>{1});
        QCOMPARE(changed.count(), 0);
    }

    void currentPageIsClampedAndSignalledOnce() {
        auto bar = MakeBar(false);
        QSignalSpy changed(bar.get(), &IF_SelectPagesBar::currentPageChanged);
        bar->SetPageCount(20);
        bar->SetCurrentPage(50, true);
        QCOMPARE(bar->GetCurrentPage(), 20);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QList<QVariant>{300, 20}));
        // The page is clamped before it is compared with the current one: 50 becomes 20, which is
        // already current, so neither this call nor the next one signals.
        bar->SetCurrentPage(50, true);
        bar->SetCurrentPage(20, true);
        QCOMPARE(changed.count(), 1);
        bar->SetCurrentPage(-4, true);
        QCOMPARE(bar->GetCurrentPage(), 1);
        QCOMPARE(changed.count(), 2);
    }

    void clicksReportWithoutMovingTheBar_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("reported"); // 0: nothing
        // On page 6 of 20 the bar reads 1 2 3 .. 5 6 7 .. 18 19 20. That is why gap A and the cell
        // of page 19 are there to be clicked.
        for (bool interior : {false, true}) {
            const QString look = interior ? QStringLiteral("Interior ") : QStringLiteral("Generic ");
            QTest::newRow(qPrintable(look + "previous on page 1")) << interior << 1 << "prevCell" << 0;
            QTest::newRow(qPrintable(look + "next on the last page")) << interior << 20 << "nextCell" << 0;
            QTest::newRow(qPrintable(look + "previous on page 6")) << interior << 6 << "prevCell" << 5;
            QTest::newRow(qPrintable(look + "next on page 6")) << interior << 6 << "nextCell" << 7;
            QTest::newRow(qPrintable(look + "the current cell")) << interior << 6 << "6" << 0;
            QTest::newRow(qPrintable(look + "another number")) << interior << 6 << "19" << 19;
            QTest::newRow(qPrintable(look + "a gap")) << interior << 6 << "gapCellA" << 0;
        }
    }
    void clicksReportWithoutMovingTheBar() {
        QFETCH(bool, interior);
        QFETCH(int, page);
        QFETCH(QString, target);
        auto bar = MakeBar(interior);
        bar->SetPageCount(20);
        bar->SetCurrentPage(page, false);
        QSignalSpy changed(bar.get(), &IF_SelectPagesBar::currentPageChanged);
        bool isNumber = false;
        const int number = target.toInt(&isNumber);
        // A target that reads as a number means the cell showing that page; anything else is taken
        // as a cell's name.
        QWidget* clicked = isNumber ? CellOfPage(bar.get(), number) : Arrow(bar.get(), qPrintable(target));
        QVERIFY(clicked);
        Click(clicked);
        QFETCH(int, reported);
        if (reported == 0) {
            QCOMPARE(changed.count(), 0);
        } else {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0), (QList<QVariant>{300, reported}));
        }
        // The bar still shows the old page after the click. Whoever receives the signal has to
        // call SetCurrentPage to move it.
        QCOMPARE(bar->GetCurrentPage(), page);
    }

    // The looks a cell takes on the shown bar (page 9 of 20 current): the colour it must show, with the length of
    // its longest row (a whole fill, an underline, a frame), and a colour it must not show.
    void cellLooks_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<QString>("target"); // a page number or a cell's name
        QTest::addColumn<QString>("pointer"); // "", "in" or "in out"
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<int>("minRun");
        QTest::addColumn<int>("maxRun");
        QTest::addColumn<QColor>("absent");
        // Page 9 of 20 puts 8 9 10 in the middle with gaps on both sides, so cells 8 and 10 are
        // plain neighbours of the current one and gapCellA is shown.
        const QColor grey(205, 205, 205), orange(229, 126, 34), brown(104, 58, 24);
        QTest::newRow("Interior number") << true << "8" << "" << grey << 1 << 17 << orange;
        QTest::newRow("Interior current number, underlined")
            << true << "9" << "" << orange << 5 << 17 << grey;
        // A run of 18 pixels is the whole width of the cell. The limit of 17 in the rows around it
        // makes sure that the colour appears there as text or underline and not as a fill.
        QTest::newRow("Interior hover fills the cell") << true << "8" << "in" << orange << 18 << 18 << grey;
        QTest::newRow("Interior hover text") << true << "8" << "in" << brown << 1 << 18 << grey;
        QTest::newRow("Interior hover left") << true << "8" << "in out" << grey << 1 << 17 << orange;
        QTest::newRow("Interior hover on the current number")
            << true << "9" << "in" << orange << 5 << 17 << brown;
        QTest::newRow("Interior number after the current one moved")
            << true << "10" << "" << grey << 1 << 17 << orange;
        const QColor text(88, 88, 88), currentText(22, 22, 22), white(255, 255, 255);
        QTest::newRow("Generic number, no frame") << false << "8" << "" << text << 1 << 12 << currentText;
        // The frame has the same colour as the plain text, so only the run tells them apart:
        // letters stay within 12 pixels, while the frame's edge reaches 21 to 23.
        QTest::newRow("Generic current number, framed") << false << "9" << "" << text << 21 << 23 << white;
        QTest::newRow("Generic current text") << false << "9" << "" << currentText << 1 << 23 << white;
        QTest::newRow("Generic hover frame") << false << "8" << "in" << white << 12 << 23 << currentText;
        QTest::newRow("Generic hover left") << false << "8" << "in out" << text << 1 << 12 << white;
        QTest::newRow("Generic hover on the current number")
            << false << "9" << "in" << text << 21 << 23 << white;
        QTest::newRow("Generic gap, no hover") << false << "gapCellA" << "in" << text << 1 << 12 << white;
    }
    void cellLooks() {
        QFETCH(bool, interior);
        QFETCH(QString, target);
        QFETCH(QString, pointer);
        auto bar = MakeBar(interior);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get(), StateWaitMs()));
        bar->SetPageCount(20);
        // Page 10 is made current first and then given up for 9, so the row for "10" can show that
        // a cell loses its marked look again.
        bar->SetCurrentPage(10, false);
        bar->SetCurrentPage(9, false);
        bool isNumber = false;
        const int number = target.toInt(&isNumber);
        QWidget* cell = isNumber ? CellOfPage(bar.get(), number) : Cell(bar.get(), qPrintable(target));
        QVERIFY(cell);
        // "in out" passes both conditions, so the pointer enters and then leaves; "in" only
        // enters, and an empty text does neither.
        if (pointer.startsWith(QLatin1String("in")))
            Enter(cell);
        if (pointer.endsWith(QLatin1String("out")))
            Leave(cell);
        const QImage seen = Seen(bar.get(), cell);
        QFETCH(QColor, shown);
        QFETCH(int, minRun);
        QFETCH(int, maxRun);
        QFETCH(QColor, absent);
        const ColourCount count = CountColour(seen, shown);
        // Without this check a missing colour would be reported only as a run of 0, and the
        // message names the colour that was expected.
        QVERIFY2(count.pixels > 0, qPrintable(shown.name()));
        QVERIFY2(count.longestRun >= minRun && count.longestRun <= maxRun,
                 qPrintable(QStringLiteral("longest run %1").arg(count.longestRun)));
        QCOMPARE(CountColour(seen, absent).pixels, 0);
    }

    // The pictures of the Interior look: the arrows and the ellipsis show theirs, the ellipsis is disabled, and
    // neither changes under the pointer.
    void interiorPictureCells_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("previous") << "prevCell";
        QTest::newRow("next") << "nextCell";
        QTest::newRow("ellipsis") << "gapCellA";
    }
    void interiorPictureCells() {
        QFETCH(QString, name);
        auto bar = MakeBar(true);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get(), StateWaitMs()));
        bar->SetPageCount(20);
        bar->SetCurrentPage(9, false);
        IF_SelectPagesBar_Item* cell = Cell(bar.get(), qPrintable(name));
        QVERIFY(cell->isVisible());
        // Only the ellipsis is disabled. The arrows stay enabled, as page 9 of 20 has pages on
        // both sides.
        QCOMPARE(cell->isEnabled(), name != QLatin1String("gapCellA"));
        // The same cell on a bar without its picture: the bar's background alone.
        IF_SelectPagesBar_Item* blank = CellOfPage(bar.get(), 1);
        const QImage seen = Seen(bar.get(), cell);
        QVERIFY(seen != Seen(bar.get(), blank));
        Enter(cell);
        // Images are compared pixel by pixel, so the slightest hover effect on the cell would fail
        // here. The orange looked for next is the hover colour of the number cells.
        QCOMPARE(Seen(bar.get(), cell), seen);
        QVERIFY(CountColour(seen, QColor(229, 126, 34)).pixels == 0);
    }

    void groupSizeIsOddAndAtLeastThree_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("groupSize");
        // Sizes below 3 are raised to 3 and even ones to the next odd number, so 4 becomes 5. An
        // odd group has a centre, with equally many pages on either side of the current one.
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("2") << 2 << 3;
        QTest::newRow("4") << 4 << 5;
        QTest::newRow("5") << 5 << 5;
    }
    void groupSizeIsOddAndAtLeastThree() {
        QFETCH(int, asked);
        QFETCH(int, groupSize);
        auto bar = MakeBar(false, asked);
        QCOMPARE(bar->GetGroupSize(), groupSize);
        // One group each for the first, middle and last pages; asking for 4 gives 3 * 5 = 15
        // cells.
        QCOMPARE(NumberCells(bar.get()).size(), 3 * groupSize);
        for (IF_SelectPagesBar_Item* cell : NumberCells(bar.get()))
            QCOMPARE(cell->property("page").toString(), QStringLiteral("true"));
    }

    void widerGroupsFollowTheSameRule() {
        auto bar = MakeBar(false, 5);
        bar->SetPageCount(40);
        bar->SetCurrentPage(20, false);
        QCOMPARE(Shown(bar.get()), QStringLiteral("1 2 3 4 5 .. 18 19 20 21 22 .. 36 37 38 39 40"));
        // Page 8 is the last one without a first gap in groups of 5: the middle group 6 to 10
        // directly follows 1 to 5, while page 9 would begin it at 7 and leave out 6.
        bar->SetCurrentPage(8, false);
        QCOMPARE(Shown(bar.get()), QStringLiteral("1 2 3 4 5 6 7 8 9 10 .. 36 37 38 39 40"));
    }
};

QTEST_MAIN(TestPageBars)
#include "tst_pagebars.moc"
