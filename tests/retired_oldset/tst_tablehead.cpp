/*
 * Checks header cells, table cells and icon-and-text items by driving the widgets and reading back
 * what they show. A header gets its titles through SetColumns, which builds one cell per title.
 * Widths then change through SetColumnWidth or through mouse events sent to a cell's handle, and
 * the tests compare the cell widths and the signals. For content, a width set on a table cell
 * passes down to a label or an item, whose text is compared with one cut by the same font rule.
 * The tests share constants and small lookup helpers but no widgets, so their order does not
 * matter.
 */
#include "C_Box_Change.h"
#include "C_IconText.h"
#include "C_Table_Item.h"
#include "C_ZBTableHead.h"
#include "C_ZBTableHead_Unchange.h"
#include "OldSetTestSupport.h"
#include "ZB_Label.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <iterator>

using namespace oldset;

namespace {

// Three titles make the valid cell indexes 0 to 2. The width rows below use 3 and -1 as the
// nearest indexes outside that range, so a fourth title here would change what they test.
const QList<QString> kTitles{QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("时间")};

// Collects the widths in the order of Cells(). The filler at the end of the layout is not among
// them, so three titles give three numbers.
QList<int> Widths(const C_ZBTableHead& head) {
    QList<int> widths;
    for (QWidget* cell : head.Cells())
        widths.append(cell->width());
    return widths;
}

// Steps along the cells without a range check, so the index must lie between 0 and the number of
// cells minus one. The cast gives null for a widget of another type.
C_Box_Change* Cell(const C_ZBTableHead& head, int index) {
    return qobject_cast<C_Box_Change*>(*std::next(head.Cells().begin(), index));
}

// Works out the expected text instead of spelling it out, because the point of the cut depends on
// the fonts of the machine. It measures with the default font, so it matches a label only while
// that label's text is cut with the same metrics.
QString Elided(const QString& text, int width) {
    return QFontMetrics(QFont()).elidedText(text, Qt::ElideRight, width);
}

// Searches by object name through all levels below the item and gives null when nothing matches.
// Most callers use the result at once, so renaming a label in the item would crash these tests
// rather than fail them.
ZB_Label* Text(C_IconText& item, const char* name) {
    return item.findChild<ZB_Label*>(QString::fromLatin1(name));
}

// Must be wider than the largest cut used here, 145 pixels, and narrower than the 2000-pixel cell
// that shows it whole. A shorter name would pass the cutting tests without any cut taking place.
const QString kLongName = QStringLiteral("a rather long model name that no narrow column can show whole.skp");
const QString kLongSize = QStringLiteral("1234567890123456789012345678901234567890 MB");

} // namespace

class TestTableHead : public OldSetTest {
    Q_OBJECT

private slots:
    // The layout holds four entries for three titles: the cells at 0 to 2 in title order, each
    // knowing its own column number, then the filler at 3.
    void columnsStartAt120BeforeTheFiller() {
        C_ZBTableHead head(5, 0);
        head.SetColumns(kTitles);
        QCOMPARE(int(head.Cells().size()), 3);
        QCOMPARE(Widths(head), QList<int>({120, 120, 120}));
        QCOMPARE(head.Titles(), kTitles);
        auto* box = qobject_cast<QHBoxLayout*>(head.layout());
        QCOMPARE(box->count(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(box->itemAt(i)->widget(), Cell(head, i));
            QCOMPARE(Cell(head, i)->Column(), i);
            QCOMPARE(Cell(head, i)->Text(), kTitles.at(i));
        }
        QCOMPARE(box->itemAt(3)->widget(), head.Filler());
    }

    // The lower bound of 80 is included: 50 becomes 80, while 80 is kept as it is. An index
    // without a cell changes no width, and the other two cells keep their 120 whichever one is
    // set.
    void setColumnWidth_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("narrow is raised to 80") << 2 << 50 << QList<int>({120, 120, 80});
        QTest::newRow("80 stays") << 0 << 80 << QList<int>({80, 120, 120});
        QTest::newRow("wide") << 1 << 300 << QList<int>({120, 300, 120});
        QTest::newRow("past the last cell") << 3 << 50 << QList<int>({120, 120, 120});
        QTest::newRow("negative index") << -1 << 50 << QList<int>({120, 120, 120});
    }
    void setColumnWidth() {
        QFETCH(int, index);
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        C_ZBTableHead head(0, 1);
        head.SetColumns(kTitles);
        head.SetColumnWidth(index, width);
        QCOMPARE(Widths(head), widths);
    }

    // Follows one press, three moves and a release on the middle cell, with a stray move before
    // and after. The local point stays at (1, 1) throughout, so the width has to come from the
    // changing second point.
    void dragsOfTheHandleResizeTheCell() {
        C_ZBTableHead head(0, 0);
        head.SetColumns(kTitles);
        C_Box_Change* cell = Cell(head, 1);
        auto* handle = cell->findChild<QWidget*>(QStringLiteral("handle"));
        QVERIFY(handle);
        QCOMPARE(handle->width(), 3);
        QSignalSpy widths(cell, &C_Box_Change::signalchangewidth);

        // A move without a press does nothing.
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(900, 10));
        QCOMPARE(widths.count(), 0);

        // The press sets the starting point at 500. The move to 530 adds 30 to 120, giving 150.
        // The move to 400 takes away 130, which would leave 20, so the cell stops at 80.
        Mouse(handle, QEvent::MouseButtonPress, QPoint(1, 1), QPoint(500, 10));
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(530, 10));
        QCOMPARE(cell->width(), 150);
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(400, 10));
        QCOMPARE(cell->width(), 80);
        // Each move counts from the last one: 40 to the right of 400 gives 80 + 40.
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(440, 10));
        QCOMPARE(cell->width(), 120);
        Mouse(handle, QEvent::MouseButtonRelease, QPoint(1, 1), QPoint(440, 10));
        // After the release the start point no longer counts. A drag still active would add 460
        // here and widen the cell to 580.
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(900, 10));
        QCOMPARE(cell->width(), 120);

        // One signal per move made while pressed, carrying the column and the width actually
        // reached: the second reports 80, not the 20 the drag asked for. The two stray moves add
        // nothing.
        QCOMPARE(widths.count(), 3);
        QCOMPARE(widths.at(0), QVariantList({1, 150}));
        QCOMPARE(widths.at(1), QVariantList({1, 80}));
        QCOMPARE(widths.at(2), QVariantList({1, 120}));
        QCOMPARE(Widths(head), QList<int>({120, 120, 120}));
    }

    // The cells still have their handle, so the same press and a move of 100 can be sent; here
    // they leave the width at 120 instead of raising it to 220.
    void anUnchangingHeaderIgnoresDrags() {
        C_ZBTableHead_Unchange head(0, 0);
        head.SetColumns(kTitles);
        QCOMPARE(Widths(head), QList<int>({120, 120, 120}));
        QCOMPARE(Cell(head, 0)->Text(), kTitles.at(0));
        auto* handle = Cell(head, 0)->findChild<QWidget*>(QStringLiteral("handle"));
        Mouse(handle, QEvent::MouseButtonPress, QPoint(1, 1), QPoint(500, 10));
        Mouse(handle, QEvent::MouseMove, QPoint(1, 1), QPoint(600, 10));
        Mouse(handle, QEvent::MouseButtonRelease, QPoint(1, 1), QPoint(600, 10));
        QCOMPARE(Widths(head), QList<int>({120, 120, 120}));
        // Its owner may still set a width.
        head.SetColumnWidth(0, 200);
        QCOMPARE(Widths(head), QList<int>({200, 120, 120}));
    }

    void aTextCellCutsItsTextToTheWidth() {
        C_Table_Item cell(nullptr, 1);
        auto* label = new QLabel(kLongName);
        // The label is made without a parent and handed to the cell, which becomes its parent and
        // deletes it, so the test must not delete it.
        QVERIFY(cell.SetContent(label, 1));
        cell.SetWidth(100);
        // The text gets 10 pixels less than the cell: 100 leaves 90. The character checked next is
        // the ellipsis, which proves that a cut really happened and that both sides are not simply
        // the full name.
        QCOMPARE(label->text(), Elided(kLongName, 90));
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // The whole text is kept: a wide cell shows it again.
        cell.SetWidth(2000);
        QCOMPARE(label->text(), kLongName);
    }

    // The cell passes its width on and the item does the cutting. An item of mode 1 keeps 75
    // pixels back, so 200 leaves 125 for the name.
    void anIconCellTellsTheItemItsWidth() {
        C_Table_Item cell(nullptr, 1);
        auto* item = new C_IconText(1);
        item->SetName(kLongName);
        cell.SetContent(item, 2);
        cell.SetWidth(200);
        QCOMPARE(Text(*item, "name")->text(), Elided(kLongName, 125));
    }

    void newContentReplacesTheOld() {
        C_Table_Item cell(nullptr, 0);
        QPointer<QLabel> first = new QLabel(QStringLiteral("one"));
        cell.SetContent(first, 1);
        QPointer<QLabel> second = new QLabel(QStringLiteral("two"));
        cell.SetContent(second, 3);
        // No event loop has run since the second SetContent, so the old label is deleted within
        // that call and not later. Pointers to earlier content are invalid as soon as it returns.
        QVERIFY(first.isNull());
        QCOMPARE(cell.Content(), second.data());
        // Setting the same content again keeps it alive.
        cell.SetContent(second, 3);
        QVERIFY(!second.isNull());
        QCOMPARE(second->parentWidget(), &cell);
        // Content set with 3 keeps its short text whole in a cell of 40.
        cell.SetWidth(40);
        QCOMPARE(second->text(), QStringLiteral("two"));
    }

    // All rows use a width of 200. Mode 0 cuts both texts to 200 - 55 = 145, mode 1 cuts the name
    // alone to 200 - 75 = 125, and mode 2 leaves both whole.
    void itemWidthCutsTheTextsByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::newRow("mode 0: name and size to w - 55")
            << 0 << Elided(kLongName, 145) << Elided(kLongSize, 145);
        QTest::newRow("mode 1: the name to w - 75") << 1 << Elided(kLongName, 125) << kLongSize;
        QTest::newRow("mode 2: nothing changes") << 2 << kLongName << kLongSize;
    }
    void itemWidthCutsTheTextsByMode() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, size);
        C_IconText item(mode);
        item.SetName(kLongName);
        item.SetSize(kLongSize);
        item.SetItemWidth(200);
        QCOMPARE(Text(item, "name")->text(), name);
        QCOMPARE(Text(item, "size")->text(), size);
        // The tags go around the text already cut, so they take no part in the measuring. Turning
        // the underline off brings back the same cut text, not the full name.
        item.SetUnderline(true);
        QCOMPARE(Text(item, "name")->text(), QStringLiteral("<u>") + name + QStringLiteral("</u>"));
        item.SetUnderline(false);
        QCOMPARE(Text(item, "name")->text(), name);
    }

    void aReleaseOnAnyTextClicksTheItem_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("name") << QStringLiteral("name");
        QTest::newRow("size") << QStringLiteral("size");
        QTest::newRow("note") << QStringLiteral("note");
    }
    // The three labels share one signal of the item. The press must leave the count at 0 and the
    // release must raise it to 1, so the click belongs to the release.
    void aReleaseOnAnyTextClicksTheItem() {
        QFETCH(QString, label);
        C_IconText item(0);
        QSignalSpy clicked(&item, &C_IconText::clicked);
        ZB_Label* text = Text(item, label.toLatin1().constData());
        QVERIFY(text);
        kit::Press(text);
        QCOMPARE(clicked.count(), 0);
        kit::Release(text);
        QCOMPARE(clicked.count(), 1);
        // A release on the item itself is no click.
        kit::Release(&item);
        QCOMPARE(clicked.count(), 1);
    }

    void textsAndPictures() {
        C_IconText item(0);
        QCOMPARE(Text(item, "name")->text(), QStringLiteral("text--item"));
        QCOMPARE(Text(item, "size")->text(), QStringLiteral("13M"));
        auto* check = item.findChild<QCheckBox*>(QStringLiteral("check"));
        // The item is never shown, so isVisible() would be false for every child. isHidden() tells
        // whether the box itself was hidden, which is what SetCheckable changes.
        QVERIFY(check->isHidden());
        item.SetCheckable(true);
        QVERIFY(!check->isHidden());
        item.SetCheckable(false);
        QVERIFY(check->isHidden());

        item.SetNote(QStringLiteral("说明"));
        QCOMPARE(Text(item, "note")->text(),
                 QStringLiteral("<font color='#858585' style=' font-weight:300; '>说明</font>"));

        item.SetIcon(QIcon());
        QVERIFY(item.IconPixmap().isNull());
        // Twice as wide as the 32 pixels an icon may take, so both sides are halved: 64 by 16
        // becomes 32 by 8. Stretching to a square would give 32 by 32.
        QPixmap wide(64, 16);
        wide.fill(Qt::red);
        item.SetIcon(QIcon(wide));
        QCOMPARE(item.IconPixmap().size(), QSize(32, 8));
        item.SetIconFile(QStringLiteral(":/images/sys_lan_group.png"));
        QCOMPARE(item.IconPixmap().size(), QSize(32, 32));
        // A file that does not load keeps the icon.
        item.SetIconFile(QStringLiteral(":/images/no_such_picture.png"));
        QCOMPARE(item.IconPixmap().size(), QSize(32, 32));

        // The picture takes the place of the note text in the same label, and the label takes the
        // given width and height.
        item.SetNotePicture(QStringLiteral(":/images/sys_vertical.png"), 12, 14);
        QCOMPARE(Text(item, "note")->size(), QSize(12, 14));
        QVERIFY(BackgroundIs(Text(item, "note"), QStringLiteral(":/images/sys_vertical.png")));
    }
};

QTEST_MAIN(TestTableHead)
#include "tst_tablehead.moc"
