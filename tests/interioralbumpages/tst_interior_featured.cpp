// The featured albums page (300), the Interior start page, against the test service's album role: the
// recommended list in pages of 100 with its count, the tag and the sort order, collecting from a tile, and
// the album's models opened in the same page.
#include "InteriorAlbumPagesTest.h"
#include "Clickable_QLabel.h"
#include "FoldableTagsFilter.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntIndexCollectionButton.h"
#include "IntMainPageIndexCollections.h"
#include "IntMainPageIndexCollectionsAlbums.h"
#include "IntPageIndexCollectionsAlbums_ViewTable.h"
#include "IntSearchResultButtons.h"
#include "filters/IntUi_GroupOrders.h"

#include <QSignalSpy>

class TestInteriorFeatured : public InteriorAlbumPagesTest {
    Q_OBJECT

    static constexpr int kViewOrder = 4; // the album orders' "view"

    // n albums of another user, titled by their place; every other one tagged with the tag given.
    QList<int> SeedFeatured(int n, int tagId = 0) {
        QList<int> ids;
        for (int i = 1; i <= n; ++i) {
            AlbumServiceRole::Album album;
            album.user = kOther;
            album.title = QStringLiteral("精选%1").arg(i);
            if (tagId > 0 && i % 2 == 0)
                album.tags << tagId;
            ids << albums.AddAlbum(album);
        }
        return ids;
    }

    // The start page as the page manager leaves it after sign-in: shown and refreshed.
    IntMainPageIndexCollections* StartPage() {
        auto* page = Show(new IntMainPageIndexCollections(window));
        Manager()->Slot_TopBar_TabNavigation_Switch(300);
        return page;
    }

    QList<QMap<QString, QString>> ListQueries() const { return QueryMapsOf("/album/api/list/more"); }

    static QLabel* NoResult(QWidget* view) { return view->findChild<QLabel*>(QStringLiteral("noResultLabel")); }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }
    void init() { SetUpCase(); }
    void cleanup() { TearDownCase(); }

    // The refresh lists the recommended albums from page 1: 100 tiles a page, the service's total in the
    // count and the pager; no album shows the no-result text, one album is a result. The result-type row
    // shows only "精 选 集", chosen.
    void recommendedListInPages_data() {
        QTest::addColumn<int>("albums");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("noResult");
        QTest::newRow("none") << 0 << 0 << 1 << true;
        QTest::newRow("one") << 1 << 1 << 1 << false;
        QTest::newRow("250") << 250 << 100 << 3 << false;
    }
    void recommendedListInPages() {
        QFETCH(int, albums);
        QFETCH(int, tiles);
        QFETCH(int, pages);
        QFETCH(bool, noResult);
        SeedFeatured(albums);
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(CountText(view), QStringLiteral("共有 %1 个精选集").arg(albums));
        QTRY_COMPARE(AlbumTiles(view).size(), tiles);
        QTRY_COMPARE(NoResult(view)->isVisible(), noResult);
        QCOMPARE(Pager(view)->GetPageCount(), pages);
        QCOMPARE(Pager(view)->GetCurrentPage(), 1);
        QCOMPARE(ListQueries().size(), 1);
        QCOMPARE(ListQueries().first().value(QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(view->isVisible());
        QVERIFY(!page->GetObjectsView()->isVisible());

        auto* types = page->findChild<IntSearchResultButtons*>(QStringLiteral("resultTypes"));
        QVERIFY(types->Tab(1)->isVisible() && types->Tab(1)->IsSelected());
        QVERIFY(!types->Tab(2)->isVisible() && !types->Tab(3)->isVisible());
    }

    // A sort order or a tag asks again from page 1 and keeps the other one: "view" and then a tag send
    // "sort=view" with "tag=<id>"; the count and the pager follow the filtered list.
    void sortAndTagRestartAtPageOne() {
        const int tag = albums.AddUserTag(kOther, QStringLiteral("北欧"));
        SeedFeatured(250, tag);
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(AlbumTiles(view).size(), 100);
        emit Pager(view)->currentPageChanged(300, 2);
        QTRY_COMPARE(ListQueries().size(), 2);
        QCOMPARE(ListQueries().last().value(QStringLiteral("page")), QStringLiteral("2"));

        view->findChild<IntUi_GroupOrders*>(QStringLiteral("orderRow"))->slot_order_button_clicked(kViewOrder);
        QTRY_COMPARE(ListQueries().size(), 3);
        const QMap<QString, QString> sorted{{QStringLiteral("page"), QStringLiteral("1")},
                                            {QStringLiteral("sort"), QStringLiteral("view")}};
        QCOMPARE(ListQueries().last(), sorted);
        QTRY_COMPARE(Pager(view)->GetCurrentPage(), 1);

        emit Pager(view)->currentPageChanged(300, 3);
        QTRY_COMPARE(ListQueries().size(), 4);
        view->findChild<FoldableTagsFilter*>(QStringLiteral("tagsFilter"))->slot_my_item_clicked(tag, QStringLiteral("北欧"));
        QTRY_COMPARE(ListQueries().size(), 5);
        QMap<QString, QString> tagged = sorted;
        tagged.insert(QStringLiteral("tag"), QString::number(tag));
        QCOMPARE(ListQueries().last(), tagged);
        QTRY_COMPARE(CountText(view), QStringLiteral("共有 125 个精选集"));
        QCOMPARE(Pager(view)->GetPageCount(), 2);
        QCOMPARE(Pager(view)->GetCurrentPage(), 1);
    }

    // A tile's collect click collects the album, says so and raises that tile's counter by one, without
    // asking for the list again; the next click uncollects it. A refused collect leaves the counter; an album
    // id 0 asks nothing.
    void collectFromATile() {
        const QList<int> ids = SeedFeatured(3);
        albums.Collect(kOther, ids[1]); // one collection already
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(AlbumTiles(view).size(), 3);
        IntPageCollectionsIndex_RowItem* tile = AlbumTile(view, ids[1]);
        IntPageCollectionsIndex_NumberDisplay* counter = tile->CollectionsCounter();
        QCOMPARE(counter->GetNumber(), 1);
        QVERIFY(!counter->IsChecked());

        emit counter->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("相册收藏成功")));
        QTRY_COMPARE(counter->GetNumber(), 2);
        QVERIFY(counter->IsChecked() && tile->IsCollected());
        QCOMPARE(albums.CollectedBy(kUser), QList<int>{ids[1]});
        QCOMPARE(AlbumTile(view, ids[1]), tile);

        emit counter->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("相册取消收藏成功")));
        QTRY_COMPARE(counter->GetNumber(), 1);
        QVERIFY(!counter->IsChecked() && !tile->IsCollected());
        QVERIFY(albums.CollectedBy(kUser).isEmpty());
        QCOMPARE(CountOf("DELETE", QByteArray("album/api/coll/") + QByteArray::number(ids[1])), 1);
        QCOMPARE(ListQueries().size(), 1);

        // The service refuses the next collect: the counter stays.
        service.setReply(QByteArray("/design/album/api/coll/") + QByteArray::number(ids[1]),
                         TestService::Reply::json(R"({"detail":"busy"})", 500));
        emit counter->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("相册收藏失败")));
        QCoreApplication::processEvents();
        QCOMPARE(counter->GetNumber(), 1);
        QVERIFY(!counter->IsChecked() && !tile->IsCollected());

        const int before = tips.size();
        view->slot_album_collect_clicked(0, false);
        QCOMPARE(tips.size(), before);
        QCOMPARE(CountOf("POST", "album/api/coll/0"), 0);
    }

    // Two tiles waiting for their collects at once each take their own answer: both counters rise.
    void twoTilesCollectingAtOnce() {
        const QList<int> ids = SeedFeatured(2);
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(AlbumTiles(view).size(), 2);
        albums.SetDelay(200);
        emit AlbumTile(view, ids[0])->CollectionsCounter()->signal_clicked();
        emit AlbumTile(view, ids[1])->CollectionsCounter()->signal_clicked();
        for (int id : ids) {
            IntPageCollectionsIndex_RowItem* tile = AlbumTile(view, id);
            QTRY_COMPARE(tile->CollectionsCounter()->GetNumber(), 1);
            QVERIFY(tile->CollectionsCounter()->IsChecked() && tile->IsCollected());
        }
    }

    // A tile opens the album's models in the same page; the back button shows the albums as they were,
    // without a request, and "精选集" asks for the recommended list again from page 1.
    void albumOpensAndReturns() {
        const QList<int> ids = SeedFeatured(150);
        for (int i = 1; i <= 3; ++i)
            albums.AddContent(ids[4], albums.AddModel(kOther, QStringLiteral("模型%1").arg(i)));
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(AlbumTiles(view).size(), 100);
        QPointer<IntPageCollectionsIndex_RowItem> tile = AlbumTile(view, ids[4]);
        emit tile->findChild<Clickable_QLabel*>(QStringLiteral("albumPanel"))->clicked();
        IF_IntMainPageIndexCollectionsObjects* objects = page->GetObjectsView();
        QVERIFY(objects->isVisible() && !view->isVisible());
        QCOMPARE(Cache_DataDriver::Instance()->GetCurrentAlbumId(), ids[4]);
        QTRY_COMPARE(objects->findChildren<IntBrowseModeSmall_RowItem*>().size(), 3);
        QCOMPARE(objects->GetAlbumId(), ids[4]);

        emit objects->findChild<Clickable_QLabel*>(QStringLiteral("backButton"))->clicked();
        QVERIFY(view->isVisible() && !objects->isVisible());
        QVERIFY(tile);
        // The next request is the one the pager asks for.
        emit Pager(view)->currentPageChanged(300, 2);
        QTRY_COMPARE(AlbumTiles(view).size(), 50);
        QCOMPARE(ListQueries().size(), 2);
        QCOMPARE(CountOf(QByteArray("/album/api/pic/list/") + QByteArray::number(ids[4])), 1);

        emit AlbumTile(view, ids[120])->findChild<Clickable_QLabel*>(QStringLiteral("albumPanel"))->clicked();
        emit objects->findChild<Clickable_QLabel*>(QStringLiteral("featuredButton"))->clicked();
        QVERIFY(view->isVisible() && !objects->isVisible());
        QTRY_COMPARE(ListQueries().size(), 3);
        QCOMPARE(ListQueries().last().value(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_COMPARE(AlbumTiles(view).size(), 100);
    }

    // A failed list keeps the tiles, the count and the pager of what is shown, and says so.
    void failedListKeepsWhatIsShown() {
        const QList<int> ids = SeedFeatured(250);
        IntMainPageIndexCollections* page = StartPage();
        IntMainPageIndexCollectionsAlbums* view = page->GetAlbumsView();
        QTRY_COMPARE(AlbumTiles(view).size(), 100);
        QPointer<IntPageCollectionsIndex_RowItem> first = AlbumTile(view, ids[0]);
        service.setReply("/design//album/api/list/more", TestService::Reply::json("oops", 500));
        emit Pager(view)->currentPageChanged(300, 2);
        QTRY_VERIFY(tips.contains(QStringLiteral("相册列表获取失败")));
        QTRY_COMPARE(view->GetViewTable()->RunningLoads(), 0);
        QCoreApplication::processEvents();
        QVERIFY(first);
        QCOMPARE(CountText(view), QStringLiteral("共有 250 个精选集"));
        QCOMPARE(Pager(view)->GetPageCount(), 3);
        QCOMPARE(Pager(view)->GetCurrentPage(), 1);
    }
};

QTEST_MAIN(TestInteriorFeatured)
#include "tst_interior_featured.moc"
