// The Interior model pages in the page host, and the user's uploads and downloads pages: what each asks
// of the service or the local store for the tab the user chooses, and what it then lists.
#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntIndexCollectionButton.h"
#include "IntMainMiddle.h"
#include "IntMainPageCollectedAlbums.h"
#include "IntMainPageCollections.h"
#include "IntMainPageModelBrowse.h"
#include "IntMainPageMyDown.h"
#include "IntMainPageMyUpload.h"
#include "IntMainPageSales.h"
#include "IntMainPageSeachResult.h"
#include "IntModelStateButtons.h"
#include "IntSearchResultButtons.h"
#include "InteriorServiceTest.h"
#include "Kiv_Item_DataDriver.h"
#include "LoadFailedNotice.h"
#include "LocalStoreDataDriver.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "UI_DataFilter.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kOtherUser = 2;

// The user's uploads by review state, and one model of another user.
struct Upload {
    int id;
    bool complete;
    int audit; // 0 waiting, 1 passed, 2 refused
};
const Upload kUploads[] = {{101, true, 1}, {102, true, 0}, {103, true, 2}, {104, false, 0}, {105, true, 2}};

} // namespace

class TestInteriorModelPages : public InteriorServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_window;

    // A page filling the test window.
    template <typename Page> Page* Show(Page* page) {
        auto* layout = new QGridLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page, 0, 0);
        m_window->show();
        return page;
    }

    // The ids of the tiles a page shows, once its list has settled.
    static QSet<int> TileIds(QWidget* page) {
        QSet<int> ids;
        for (IntBrowseModeSmall_RowItem* tile : page->findChildren<IntBrowseModeSmall_RowItem*>())
            ids.insert(tile->GetItem().GetId());
        return ids;
    }

    QStringList QueriesOf(const QByteArray& pathTail) const {
        QStringList out;
        for (const TestService::Request& r : service.requests())
            if (r.path.endsWith(pathTail))
                out << QString::fromUtf8(r.query);
        return out;
    }

    void SeedUploads() {
        for (const Upload& u : kUploads) {
            QJsonObject record{{QStringLiteral("name"), QStringLiteral("上传%1").arg(u.id)}};
            InteriorServiceRole::SetReviewState(record, u.complete ? 1 : 0, u.audit);
            interior.AddModel({u.id, kUserId, 0, QString(), record});
        }
        QJsonObject other{{QStringLiteral("name"), QStringLiteral("别人的")}};
        InteriorServiceRole::SetReviewState(other, 1, 2);
        interior.AddModel({201, kOtherUser, 0, QString(), other});
    }

    static void StoreDownload(int id, const QString& file) {
        CacheItemState item;
        item.SetId(id);
        item.SetName(QStringLiteral("下载%1").arg(id));
        item.SetSkpModel(QStringLiteral("http://127.0.0.1:1/m/") + file);
        item.SetUserId(kUserId);
        item.SetSkpLoaded(true);
        QVERIFY(LocalStoreDataDriver::Instance()->SaveLoadedModel(item));
    }

private slots:
    void initTestCase() {
        QVERIFY(SetUpInterior());
        RegisterBrowseMakers();
        RegisterInteriorMakers();
    }

    void init() {
        ResetInterior(0);
        service.clearRoutes();
        interior.Install();
        service.clearRequests();
        Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetModelMine"), QStringLiteral("Args"),
                                                   QString());
        m_window = new QWidget;
        m_window->resize(1100, 800);
    }

    void cleanup() {
        Manager()->ClearPages();
        delete m_window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page host asks for its pages by class name and gets the real ones: every model list is an Interior
    // browse page with its list, and the lists of uploads, downloads and search results lie in their pages.
    void hostGetsTheRealPages() {
        auto* host = Show(new IntMainMiddle(m_window));
        for (int id : {700, 701, 702, 703, 704, 705, 706, 707, 709, 711, 717, 718}) {
            auto* page = qobject_cast<IntMainPageModelBrowse*>(Manager()->GetPage(id));
            QVERIFY2(page, qPrintable(QString::number(id)));
            QCOMPARE(page->GetPageId(), id);
            QVERIFY2(Manager()->GetBrowseView(id) && Manager()->GetPager(id) && Manager()->GetFilterBar(id),
                     qPrintable(QString::number(id)));
        }
        QVERIFY(qobject_cast<IntMainPageMyUpload*>(Manager()->GetPage(708)));
        QVERIFY(qobject_cast<IntMainPageMyDown*>(Manager()->GetPage(710)));
        QVERIFY(qobject_cast<IntMainPageSeachResult*>(Manager()->GetPage(716)));
        QVERIFY(Manager()->GetPage(708)->isAncestorOf(Manager()->GetPage(709)));
        QVERIFY(Manager()->GetPage(710)->isAncestorOf(Manager()->GetPage(711)));
        QVERIFY(Manager()->GetPage(716)->isAncestorOf(Manager()->GetPage(717)));
        QVERIFY(Manager()->GetPage(716)->isAncestorOf(Manager()->GetPage(718)));
        // The album pages are the real ones as well; the enterprise's page is only built for its members.
        QVERIFY(qobject_cast<IntMainPageCollectedAlbums*>(Manager()->GetPage(712)));
        QVERIFY(qobject_cast<IntMainPageCollections*>(Manager()->GetPage(713)));
        QVERIFY(qobject_cast<IntMainPageSales*>(Manager()->GetPage(714)));
        QVERIFY(!Manager()->GetPage(715));
        for (int id = 700; id <= 718; ++id)
            QVERIFY2(!qobject_cast<IF_WidgetMaker_Placeholder*>(Manager()->GetPage(id)), qPrintable(QString::number(id)));
        QVERIFY(host->GetPages().contains(Manager()->GetPage(716)));
    }

    // Each review-state tab lists only the uploads in that state, with the counts of the service on the
    // tabs; the state stays for the next visit of the page, and "全部" asks without a state again.
    void stateTabsNarrowTheList_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("tail"); // the end of the list request
        QTest::addColumn<QSet<int>>("ids");
        QTest::newRow("待完善") << 1 << "&uncomplate=yes" << QSet<int>{104};
        QTest::newRow("待审核") << 2 << "&audit=0" << QSet<int>{102, 104};
        QTest::newRow("审核未通过") << 3 << "&audit=2" << QSet<int>{103, 105};
        QTest::newRow("已通过") << 4 << "&audit=1" << QSet<int>{101};
    }
    void stateTabsNarrowTheList() {
        QFETCH(int, state);
        QFETCH(QString, tail);
        QFETCH(QSet<int>, ids);
        SeedUploads();
        auto* page = Show(new IntMainPageMyUpload(m_window));
        IntModelStateButtons* tabs = page->GetStateButtons();
        Manager()->Slot_TopBar_TabNavigation_Switch(708);
        QTRY_COMPARE(tabs->Tab(0)->GetText(), QStringLiteral("全部(5)"));
        QCOMPARE(tabs->Tab(1)->GetText(), QStringLiteral("待完善(1)"));
        QCOMPARE(tabs->Tab(2)->GetText(), QStringLiteral("待审核(2)"));
        QCOMPARE(tabs->Tab(3)->GetText(), QStringLiteral("审核未通过(2)"));
        QCOMPARE(tabs->Tab(4)->GetText(), QStringLiteral("已通过(1)"));
        QCOMPARE(QueriesOf("model/api/stats/mine/").size(), 1);
        QTRY_COMPARE(TileIds(page), (QSet<int>{101, 102, 103, 104, 105}));
        QVERIFY(!page->GetBrowsePage()->isHidden());

        // The list is asked for on a worker: the click does not wait for the service.
        QTest::mouseClick(tabs->Tab(state), Qt::LeftButton);
        QTRY_VERIFY(QueriesOf("model/api/page/mine/").last().endsWith(tail));
        QTRY_COMPARE(TileIds(page), ids);
        // The counts are asked on their own worker: the list may come first.
        QTRY_COMPARE(QueriesOf("model/api/stats/mine/").size(), 2);

        // Another page and back: the state stays.
        Manager()->Slot_TopBar_TabNavigation_Switch(710);
        const int asked = int(QueriesOf("model/api/page/mine/").size());
        Manager()->Slot_TopBar_TabNavigation_Switch(708);
        QVERIFY(!page->isHidden() && !page->GetBrowsePage()->isHidden());
        QTRY_COMPARE(int(QueriesOf("model/api/page/mine/").size()), asked + 1);
        QVERIFY(QueriesOf("model/api/page/mine/").last().endsWith(tail));
        QTRY_COMPARE(TileIds(page), ids);

        QTest::mouseClick(tabs->Tab(0), Qt::LeftButton);
        QTRY_COMPARE(int(QueriesOf("model/api/page/mine/").size()), asked + 2);
        const QString all = QueriesOf("model/api/page/mine/").last();
        QVERIFY2(!all.contains(QLatin1String("audit")) && !all.contains(QLatin1String("uncomplate")), qPrintable(all));
        QTRY_COMPARE(TileIds(page), (QSet<int>{101, 102, 103, 104, 105}));
    }

    // A failed count call shows 0 on every tab; the list loads all the same.
    void failedCountsShowZero() {
        SeedUploads();
        for (const char* path : {"/design/model/api/stats/mine/", "/design//model/api/stats/mine/"})
            service.setReply(path, TestService::Reply::json("{}", 500));
        auto* page = Show(new IntMainPageMyUpload(m_window));
        Manager()->Slot_TopBar_TabNavigation_Switch(708);
        QTRY_COMPARE(page->GetStateButtons()->Tab(0)->GetText(), QStringLiteral("全部(0)"));
        for (int state = 1; state <= 4; ++state)
            QVERIFY(page->GetStateButtons()->Tab(state)->GetText().endsWith(QLatin1String("(0)")));
        QTRY_COMPARE(TileIds(page), (QSet<int>{101, 102, 103, 104, 105}));
    }

    // A list the service did not give says so in Chinese, with a retry, where the no-result picture would
    // stand; nothing of it reads as a user without uploads. The retry, once the service answers, lists them.
    void failedListSaysSoAndRetries_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused without words") << 200 << QByteArray(R"({"status":500,"errMsg":""})");
        QTest::newRow("refused with words") << 200 << QByteArray(R"({"status":403,"errMsg":"无权限"})");
        QTest::newRow("malformed") << 200 << QByteArray(R"({"status":200,"count":)");
        QTest::newRow("server error") << 500 << QByteArray("{}");
    }
    void failedListSaysSoAndRetries() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SeedUploads();
        for (const char* path : {"/design/model/api/page/mine/", "/design//model/api/page/mine/"})
            service.setReply(path, TestService::Reply::json(body, status));
        auto* page = Show(new IntMainPageMyUpload(m_window));
        Manager()->Slot_TopBar_TabNavigation_Switch(708);
        QWidget* list = page->GetBrowsePage();
        auto* notice = list->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QVERIFY(!list->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isVisible());
        QVERIFY(TileIds(page).isEmpty());

        service.clearRoutes();
        interior.Install();
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QTRY_COMPARE(TileIds(page), (QSet<int>{101, 102, 103, 104, 105}));
        QTRY_VERIFY(!notice->isVisible());
        QVERIFY(!list->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isVisible());
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("modelTable"))->isVisible());
    }

    // The downloads page lists what the local store holds of the chosen type: models, or with "贴 图" the
    // textures, through page 711's filter (category type 4, local); the hidden album type changes nothing.
    void typesListWhatTheStoreHolds() {
        StoreDownload(301, QStringLiteral("301.skp"));
        StoreDownload(302, QStringLiteral("302.skp"));
        StoreDownload(401, QStringLiteral("401.jpg"));
        StoreDownload(402, QStringLiteral("402.skm"));
        auto* page = Show(new IntMainPageMyDown(m_window));
        IntSearchResultButtons* types = page->GetTypeButtons();
        QVERIFY(types->Tab(1)->isHidden());
        QSignalSpy reloads(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
        QSignalSpy titles(Manager(), &UiDriverManager::Signal_Update_Page_Title);
        Manager()->Slot_TopBar_TabNavigation_Switch(710);
        UI_DataFilter* filter = Manager()->GetPageDataFilter(711);
        QCOMPARE(filter->GetArgs().GetCategoryType(), 1);
        QCOMPARE(filter->GetArgs().GetIsLocal(), 1);
        QTRY_COMPARE(TileIds(page), (QSet<int>{301, 302}));
        QCOMPARE(reloads.last(), (QVariantList{711, 2}));
        QCOMPARE(titles.last(), (QVariantList{711, QStringLiteral("本地下载 > 模型")}));

        QTest::mouseClick(types->Tab(3), Qt::LeftButton);
        QCOMPARE(filter->GetArgs().GetCategoryType(), 4);
        QCOMPARE(filter->GetArgs().GetIsLocal(), 1);
        QTRY_COMPARE(TileIds(page), (QSet<int>{401, 402}));

        const int before = int(reloads.size());
        page->Slot_switch_type(1);
        QCOMPARE(int(reloads.size()), before);
        QCOMPARE(filter->GetArgs().GetCategoryType(), 4);

        QTest::mouseClick(types->Tab(2), Qt::LeftButton);
        QTRY_COMPARE(TileIds(page), (QSet<int>{301, 302}));
        // Nothing of it came from the service.
        QVERIFY(QueriesOf("model/api/page").isEmpty());
    }

    // A tile's 删除 on the downloads page takes its model out of the list and out of the header's count at
    // once: the count agrees with the tiles without the page being opened again.
    void deletedDownloadLeavesTheCount() {
        for (int id : {301, 302, 303})
            StoreDownload(id, QStringLiteral("%1.skp").arg(id));
        // As a sign-in has them: the client's marks of what is downloaded, read from the store.
        Cache_DataDriver::Instance()->ReloadStatesFromStore();
        auto* page = Show(new IntMainPageMyDown(m_window));
        Manager()->Slot_TopBar_TabNavigation_Switch(710);
        QTRY_COMPARE(TileIds(page), (QSet<int>{301, 302, 303}));
        QLabel* count = nullptr;
        QTRY_VERIFY((count = page->findChild<QLabel*>(QStringLiteral("count"))) && count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("3"));

        IntBrowseModeSmall_RowItem* tile = nullptr;
        for (IntBrowseModeSmall_RowItem* each : page->findChildren<IntBrowseModeSmall_RowItem*>())
            if (each->GetItem().GetId() == 302)
                tile = each;
        QVERIFY(tile);
        auto* caption = tile->findChild<QWidget*>(QStringLiteral("actionButton"))
                            ->findChild<QLabel*>(QStringLiteral("counterCaption"));
        QCOMPARE(caption->text(), QStringLiteral("删除"));
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(TileIds(page), (QSet<int>{301, 303}));
        QTRY_COMPARE(count->text(), QStringLiteral("2"));
        QVERIFY(count->isVisible());
    }

    // Both pages reload only for their own page id.
    void refreshOfAnotherPageChangesNothing() {
        SeedUploads();
        auto* holder = new QWidget(m_window);
        auto* uploads = new IntMainPageMyUpload(holder);
        auto* downloads = new IntMainPageMyDown(holder);
        Q_UNUSED(uploads);
        Q_UNUSED(downloads);
        Show(holder);
        Manager()->Slot_KeySearchDataChanged(711, {{QStringLiteral("isLocal"), QStringLiteral("0")}});
        QSignalSpy reloads(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
        emit Manager()->Signal_Refresh_MainPage(712);
        QCOMPARE(reloads.count(), 0);
        QVERIFY(QueriesOf("stats/mine/").isEmpty() && QueriesOf("page/mine/").isEmpty());
        QCOMPARE(Manager()->GetPageDataFilter(711)->GetArgs().GetIsLocal(), 0);

        // The uploads' list comes from a worker; by then a reload that 712 started would have come too.
        emit Manager()->Signal_Refresh_MainPage(708);
        QTRY_COMPARE(reloads.count(), 1);
        QCOMPARE(reloads.last().at(0).toInt(), 709);
        QCOMPARE(QueriesOf("page/mine/").size(), 1);
        emit Manager()->Signal_Refresh_MainPage(710);
        QTRY_COMPARE(reloads.count(), 2);
        QCOMPARE(reloads.last().at(0).toInt(), 711);
    }
};

QTEST_MAIN(TestInteriorModelPages)
#include "tst_interior_modelpages.moc"
