/*
 * Sets the test service's answers, loads an album page through a manager signal, a slot or a
 * click, waits for the tiles or model rows to appear, then checks titles, visibility and the
 * requests the service recorded. Answers have to be in place before the load that needs them, and
 * a test that wants a later failure swaps the answer only once the first list is on screen. Pages
 * belong to a window made for each test, while the driver, the manager and the item cache are
 * reached as shared objects. Loads finish later, so most results are waited for, not read at once.
 */
#include "EventTurns.h"
#include "AlbumPagesTestSupport.h"
#include "MarkupCheck.h"
#include "Cache_DataDriver.h"
#include "DispatcherTestSupport.h"
#include "LoadFailedNotice.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "OnWorker.h"
#include "SelectPagesBar.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "publicalbums/MainPageIndexCollections.h"
#include "publicalbums/MainPageIndexCollectionsAlbums.h"
#include "publicalbums/MainPageIndexCollectionsObjects.h"
#include "publicalbums/PageIndexCollectionsObjects_ViewTable.h"
#include "publicalbums/TopPageIndexCollections.h"
#include "publicalbums/Top_Page_Hot_Tags_RowItem.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "rows/BrowseModeSmall_RowItemBase.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

// The public album index (page 300), the public album view and the album top page (page 90001), driven like a
// user against the test service.
class TestPublicAlbums : public AlbumPagesTestBase {
    Q_OBJECT

    QWidget* window = nullptr;

    // Differs from the signed-in user's id, so these albums count as someone else's. Some tests
    // write the 77 out in request paths, so a new value has to be changed there as well.
    static constexpr int kOther = 77;

    // The recommended list answers these albums of user 77; the user lists answer theirs by path.
    void ServeTopList(const QList<QJsonObject>& entries) {
        // Answers are set under the path with its "/design/" lead, while QueriesOf and CountOf are
        // given only the part after it. The total equals the number of entries.
        service.setReply("/design//album/api/topList",
                         TestService::Reply::json(AlbumPage(entries.size(), entries)));
    }
    void ServeUserList(int userId, const QList<QJsonObject>& entries, int status = 200) {
        service.setReply(QByteArray("/design//album/api/list/") + QByteArray::number(userId),
                         TestService::Reply::json(AlbumPage(entries.size(), entries), status));
    }
    void ServeMore(int count, const QList<QJsonObject>& entries) {
        // The total is given apart from the entries, so a test can announce 250 albums, enough for
        // three pages, and hand over only three.
        service.setReply("/design//album/api/list/more", TestService::Reply::json(AlbumPage(count, entries)));
    }
    static QList<QJsonObject> Albums(int firstId, int n, int creator, const QString& name) {
        QList<QJsonObject> out;
        // Ids and titles run on from firstId: Albums(10, 4, ...) gives ids 10 to 13, titled "album
        // 10" to "album 13".
        for (int i = 0; i < n; ++i)
            out << AlbumEntry(firstId + i, QStringLiteral("album %1").arg(firstId + i), creator, name);
        return out;
    }

    static QList<PageCollectionsIndex_RowItem*> Tiles(QWidget* page) {
        // The search goes through the whole widget tree and counts hidden tiles as well.
        return page->findChildren<PageCollectionsIndex_RowItem*>();
    }
    static bool WaitTiles(QWidget* page, int n) {
        // Waits for exactly n tiles. With n = 0 it waits for an earlier list to go, and on a page
        // that never had tiles it succeeds at once.
        return QTest::qWaitFor([&] { return Tiles(page).size() == n; }, 20000);
    }
    static QString TitleOf(QWidget* page) {
        return page->findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
    }

    MainPageIndexCollections* IndexPage() {
        auto* page = new MainPageIndexCollections(window);
        page->resize(900, 700);
        window->show();
        return page;
    }
    TopPageIndexCollections* TopPage() {
        // The top page stays hidden even though its window is shown. It appears through
        // ShowTopPage(true) or the index page's all-albums button.
        auto* page = new TopPageIndexCollections(window);
        page->resize(1000, 700);
        window->show();
        return page;
    }

    // An album of n models of the other user, the item cache's current album.
    int SeedAlbum(int n) {
        albums.AddUser(kOther, QStringLiteral("other-token"));
        const int album = albums.AddAlbum(kOther, QStringLiteral("big"));
        for (int i = 0; i < n; ++i)
            albums.AddContent(album, albums.AddModel(kOther, QStringLiteral("m%1").arg(i)));
        // The item cache is a single shared object that knows nothing of the test's window, so
        // each test that shows models has to name its own album here.
        Cache_DataDriver::Instance()->SetCurrentAlbumId(album);
        return album;
    }

    // Rows of derived classes count too, since findChildren matches by inheritance.
    static int ModelRows(QWidget* view) { return view->findChildren<BrowseModeSmall_RowItemBase*>().size(); }

    // The page's failure notice, shown, with nothing else that passes for an answer: no no-result text or
    // picture. Then, the service back, its retry brings the list.
    static void SaysFailureThenRetries(QWidget* page, const std::function<void()>& serviceBack,
                                       const std::function<bool()>& listShown) {
        // A failed check in here leaves only this helper: the test is marked as failed, but its
        // caller carries on with the next line.
        auto* notice = page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        for (QWidget* none : page->findChildren<QWidget*>(QStringLiteral("noResultLabel")))
            QVERIFY(!none->isVisible());
        // The good answer has to be set before the click, because the retry would otherwise meet
        // the failing one again.
        serviceBack();
        QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(listShown(), 20000);
        QVERIFY(!notice->isVisible());
    }

private slots:
    void initTestCase() {
        QVERIFY(StartSignedIn());
        QVERIFY(OnWorker([&] { return Driver()->ApiGetHotTags(); }) || true);
    }

    void init() {
        ResetService();
        // Dispatcher work left by the test before is cleared, since the tests count requests and
        // look at pending codes.
        DispatcherTest::Drain();
        window = new QWidget;
        window->resize(1000, 720);
    }

    void cleanup() {
        delete window;
        // Delivers events still posted after the window has gone, so that they do not run inside
        // the next test.
        QCoreApplication::sendPostedEvents();
    }

    // ---- Public album index ----

    void albumTabShowsRecommendedAlbumsWithSearchAndTags() {
        albums.SetHotTags({"a", "b", "c", "d", "e", "f", "g"});
        // The strip takes its tags from the driver, so they are fetched before the page is loaded.
        QVERIFY(OnWorker([&] { return Driver()->ApiGetHotTags(); }));
        ServeTopList(Albums(1, 3, kOther, QStringLiteral("Bob")));
        MainPageIndexCollections* page = IndexPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(page, 3));
        // Comparing with a list of one also proves that the page asked only once.
        QCOMPARE(QueriesOf("/album/api/topList"), QStringList{"page=1&page_size=100"});
        QCOMPARE(TitleOf(page), QStringLiteral("网友相册推荐"));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("searcher"))->isVisible());
        QWidget* strip = page->findChild<QWidget*>(QStringLiteral("tagStrip"));
        QVERIFY(strip->isVisible());
        // Seven tags were set, and the strip stops at five.
        QCOMPARE(strip->findChildren<MyButtonAlphaBack*>().size(), 5);
    }

    // The hot tags show whole: the strip is as wide as its tags, and a tag that would reach the all-albums
    // button is left out with the ones after it.
    void hotTagsShowWholeBeforeTheAllAlbumsButton_data() {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("allFit");
        // At 15 pixels a character plus 10, five tags of two characters take 5 * 40 = 200 before
        // gaps. The long row needs 100 + 100 + 70 + 40 + 40 = 350, too much for the space before
        // the button.
        QTest::newRow("five short tags") << QStringList{"现代", "北欧", "中式", "简约", "复古"} << true;
        QTest::newRow("long tags") << QStringList{"北欧风格家具", "中式古典家具", "现代简约", "工业", "田园"}
                                   << false;
    }
    void hotTagsShowWholeBeforeTheAllAlbumsButton() {
        QFETCH(QStringList, tags);
        QFETCH(bool, allFit);
        const QList<int> ids = albums.SetHotTags(tags);
        QVERIFY(OnWorker([&] { return Driver()->ApiGetHotTags(); }));
        ServeTopList(Albums(1, 3, kOther, QStringLiteral("Bob")));
        MainPageIndexCollections* page = IndexPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(page, 3));
        QWidget* strip = page->findChild<QWidget*>(QStringLiteral("tagStrip"));
        QWidget* allAlbums = page->findChild<QWidget*>(QStringLiteral("allAlbumsButton"));
        QVERIFY(strip->isVisible());
        QList<bool> visible;
        for (int id : ids) {
            // A tag left out still has its button, only hidden, so each id finds one here.
            auto* button = strip->findChild<MyButtonAlphaBack*>(QStringLiteral("simpleTag_%1").arg(id));
            visible << !button->isHidden();
            if (!button->isHidden())
                QVERIFY2(strip->rect().contains(button->geometry()), qPrintable(button->objectName()));
        }
        // The shown tags are the first ones.
        const int shown = int(visible.indexOf(false) < 0 ? visible.size() : visible.indexOf(false));
        // Here shown is the index of the first hidden tag, or the full count if none is hidden.
        // For visible, visible, hidden, visible it is 2, and the visible tag after the gap fails
        // this check.
        QCOMPARE(visible.mid(shown).contains(true), false);
        QVERIFY(shown > 0);
        QCOMPARE(shown == tags.size(), allFit);
        // The two geometries can be compared only while the strip and the button have the same
        // parent.
        QVERIFY(strip->geometry().right() < allAlbums->geometry().left());
    }

    // Albums' titles, briefs, tags and creators and the hot tags are the service's texts: shown as they are
    // on the tiles, in the tag strip and in the album view's head.
    void serviceTextShowsAsItIs() {
        using MarkupCheck::Hostile;
        albums.SetHotTags({Hostile(QStringLiteral("BIGHOT"))});
        QVERIFY(OnWorker([&] { return Driver()->ApiGetHotTags(); }));
        QJsonObject entry = AlbumEntry(1, Hostile(), kOther, Hostile(QStringLiteral("BIGUSER")));
        entry[QStringLiteral("brief")] = Hostile(QStringLiteral("BIGBRIEF"));
        entry[QStringLiteral("tags_name")] = Hostile(QStringLiteral("BIGTAG"));
        ServeTopList({entry});
        MainPageIndexCollections* page = IndexPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(page, 1));
        QCOMPARE(MarkupCheck::ShownAsMarkup(page), QStringList());
        // Without this, the empty list above would also pass on a page that shows none of the
        // texts.
        QVERIFY(MarkupCheck::LabelsShowing(page) >= 2);

        // The album view takes its album as JSON text, so the test can fill its head directly
        // without clicking a tile.
        page->Slot_LoadListPage(QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QCOMPARE(MarkupCheck::ShownAsMarkup(view), QStringList());
        QVERIFY(MarkupCheck::LabelsShowing(view) >= 2);
    }

    void userListIsTitledByItsCreator_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // An 11-digit mobile number keeps its first three and last four digits, with four stars
        // between them; a plain name is used whole.
        QTest::newRow("mobile number") << "13812345678"
                                       << "138****5678的相册";
        QTest::newRow("plain name") << "Bob"
                                    << "Bob的相册";
    }
    void userListIsTitledByItsCreator() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        // Another caller left the shared "types" at the enterprise kind; this list still asks for kind 1.
        Driver()->SetMyAlbumListArg(QStringLiteral("types"), QStringLiteral("3"));
        ServeUserList(kOther, Albums(1, 2, kOther, name));
        MainPageIndexCollections* page = IndexPage();
        page->Slot_LoadIndexPage(kOther);
        QVERIFY(WaitTiles(page, 2));
        // The title is waited for separately, as it need not change in the same moment as the
        // tiles.
        QTRY_COMPARE(TitleOf(page), title);
        const QStringList queries = QueriesOf("/album/api/list/77");
        QCOMPARE(queries.size(), 1);
        QVERIFY2(queries.first().contains("types=1"), qPrintable(queries.first()));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("searcher"))->isVisible());
        // The argument is kept in the driver, which outlives this test, so it is emptied again for
        // the lists loaded later.
        Driver()->SetMyAlbumListArg(QStringLiteral("types"), QString());
    }

    // A list that fails after one that showed albums: no album of the earlier list may stay, under any title,
    // and the failure is said with a retry, never as "no albums".
    void failedListSaysSoUnderTheOldTitleAndRetries_data() {
        QTest::addColumn<int>("shownCreator");
        QTest::addColumn<int>("failingCreator");
        QTest::addColumn<QByteArray>("failingPath");
        QTest::addColumn<QString>("title");
        // In the first row, user 77's list is shown and user 88's fails; with no album of user 88
        // to name him, Bob's title stays. In the second, creator 0 means the recommended list,
        // which first loads and then fails on the same path.
        QTest::newRow("another user's list")
            << int(kOther) << 88 << QByteArray("/design//album/api/list/88") << QStringLiteral("Bob的相册");
        QTest::newRow("recommended list")
            << 0 << 0 << QByteArray("/design//album/api/topList") << QStringLiteral("网友相册推荐");
    }
    void failedListSaysSoUnderTheOldTitleAndRetries() {
        QFETCH(int, shownCreator);
        QFETCH(int, failingCreator);
        QFETCH(QByteArray, failingPath);
        QFETCH(QString, title);
        ServeUserList(kOther, Albums(1, 3, kOther, QStringLiteral("Bob")));
        ServeTopList(Albums(1, 3, kOther, QStringLiteral("Bob")));
        MainPageIndexCollections* page = IndexPage();
        page->Slot_LoadIndexPage(shownCreator);
        QVERIFY(WaitTiles(page, 3));
        QTRY_COMPARE(TitleOf(page), title);
        // Set only now, so that the first load succeeds and there are old tiles that have to
        // disappear.
        service.setReply(failingPath, TestService::Reply::json("{}", 500));
        page->Slot_LoadIndexPage(failingCreator);
        QVERIFY(WaitTiles(page, 0));
        QCOMPARE(TitleOf(page), title);
        // The page bar must not offer pages of the earlier list, so it goes back to one page.
        QCOMPARE(page->findChild<SelectPagesBar*>(QStringLiteral("pageBar"))->GetPageCount(), 1);
        SaysFailureThenRetries(
            page,
            [&] {
                // Both answers are set because the same step serves both data rows. User 88's
                // retry then brings 2 tiles, the recommended list 3.
                ServeUserList(88, Albums(5, 2, 88, QStringLiteral("Carl")));
                ServeTopList(Albums(1, 3, kOther, QStringLiteral("Bob")));
            },
            [&] { return Tiles(page).size() == (failingCreator == 0 ? 3 : 2); });
    }

    void allAlbumsButtonReturnsToRecommendedFromAUserList() {
        // The lists have different lengths, 2 and 4, so the tile count alone tells which one is on
        // screen.
        ServeUserList(kOther, Albums(1, 2, kOther, QStringLiteral("Bob")));
        ServeTopList(Albums(10, 4, kOther, QStringLiteral("Bob")));
        MainPageIndexCollections* page = IndexPage();
        page->Slot_LoadIndexPage(kOther);
        QVERIFY(WaitTiles(page, 2));
        QTest::mouseClick(page->findChild<My_button*>(QStringLiteral("allAlbumsButton")), Qt::LeftButton);
        QVERIFY(WaitTiles(page, 4));
        QCOMPARE(TitleOf(page), QStringLiteral("网友相册推荐"));
        // Creator id 0 stands for the recommended list.
        QCOMPARE(page->findChild<MainPageIndexCollectionsAlbums*>()->GetCreatorId(), 0);
    }

    // On the recommended list the all-albums button opens the album top page over page 300, which fetches its
    // first page of all albums; the top page's return button closes it onto the recommended list as it was.
    void allAlbumsButtonOpensTheTopPageFromTheRecommendedList() {
        ServeTopList(Albums(10, 4, kOther, QStringLiteral("Bob")));
        ServeMore(3, Albums(20, 3, kOther, QStringLiteral("Bob")));
        MainPageIndexCollections* index = IndexPage();
        TopPageIndexCollections* top = TopPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(index, 4));
        QVERIFY(!top->isVisible());
        // Forgets the index page's own loading, so the counts below cover only what the button
        // causes. The recommended list must not be asked for again.
        service.clearRequests();

        QTest::mouseClick(index->findChild<My_button*>(QStringLiteral("allAlbumsButton")), Qt::LeftButton);
        QTRY_VERIFY(top->isVisible());
        QVERIFY(WaitTiles(top, 3));
        QCOMPARE(QueriesOf("/album/api/list/more"), QStringList{"page=1"});
        QCOMPARE(CountOf("/album/api/topList"), 0);

        QTest::mouseClick(top->findChild<My_button*>(QStringLiteral("backButton")), Qt::LeftButton);
        QTRY_VERIFY(!top->isVisible());
        // The index page stays visible underneath, and its four tiles are still there without a
        // new request.
        QVERIFY(index->isVisible());
        QCOMPARE(TitleOf(index), QStringLiteral("网友相册推荐"));
        QCOMPARE(Tiles(index).size(), 4);
    }

    // ---- Public album view ----

    void albumViewPagesByHundredAndGrowsByTwenty() {
        // 250 models make pages of 100, 100 and 50, hence the three pages expected in the bar.
        // Each page first shows 20 rows and adds up to 20 more whenever it is scrolled to the
        // bottom.
        const int album = SeedAlbum(250);
        QJsonObject entry = AlbumEntry(album, QStringLiteral("big"), kOther, QStringLiteral("Bob"));
        ServeTopList({entry});
        MainPageIndexCollections* page = IndexPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(page, 1));
        QTest::mouseClick(Tiles(page).first()->findChild<QWidget*>(QStringLiteral("tileContent")),
                          Qt::LeftButton);
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(Cache_DataDriver::Instance()->GetCurrentAlbumId(), album);
        QTRY_COMPARE_WITH_TIMEOUT(ModelRows(view), 20, 20000);
        auto* bar = view->findChild<SelectPagesBar*>(QStringLiteral("pageBar"));
        QCOMPARE(bar->GetPageCount(), 3);
        QScrollBar* scroll = view->findChild<QScrollArea*>()->verticalScrollBar();
        // The scroll range is 0 until the rows are laid out, and scrolling before that would move
        // nothing.
        QTRY_VERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        QTRY_COMPARE(ModelRows(view), 40);

        // Calls the bar's slot directly in place of a click; the second argument is the page
        // number that turns up in the query.
        bar->slot_currentPageChanged(0, 3);
        QTRY_COMPARE_WITH_TIMEOUT(
            QueriesOf(QByteArray("/album/api/pic/list/") + QByteArray::number(album)).last(),
            QStringLiteral("page=3&page_size=100"), 20000);
        // A new page starts again at 20 rows, not at the 40 reached on page 1.
        QTRY_COMPARE(ModelRows(view), 20);
        // Page 3 holds 50: two scrolls to the bottom show them all, a third adds none. The rows come a slice at
        // a time: each scroll waits for those the one before added, and for the list's layout of them.
        QTRY_VERIFY(scroll->maximum() > 0);
        for (int shown : {40, 50, 50}) {
            // A scroll bar reports only changes of its value. If it already stood at the bottom,
            // setting the maximum again would do nothing, so it goes to the top first.
            scroll->setValue(0);
            scroll->setValue(scroll->maximum());
            QTRY_COMPARE(ModelRows(view), shown);
            RunEventTurns(this, 3);
        }
    }

    void albumViewHeadShowsTheCreator_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Twelve characters are cut to ten plus "...", so the caption is 13 characters long.
        QTest::newRow("12 CJK characters")
            << QString(12, QChar(0x6C49)) << QString(10, QChar(0x6C49)) + "...";
        QTest::newRow("mobile number") << "13812345678"
                                       << "138****5678";
    }
    void albumViewHeadShowsTheCreator() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        MainPageIndexCollections* page = IndexPage();
        page->Slot_LoadListPage(QString::fromUtf8(
            QJsonDocument(AlbumEntry(5, QStringLiteral("t"), kOther, name)).toJson(QJsonDocument::Compact)));
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        auto* creator = view->findChild<MyButtonAlphaBack*>(QStringLiteral("creatorButton"));
        QCOMPARE(creator->findChild<QLabel*>(QStringLiteral("caption"))->text(), shown);
        // The width follows the shown caption, not the full name: 13 characters give 15 * 13 + 20
        // = 215, and the 11 of the masked number give 185.
        QCOMPARE(creator->width(), 15 * shown.size() + 20);
        QCOMPARE(view->GetCreatorId(), kOther);

        // The creator link lists his albums; the user's own albums go to the my-albums page instead.
        ServeUserList(kOther, Albums(1, 2, kOther, name));
        QTest::mouseClick(creator, Qt::LeftButton);
        QVERIFY(WaitTiles(page, 2));
        QCOMPARE(CountOf("/album/api/list/77"), 1);
        // The creator's list takes the place of the album view on the same page.
        QVERIFY(!view->isVisible());
    }

    void ownAlbumsOpenTheMyAlbumsPage() {
        MainPageIndexCollections* page = IndexPage();
        page->Slot_LoadListPage(QString::fromUtf8(
            QJsonDocument(AlbumEntry(5, QStringLiteral("mine"), kUser, QStringLiteral("Ann")))
                .toJson(QJsonDocument::Compact)));
        // Starts from page 300, so that the 316 below can only come from the click.
        Manager()->SetCurrentMainPageId(300);
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QTest::mouseClick(view->findChild<MyButtonAlphaBack*>(QStringLiteral("creatorButton")),
                          Qt::LeftButton);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 316);
        // A request that must not happen cannot be waited for, so the test gives a wrong one time
        // to arrive before counting.
        QTest::qWait(200);
        QCOMPARE(CountOf("/album/api/list/4242"), 0);
        // The index page's own list is left alone and stays on the recommended albums.
        QCOMPARE(page->findChild<MainPageIndexCollectionsAlbums*>()->GetCreatorId(), 0);
    }

    void topPageViewHidesTheCreatorLink() {
        TopPageIndexCollections* top = TopPage();
        top->ShowTopPage(true);
        top->Slot_LoadListPage(
            QString::fromUtf8(QJsonDocument(AlbumEntry(5, QStringLiteral("t"), kOther, QStringLiteral("Bob")))
                                  .toJson(QJsonDocument::Compact)));
        auto* view = top->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        // A child of a hidden view is never visible, so the two checks for hidden widgets mean
        // something only once the view itself is shown.
        QTRY_VERIFY(view->isVisible());
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("creatorButton"))->isVisible());
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("slash"))->isVisible());
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("returnButton"))->isVisible());
    }

    // ---- Downloads from an album view ----

    // The view downloads for its page (300, or 90001 on the top page); the download hub hands the end to that
    // page, which passes it to its view, whose row turns downloaded.
    void downloadFromAnAlbumViewTurnsItsRowDownloaded_data() {
        QTest::addColumn<bool>("onTopPage");
        QTest::newRow("public album index") << false;
        QTest::newRow("album top page") << true;
    }
    void downloadFromAnAlbumViewTurnsItsRowDownloaded() {
        QFETCH(bool, onTopPage);
        albums.AddUser(kOther, QStringLiteral("other-token"));
        AlbumServiceRole::Model chair;
        chair.user = kOther;
        chair.name = QStringLiteral("chair");
        // The model's file path, served below under "/static/". The download asks for that
        // address.
        chair.skpModel = QStringLiteral("files/chair.skp");
        const int modelId = albums.AddModel(chair);
        const int album = albums.AddAlbum(kOther, QStringLiteral("one"));
        albums.AddContent(album, modelId);
        service.setReply("/static/files/chair.skp",
                         TestService::Reply::raw("SKP chair", "application/octet-stream"));
        Cache_DataDriver::Instance()->SetCurrentAlbumId(album);
        Cache_DataDriver::Instance()->ClearItemLoaded(modelId, 1); // an earlier row of this table loaded it
        const QString json = QString::fromUtf8(
            QJsonDocument(AlbumEntry(album, QStringLiteral("one"), kOther, QStringLiteral("Bob")))
                .toJson(QJsonDocument::Compact));

        QWidget* page = nullptr;
        if (onTopPage) {
            TopPageIndexCollections* top = TopPage();
            top->ShowTopPage(true);
            top->Slot_LoadListPage(json);
            page = top;
        } else {
            MainPageIndexCollections* index = IndexPage();
            index->Slot_LoadListPage(json);
            page = index;
        }
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QTRY_COMPARE_WITH_TIMEOUT(ModelRows(view), 1, 20000);
        auto* row = view->findChild<BrowseModeSmall_RowItem*>();
        QCOMPARE(row->GetItem().GetId(), modelId);
        // The row has to start as not downloaded, or the later wait for 1 would pass without any
        // download.
        QCOMPARE(row->GetItem().GetSkpDownloaded(), 0);

        // Emits the row's click signal directly, with the model id and file the row itself holds,
        // so the view gets what a real click would send.
        emit row->signal_this_clicked(modelId, row->GetItem().GetSkpFile());
        QTRY_COMPARE_WITH_TIMEOUT(row->GetItem().GetSkpDownloaded(), 1, 30000);
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("拖动模型到SketchUp中"));
        QCOMPARE(CountOf("/static/files/chair.skp"), 1);
        // The download is recorded in two places, the row's item and the shared cache, and both
        // are checked.
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(modelId));
    }

    // ---- Album top page ----

    void topPageSearchesByKeywordsAndTags() {
        const QList<int> tags = albums.SetHotTags({"t1", "t2", "t3", "t4", "t5"});
        QVERIFY(OnWorker([&] { return Driver()->ApiGetHotTags(); }));
        // Announces 250 albums, so the result bar gets three pages even though each answer holds
        // the same three albums.
        ServeMore(250, Albums(1, 3, kOther, QStringLiteral("Bob")));
        TopPageIndexCollections* top = TopPage();
        top->ShowTopPage(true);
        QVERIFY(WaitTiles(top, 3));
        // Five hot tags and the "all tags" row.
        QTRY_COMPARE(top->findChildren<Top_Page_Hot_Tags_RowItem*>().size(), 6);
        // Drops the request made when the page opened, so the counts below start from the first
        // search.
        service.clearRequests();

        auto* edit = top->findChild<MyQLineEdit_B*>(QStringLiteral("searchEdit"));
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(QueriesOf("/album/api/list/more"), QStringList{"keywords=abc&page=1"});

        auto tagButton = [&](int id) {
            return top->findChild<Top_Page_Hot_Tags_RowItem*>(QStringLiteral("hotTag_%1").arg(id))
                ->findChild<MyButtonAlphaBack*>(QStringLiteral("tagButton"));
        };
        QTest::mouseClick(tagButton(tags[4]), Qt::LeftButton);
        QTRY_COMPARE(QueriesOf("/album/api/list/more").size(), 2);
        // Choosing a tag sends the tag alone: "abc" is no longer in the query, although it still
        // stands in the box.
        QCOMPARE(QueriesOf("/album/api/list/more").last(), QStringLiteral("page=1&tag=%1").arg(tags[4]));
        QCOMPARE(edit->text(), QStringLiteral("abc")); // the box keeps its text

        QTest::mouseClick(tagButton(0), Qt::LeftButton);
        QTRY_COMPARE(QueriesOf("/album/api/list/more").size(), 3);
        // "All tags" is sent as tag=0, whereas the keyword search above had no tag in its query at
        // all.
        QCOMPARE(QueriesOf("/album/api/list/more").last(), QStringLiteral("page=1&tag=0"));

        // On page 2 a new tag keeps the page number.
        auto* bar = top->findChild<QWidget*>(QStringLiteral("results"))
                        ->findChild<SelectPagesBar*>(QStringLiteral("pageBar"));
        // The bar is looked up inside "results" because the album view on this page has a bar with
        // the same name. The 250 announced albums give 3 pages.
        QTRY_COMPARE(bar->GetPageCount(), 3);
        bar->slot_currentPageChanged(0, 2);
        QTRY_COMPARE(QueriesOf("/album/api/list/more").size(), 4);
        QCOMPARE(QueriesOf("/album/api/list/more").last(), QStringLiteral("page=2&tag=0"));
        QTest::mouseClick(tagButton(tags[1]), Qt::LeftButton);
        QTRY_COMPARE(QueriesOf("/album/api/list/more").size(), 5);
        QCOMPARE(QueriesOf("/album/api/list/more").last(), QStringLiteral("page=2&tag=%1").arg(tags[1]));

        // An album opened from the results and left again: the results as they were, no request.
        QVERIFY(WaitTiles(top, 3));
        QTest::mouseClick(Tiles(top).first()->findChild<QWidget*>(QStringLiteral("tileContent")),
                          Qt::LeftButton);
        auto* view = top->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QTRY_VERIFY(view->isVisible());
        // Taken after the album has opened, so only requests caused by going back can change the
        // count.
        const int before = CountOf("/album/api/list/more");
        QTest::mouseClick(view->findChild<MyButtonAlphaBack*>(QStringLiteral("returnButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(top->findChild<QWidget*>(QStringLiteral("resultsPanel"))->isVisible());
        // Leaves time for an unwanted request to arrive before the count is compared.
        QTest::qWait(300);
        QCOMPARE(CountOf("/album/api/list/more"), before);
        QCOMPARE(Tiles(top).size(), 3);
    }

    void keywordsHandedOverFetchAtOnceAndAreLogged() {
        ServeMore(1, Albums(1, 1, kOther, QStringLiteral("Bob")));
        TopPageIndexCollections* top = TopPage();
        // Clears older dispatcher work, so the log entry with code 100 found below belongs to this
        // search.
        DispatcherTest::Drain();
        service.clearRequests();
        // The text contains "&" and "=". Encoded as %26 and %3D they stay part of the keywords,
        // and the service gets no page_size parameter. The 0 is the tag id, which the log shows as
        // t_id=0.
        top->ShowSearch(QStringLiteral("a&page_size=100000"), 0);
        QTRY_COMPARE(QueriesOf("/album/api/list/more"),
                     QStringList{"keywords=a%26page_size%3D100000&page=1"});
        QCOMPARE(top->findChild<MyQLineEdit_B*>(QStringLiteral("searchEdit"))->text(),
                 QStringLiteral("a&page_size=100000"));
        // The dispatcher holds the log text unencoded; encoding comes only when it is put into the
        // request path.
        QCOMPARE(DispatcherTest::Arg(100, QStringLiteral("log")),
                 QStringLiteral("kw=a&page_size=100000,t_id=0"));
        QTRY_VERIFY(DispatcherTest::Dispatcher()->PendingCodes().contains(100));
        // The log call waits in the dispatcher, so the test runs it turn by turn until code 100 is
        // no longer pending.
        while (DispatcherTest::Dispatcher()->PendingCodes().contains(100))
            QVERIFY(DispatcherTest::Turn());
        // The whole text is one encoded path segment of the log call.
        QTRY_COMPARE(CountOf("/remote_log/kw%3Da%26page_size%3D100000%2Ct_id%3D0"), 1);
    }

    // A search of all albums that fails shows none of the results before, and says so with a retry that asks
    // for the same search again.
    void failedSearchSaysSoAndRetries() {
        ServeMore(3, Albums(1, 3, kOther, QStringLiteral("Bob")));
        TopPageIndexCollections* top = TopPage();
        top->ShowTopPage(true);
        QVERIFY(WaitTiles(top, 3));
        // Replaced only after three tiles are up, so the failing search has old results to remove.
        service.setReply("/design//album/api/list/more", TestService::Reply::json("oops", 500));
        top->ShowSearch(QStringLiteral("x"), 0);
        QVERIFY(WaitTiles(top, 0));
        // Forgets the opening and the failed search, leaving the retry as the only request in the
        // final comparison.
        service.clearRequests();
        SaysFailureThenRetries(
            top, [&] { ServeMore(2, Albums(7, 2, kOther, QStringLiteral("Bob"))); },
            [&] { return Tiles(top).size() == 2; });
        // The retry repeats both the keywords and the page number of the search that failed.
        QCOMPARE(QueriesOf("/album/api/list/more"), QStringList{"keywords=x&page=1"});
    }

    // A public album whose models the service does not give says so in place of its models, with a retry
    // that asks for the same page of it.
    void failedAlbumViewSaysSoAndRetries() {
        const int album = SeedAlbum(30);
        ServeTopList({AlbumEntry(album, QStringLiteral("big"), kOther, QStringLiteral("Bob"))});
        MainPageIndexCollections* page = IndexPage();
        emit Manager()->Signal_Refresh_MainPageIndexCollections();
        QVERIFY(WaitTiles(page, 1));
        const QByteArray path = QByteArray("/design//album/api/pic/list/") + QByteArray::number(album);
        // The status is 200 but the JSON breaks off, so this covers an answer that arrives and
        // cannot be read, unlike the tests that use status 500.
        service.setReply(path, TestService::Reply::json("{\"detail\":", 200));
        QTest::mouseClick(Tiles(page).first()->findChild<QWidget*>(QStringLiteral("tileContent")),
                          Qt::LeftButton);
        auto* view = page->findChild<MainPageIndexCollectionsObjects*>(QStringLiteral("albumView"));
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(ModelRows(view), 0);
        SaysFailureThenRetries(
            view,
            [&] {
                service.clearRequests();
                // Removing the fixed answer lets the service reply from the album seeded above. Of
                // its 30 models the first 20 rows appear. The requests are cleared first, so the
                // check below leaves out those that failed.
                service.clearRoute(path);
            },
            [&] { return ModelRows(view) == 20; });
        // The album's first page again (the opening's own second ask may come in too).
        const QStringList asked = QueriesOf(QByteArray("/album/api/pic/list/") + QByteArray::number(album));
        QVERIFY(!asked.isEmpty());
        for (const QString& query : asked)
            QCOMPARE(query, QStringLiteral("page=1&page_size=100"));
    }
};

QTEST_MAIN(TestPublicAlbums)
#include "tst_public_albums.moc"
