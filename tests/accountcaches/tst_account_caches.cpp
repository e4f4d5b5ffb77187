// What one account leaves behind for the next, in the client's own main window with the makers of every
// library against the sample service: a list of the next account that fails says so, with its retry, and
// shows none of the last account's rows; a choice made in one session filters nothing in the next.
#include "Cache_DataDriver.h"
#include "IntMiniMain.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntMiniMainTop.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "InteriorRoadTest.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LoadFailedNotice.h"
#include "MainPageCollections_GatherForm.h"
#include "MainPageCollections_GatherForm_RowItem.h"
#include "MainPageTasks.h"
#include "My_button.h"
#include "OnWorker.h"
#include "SampleData.h"
#include "SkItem_DataDriver.h"
#include "mini/MiniMainMenu.h"
#include "mini/MiniMainMiddle.h"
#include "mini/MiniMainTasksListView.h"
#include "mini/MiniMainTasksList_RowItem.h"
#include "mini/MiniMainTasksList_ViewTable.h"
#include "mini/MiniMainTop.h"

#include <QPushButton>
#include <QtTest>

namespace {

const QByteArray kProjectList = "/design/prj/api/list";

// A list request that fails: the service's error, or a reply past what the call may hold.
QByteArray FailureBody(const QString& kind) {
    if (kind == QLatin1String("500"))
        return QByteArrayLiteral("Internal Server Error");
    QByteArray many = "[0";
    many.reserve(2 * 200100);
    for (int i = 0; i < 200100; ++i)
        many += ",0";
    return many + "]";
}

TestService::Reply Failure(const QString& kind) {
    return kind == QLatin1String("500") ? TestService::Reply::raw(FailureBody(kind), "text/plain", 500)
                                        : TestService::Reply::json(FailureBody(kind));
}

void AddFailureRows() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("answered 500") << QStringLiteral("500");
    QTest::newRow("refused by its bound") << QStringLiteral("past the bound");
}

} // namespace

class TestAccountCaches : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;

    const SampleData::Account& Owner() const { return m_sample.account(); }
    const SampleData::Account& Member() const { return m_sample.member(); }

    // The path of the newest request whose path ends with the tail; empty when none was made.
    QByteArray PathEndingWith(const QByteArray& tail) const {
        const QList<TestService::Request> requests = service.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->path.endsWith(tail))
                return it->path;
        return QByteArray();
    }
    // The query of the newest request to the path ("-" when there was none).
    QByteArray NewestQueryOf(const QByteArray& path) const {
        const QList<TestService::Request> requests = service.requestsTo(path);
        return requests.isEmpty() ? QByteArrayLiteral("-") : requests.last().query;
    }

    // ---- The Generic window's project list and tasks page ----

    MiniMainTasksList_ViewTable* ProjectList() {
        auto* middle = qobject_cast<MiniMainMiddle*>(Manager()->GetPageMember(602));
        return middle ? middle->GetTasksList()->GetTable() : nullptr;
    }
    QList<int> ProjectRows() {
        QList<int> ids;
        if (MiniMainTasksList_ViewTable* list = ProjectList())
            for (QWidget* row : list->Rows())
                if (auto* line = qobject_cast<MiniMainTasksList_RowItem*>(row); line && !line->isHidden())
                    ids << line->GetProjectId();
        return ids;
    }
    // The failure notice a widget shows, when it shows one: its line of text; empty otherwise.
    static QString NoticeShown(QWidget* host) {
        auto* notice = host ? host->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice")) : nullptr;
        return notice && notice->isVisible() ? notice->Text() : QString();
    }
    static void ClickRetry(QWidget* host) {
        auto* notice = host->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice && notice->isVisible());
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
    }
    // 协同设计 of the mini column's menu, clicked.
    void OpenProjects() {
        auto* top = qobject_cast<MiniMainTop*>(Manager()->GetPageMember(601));
        QVERIFY(top);
        QTest::mouseClick(top->findChild<QWidget*>(QStringLiteral("miniMenuButton2")), Qt::LeftButton);
        QTRY_VERIFY(Manager()->GetPage(315) && ProjectList() && ProjectList()->RunningLoads() == 0);
    }
    static QList<int> KeptProjects() {
        QList<int> kept;
        for (int status : {0, 1}) {
            QMap<int, std::string> projects;
            Kiv_UserProject_DataDriver::Instance()->GetProjectsByStatus(projects, status);
            kept += projects.keys();
        }
        return kept;
    }

    // ---- The Interior window's 我的素材 pages ----

    // A row under 我的素材, clicked; the page it opens once it is made.
    QWidget* OpenMinePage(int pageId) {
        auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        if (!column)
            return nullptr;
        QTest::mouseClick(column->GetTop()->findChild<My_button*>(QStringLiteral("tabMaterials")), Qt::LeftButton);
        QWidget* row =
            column->GetMiddle()->GetMineMenu()->findChild<QWidget*>(QStringLiteral("mineRow_%1").arg(pageId));
        if (!row)
            return nullptr;
        QTest::mouseClick(row, Qt::LeftButton);
        QWidget* page = nullptr;
        (void)QTest::qWaitFor([&page, pageId] { return (page = Manager()->GetPage(pageId)) != nullptr; },
                              StateWaitMs());
        return page;
    }

private slots:
    void initTestCase() {
        SetUpWindow();
        m_sample.Install(service);
    }
    void cleanupTestCase() { TearDownWindow(); }
    // A failure a test set stands only for that test.
    void cleanup() {
        service.clearRoutes();
        m_sample.Install(service);
    }

    // ---- A failed project list ----

    // The mini column's 协同设计 list and the tasks page each say that the list could not be fetched, with
    // the retry every list has, on either tab: an empty list and "没有项目信息可供查看" would read as an
    // account without projects, also where an earlier fetch had listed some. The retry on the tasks page
    // fetches the list again, and both show the projects.
    void aFailedProjectListSaysSoOnBothPages_data() { AddFailureRows(); }
    void aFailedProjectListSaysSoOnBothPages() {
        QFETCH(QString, failure);
        SignIn(3, Owner().user, Owner().password);
        OpenProjects();
        QTRY_VERIFY(!ProjectRows().isEmpty());
        const QList<int> listed = ProjectRows();
        QWidget* tasks = Manager()->GetPage(315);
        QVERIFY(tasks);

        service.setReply(kProjectList, Failure(failure));
        QTest::mouseClick(ProjectList()->parentWidget()->findChild<QWidget*>(QStringLiteral("btnTasksRefresh")),
                          Qt::LeftButton);
        QTRY_COMPARE(NoticeShown(ProjectList()), LoadFailedNotice::DefaultText());
        QCOMPARE(ProjectRows(), QList<int>());
        QTRY_COMPARE(NoticeShown(tasks), LoadFailedNotice::DefaultText());
        QVERIFY(tasks->findChild<QWidget*>(QStringLiteral("noProjectLabel"))->isHidden());

        // The other tab shows what the failed fetch left: no projects, and the failure.
        QTest::mouseClick(ProjectList()->parentWidget()->findChild<QWidget*>(QStringLiteral("btnTasksDone")),
                          Qt::LeftButton);
        QTRY_VERIFY(!ProjectList()->IsBuildingSlices());
        QCOMPARE(NoticeShown(ProjectList()), LoadFailedNotice::DefaultText());
        QCOMPARE(ProjectRows(), QList<int>());
        QTest::mouseClick(ProjectList()->parentWidget()->findChild<QWidget*>(QStringLiteral("btnTasksWorking")),
                          Qt::LeftButton);

        service.clearRoute(kProjectList);
        const int asked = int(service.requestsTo(kProjectList).size());
        ClickRetry(tasks);
        QTRY_VERIFY(service.requestsTo(kProjectList).size() > asked);
        QTRY_COMPARE(ProjectRows(), listed);
        QCOMPARE(NoticeShown(ProjectList()), QString());
        QTRY_COMPARE(NoticeShown(tasks), QString());
    }

    // ---- What the next account is shown ----

    // The owner's projects were listed; the member who signs in next has a list that fails: the list says
    // so, and neither it nor the tasks page nor the driver has any project of the owner. Its retry, once the
    // service answers, lists the member's own.
    void theNextAccountIsShownNoneOfTheLastAccountsProjects_data() { AddFailureRows(); }
    void theNextAccountIsShownNoneOfTheLastAccountsProjects() {
        QFETCH(QString, failure);
        SignIn(3, Owner().user, Owner().password);
        OpenProjects();
        QTRY_VERIFY(!ProjectRows().isEmpty());
        QVERIFY(!KeptProjects().isEmpty());

        service.setReply(kProjectList, Failure(failure));
        SignIn(3, Member().user, Member().password);
        OpenProjects();
        QTRY_COMPARE(NoticeShown(ProjectList()), LoadFailedNotice::DefaultText());
        QCOMPARE(ProjectRows(), QList<int>());
        QTRY_COMPARE(NoticeShown(Manager()->GetPage(315)), LoadFailedNotice::DefaultText());
        QCOMPARE(KeptProjects(), QList<int>());

        service.clearRoute(kProjectList);
        ClickRetry(ProjectList());
        QTRY_VERIFY(!ProjectRows().isEmpty());
        QCOMPARE(NoticeShown(ProjectList()), QString());
    }

    // The album chooser of 收藏 lists the signed-in user's albums: after the owner's, the member's list
    // fails, and the chooser offers only a new album, never one of the owner's.
    void theNextAccountIsShownNoneOfTheLastAccountsAlbums() {
        SignIn(3, Owner().user, Owner().password);
        const int model = m_sample.models().first().id;
        const auto offered = [this] {
            QList<int> ids;
            auto* form = m_window->findChild<MainPageCollections_GatherForm*>();
            if (form && form->isVisible())
                for (auto* row : form->findChildren<MainPageCollections_GatherForm_RowItem*>())
                    if (!row->isHidden())
                        ids << row->GetAlbumId();
            return ids;
        };
        Manager()->Slot_GatherCollection(model);
        QTRY_VERIFY(offered().size() > 1);
        const QByteArray ownerList =
            PathEndingWith(QByteArrayLiteral("/album/api/list/") + QByteArray::number(Owner().id));
        QVERIFY(!ownerList.isEmpty());
        QByteArray memberList = ownerList;
        memberList.replace(memberList.lastIndexOf('/') + 1, QByteArray::number(Owner().id).size(),
                           QByteArray::number(Member().id));

        service.setReply(memberList, Failure(QStringLiteral("500")));
        SignIn(3, Member().user, Member().password);
        const int asked = int(service.requestsTo(memberList).size());
        Manager()->Slot_GatherCollection(model);
        QTRY_VERIFY(service.requestsTo(memberList).size() > asked);
        QTRY_COMPARE(offered(), QList<int>{0});
        // Settled: the chooser's list has ended, and still offers nothing else.
        auto* form = m_window->findChild<MainPageCollections_GatherForm*>();
        QTRY_VERIFY(!form->findChildren<ListTableBase*>().isEmpty() &&
                    form->findChildren<ListTableBase*>().first()->RunningLoads() == 0);
        QCOMPARE(offered(), QList<int>{0});
    }

    // What the pages of the next account read of its tags, points, unread notices, incomplete models,
    // collected models and own model classifications: when its own calls fail (or, as the classifications at
    // an Interior sign-in, are not made), nothing, where the last account's values stood.
    void theNextAccountReadsNoneOfTheLastAccountsCounts() {
        SignIn(3, Owner().user, Owner().password);
        SkItem_DataDriver::CategoryMap classifications;
        SkItem_DataDriver::Instance()->GetMyModelCategories(classifications);
        QVERIFY(classifications.size() > 1);
        Kiv_UserCollections_DataDriver* albums = Kiv_UserCollections_DataDriver::Instance();
        Kiv_Item_DataDriver* items = Kiv_Item_DataDriver::Instance();
        QVERIFY(OnWorker([albums] { return albums->ApiGetMyTags(); }));
        QVERIFY(OnWorker([items] { return items->ClientApiGetUnreadMessage(); }));
        QVERIFY(OnWorker([albums] { return albums->ApiGetMyAlbumsHasUncomplateModel(); }));
        QVERIFY(OnWorker([albums] { return albums->ApiGetAlbumPicUsers(); }));
        int collected = 0;
        for (const SampleData::Album& album : m_sample.albums())
            if (album.mine && !album.modelIds.isEmpty()) {
                collected = album.modelIds.first();
                break;
            }
        QVERIFY(Cache_DataDriver::Instance()->IsCollected(11, collected));
        QList<QPair<int, QString>> tags;
        albums->GetMyTags(&tags);
        QVERIFY(!tags.isEmpty());
        const QString points =
            items->GetString(QStringLiteral("ClientApiGetUnreadMessage"), QStringLiteral("RemainPoints"));
        QCOMPARE(points, QString::number(SampleData::kAccountPoints));

        const QList<QByteArray> paths = {
            PathEndingWith("/tag/api/album/mine"), PathEndingWith("user/api/rotate"),
            PathEndingWith("album/api/uncomplate/model/"), PathEndingWith("/album/api/pic/userList")};
        for (const QByteArray& path : paths) {
            QVERIFY(!path.isEmpty());
            service.setReply(path, Failure(QStringLiteral("500")));
        }
        SignIn(2, Member().user, Member().password);
        QVERIFY(!OnWorker([albums] { return albums->ApiGetMyTags(); }));
        QVERIFY(!OnWorker([items] { return items->ClientApiGetUnreadMessage(); }));
        QVERIFY(!OnWorker([albums] { return albums->ApiGetMyAlbumsHasUncomplateModel(); }));
        QVERIFY(!OnWorker([albums] { return albums->ApiGetAlbumPicUsers(); }));

        albums->GetMyTags(&tags);
        QCOMPARE(tags, (QList<QPair<int, QString>>()));
        for (const char* key : {"RemainPoints", "MsgNum"})
            QCOMPARE(items->GetString(QStringLiteral("ClientApiGetUnreadMessage"), QLatin1String(key)), QString());
        QCOMPARE(albums->GetString(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"), QStringLiteral("Uncomplate")),
                 QString());
        QVERIFY(!Cache_DataDriver::Instance()->IsCollected(11, collected));
        SkItem_DataDriver::Instance()->GetMyModelCategories(classifications);
        QCOMPARE(classifications.keys(), QList<int>());
    }

    // ---- Choices of one session ----

    // A choice made on a page of one session (a tag of the Generic edition's 我的相册, a state of the
    // Interior edition's 我上传的所有模型) is gone after the sign-out, also for the same user: the next
    // session's page asks for everything, as its own bar, with nothing marked, says.
    void aChoiceOfOneSessionFiltersNothingInTheNext_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("a Generic album tag, then Interior 我的收藏集") << QStringLiteral("album tag");
        QTest::newRow("an Interior upload state, then the same page") << QStringLiteral("upload state");
    }
    void aChoiceOfOneSessionFiltersNothingInTheNext() {
        QFETCH(QString, choice);
        if (choice == QLatin1String("album tag")) {
            SignIn(3, Owner().user, Owner().password);
            Kiv_UserCollections_DataDriver* albums = Kiv_UserCollections_DataDriver::Instance();
            QVERIFY(OnWorker([albums] { return albums->ApiGetMyTags(); }));
            QList<QPair<int, QString>> tags;
            albums->GetMyTags(&tags);
            QVERIFY(!tags.isEmpty());
            const QByteArray tag = "tag=" + QByteArray::number(tags.first().first);
            // 我的相册 of the main menu, then the tag's row under it, as its click reaches the column.
            auto* middle = qobject_cast<MiniMainMiddle*>(Manager()->GetPageMember(602));
            QVERIFY(middle);
            middle->ShowMainMenu(true);
            QTest::mouseClick(middle->GetMainMenu()->GetButton(316), Qt::LeftButton);
            const QByteArray list = QByteArrayLiteral("/album/api/list/") + QByteArray::number(Owner().id);
            QTRY_VERIFY(Manager()->GetPage(316));
            middle->slot_mbtn_my_collections_tag_clicked(0, tags.first().first);
            QTRY_VERIFY(PathEndingWith(list).size() > 0 && NewestQueryOf(PathEndingWith(list)).contains(tag));
            const QByteArray path = PathEndingWith(list);

            SignIn(2, Owner().user, Owner().password);
            const int asked = int(service.requestsTo(path).size());
            QWidget* page = OpenMinePage(713);
            QVERIFY(page);
            QTRY_VERIFY(service.requestsTo(path).size() > asked);
            auto* count = page->findChild<IntPageSearchResultAlbum_ResultNumberTxt*>(QStringLiteral("countText"));
            QVERIFY(count);
            QTRY_COMPARE(count->GetText(), QStringLiteral("共有 %1 个收藏集").arg(SampleData::kMineAlbums));
            const QList<TestService::Request> asks = service.requestsTo(path);
            for (int i = asked; i < asks.size(); ++i)
                QVERIFY2(!asks.at(i).query.contains("tag="), asks.at(i).query.constData());
        } else {
            SignIn(2, Owner().user, Owner().password);
            QWidget* page = OpenMinePage(708);
            QVERIFY(page);
            auto* refused = page->findChild<QWidget*>(QStringLiteral("stateTab3"));
            QVERIFY(refused);
            QTRY_VERIFY(!PathEndingWith("model/api/page/mine/").isEmpty());
            const QByteArray path = PathEndingWith("model/api/page/mine/");
            QTest::mouseClick(refused, Qt::LeftButton);
            QTRY_VERIFY(NewestQueryOf(path).contains("audit=2"));

            SignIn(2, Owner().user, Owner().password);
            const int asked = int(service.requestsTo(path).size());
            QVERIFY(OpenMinePage(708));
            QTRY_VERIFY(service.requestsTo(path).size() > asked);
            const QList<TestService::Request> asks = service.requestsTo(path);
            for (int i = asked; i < asks.size(); ++i)
                QVERIFY2(!asks.at(i).query.contains("audit=") && !asks.at(i).query.contains("uncomplate="),
                         asks.at(i).query.constData());
        }
    }
};

QTEST_MAIN(TestAccountCaches)
#include "tst_account_caches.moc"
