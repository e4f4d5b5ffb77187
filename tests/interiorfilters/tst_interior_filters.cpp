#include "Clickable_QLabel.h"
#include "FoldableTagsFilterAlbumTags.h"
#include "FoldableTagsFilterAlbumTagsMine.h"
#include "FoldableTagsFilter_AllItemsList_Mine.h"
#include "FoldableTagsFilter_AllItemsList_Style.h"
#include "FoldableTagsFilter_BtnMore.h"
#include "FoldableTagsFilter_RowItem.h"
#include "IF_FoldableTagsFilter_ViewTable.h"
#include "InteriorServiceTest.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "My_button.h"
#include "OnWorker.h"
#include "TagsFilterMenuTitle.h"
#include "filters/IntUi_FilterMenuTitle.h"
#include "filters/IntUi_GroupOrders.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using Tags = QList<QPair<int, QString>>;

// n tags of the given two-character names, ids from 101.
Tags TwoCharacterTags(int n) {
    static const QStringList names{"现代", "北欧", "中式", "简约", "复古", "工业", "轻奢", "田园", "美式", "日式",
                                   "欧式", "混搭"};
    Tags tags;
    for (int i = 0; i < n; ++i)
        tags.append({101 + i, names.at(i)});
    return tags;
}

QStringList Names(IF_FoldableTagsFilter_ViewTable* table) {
    QStringList names;
    for (QWidget* row : table->Rows())
        names << static_cast<FoldableTagsFilter_RowItem*>(row)->GetName();
    return names;
}

// The load of a tag table is over: its worker ended and the rebuild it asked for ran.
void WaitLoaded(IF_FoldableTagsFilter_ViewTable* table) {
    QTRY_COMPARE(table->RunningLoads(), 0);
    QCoreApplication::sendPostedEvents();
    // A list shown just now rebuilds after its first paint.
    QTRY_VERIFY(!table->IsBuildingSlices());
    QCoreApplication::processEvents();
}

void Click(QWidget* widget, QPoint at = QPoint(3, 3)) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void Hover(QWidget* widget, bool in) {
    if (in) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

} // namespace

// The tag bars over the Interior album grids with their all-tags panels and titles, wired as an album page
// wires them, and the sort orders and filter title of the Interior filter bars.
class TestInteriorFilters : public InteriorServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_page;

    struct Wired {
        FoldableTagsFilter* bar = nullptr;
        IF_FoldableTagsFilter_AllItemsList* panel = nullptr;
        TagsFilterMenuTitle* title = nullptr;
    };

    // As the album pages do: the bar (kind 0, width 450), its panel raised and hidden, and the title.
    template <typename Bar, typename Panel> Wired Wire() {
        Wired w;
        w.bar = new Bar(0, m_page, 450);
        w.bar->setParent(m_page);
        w.bar->setGeometry(0, 0, 560, 24);
        w.panel = new Panel(m_page);
        w.panel->setGeometry(0, 30, 560, 240);
        w.panel->raise();
        w.panel->hide();
        w.title = new TagsFilterMenuTitle(m_page);
        w.title->move(0, 280);
        w.title->hide();
        connect(w.bar, &FoldableTagsFilter::sinal_FilterMenuValueChanged, w.title,
                &TagsFilterMenuTitle::Slot_UpdateTitleValue);
        connect(w.title, &TagsFilterMenuTitle::signal_clear_choose, w.bar, &FoldableTagsFilter::slot_clear_choose);
        connect(w.bar, &FoldableTagsFilter::sinal_btn_more_clicked, w.panel,
                &IF_FoldableTagsFilter_AllItemsList::Slot_ShowMe);
        connect(w.panel, &IF_FoldableTagsFilter_AllItemsList::signals_clicked_tag_changed, w.bar,
                &FoldableTagsFilter::slot_my_item_clicked);
        connect(w.title, &TagsFilterMenuTitle::signal_clear_choose, w.panel,
                &IF_FoldableTagsFilter_AllItemsList::slot_clear_choose);
        w.bar->show();
        return w;
    }

    // The hot tags as the page manager fetches them after the sign-in.
    void ServeHotTags(const Tags& tags) {
        interior.SetHotTags(tags);
        QVERIFY(OnWorker([&] { return Kiv_UserCollections_DataDriver::Instance()->ApiGetHotTags(); }));
    }

    static QWidget* MoreLink(FoldableTagsFilter* bar) {
        return bar->findChild<FoldableTagsFilter_BtnMore*>(QStringLiteral("moreLink"));
    }

private slots:
    void initTestCase() { QVERIFY(SetUpInterior()); }

    void init() {
        ResetInterior(0);
        m_page = new QWidget;
        m_page->resize(600, 320);
        m_page->show();
        service.clearRequests();
    }

    void cleanup() { delete m_page.data(); }

    // ---- The bar's fold ----

    // Tags stay while their widths add up to less than 450 px (12 px a GBK byte pair, 20 px a tag): ten
    // two-character tags make 440 px and all show; from the eleventh on they are left out and "[更多]" shows.
    void barFoldsAtItsWidth_data() {
        QTest::addColumn<Tags>("tags");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("more");
        QTest::newRow("ten two-character tags") << TwoCharacterTags(10) << 10 << false;
        QTest::newRow("eleven") << TwoCharacterTags(11) << 10 << true;
        QTest::newRow("twelve") << TwoCharacterTags(12) << 10 << true;
        // 36 characters: 452 px alone.
        QTest::newRow("one tag too wide")
            << Tags{{1, QString(36, QChar(0x6a21))}, {2, QStringLiteral("现代")}} << 0 << true;
        // ASCII counts half: 61 letters and 20 px make 386 px, the next tag 430 px, the third 474 px.
        QTest::newRow("ASCII names")
            << Tags{{1, QString(61, QLatin1Char('a'))}, {2, QStringLiteral("ab")}, {3, QStringLiteral("cdef")},
                    {4, QStringLiteral("x")}}
            << 2 << true;
        QTest::newRow("no tags") << Tags() << 0 << false;
    }
    void barFoldsAtItsWidth() {
        QFETCH(Tags, tags);
        QFETCH(int, shown);
        QFETCH(bool, more);
        ServeHotTags(tags);
        Wired w = Wire<FoldableTagsFilterAlbumTags, FoldableTagsFilter_AllItemsList_Style>();
        w.bar->LoadOnce();
        WaitLoaded(w.bar->GetTable());
        QCOMPARE(w.bar->GetTable()->GetRowCount(), shown);
        QCOMPARE(MoreLink(w.bar)->isVisible(), more);
        QStringList expected;
        for (int i = 0; i < shown; ++i)
            expected << tags.at(i).second;
        QCOMPARE(Names(w.bar->GetTable()), expected);
        // The names read as separated by thin bars: none before the first.
        if (shown > 1) {
            auto* rows = &w.bar->GetTable()->Rows();
            QVERIFY(rows->front()->findChild<QWidget*>(QStringLiteral("tagSeparator"))->isHidden());
            QVERIFY(!(*std::next(rows->begin()))->findChild<QWidget*>(QStringLiteral("tagSeparator"))->isHidden());
        }
    }

    // ---- Choosing a tag ----

    // A tag goes to the page once, with its name to the title; the current tag again sends nothing; the
    // title's delete sends (0, "") and hides the title.
    void choosingInTheBar() {
        ServeHotTags(TwoCharacterTags(3));
        Wired w = Wire<FoldableTagsFilterAlbumTags, FoldableTagsFilter_AllItemsList_Style>();
        w.bar->LoadOnce();
        WaitLoaded(w.bar->GetTable());
        QSignalSpy chosen(w.bar, &FoldableTagsFilter::signals_clicked_tag_changed);
        auto* second = w.bar->findChild<QWidget*>(QStringLiteral("tag_102"));
        Click(second->findChild<Clickable_QLabel*>(QStringLiteral("tagName")));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first(), (QList<QVariant>{102, QStringLiteral("北欧")}));
        QCOMPARE(w.bar->GetCurrentTagId(), 102);
        QVERIFY(w.title->isVisible());
        QCOMPARE(w.title->GetText(), QStringLiteral("热门标签: 北欧"));
        QCOMPARE(w.title->width(), (5 + 2) * 12 + 50);

        Click(second->findChild<Clickable_QLabel*>(QStringLiteral("tagName")));
        QCOMPARE(chosen.size(), 1);

        Click(w.title->findChild<My_button*>(QStringLiteral("titleDelete")));
        QVERIFY(w.title->isHidden());
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.last(), (QList<QVariant>{0, QString()}));
        QCOMPARE(w.bar->GetCurrentTagId(), 0);
    }

    // "[更多]" opens the panel with every tag; a tag picked there closes it and reaches the page through the
    // bar; "所有标签" sends (0, "") and leaves the panel open, and the title hides for the empty name.
    void choosingInThePanel() {
        ServeHotTags(TwoCharacterTags(12));
        Wired w = Wire<FoldableTagsFilterAlbumTags, FoldableTagsFilter_AllItemsList_Style>();
        w.bar->LoadOnce();
        WaitLoaded(w.bar->GetTable());
        QSignalSpy chosen(w.bar, &FoldableTagsFilter::signals_clicked_tag_changed);
        QSignalSpy fromPanel(w.panel, &IF_FoldableTagsFilter_AllItemsList::signals_clicked_tag_changed);

        Click(MoreLink(w.bar), QPoint(10, 7));
        QVERIFY(w.panel->isVisible());
        WaitLoaded(w.panel->GetTable());
        QCOMPARE(w.panel->GetTable()->GetRowCount(), 12);
        QCOMPARE(w.panel->findChild<QLabel*>(QStringLiteral("panelTitle"))->text(), QStringLiteral("标签："));

        Click(w.panel->findChild<QWidget*>(QStringLiteral("tag_112"))->findChild<Clickable_QLabel*>(
            QStringLiteral("tagName")));
        QVERIFY(w.panel->isHidden());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first(), (QList<QVariant>{112, QStringLiteral("混搭")}));
        QVERIFY(w.title->isVisible());

        Click(MoreLink(w.bar), QPoint(10, 7));
        Click(w.panel->findChild<Clickable_QLabel*>(QStringLiteral("selectAll")));
        QCOMPARE(fromPanel.last(), (QList<QVariant>{0, QString()}));
        QVERIFY(w.panel->isVisible());
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.last(), (QList<QVariant>{0, QString()}));
        QVERIFY(w.title->isHidden());
        // All tags were already chosen: the panel sends it again, the bar does not.
        Click(w.panel->findChild<Clickable_QLabel*>(QStringLiteral("selectAll")));
        QCOMPARE(fromPanel.size(), 3);
        QCOMPARE(chosen.size(), 2);

        Click(w.panel->findChild<My_button*>(QStringLiteral("closeButton")));
        QVERIFY(w.panel->isHidden());
    }

    // ---- The user's own tags ----

    // The bar asks the service for the user's tags once, on its worker; its panel shows what that load
    // fetched without asking again, and a tag picked there reaches the page as a click in the bar does.
    void myTagsAreFetchedOnceByTheBar() {
        Tags mine;
        for (int i = 0; i < 14; ++i)
            mine.append({500 + i, QStringLiteral("标签%1").arg(i)});
        interior.SetUserTags(kUserId, mine);
        Wired w = Wire<FoldableTagsFilterAlbumTagsMine, FoldableTagsFilter_AllItemsList_Mine>();
        w.bar->LoadOnce();
        // The request runs on the table's worker: the bar is back before the tags are.
        QCOMPARE(w.bar->GetTable()->GetRowCount(), 0);
        WaitLoaded(w.bar->GetTable());
        auto requests = [this] { return int(service.requestsTo("/design//tag/api/album/mine").size()); };
        QCOMPARE(requests(), 1);
        QVERIFY(w.bar->GetTable()->GetRowCount() > 0);
        QVERIFY(w.bar->GetTable()->GetRowCount() < 14);
        QVERIFY(MoreLink(w.bar)->isVisible());

        w.bar->LoadOnce();
        Click(MoreLink(w.bar), QPoint(10, 7));
        WaitLoaded(w.panel->GetTable());
        QCOMPARE(w.panel->GetTable()->GetRowCount(), 14);
        QCOMPARE(requests(), 1);

        QSignalSpy chosen(w.bar, &FoldableTagsFilter::signals_clicked_tag_changed);
        Click(w.panel->findChild<QWidget*>(QStringLiteral("tag_513"))->findChild<Clickable_QLabel*>(
            QStringLiteral("tagName")));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first(), (QList<QVariant>{513, QStringLiteral("标签13")}));
        QCOMPARE(w.title->GetText(), QStringLiteral("热门标签: 标签13"));
    }

    // A user without tags sees an empty bar without "[更多]".
    void noTagsNoMore() {
        Wired w = Wire<FoldableTagsFilterAlbumTagsMine, FoldableTagsFilter_AllItemsList_Mine>();
        w.bar->LoadOnce();
        WaitLoaded(w.bar->GetTable());
        QCOMPARE(w.bar->GetTable()->GetRowCount(), 0);
        QVERIFY(MoreLink(w.bar)->isHidden());
    }

    // ---- Titles ----

    void tagTitleHidesForAllTags_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a tag") << QStringLiteral("北欧") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("全部") << QStringLiteral("全部") << false;
        QTest::newRow("全部 inside") << QStringLiteral("显示全部标签") << false;
        QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>") << true;
    }
    void tagTitleHidesForAllTags() {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        TagsFilterMenuTitle title(m_page);
        title.show();
        title.Slot_UpdateTitleValue(QStringLiteral("标签:"), value);
        QCOMPARE(title.isVisible(), shown);
        if (shown) {
            QCOMPARE(title.GetText(), QStringLiteral("标签: ") + value);
            QCOMPARE(title.width(), int(3 + value.size()) * 12 + 50);
            QCOMPARE(title.findChild<QLabel*>(QStringLiteral("titleText"))->textFormat(), Qt::PlainText);
        }
    }

    // Name and value joined by the full-width colon, 12 px a character plus 39, any value shown; the frame
    // lightens under the pointer; the delete hides the title and asks for the choice to go.
    void filterTitle() {
        IntUi_FilterMenuTitle title(m_page);
        title.hide();
        title.Slot_UpdateTitleValue(QStringLiteral("材质"), QStringLiteral("木纹"));
        QVERIFY(title.isVisible());
        QCOMPARE(title.GetText(), QStringLiteral("材质：木纹"));
        QCOMPARE(title.width(), 87);
        title.Slot_UpdateTitleValue(QStringLiteral("材质"), QString());
        QVERIFY(title.isVisible());
        QCOMPARE(title.GetText(), QStringLiteral("材质："));

        auto* frame = title.findChild<QLabel*>(QStringLiteral("chipFrame"));
        Hover(&title, true);
        QVERIFY(frame->styleSheet().contains(QStringLiteral("rgb(164,171,179)")));
        Hover(&title, false);
        QVERIFY(frame->styleSheet().contains(QStringLiteral("rgb(73,87,102 )")));

        QSignalSpy cleared(&title, &IntUi_FilterMenuTitle::signal_clear_choose);
        Click(title.findChild<My_button*>(QStringLiteral("chipDelete")));
        QVERIFY(title.isHidden());
        QCOMPARE(cleared.size(), 1);
    }

    // ---- Sort orders ----

    // The album orders start at "按推荐排序"; "按浏览量排序" sends (0, 4, "view") once, again nothing; back to
    // the recommended order sends the empty key. The model orders have "download" where the album orders
    // have "view".
    void albumOrders() {
        IntUi_GroupOrders orders(0, 1, m_page);
        orders.show();
        QCOMPARE(orders.size(), QSize(160, 30));
        QCOMPARE(orders.Button(1)->GetState(), 3);
        QCOMPARE(orders.Button(1)->toolTip(), QStringLiteral("按推荐排序"));
        QCOMPARE(orders.Button(3), nullptr);
        QCOMPARE(orders.Button(4)->toolTip(), QStringLiteral("按浏览量排序"));
        QVERIFY(!orders.Button(4)->pixmap().isNull());

        QSignalSpy changed(&orders, &IntUi_GroupOrders::signal_sort_key_changed);
        Click(orders.Button(4));
        Click(orders.Button(4));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first(), (QList<QVariant>{0, 4, QStringLiteral("view")}));
        QCOMPARE(orders.Button(4)->GetState(), 3);
        QCOMPARE(orders.Button(1)->GetState(), 1);
        Click(orders.Button(1));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last(), (QList<QVariant>{0, 1, QString()}));

        IntUi_GroupOrders modelOrders(7, m_page);
        QCOMPARE(modelOrders.Button(4), nullptr);
        QSignalSpy modelChanged(&modelOrders, &IntUi_GroupOrders::signal_sort_key_changed);
        modelOrders.show();
        Click(modelOrders.Button(3));
        QCOMPARE(modelChanged.first(), (QList<QVariant>{7, 3, QStringLiteral("download")}));
        modelOrders.ResetOrder();
        QCOMPARE(modelOrders.GetCurrentKey(), QString());
        QCOMPARE(modelChanged.size(), 1);
    }
};

QTEST_MAIN(TestInteriorFilters)
#include "tst_interior_filters.moc"
