/*
 * Drives three widgets, the hot tag column, the tag strip and the searcher, with typed keys and
 * mouse clicks, and checks them through signal spies, sizes and style sheets. Tag names go into
 * the test service first, then the driver fetches them, and only after that does a test build the
 * widget that shows them. Each test gets its own parent window, which owns the widgets under test.
 * The widget clock is shared by the tests, so cleanup resets it.
 */
#include "AlbumPagesTestSupport.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_B.h"
#include "OnWorker.h"
#include "publicalbums/PageIndexCollectionsAlbum_SimpleTags.h"
#include "publicalbums/TopPageIndexCollections_Searcher.h"
#include "publicalbums/Top_Page_Hot_Tags.h"
#include "publicalbums/Top_Page_Hot_Tags_RowItem.h"

#include <QSignalSpy>
#include <QTest>

// The hot tag column, the header's tag strip and the album searcher.
class TestHotTagsSearcher : public AlbumPagesTestBase {
    Q_OBJECT

    QWidget* window = nullptr;

    static const QString& NormalStyle() {
        // Tests compare this with a button's whole style sheet as plain text, so it has to match
        // the widget's string down to the spaces.
        static const QString style =
            QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid "
                           "rgb(223,223,223);border-radius: 3px;}");
        return style;
    }

    // The driver's hot tags become these names; their ids in order.
    QList<int> UseHotTags(const QStringList& names) {
        const QList<int> ids = albums.SetHotTags(names);
        // The names must be in the service before the driver asks for them. A failed fetch gives
        // an empty list, the same result as for no names.
        return OnWorker([&] { return Driver()->ApiGetHotTags(); }) ? ids : QList<int>();
    }

    // expectedRows counts the "all tags" row too, so two hot tags need 3. On a timeout the result
    // is null, which callers test with QVERIFY, because that macro cannot return from a function
    // with a result.
    Top_Page_Hot_Tags* LoadedColumn(int expectedRows) {
        auto* column = new Top_Page_Hot_Tags(window);
        column->resize(260, 400);
        window->show();
        column->Reload();
        if (!QTest::qWaitFor(
                [&] { return column->findChildren<Top_Page_Hot_Tags_RowItem*>().size() == expectedRows; },
                20000))
            return nullptr;
        return column;
    }

    static MyButtonAlphaBack* ButtonOf(QWidget* column, int tagId) {
        // Rows are found by object name, which ends in the tag id; id 0 is the "all tags" row.
        auto* row = column->findChild<Top_Page_Hot_Tags_RowItem*>(QStringLiteral("hotTag_%1").arg(tagId));
        return row ? row->findChild<MyButtonAlphaBack*>(QStringLiteral("tagButton")) : nullptr;
    }

    static void Type(TopPageIndexCollections_Searcher* searcher, const QString& text) {
        auto* edit = searcher->findChild<MyQLineEdit_B*>(QStringLiteral("searchEdit"));
        // Without this, a second "abc" would make the box read "abcabc", and the searcher would
        // take it for another text.
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }

    void init() {
        ResetService();
        window = new QWidget;
        window->resize(800, 600);
    }

    void cleanup() {
        delete window;
        // Deleting the window does not undo a time set by a test, so the clock is reset here or
        // the next test would start with it.
        WidgetTime::SetNow(QDateTime());
    }

    // ---- Searcher ----

    void searcherAcceptsChangedTextOrAfterFiveSeconds() {
        const QDateTime start(QDate(2026, 5, 1), QTime(10, 0, 0));
        WidgetTime::SetNow(start);
        auto* searcher = new TopPageIndexCollections_Searcher(window);
        window->show();
        QSignalSpy accepted(searcher, &TopPageIndexCollections_Searcher::signal_click_btn_ok);

        Type(searcher, QStringLiteral("abc"));
        QCOMPARE(accepted.size(), 1);
        // Worked times: "abc" is accepted at 0 s and refused at 3 s, "abd" is accepted at 3 s, and
        // its repeat at 9 s comes 6 s later, past the limit.
        WidgetTime::SetNow(start.addSecs(3));
        Type(searcher, QStringLiteral("abc"));
        QCOMPARE(accepted.size(), 1); // the same text within 5 s
        Type(searcher, QStringLiteral("abd"));
        QCOMPARE(accepted.size(), 2); // another text at once
        QCOMPARE(searcher->GetSearchText(), QStringLiteral("abd"));
        WidgetTime::SetNow(start.addSecs(9));
        Type(searcher, QStringLiteral("abd"));
        QCOMPARE(accepted.size(), 3); // the same text after 5 s
    }

    void searcherSimplifiesAndReportsEdits() {
        auto* searcher = new TopPageIndexCollections_Searcher(window);
        window->show();
        QSignalSpy edits(searcher, &TopPageIndexCollections_Searcher::signal_search_key_changed);
        Type(searcher, QStringLiteral("  a   b "));
        // The accepted text loses its outer spaces, and the three inner ones become one, while the
        // edit signal below carries the text just as typed. Keys arrive one by one, so only the
        // last signal holds all of it.
        QCOMPARE(searcher->GetSearchText(), QStringLiteral("a b"));
        QCOMPARE(edits.last().at(0).toString(), QStringLiteral("  a   b "));

        // Neither clearing nor a text put in by the program is an edit; the accepted text stays.
        const int editsBefore = edits.size();
        searcher->ClearSearchText();
        searcher->SetSearchText(QStringLiteral("xyz"));
        QCOMPARE(edits.size(), editsBefore);
        QCOMPARE(searcher->GetSearchText(), QStringLiteral("a b"));
    }

    void emptyTextRightAfterConstructionIsRefused() {
        auto* searcher = new TopPageIndexCollections_Searcher(window);
        QSignalSpy accepted(searcher, &TopPageIndexCollections_Searcher::signal_click_btn_ok);
        // The slot is called directly with nothing typed, so it sees an empty text and must not
        // announce it.
        searcher->Slot_click_btn_ok();
        QCOMPARE(accepted.size(), 0);
    }

    // ---- Hot tag column ----

    void columnListsAllTagsFirstWithTheirSizes() {
        const QList<int> ids = UseHotTags({QStringLiteral("现代简约"), QStringLiteral("ab")});
        QCOMPARE(ids.size(), 2);
        Top_Page_Hot_Tags* column = LoadedColumn(3);
        QVERIFY(column);
        MyButtonAlphaBack* all = ButtonOf(column, 0);
        QVERIFY(all);
        QCOMPARE(all->size(), QSize(90, 28));
        // Four characters give 15 * 4 + 10 = 70 and two give 40. The "all tags" button does not
        // follow this: its four characters get 90.
        QCOMPARE(ButtonOf(column, ids[0])->width(), 70);
        QCOMPARE(ButtonOf(column, ids[1])->width(), 40);
        auto* first = column->findChildren<Top_Page_Hot_Tags_RowItem*>().first();
        QCOMPARE(first->GetTagId(), 0);
        QVERIFY(!column->findChild<QWidget*>(QStringLiteral("hotTagsEmpty"))->isVisible());
    }

    void choosingATagHoldsItAndReleasesThePrevious() {
        const QList<int> ids = UseHotTags({QStringLiteral("A"), QStringLiteral("B")});
        Top_Page_Hot_Tags* column = LoadedColumn(3);
        QVERIFY(column);
        QSignalSpy chosen(column, &Top_Page_Hot_Tags::signals_clicked_tag_changed);
        MyButtonAlphaBack* a = ButtonOf(column, ids[0]);
        MyButtonAlphaBack* b = ButtonOf(column, ids[1]);

        QTest::mouseClick(a, Qt::LeftButton);
        QTest::mouseClick(a, Qt::LeftButton); // held: ignored
        QCOMPARE(chosen.size(), 1);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.last().at(0).toInt(), ids[1]);
        // The normal style marks a released button, and any other style a held one.
        QCOMPARE(a->styleSheet(), NormalStyle());
        QVERIFY(b->styleSheet() != NormalStyle());
        QCOMPARE(column->GetChosenTag(), ids[1]);

        // "全部标签" is never held: twice reports 0 twice, and releases B.
        MyButtonAlphaBack* all = ButtonOf(column, 0);
        QTest::mouseClick(all, Qt::LeftButton);
        QTest::mouseClick(all, Qt::LeftButton);
        // Two reports from A and B plus two from "all tags" make 4, so indexes 2 and 3 below are
        // the last two clicks.
        QCOMPARE(chosen.size(), 4);
        QCOMPARE(chosen.at(2).at(0).toInt(), 0);
        QCOMPARE(chosen.at(3).at(0).toInt(), 0);
        QCOMPARE(b->styleSheet(), NormalStyle());
    }

    void noHotTagsShowsOnlyAllTagsAndTheEmptyMark() {
        UseHotTags({});
        Top_Page_Hot_Tags* column = LoadedColumn(1);
        QVERIFY(column);
        QTRY_VERIFY(column->findChild<QWidget*>(QStringLiteral("hotTagsEmpty"))->isVisible());
    }

    // ---- The index header's strip ----

    void stripShowsAtMostFiveTagsOnce_data() {
        QTest::addColumn<int>("tagCount");
        QTest::addColumn<int>("shown");
        // Seven is cut to the limit of five, three stays below it, and none skips the click part
        // of the test.
        QTest::newRow("seven") << 7 << 5;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("none") << 0 << 0;
    }
    void stripShowsAtMostFiveTagsOnce() {
        QFETCH(int, tagCount);
        QFETCH(int, shown);
        QStringList names;
        for (int i = 0; i < tagCount; ++i)
            names << QStringLiteral("t%1").arg(i);
        const QList<int> ids = UseHotTags(names);
        auto* strip = new PageIndexCollectionsAlbum_SimpleTags(window);
        strip->LoadTags();
        // The buttons are counted straight after LoadTags with no wait, so the driver must already
        // hold the tags by then.
        QList<MyButtonAlphaBack*> buttons = strip->findChildren<MyButtonAlphaBack*>();
        QCOMPARE(buttons.size(), shown);
        if (shown > 0) {
            auto* first = strip->findChild<MyButtonAlphaBack*>(QStringLiteral("simpleTag_%1").arg(ids[0]));
            QVERIFY(first);
            // The first name, "t0", has two characters, hence the 2 in the width.
            QCOMPARE(first->size(), QSize(15 * 2 + 10, 28));
            QSignalSpy clicked(strip, &PageIndexCollectionsAlbum_SimpleTags::signal_tag_item_clicked);
            window->show();
            QTest::mouseClick(first, Qt::LeftButton);
            QCOMPARE(clicked.size(), 1);
            QCOMPARE(clicked.first().at(0).toInt(), ids[0]);
        }
        // A second load, even after the list changed, builds nothing more.
        UseHotTags({QStringLiteral("x")});
        strip->LoadTags();
        // The row with no tags still has 0 buttons here, although the driver now holds "x".
        QCOMPARE(strip->findChildren<MyButtonAlphaBack*>().size(), shown);
    }
};

QTEST_MAIN(TestHotTagsSearcher)
#include "tst_hottags_searcher.moc"
