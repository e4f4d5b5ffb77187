// The search result page (716) from the search box on: which searches a scope runs with the keyword as the
// user typed it, the counts on the tabs, the album results with their paging, orders and failures, collecting
// from a result tile, and opening an album of the results.
#include "AlbumServiceRole.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "IF_WidgetMaker.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntIndexCollectionButton.h"
#include "IntKeyChooser.h"
#include "IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageModelBrowse.h"
#include "IntMainMiddleTop.h"
#include "IntMainPageSeachResult.h"
#include "IntMainPageSearchResultAlbums.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_RowItem.h"
#include "IntPageSearchResultAlbums_ViewTable.h"
#include "IntSearchResultButtonsWithNumber.h"
#include "IntSelectPagesBar.h"
#include "IntUi_KeySearcher.h"
#include "InteriorServiceTest.h"
#include "LoadFailedNotice.h"
#include "My_button.h"
#include "MyQLineEdit_B.h"
#include "PageRegistry.h"
#include "PoolHeld.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "WidgetTime.h"
#include "filters/IntUi_GroupOrders.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

constexpr int kOtherUser = 2;
const QString kKeyword = QStringLiteral("沙发");

} // namespace

class TestInteriorSearch : public InteriorServiceTest {
    Q_OBJECT

    AlbumServiceRole m_albums{service};
    std::unique_ptr<QWidget> m_window;
    IntMainPageSeachResult* m_page = nullptr;
    IntUi_KeySearcher* m_box = nullptr;
    QStringList m_tips;
    int m_models = 0; // what the model and texture searches find
    int m_textures = 0;
    int m_searches = 0;

    IntMainPageSearchResultAlbums* Albums() const { return m_page->GetAlbumResults(); }
    IntPageSearchResultAlbums_ViewTable* Grid() const { return Albums()->GetViewTable(); }
    QList<IntPageSearchResultAlbum_RowItem*> Tiles() const {
        return Albums()->findChildren<IntPageSearchResultAlbum_RowItem*>();
    }
    IntPageSearchResultAlbum_RowItem* Tile(int albumId) const {
        return Albums()->findChild<IntPageSearchResultAlbum_RowItem*>(QStringLiteral("album_%1").arg(albumId));
    }
    QLabel* NoResult() const { return Albums()->findChild<QLabel*>(QStringLiteral("noResultLabel")); }
    IntSelectPagesBar* Pager() const { return Albums()->findChild<IntSelectPagesBar*>(QStringLiteral("pager")); }
    QString CountText() const {
        return Albums()->findChild<IntPageSearchResultAlbum_ResultNumberTxt*>(QStringLiteral("countText"))->GetText();
    }
    IntSearchResultButtonsWithNumber* Tabs() const { return m_page->GetTypeButtons(); }

    // The requests of a path, in arrival order.
    QList<TestService::Request> RequestsOf(const QByteArray& pathTail, const QByteArray& method = "GET") const {
        QList<TestService::Request> out;
        for (const TestService::Request& r : service.requests())
            if (r.method == method && r.path.endsWith(pathTail))
                out << r;
        return out;
    }
    QList<TestService::Request> AlbumSearches() const { return RequestsOf("/album/api/list/more"); }
    // The model-page searches of one category type.
    QList<TestService::Request> ModelSearches(int categoryType) const {
        QList<TestService::Request> out;
        for (const TestService::Request& r : RequestsOf("/model/api/page"))
            if (r.queryItems().value(QStringLiteral("categorytype")).toInt() == categoryType)
                out << r;
        return out;
    }

    // The search as the user starts it: the keyword typed into the search box, the scope chosen, the button.
    void Search(int scope, const QString& typed) {
        m_box->GetChooser()->Slot_item_clicked(scope);
        m_box->GetEdit()->setText(typed);
        // Each search a while after the one before, so the box's repeat guard lets it through.
        WidgetTime::SetNow(QDateTime::currentDateTime().addSecs(10 * ++m_searches));
        m_box->Slot_click_btn_ok();
    }

    // Waits until the album grid has taken the newest answer and built its tiles.
    void WaitForAlbums(int tiles) {
        QTRY_COMPARE(Grid()->RunningLoads(), 0);
        QTRY_COMPARE(Tiles().size(), tiles);
    }

    void SeedAlbums(int n, const QString& word) {
        for (int i = 1; i <= n; ++i)
            m_albums.AddAlbum(kOtherUser, QStringLiteral("%1灵感%2").arg(word).arg(i));
    }

    void InstallModelSearch() {
        auto answer = [this](const TestService::Request& r) {
            const int count = r.queryItems().value(QStringLiteral("categorytype")).toInt() == 4 ? m_textures : m_models;
            QJsonArray results;
            for (int i = 0; i < qMin(count, 3); ++i)
                results.append(QJsonObject{{"id", 9000 + i}, {"name", QStringLiteral("结果%1").arg(i)}});
            return TestService::Reply::json(
                QJsonDocument(QJsonObject{{"status", 200}, {"count", count}, {"results", results}}).toJson());
        };
        service.setHandler("/design/model/api/page", answer);
        service.setHandler("/design//model/api/page", answer);
    }

private slots:
    void initTestCase() {
        QVERIFY(SetUpInterior());
        RegisterBrowseMakers();
        RegisterInteriorMakers();
        connect(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble, this,
                [this](int, QString, QString text, QString) { m_tips << text; });
    }

    void init() {
        ResetInterior(0);
        service.clearRoutes();
        m_albums.Reset();
        m_albums.AddUser(kUserId, QString::fromUtf8(Token()));
        m_albums.Install();
        interior.InstallBesideAlbums();
        InstallModelSearch();
        service.clearRequests();
        m_tips.clear();
        m_models = m_textures = 0;
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 900);
        m_page = new IntMainPageSeachResult(m_window.get());
        // The search box hands its searches to the page manager, as the left column connects it.
        m_box = qobject_cast<IntUi_KeySearcher*>(IF_WidgetMaker::Make(QStringLiteral("IntUi_KeySearcher"), m_window.get()));
        connect(m_box, &IntUi_KeySearcher::signal_go_search, Manager(), &UiDriverManager::Slot_do_search);
        auto* layout = new QGridLayout(m_window.get());
        layout->addWidget(m_box, 0, 0);
        layout->addWidget(m_page, 1, 0);
        m_window->show();
    }

    void cleanup() {
        Manager()->ClearPages();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WidgetTime::SetNow(QDateTime());
    }

    // The search page is made without its model and texture results, which made it one of the longest turns
    // after a sign-in: each comes on a later turn of its own, or at once when it is looked up, under its id
    // and inside the page.
    void resultPagesComeAfterThePage_data() {
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("on later turns") << false;
        QTest::newRow("looked up") << true;
    }
    void resultPagesComeAfterThePage() {
        QFETCH(bool, lookedUp);
        const auto made = [this] { return m_page->findChildren<IntMainPageModelBrowse*>(); };
        QVERIFY(made().isEmpty());
        QVERIFY(Manager()->GetPageRegistry()->HasWaiting());
        if (lookedUp) {
            QWidget* textures = Manager()->GetPage(IntMainPageSeachResult::kTexturePageId);
            QVERIFY(textures);
            QCOMPARE(made().size(), 1);
            QCOMPARE(textures, static_cast<QWidget*>(m_page->GetTextureResults()));
        }
        QTRY_COMPARE(made().size(), 2);
        QCOMPARE(Manager()->GetPage(IntMainPageSeachResult::kModelPageId),
                 static_cast<QWidget*>(m_page->GetModelResults()));
        QCOMPARE(Manager()->GetPage(IntMainPageSeachResult::kTexturePageId),
                 static_cast<QWidget*>(m_page->GetTextureResults()));
        for (IntMainPageModelBrowse* results : made())
            QVERIFY(results->isHidden());
    }

    // "全部" runs the album search with the keyword as one "keywords" value, whatever it holds, and the model
    // and texture searches with it; the albums show, and the other tabs switch without asking again.
    void scopeAllRunsEverySearch() {
        const QString typed = QStringLiteral("a&b=c  沙发#1");
        const QString keyword = QStringLiteral("a&b=c 沙发#1");
        m_albums.AddAlbum(kOtherUser, QStringLiteral("%1 合集").arg(keyword));
        QSignalSpy titles(Manager(), &UiDriverManager::Signal_Update_Page_Title);
        IntMainMiddleTop strip(m_window.get()); // the window's title strip
        Search(0, typed);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 716);
        QVERIFY(!m_page->isHidden());
        WaitForAlbums(1);
        QCOMPARE(AlbumSearches().size(), 1);
        const QMap<QString, QString> albumQuery = AlbumSearches().first().queryItems();
        QCOMPARE(albumQuery.keys(), (QStringList{"keywords", "page"}));
        QCOMPARE(albumQuery.value("keywords"), keyword);
        // The model and texture searches leave from workers of their own: the albums may show before they do.
        QTRY_COMPARE(ModelSearches(1).size(), 1);
        QCOMPARE(ModelSearches(1).first().queryItems().value("name"), keyword);
        QTRY_COMPARE(ModelSearches(4).size(), 1);
        QCOMPARE(ModelSearches(4).first().queryItems().value("name"), keyword);
        QTRY_VERIFY(titles.contains(QVariantList{717, QStringLiteral("“%1”的搜索结果 > 模型").arg(keyword)}));
        QTRY_VERIFY(titles.contains(QVariantList{718, QStringLiteral("“%1”的搜索结果 > 贴图").arg(keyword)}));
        QVERIFY(!Albums()->isHidden());
        QVERIFY(m_page->GetModelResults()->isHidden() && m_page->GetTextureResults()->isHidden());
        for (int type : {1, 2, 3})
            QVERIFY(Tabs()->Tab(type)->IsClickable());
        QVERIFY(Tabs()->Tab(1)->IsSelected());

        // The strip names the tab shown, not the last of the searches.
        const QString title = QStringLiteral("“%1”的搜索结果 > %2");
        QCOMPARE(strip.GetTitle(), title.arg(keyword, QStringLiteral("精选集")));

        const int requests = int(service.requests().size());
        QTest::mouseClick(Tabs()->Tab(2), Qt::LeftButton);
        QVERIFY(!m_page->GetModelResults()->isHidden() && Albums()->isHidden());
        QCOMPARE(strip.GetTitle(), title.arg(keyword, QStringLiteral("模型")));
        QTest::mouseClick(Tabs()->Tab(3), Qt::LeftButton);
        QVERIFY(!m_page->GetTextureResults()->isHidden() && m_page->GetModelResults()->isHidden());
        QCOMPARE(strip.GetTitle(), title.arg(keyword, QStringLiteral("贴图")));
        QTest::mouseClick(Tabs()->Tab(1), Qt::LeftButton);
        QCOMPARE(strip.GetTitle(), title.arg(keyword, QStringLiteral("精选集")));
        QCOMPARE(int(service.requests().size()), requests);
    }

    // Another scope runs its own search only and shows its view with only its tab usable; the album
    // search keeps the keyword of the last album search.
    void scopeRunsItsSearchOnly_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("albumSearches");
        QTest::addColumn<int>("modelSearches");
        QTest::addColumn<int>("textureSearches");
        QTest::addColumn<QString>("albumKeyword"); // of a later album reload
        QTest::newRow("精选集") << 1 << 2 << 0 << 0 << "床";
        QTest::newRow("模型") << 2 << 1 << 1 << 0 << "先前";
        QTest::newRow("贴图") << 3 << 1 << 0 << 1 << "先前";
    }
    void scopeRunsItsSearchOnly() {
        QFETCH(int, scope);
        QFETCH(int, albumSearches);
        QFETCH(int, modelSearches);
        QFETCH(int, textureSearches);
        QFETCH(QString, albumKeyword);
        Search(1, QStringLiteral("先前"));
        WaitForAlbums(0);
        Search(scope, QStringLiteral("床"));
        WaitForAlbums(0);
        QCOMPARE(AlbumSearches().size(), albumSearches);
        // A model or texture search is asked for when its total comes back from a worker.
        QTRY_COMPARE(ModelSearches(1).size(), modelSearches);
        QTRY_COMPARE(ModelSearches(4).size(), textureSearches);
        QWidget* shown = scope == 1 ? static_cast<QWidget*>(Albums())
                                    : scope == 2 ? m_page->GetModelResults() : m_page->GetTextureResults();
        QVERIFY(!shown->isHidden());
        for (int type : {1, 2, 3}) {
            QCOMPARE(Tabs()->Tab(type)->IsClickable(), type == scope);
            QCOMPARE(Tabs()->Tab(type)->IsSelected(), type == scope);
        }
        Albums()->SetListRequestArgs();
        QTRY_COMPARE(AlbumSearches().size(), albumSearches + 1);
        QCOMPARE(AlbumSearches().last().queryItems().value("keywords"), albumKeyword);
    }

    // A search asked while the one before still waits for a worker goes out with its own keyword: the
    // next search changes the album search's arguments before the first one's turn comes (a busy machine, or
    // a second search at once after a sign-in).
    void searchesWaitingForAWorkerKeepTheirKeywords() {
        const int before = int(AlbumSearches().size());
        {
            PoolHeld pool;
            QVERIFY(pool.Hold());
            Search(1, QStringLiteral("先前"));
            Search(1, QStringLiteral("床"));
        }
        WaitForAlbums(0);
        QTRY_COMPARE(int(AlbumSearches().size()), before + 2);
        QStringList keywords;
        for (const TestService::Request& search : AlbumSearches().mid(before))
            keywords << search.queryItems().value(QStringLiteral("keywords"));
        keywords.sort();
        QStringList asked{QStringLiteral("先前"), QStringLiteral("床")};
        asked.sort();
        QCOMPARE(keywords, asked);
    }

    // The tabs of models and textures count what their searches found, "99+" from 100 on; the album tab
    // has no count.
    void tabsCountTheResults_data() {
        QTest::addColumn<int>("models");
        QTest::addColumn<int>("textures");
        QTest::addColumn<QString>("modelText");
        QTest::addColumn<QString>("textureText");
        QTest::newRow("none and some") << 0 << 7 << "0" << "7";
        QTest::newRow("99 and 100") << 99 << 100 << "99" << "99+";
        QTest::newRow("many") << 150 << 1000 << "99+" << "99+";
    }
    void tabsCountTheResults() {
        QFETCH(int, models);
        QFETCH(int, textures);
        QFETCH(QString, modelText);
        QFETCH(QString, textureText);
        m_models = models;
        m_textures = textures;
        Search(0, kKeyword);
        // The counts come with the searches' totals, from workers.
        QTRY_COMPARE(Tabs()->NumberLabel(2)->text(), modelText);
        QTRY_COMPARE(Tabs()->NumberLabel(3)->text(), textureText);
        QCOMPARE(Tabs()->NumberLabel(1)->text(), QString());
        QTRY_COMPARE(m_page->GetModelResults()->findChildren<IntBrowseModeSmall_RowItem*>().size(), qMin(models, 3));
        // A new search starts from empty counts.
        m_models = 5;
        Search(3, kKeyword);
        QCOMPARE(Tabs()->NumberLabel(2)->text(), QString());
        QTRY_COMPARE(Tabs()->NumberLabel(3)->text(), textureText);
    }

    // What the album results show for what the search finds: no album is the no-result state, a single
    // album a result like any other, and 150 albums two pages of 100.
    void albumResults_data() {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("noResult");
        QTest::newRow("none") << 0 << 0 << 1 << true;
        QTest::newRow("one") << 1 << 1 << 1 << false;
        QTest::newRow("150") << 150 << 100 << 2 << false;
    }
    void albumResults() {
        QFETCH(int, found);
        QFETCH(int, tiles);
        QFETCH(int, pages);
        QFETCH(bool, noResult);
        SeedAlbums(found, kKeyword);
        SeedAlbums(3, QStringLiteral("餐桌"));
        Search(1, kKeyword);
        WaitForAlbums(tiles);
        QTRY_COMPARE(CountText(), QStringLiteral("搜索结果 > 精选集 > 共有 %1 个精选集").arg(found));
        QTRY_COMPARE(NoResult()->isVisible(), noResult);
        QCOMPARE(NoResult()->text(), QStringLiteral("抱歉：没有找到符合条件的相册内容"));
        QCOMPARE(Pager()->GetPageCount(), pages);
        QCOMPARE(Pager()->GetCurrentPage(), 1);
    }

    // Page 2 of 150 albums is fetched with the same keyword; a new order fetches again from page 1.
    void pagesAndOrdersFetchAgain() {
        SeedAlbums(150, kKeyword);
        Search(1, kKeyword);
        WaitForAlbums(100);
        emit Pager()->currentPageChanged(300, 2);
        WaitForAlbums(50);
        QCOMPARE(AlbumSearches().last().queryItems(),
                 (QMap<QString, QString>{{"keywords", kKeyword}, {"page", "2"}}));
        QCOMPARE(Pager()->GetCurrentPage(), 2);

        Albums()->GetOrders()->slot_order_button_clicked(5);
        WaitForAlbums(100);
        QCOMPARE(AlbumSearches().last().queryItems(),
                 (QMap<QString, QString>{{"keywords", kKeyword}, {"page", "1"}, {"sort", "time"}}));
        QCOMPARE(Pager()->GetCurrentPage(), 1);
        QCOMPARE(AlbumSearches().size(), 3);
    }

    // A search that fails shows no album of the search before: the grid empties and says the search failed
    // with a retry, a tip says so too; neither the no-result state nor a count of 0 stands for it. The
    // retry, once the service answers, shows the albums found.
    void failedSearchClearsTheGrid() {
        SeedAlbums(2, kKeyword);
        Search(1, kKeyword);
        WaitForAlbums(2);
        QTRY_COMPARE(CountText(), QStringLiteral("搜索结果 > 精选集 > 共有 2 个精选集"));
        for (const char* path : {"/design/album/api/list/more", "/design//album/api/list/more"})
            service.setReply(path, TestService::Reply::json("{}", 500));
        Search(1, QStringLiteral("灯"));
        WaitForAlbums(0);
        auto* notice = Albums()->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QVERIFY(!NoResult()->isVisible());
        QTRY_COMPARE(CountText(), QStringLiteral("搜索结果 > 精选集 >"));
        QCOMPARE(Pager()->GetPageCount(), 1);
        QTRY_COMPARE(m_tips, QStringList{QStringLiteral("相册列表获取失败")});

        SeedAlbums(1, QStringLiteral("灯"));
        service.clearRoutes();
        m_albums.Install();
        interior.InstallBesideAlbums();
        InstallModelSearch();
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        WaitForAlbums(1);
        QTRY_VERIFY(!notice->isVisible());
        QTRY_COMPARE(CountText(), QStringLiteral("搜索结果 > 精选集 > 共有 1 个精选集"));
        QVERIFY(!NoResult()->isVisible());
    }

    // The collect counter of a result tile collects or uncollects the album, tells how it went and
    // broadcasts it; the tile turns its counter and its state over only after a success, so the next click
    // asks the opposite. Result tiles offer no options under the pointer.
    void collectFromAResultTile_data() {
        QTest::addColumn<bool>("collected");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("broadcast"); // after the album id
        QTest::addColumn<int>("countAfter");
        QTest::newRow("collect") << false << false << QByteArray("POST") << "相册收藏成功" << "/1/0" << 2;
        QTest::newRow("uncollect") << true << false << QByteArray("DELETE") << "相册取消收藏成功" << "/1/1" << 1;
        QTest::newRow("uncollect fails") << true << true << QByteArray("DELETE") << "相册取消收藏失败" << "/0/1" << 2;
    }
    void collectFromAResultTile() {
        QFETCH(bool, collected);
        QFETCH(bool, fails);
        QFETCH(QByteArray, method);
        QFETCH(QString, tip);
        QFETCH(QString, broadcast);
        QFETCH(int, countAfter);
        const int id = m_albums.AddAlbum(kOtherUser, QStringLiteral("%1合集").arg(kKeyword));
        m_albums.AddUser(77, QStringLiteral("token-77"));
        m_albums.Collect(77, id);
        if (collected)
            m_albums.Collect(kUserId, id);
        if (fails)
            for (const QByteArray& path : {QByteArray("/design/album/api/coll/"), QByteArray("/design//album/api/coll/")})
                service.setReply(path + QByteArray::number(id), TestService::Reply::json("{}", 500), method);
        Search(1, kKeyword);
        WaitForAlbums(1);
        IntPageSearchResultAlbum_RowItem* tile = Tile(id);
        QVERIFY(tile);
        QCOMPARE(tile->IsCollected(), collected);
        QCOMPARE(tile->CollectionsCounter()->GetNumber(), collected ? 2 : 1);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(tile, &enter);
        QVERIFY(tile->findChild<My_button*>(QStringLiteral("optionsButton"))->isHidden());

        QSignalSpy messages(Manager(), &UiDriverManager::Signal_Action_Msg);
        QTest::mouseClick(tile->CollectionsCounter()->findChild<QWidget*>(QStringLiteral("counterCaption")),
                          Qt::LeftButton);
        QTRY_COMPARE(m_tips, QStringList{tip});
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first(), (QVariantList{QStringLiteral("AddAlbumCollection"), QString::number(id) + broadcast}));
        QCOMPARE(RequestsOf(QByteArray("/album/api/coll/") + QByteArray::number(id), method).size(), 1);
        QTRY_COMPARE(tile->CollectionsCounter()->GetNumber(), countAfter);
        const bool nowCollected = fails ? collected : !collected;
        QCOMPARE(tile->IsCollected(), nowCollected);
        QCOMPARE(tile->CollectionsCounter()->IsChecked(), nowCollected);
        QCOMPARE(m_albums.CollectedBy(kUserId).contains(id), nowCollected);
        // The grid is not loaded again: the tile keeps its own state.
        QCOMPARE(AlbumSearches().size(), 1);
    }

    // An album of the results opens with its models; its back button brings the results back as they were,
    // without a new search. Its creator link leads to the user's own albums page for the user's own album
    // and to the results again for another creator; "返回推荐精选集" leads to the featured albums.
    void openAnAlbumAndComeBack() {
        const int other = m_albums.AddAlbum(kOtherUser, QStringLiteral("%1一").arg(kKeyword));
        m_albums.AddAlbum(kUserId, QStringLiteral("%1二").arg(kKeyword));
        for (int i = 0; i < 3; ++i)
            m_albums.AddContent(other, m_albums.AddModel(kOtherUser, QStringLiteral("模型%1").arg(i)));
        Search(1, kKeyword);
        WaitForAlbums(2);
        QTest::mouseClick(Tile(other)->findChild<Clickable_QLabel*>(QStringLiteral("albumPanel")), Qt::LeftButton);
        IntMainPageIndexCollectionsObjects* view = m_page->GetAlbumView();
        QTRY_VERIFY(!view->isHidden() && Albums()->isHidden());
        QCOMPARE(Cache_DataDriver::Instance()->GetCurrentAlbumId(), other);
        QTRY_COMPARE(view->findChildren<IntBrowseModeSmall_RowItem*>().size(), 3);

        QTest::mouseClick(view->findChild<Clickable_QLabel*>(QStringLiteral("backButton")), Qt::LeftButton);
        QVERIFY(view->isHidden() && !Albums()->isHidden());
        QCOMPARE(Tiles().size(), 2);
        QCOMPARE(AlbumSearches().size(), 1);

        emit view->signal_LoadIndexPage(kUserId);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 713);
        emit view->signal_LoadIndexPage(kOtherUser);
        QTRY_COMPARE(AlbumSearches().size(), 2);
        QCOMPARE(AlbumSearches().last().queryItems().value("page"), QStringLiteral("1"));
        QVERIFY(!Albums()->isHidden());

        QTest::mouseClick(m_page->findChild<Clickable_QLabel*>(QStringLiteral("backLabel")), Qt::LeftButton);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
    }
};

QTEST_MAIN(TestInteriorSearch)
#include "tst_interior_search.moc"
