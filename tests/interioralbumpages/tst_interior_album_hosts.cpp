// The Interior album hosts against the test service's album role: the frame shared by the collected (712),
// collection (713), sales (714) and enterprise (715) album pages, with what each page puts into it; which
// host reloads after an album was created, after a navigation and after a web popup changed an album; and
// the owner's rights on the enterprise albums, which the service enforces as well.
#include "InteriorAlbumPagesTest.h"
#include "Clickable_QLabel.h"
#include "C_TextButton.h"
#include "FoldableTagsFilter.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntIndexCollectionButton.h"
#include "IntMainPageBizCollections.h"
#include "IntMainPageCollectedAlbums.h"
#include "IntMainPageCollections.h"
#include "IntMainPageCollectionsIndex.h"
#include "IntMainPageSales.h"
#include "IntModelStateButtons.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "LoadFailedNotice.h"
#include "MyQLineEdit_Switchable.h"
#include "My_button.h"
#include "PageRegistry.h"
#include "EventTurns.h"
#include "Ui_LongTxtEditer.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

// A model of the service with its review state.
struct Reviewed {
    bool incomplete;
    int audit; // 0 waiting, 1 passed, 2 refused
};

} // namespace

class TestInteriorAlbumHosts : public InteriorAlbumPagesTest {
    Q_OBJECT

    QMap<int, IF_IntMainPageCollections*> hosts; // page id -> host

    // The hosts of the page ids, stacked in the test window as the page host stacks them.
    void BuildHosts(const QList<int>& pageIds) {
        auto* layout = new QGridLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int id : pageIds) {
            IF_IntMainPageCollections* host = nullptr;
            switch (id) {
            case 712: host = new IntMainPageCollectedAlbums(window); break;
            case 713: host = new IntMainPageCollections(window); break;
            case 714: host = new IntMainPageSales(window); break;
            default: host = new IntMainPageBizCollections(window); break;
            }
            layout->addWidget(host, 0, 0);
            hosts.insert(id, host);
        }
        window->show();
    }
    IF_IntMainPageCollections* Host(int pageId) const { return hosts.value(pageId); }
    IntMainPageCollectionsIndex* Index(int pageId) const { return Host(pageId)->GetIndexView(); }
    IF_IntMainPageIndexCollectionsObjects* Objects(int pageId) const { return Host(pageId)->GetObjectsView(); }

    // The list request a host's index sends, by page id.
    static QByteArray ListPath(int pageId) {
        switch (pageId) {
        case 712: return "album/api/coll/mine";
        case 715: return "/album/api/list/biz/";
        default: return QByteArray("/album/api/list/") + QByteArray::number(kUser);
        }
    }
    // The list requests of that host so far (713 and 714 share a path and differ in "types").
    int ListRequestsOf(int pageId) const {
        int n = 0;
        for (const QMap<QString, QString>& query : QueryMapsOf(ListPath(pageId)))
            n += pageId != 713 && pageId != 714 ? 1 : query.value(QStringLiteral("types")) == QString::number(pageId - 712);
        return n;
    }
    QMap<QString, QString> LastListQuery(int pageId) const { return QueryMapsOf(ListPath(pageId)).last(); }

    // The user's album of the kind with models of these review states; its entry ids through *entries.
    int SeedAlbum(int owner, int kind, const QList<Reviewed>& models, QList<int>* entries = nullptr,
                  const QString& title = QStringLiteral("相册")) {
        const int album = albums.AddAlbum(owner, title, kind);
        int n = 0;
        for (const Reviewed& r : models) {
            AlbumServiceRole::Model model;
            model.user = owner;
            model.name = QStringLiteral("模型%1").arg(++n);
            model.incomplete = r.incomplete;
            model.audit = r.audit;
            const int entry = albums.AddContent(album, albums.AddModel(model));
            if (entries)
                *entries << entry;
        }
        return album;
    }
    static QList<Reviewed> Passed(int n) { return QList<Reviewed>(n, Reviewed{false, 1}); }

    // The user navigates to the page, as the mine menu does.
    void Navigate(int pageId) { Manager()->Slot_TopBar_TabNavigation_Switch(pageId); }

    // Opens the album from its tile in the host's index; false when the tile does not come.
    bool OpenFromTile(int pageId, int albumId) {
        if (!QTest::qWaitFor([&] { return AlbumTile(Index(pageId), albumId) != nullptr; }, StateWaitMs()))
            return false;
        emit AlbumTile(Index(pageId), albumId)->findChild<Clickable_QLabel*>(QStringLiteral("albumPanel"))->clicked();
        return !Objects(pageId)->isHidden();
    }
    static QList<IntBrowseModeSmall_RowItem*> ModelTiles(QWidget* objects) {
        return objects->findChildren<IntBrowseModeSmall_RowItem*>();
    }
    // The tiles not taken away: a list deletes what it takes out a few per turn, out of sight meanwhile.
    static QList<IntBrowseModeSmall_RowItem*> ShownModelTiles(QWidget* objects) {
        QList<IntBrowseModeSmall_RowItem*> shown = ModelTiles(objects);
        shown.removeIf([](QWidget* tile) { return tile->isHidden(); });
        return shown;
    }
    static IntPageCollectionsIndex_NumberDisplay* RemoveButton(IntBrowseModeSmall_RowItem* tile) {
        return tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("collectButton"));
    }
    static QLabel* Hint(QWidget* index) { return index->findChild<QLabel*>(QStringLiteral("hintLabel")); }

    // The enterprise of the owner with the signed-in user as a member, or the user's own enterprise.
    void UseEnterprise(bool userOwnsIt) {
        if (userOwnsIt)
            albums.AddEnterprise(kUser, {});
        else
            albums.AddEnterprise(kOther, {kUser});
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }
    void init() {
        SetUpCase();
        hosts.clear();
    }
    void cleanup() {
        TearDownCase();
        QVERIFY(SignInWithEnterpriseFlags(false, false));
    }

    // ---- The hosts together ----

    // A create button leaves its page's kind for the album form; once the form made the album, the hosts
    // of that kind reload their index, back from an open album, and 712 reloads on every album made. 714
    // reads the kind as a number, 715 wants exactly "3"; without a kind only 712 reloads.
    void albumCreatedReloadsHostsOfItsKind_data() {
        QTest::addColumn<int>("button"); // the page whose create button is pressed; 0: the kind is stored
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("reloaded");
        QTest::newRow("collection album") << 713 << "1" << QList<int>{712, 713};
        QTest::newRow("sales album") << 714 << "2" << QList<int>{712, 714};
        QTest::newRow("enterprise album") << 715 << "3" << QList<int>{712, 715};
        QTest::newRow("no kind stored") << 0 << "" << QList<int>{712};
        QTest::newRow("kind 02") << 0 << "02" << QList<int>{712, 714};
        QTest::newRow("kind 03") << 0 << "03" << QList<int>{712};
    }
    void albumCreatedReloadsHostsOfItsKind() {
        QFETCH(int, button);
        QFETCH(QString, kind);
        QFETCH(QList<int>, reloaded);
        UseEnterprise(true);
        QVERIFY(SignInWithEnterpriseFlags(true, false));
        QMap<int, int> opened{{712, SeedAlbum(kOther, 1, Passed(1))},
                              {713, SeedAlbum(kUser, 1, Passed(1))},
                              {714, SeedAlbum(kUser, 2, Passed(1))},
                              {715, SeedAlbum(kUser, 3, Passed(1))}};
        albums.Collect(kUser, opened[712]);
        BuildHosts({712, 713, 714, 715});
        for (int id : hosts.keys()) {
            Navigate(id);
            QVERIFY(OpenFromTile(id, opened[id]));
        }
        if (button > 0) {
            emit Index(button)->findChild<Clickable_QLabel*>(QStringLiteral("createButton"))->clicked();
            QCOMPARE(Cache_DataDriver::Instance()->GetString(QStringLiteral("createNewAlbum"), QStringLiteral("type")),
                     kind);
        } else {
            Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"), kind);
        }
        QMap<int, int> before;
        for (int id : hosts.keys())
            before.insert(id, ListRequestsOf(id));

        Manager()->Slot_CollectionPage_Switch(1);
        for (int id : hosts.keys()) {
            const bool reloads = reloaded.contains(id);
            QVERIFY2(Objects(id)->isHidden() == reloads, qPrintable(QString::number(id)));
            QCOMPARE(Index(id)->isHidden(), !reloads);
        }
        for (int id : reloaded) {
            QTRY_COMPARE(ListRequestsOf(id), before[id] + 1);
            QCOMPARE(LastListQuery(id).value(QStringLiteral("page")), QStringLiteral("1"));
        }
    }

    // Reaching 713 reloads its index from page 1, also when an album was open; the back button of an album
    // shows the index as it was, without a request.
    void reachingMyAlbumsReloadsFromPageOne() {
        QList<int> ids;
        for (int i = 1; i <= 150; ++i)
            ids << albums.AddAlbum(kUser, QStringLiteral("相册%1").arg(i));
        BuildHosts({713});
        Navigate(713);
        QTRY_COMPARE(AlbumTiles(Index(713)).size(), 100);
        emit Pager(Index(713))->currentPageChanged(300, 2);
        QTRY_COMPARE(AlbumTiles(Index(713)).size(), 50);
        const int onPageTwo = AlbumTiles(Index(713)).first()->GetAlbumId();

        QVERIFY(OpenFromTile(713, onPageTwo));
        emit Objects(713)->findChild<Clickable_QLabel*>(QStringLiteral("backButton"))->clicked();
        QVERIFY(!Index(713)->isHidden() && Objects(713)->isHidden());
        QVERIFY(AlbumTile(Index(713), onPageTwo));
        QCOMPARE(ListRequestsOf(713), 2);

        QVERIFY(OpenFromTile(713, onPageTwo));
        Navigate(713);
        QVERIFY(!Index(713)->isHidden() && Objects(713)->isHidden());
        QTRY_COMPARE(ListRequestsOf(713), 3);
        QCOMPARE(LastListQuery(713).value(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_COMPARE(AlbumTiles(Index(713)).size(), 100);
        QCOMPARE(Pager(Index(713))->GetCurrentPage(), 1);
    }

    // A web popup that changed an album's models reloads the open album of the page it names, in place;
    // the other hosts keep theirs (a host out of view keeps its album's models, not its tiles).
    void objectsRefreshFollowsTheNamedPage() {
        const int mine = SeedAlbum(kUser, 1, Passed(3));
        const int sales = SeedAlbum(kUser, 2, Passed(2));
        BuildHosts({713, 714});
        Navigate(713);
        QVERIFY(OpenFromTile(713, mine));
        QTRY_COMPARE(ModelTiles(Objects(713)).size(), 3);
        Navigate(714);
        QVERIFY(OpenFromTile(714, sales));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 2);
        const int listedMine = CountOf(QByteArray("album/api/pic/listmore/") + QByteArray::number(mine));
        const int listed = CountOf(QByteArray("album/api/pic/listmore/") + QByteArray::number(sales));

        Manager()->Slot_Refresh_AlbumObjectsPage(714);
        // A reload starts by taking the old tiles away.
        QVERIFY(ShownModelTiles(Objects(714)).isEmpty());
        QVERIFY(!Objects(713)->isHidden());
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 2);
        QCOMPARE(CountOf(QByteArray("album/api/pic/listmore/") + QByteArray::number(sales)), listed + 1);
        QVERIFY(!Objects(714)->isHidden());
        QCOMPARE(CountOf(QByteArray("album/api/pic/listmore/") + QByteArray::number(mine)), listedMine);
    }

    // A host is made with its index alone; the album's view comes on a turn of the page making after it,
    // hidden and styled, the index still in view, or at once when an album is opened before then, also once
    // a sign-out stopped the making. Either way the album shows with its models, read-only and collectable
    // on 712, editable on 713 and 715.
    void albumViewMadeOnItsTurnOrAtTheFirstAlbum_data() {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("then");
        for (int id : {712, 713, 715}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, album opened first").arg(id))) << id << "opened first";
            QTest::newRow(qPrintable(QStringLiteral("%1, view made on its turn").arg(id))) << id << "its turn";
        }
        QTest::newRow("713, making stopped") << 713 << "stopped";
    }
    void albumViewMadeOnItsTurnOrAtTheFirstAlbum() {
        QFETCH(int, pageId);
        QFETCH(QString, then);
        if (pageId == 715) {
            UseEnterprise(true);
            QVERIFY(SignInWithEnterpriseFlags(true, false));
        }
        const int album = SeedAlbum(pageId == 712 ? kOther : kUser, pageId == 715 ? 3 : 1, Passed(2));
        if (pageId == 712)
            albums.Collect(kUser, album);
        PageRegistry* registry = Manager()->GetPageRegistry();
        registry->HoldBackground();
        bool held = true;
        const auto release = qScopeGuard([&] {
            if (held)
                registry->ReleaseBackground();
        });
        BuildHosts({pageId});
        QVERIFY(!Host(pageId)->ObjectsViewIfMade());
        Navigate(pageId);
        QTRY_VERIFY(AlbumTile(Index(pageId), album));
        RunEventTurns(this, 3);
        QVERIFY(!Host(pageId)->ObjectsViewIfMade());
        if (then == QLatin1String("its turn")) {
            registry->ReleaseBackground();
            held = false;
            QTRY_VERIFY(Host(pageId)->ObjectsViewIfMade());
            QVERIFY(Host(pageId)->ObjectsViewIfMade()->testAttribute(Qt::WA_WState_Polished));
            // A child a layout takes into a shown widget would show on a later turn: this one stays hidden.
            RunEventTurns(this, 3);
            QVERIFY(Host(pageId)->ObjectsViewIfMade()->isHidden());
            QVERIFY(Index(pageId)->isVisible());
        } else if (then == QLatin1String("stopped")) {
            registry->StopMaking();
            registry->ReleaseBackground();
            held = false;
            RunEventTurns(this, 3);
            QVERIFY(!Host(pageId)->ObjectsViewIfMade());
        }
        QVERIFY(OpenFromTile(pageId, album));
        QVERIFY(Objects(pageId)->isVisible() && Index(pageId)->isHidden());
        QTRY_COMPARE(ModelTiles(Objects(pageId)).size(), 2);
        const bool mine = pageId != 712;
        QCOMPARE(Objects(pageId)->findChild<QWidget*>(QStringLiteral("uploadButton"))->isHidden(), !mine);
        QCOMPARE(Objects(pageId)->findChild<QWidget*>(QStringLiteral("collectButton"))->isHidden(), mine);
        // The back button still leads to the index.
        emit Objects(pageId)->findChild<Clickable_QLabel*>(QStringLiteral("backButton"))->clicked();
        QVERIFY(Index(pageId)->isVisible() && Objects(pageId)->isHidden());
        if (held) {
            // Its turn, once the making goes on, finds it made.
            IF_IntMainPageIndexCollectionsObjects* made = Objects(pageId);
            registry->ReleaseBackground();
            held = false;
            RunEventTurns(this, 3);
            QCOMPARE(Host(pageId)->ObjectsViewIfMade(), made);
        }
        QCOMPARE(Host(pageId)->findChildren<IF_IntMainPageIndexCollectionsObjects*>().size(), 1);
    }

    // ---- Collected albums (712) ----

    // The collected albums, newest first: "sort=time" and no tag, the service's total in the count; their
    // tiles are collected, their counter reads "取消", and the pointer shows no options.
    void collectedAlbumsByTime() {
        QList<int> ids;
        for (int i = 1; i <= 3; ++i) {
            ids << albums.AddAlbum(kOther, QStringLiteral("别人的%1").arg(i));
            albums.Collect(kUser, ids.last());
        }
        albums.AddAlbum(kOther, QStringLiteral("未收藏"));
        BuildHosts({712});
        Navigate(712);
        QTRY_COMPARE(AlbumTiles(Index(712)).size(), 3);
        const QMap<QString, QString> query{{QStringLiteral("page"), QStringLiteral("1")},
                                           {QStringLiteral("sort"), QStringLiteral("time")}};
        QCOMPARE(LastListQuery(712), query);
        QTRY_COMPARE(CountText(Index(712)), QStringLiteral("共有 3 个收藏集"));
        QCOMPARE(Index(712)->findChild<IntIndexCollectionButton*>(QStringLiteral("titleTab"))->GetText(),
                 QStringLiteral("收藏的精选集"));
        QVERIFY(Index(712)->findChild<Clickable_QLabel*>(QStringLiteral("createButton"))->isHidden());
        QVERIFY(Index(712)->findChild<FoldableTagsFilter*>(QStringLiteral("tagsFilter"))->isHidden());
        IntPageCollectionsIndex_RowItem* tile = AlbumTile(Index(712), ids[0]);
        QVERIFY(tile->IsCollected() && tile->CollectionsCounter()->IsChecked());
        QCOMPARE(tile->CollectionsCounter()->findChild<QLabel*>(QStringLiteral("counterCaption"))->text(),
                 QStringLiteral("取消"));
        QCOMPARE(tile->CollectionsCounter()->toolTip(), QStringLiteral("取消收藏"));
        Hover(tile);
        QVERIFY(!tile->findChild<My_button*>(QStringLiteral("optionsButton"))->isVisible());
    }

    // The counter uncollects the album; after the reload it is gone from the list.
    void uncollectRemovesTheAlbum() {
        QList<int> ids;
        for (int i = 1; i <= 3; ++i) {
            ids << albums.AddAlbum(kOther, QStringLiteral("别人的%1").arg(i));
            albums.Collect(kUser, ids.last());
        }
        BuildHosts({712});
        Navigate(712);
        QTRY_COMPARE(AlbumTiles(Index(712)).size(), 3);
        emit AlbumTile(Index(712), ids[1])->CollectionsCounter()->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("相册取消收藏成功")));
        QCOMPARE(CountOf("DELETE", QByteArray("album/api/coll/") + QByteArray::number(ids[1])), 1);
        QTRY_COMPARE(AlbumTiles(Index(712)).size(), 2);
        QVERIFY(!AlbumTile(Index(712), ids[1]));
        QTRY_COMPARE(CountText(Index(712)), QStringLiteral("共有 2 个收藏集"));
        QCOMPARE(albums.CollectedBy(kUser), (QList<int>{ids[0], ids[2]}));
    }

    // The collected, sales and enterprise lists: an album of the list's kind as the user sees it there.
    int AddListedAlbum(int pageId, const QString& title) {
        switch (pageId) {
        case 712: {
            const int album = albums.AddAlbum(kOther, title);
            albums.Collect(kUser, album);
            return album;
        }
        case 714: return albums.AddAlbum(kUser, title, 2);
        default: return albums.AddAlbum(kUser, title, 3);
        }
    }
    // What signs the user in for the page: the enterprise list is the owner's.
    bool PrepareListOf(int pageId) {
        if (pageId != 715)
            return true;
        UseEnterprise(true);
        return SignInWithEnterpriseFlags(true, false);
    }
    static QString CountShownOn(int pageId, int count) {
        const char* kind = pageId == 712 ? "收藏集" : pageId == 714 ? "销售集" : "企业集";
        return QStringLiteral("共有 %1 个%2").arg(count).arg(QString::fromUtf8(kind));
    }
    void listPages_data() {
        QTest::addColumn<int>("pageId");
        QTest::newRow("collected") << 712;
        QTest::newRow("sales") << 714;
        QTest::newRow("enterprise") << 715;
    }

    // Every album is a result: the hint shows only without any, one album shows as one album.
    void albumIsAResult_data() {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("count");
        for (int pageId : {712, 714, 715})
            for (int count : {0, 1, 2})
                QTest::addRow("%d, %d albums", pageId, count) << pageId << count;
    }
    void albumIsAResult() {
        QFETCH(int, pageId);
        QFETCH(int, count);
        QVERIFY(PrepareListOf(pageId));
        for (int i = 1; i <= count; ++i)
            AddListedAlbum(pageId, QStringLiteral("相册%1").arg(i));
        BuildHosts({pageId});
        Navigate(pageId);
        QTRY_COMPARE(CountText(Index(pageId)), CountShownOn(pageId, count));
        QTRY_COMPARE(AlbumTiles(Index(pageId)).size(), count);
        QTRY_COMPARE(Hint(Index(pageId))->isVisible(), count == 0);
    }

    // A failed list does not show the last one as its answer: the grid empties and says the list failed,
    // with a retry, as a tip does; neither the hint nor a count of 0 stands for it. The retry, once the
    // service answers, shows the albums and their count.
    void failedListEmptiesTheGrid_data() { listPages_data(); }
    void failedListEmptiesTheGrid() {
        QFETCH(int, pageId);
        QVERIFY(PrepareListOf(pageId));
        for (int i = 1; i <= 2; ++i)
            AddListedAlbum(pageId, QStringLiteral("相册%1").arg(i));
        BuildHosts({pageId});
        Navigate(pageId);
        QTRY_COMPARE(AlbumTiles(Index(pageId)).size(), 2);
        // The list's path as the client asked it, so the failure answers that very request.
        QByteArray path;
        for (const TestService::Request& request : service.requests())
            if (request.path.contains(ListPath(pageId)))
                path = request.path;
        QVERIFY(!path.isEmpty());
        service.setReply(path, TestService::Reply::json("oops", 500));
        const int asked = ListRequestsOf(pageId);
        Navigate(pageId);
        QTRY_COMPARE(ListRequestsOf(pageId), asked + 1);
        QTRY_VERIFY(tips.contains(QStringLiteral("相册列表获取失败")));
        QTRY_VERIFY(AlbumTiles(Index(pageId)).isEmpty());
        auto* notice = Index(pageId)->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QCOMPARE(CountText(Index(pageId)), QString());
        QVERIFY(!Hint(Index(pageId))->isVisible());
        QCOMPARE(Pager(Index(pageId))->GetPageCount(), 1);

        service.clearRoute(path);
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QTRY_COMPARE(AlbumTiles(Index(pageId)).size(), 2);
        QTRY_VERIFY(!notice->isVisible());
        QTRY_COMPARE(CountText(Index(pageId)), CountShownOn(pageId, 2));
        QVERIFY(!Hint(Index(pageId))->isVisible());
    }

    // Reaching 712 with an album open keeps the album on screen and reloads the list behind it; its models
    // are read-only and collectable.
    void openCollectedAlbumStays() {
        const int album = SeedAlbum(kOther, 1, Passed(2));
        albums.Collect(kUser, album);
        BuildHosts({712});
        Navigate(712);
        QVERIFY(OpenFromTile(712, album));
        QTRY_COMPARE(ModelTiles(Objects(712)).size(), 2);
        QVERIFY(Objects(712)->findChild<QWidget*>(QStringLiteral("uploadButton"))->isHidden());
        QVERIFY(!Objects(712)->findChild<QWidget*>(QStringLiteral("collectButton"))->isHidden());
        Navigate(712);
        QVERIFY(!Objects(712)->isHidden() && Index(712)->isHidden());
        QTRY_COMPARE(ListRequestsOf(712), 2);
    }

    // ---- Sales albums (714) ----

    // The sales albums ("types=2", "sort=time"); an album shows its review counts, and each state tab asks
    // for its models only.
    void salesStateTabsFilterTheModels_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("filter"); // "key=value" the request adds; empty: none
        QTest::addColumn<int>("models");
        QTest::newRow("全部") << 0 << "" << 5;
        QTest::newRow("待完善") << 1 << "uncomplate=yes" << 2;
        QTest::newRow("待审核") << 2 << "audit=0" << 2;
        QTest::newRow("审核未通过") << 3 << "audit=2" << 2;
        QTest::newRow("已通过") << 4 << "audit=1" << 1;
    }
    void salesStateTabsFilterTheModels() {
        QFETCH(int, state);
        QFETCH(QString, filter);
        QFETCH(int, models);
        const int album = SeedAlbum(kUser, 2, {{false, 1}, {true, 0}, {false, 0}, {false, 2}, {true, 2}});
        albums.AddAlbum(kUser, QStringLiteral("收藏集"), 1);
        albums.AddAlbum(kUser, QStringLiteral("第二个销售集"), 2);
        BuildHosts({714});
        Navigate(714);
        QTRY_COMPARE(AlbumTiles(Index(714)).size(), 2);
        const QMap<QString, QString> listQuery{{QStringLiteral("page"), QStringLiteral("1")},
                                               {QStringLiteral("sort"), QStringLiteral("time")},
                                               {QStringLiteral("types"), QStringLiteral("2")}};
        QCOMPARE(LastListQuery(714), listQuery);
        QTRY_COMPARE(CountText(Index(714)), QStringLiteral("共有 2 个销售集"));

        QVERIFY(OpenFromTile(714, album));
        auto* tabs = Objects(714)->findChild<IntModelStateButtons*>(QStringLiteral("stateButtons"));
        QTRY_COMPARE(tabs->Tab(2)->GetText(), QStringLiteral("待审核(2)"));
        QCOMPARE(CountOf(QByteArray("album/api/") + QByteArray::number(album)), 1);
        const QStringList captions{"全部(5)", "待完善(2)", "待审核(2)", "审核未通过(2)", "已通过(1)"};
        for (int s = 0; s < 5; ++s)
            QCOMPARE(tabs->Tab(s)->GetText(), captions.at(s));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 5);

        const QByteArray contents = QByteArray("album/api/pic/listmore/") + QByteArray::number(album);
        const int before = CountOf(contents);
        tabs->Slot_item_clicked(state);
        QTRY_COMPARE(CountOf(contents), before + 1);
        const QString query = QueriesOf(contents).last();
        QCOMPARE(query, QStringLiteral("page=1&page_size=100") + (filter.isEmpty() ? QString() : "&" + filter));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), models);
        QCOMPARE(CountOf(QByteArray("album/api/") + QByteArray::number(album)), 2);
    }

    // The state chosen in one album stays for the next album, until "全部" takes it away.
    void stateFilterStaysForTheNextAlbum() {
        const int first = SeedAlbum(kUser, 2, {{false, 0}, {false, 1}});
        const int second = SeedAlbum(kUser, 2, {{false, 0}, {false, 0}, {false, 1}});
        BuildHosts({714});
        Navigate(714);
        QVERIFY(OpenFromTile(714, first));
        auto* tabs = Objects(714)->findChild<IntModelStateButtons*>(QStringLiteral("stateButtons"));
        tabs->Slot_item_clicked(2);
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 1);
        emit Objects(714)->findChild<Clickable_QLabel*>(QStringLiteral("backButton"))->clicked();
        QVERIFY(OpenFromTile(714, second));
        const QByteArray contents = QByteArray("album/api/pic/listmore/") + QByteArray::number(second);
        QTRY_COMPARE(CountOf(contents), 1);
        QVERIFY(QueriesOf(contents).last().endsWith(QStringLiteral("&audit=0")));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 2);
        QVERIFY(tabs->Tab(2)->IsSelected());
        tabs->Slot_item_clicked(0);
        QTRY_COMPARE(CountOf(contents), 2);
        QVERIFY(!QueriesOf(contents).last().contains(QStringLiteral("audit")));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 3);
    }

    // A sales page built anew (the next sign-in) shows "全部" chosen and asks for every model, whatever
    // state the last one had chosen.
    void newSalesPageAsksForEveryModel() {
        const int album = SeedAlbum(kUser, 2, {{false, 0}, {false, 1}});
        Driver()->SetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"), QStringLiteral("Args"),
                            QStringLiteral("audit=2"));
        BuildHosts({714});
        Navigate(714);
        QVERIFY(OpenFromTile(714, album));
        QVERIFY(Objects(714)->findChild<IntModelStateButtons*>(QStringLiteral("stateButtons"))->Tab(0)->IsSelected());
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 2);
        QVERIFY(!QueriesOf(QByteArray("album/api/pic/listmore/") + QByteArray::number(album)).last().contains("audit"));
    }

    // A sales model's tile tells its review state and reads "取消", which takes it out of the album and
    // reloads the models.
    void removeAModelFromASalesAlbum() {
        QList<int> entries;
        const int album = SeedAlbum(kUser, 2, {{false, 1}, {false, 0}}, &entries);
        BuildHosts({714});
        Navigate(714);
        QVERIFY(OpenFromTile(714, album));
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 2);
        IntBrowseModeSmall_RowItem* waiting = ModelTiles(Objects(714)).at(1);
        QCOMPARE(waiting->findChild<QLabel*>(QStringLiteral("maskLabel"))->text(), QStringLiteral("待审核"));
        IntPageCollectionsIndex_NumberDisplay* remove = RemoveButton(waiting);
        QCOMPARE(remove->findChild<QLabel*>(QStringLiteral("counterCaption"))->text(), QStringLiteral("取消"));
        const QByteArray contents = QByteArray("album/api/pic/listmore/") + QByteArray::number(album);
        const int listed = CountOf(contents);
        emit remove->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("模型收藏删除成功")));
        QCOMPARE(CountOf("DELETE", QByteArray("album/api/pic/") + QByteArray::number(entries[1])), 1);
        QTRY_COMPARE(CountOf(contents), listed + 1);
        QTRY_COMPARE(ModelTiles(Objects(714)).size(), 1);
        QCOMPARE(albums.ContentsOf(album).size(), 1);
    }

    // ---- Enterprise albums (715) ----

    // The enterprise's albums come from "/album/api/list/biz/" with "types=3" and "sort=time", and a chosen
    // tag as "tag".
    void enterpriseListPath() {
        UseEnterprise(false);
        QVERIFY(SignInWithEnterpriseFlags(false, true));
        const int tag = albums.AddUserTag(kUser, QStringLiteral("团队"));
        AlbumServiceRole::Album tagged;
        tagged.user = kOther;
        tagged.title = QStringLiteral("团队灯具");
        tagged.types = 3;
        tagged.tags << tag;
        albums.AddAlbum(tagged);
        albums.AddAlbum(kOther, QStringLiteral("项目素材库"), 3);
        albums.AddAlbum(kOther, QStringLiteral("别人的收藏集"), 1);
        BuildHosts({715});
        Navigate(715);
        QTRY_COMPARE(AlbumTiles(Index(715)).size(), 2);
        QMap<QString, QString> query{{QStringLiteral("page"), QStringLiteral("1")},
                                     {QStringLiteral("sort"), QStringLiteral("time")},
                                     {QStringLiteral("types"), QStringLiteral("3")}};
        QCOMPARE(LastListQuery(715), query);
        QCOMPARE(QueryMapsOf(QByteArray("/album/api/list/") + QByteArray::number(kUser)).size(), 0);
        QTRY_COMPARE(CountText(Index(715)), QStringLiteral("共有 2 个企业集"));

        Index(715)->findChild<FoldableTagsFilter*>(QStringLiteral("tagsFilter"))->slot_my_item_clicked(tag, QStringLiteral("团队"));
        QTRY_COMPARE(ListRequestsOf(715), 2);
        query.insert(QStringLiteral("tag"), QString::number(tag));
        QCOMPARE(LastListQuery(715), query);
        QTRY_COMPARE(AlbumTiles(Index(715)).size(), 1);
    }

    // The owner's rights stay the owner's: an enterprise member sees no collect counter and no options on
    // the album tiles, no "取消" on the model tiles and a read-only introduction; the title stays editable
    // for every member.
    void ownerRightsOnEnterpriseAlbums_data() {
        QTest::addColumn<bool>("owner");
        QTest::newRow("owner") << true;
        QTest::newRow("member") << false;
    }
    void ownerRightsOnEnterpriseAlbums() {
        QFETCH(bool, owner);
        UseEnterprise(owner);
        QVERIFY(SignInWithEnterpriseFlags(owner, !owner));
        const int album = SeedAlbum(owner ? kUser : kOther, 3, Passed(2));
        BuildHosts({715});
        Navigate(715);
        QTRY_VERIFY(AlbumTile(Index(715), album));
        IntPageCollectionsIndex_RowItem* tile = AlbumTile(Index(715), album);
        QVERIFY(tile->CollectionsCounter()->isHidden());
        Hover(tile);
        QCOMPARE(tile->findChild<My_button*>(QStringLiteral("optionsButton"))->isVisible(), owner);

        QVERIFY(OpenFromTile(715, album));
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 2);
        for (IntBrowseModeSmall_RowItem* model : ModelTiles(Objects(715))) {
            QCOMPARE(!RemoveButton(model)->isHidden(), owner);
            if (owner)
                QCOMPARE(RemoveButton(model)->findChild<QLabel*>(QStringLiteral("counterCaption"))->text(),
                         QStringLiteral("取消"));
        }
        const QString mode =
            Objects(715)->findChild<Ui_LongTxtEditer*>(QStringLiteral("introEditor"))->findChild<C_TextButton*>(
                QStringLiteral("modeButton"))->text();
        QVERIFY2(mode.contains(owner ? QStringLiteral("编辑") : QStringLiteral("详情")), qPrintable(mode));
        QVERIFY(!Objects(715)->findChild<QWidget*>(QStringLiteral("uploadButton"))->isHidden());

        // Every member renames the album; the service takes it.
        auto* title = Objects(715)->findChild<MyQLineEdit_Switchable*>(QStringLiteral("titleEditor"));
        emit title->signal_this_txt_changed(QStringLiteral("新名字"));
        QTRY_COMPARE(albums.AlbumOf(album).title, QStringLiteral("新名字"));
    }

    // A member's click on a model's "取消" is refused with the owner rule's tip and asks nothing.
    void memberRemoveIsRefused() {
        UseEnterprise(false);
        QVERIFY(SignInWithEnterpriseFlags(false, true));
        const int album = SeedAlbum(kOther, 3, Passed(2));
        BuildHosts({715});
        Navigate(715);
        QVERIFY(OpenFromTile(715, album));
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 2);
        IntBrowseModeSmall_RowItem* model = ModelTiles(Objects(715)).first();
        QSignalSpy removals(model, SIGNAL(signal_remove_collection(int, int)));
        model->slot_btn_add_to_collections_clicked();
        QCOMPARE(removals.count(), 0);
        QCOMPARE(tips, QStringList{QStringLiteral("只有企业主才能取消收藏/删除模型。")});
        QCOMPARE(albums.ContentsOf(album).size(), 2);
    }

    // The owner takes a model out of an enterprise album; the models reload without it.
    void ownerRemovesAModel() {
        UseEnterprise(true);
        QVERIFY(SignInWithEnterpriseFlags(true, false));
        QList<int> entries;
        const int album = SeedAlbum(kUser, 3, Passed(3), &entries);
        BuildHosts({715});
        Navigate(715);
        QVERIFY(OpenFromTile(715, album));
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 3);
        emit RemoveButton(ModelTiles(Objects(715)).first())->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("模型收藏删除成功")));
        QCOMPARE(CountOf("DELETE", QByteArray("album/api/pic/") + QByteArray::number(entries[0])), 1);
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 2);
    }

    // A client that takes itself for the owner (a forged flag) is refused by the service: the removal is a
    // failure with the owner rule's tip and the model stays; the introduction goes back with its tip.
    void serviceRefusesAForgedOwner() {
        UseEnterprise(false);
        QVERIFY(SignInWithEnterpriseFlags(true, false));
        const int album = SeedAlbum(kOther, 3, Passed(2));
        BuildHosts({715});
        Navigate(715);
        QVERIFY(OpenFromTile(715, album));
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 2);
        emit RemoveButton(ModelTiles(Objects(715)).first())->signal_clicked();
        QTRY_VERIFY(tips.contains(QStringLiteral("只有企业主才能取消收藏/删除模型。")));
        QVERIFY(!tips.contains(QStringLiteral("模型收藏删除成功")));
        QCOMPARE(albums.ContentsOf(album).size(), 2);
        QTRY_COMPARE(ModelTiles(Objects(715)).size(), 2);

        auto* brief = Objects(715)->findChild<Ui_LongTxtEditer*>(QStringLiteral("introEditor"));
        emit brief->signal_this_txt_changed(QStringLiteral("改过的简介"));
        QTRY_VERIFY(tips.contains(QStringLiteral("相册简介修改失败")));
        QVERIFY(albums.AlbumOf(album).brief.isEmpty());
    }
};

QTEST_MAIN(TestInteriorAlbumHosts)
#include "tst_interior_album_hosts.moc"
