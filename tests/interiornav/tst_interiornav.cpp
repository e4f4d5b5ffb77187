#include "IF_BrowseView.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_WidgetMaker.h"
#include "IntKeyChooser.h"
#include "IntKeyChooser_List.h"
#include "IntKeyChooser_RowItem.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "IntSideBar_ViewTable_RowItem_2.h"
#include "IntSideBar_ViewTable_RowItem_Son.h"
#include "IntUi_KeySearcher.h"
#include "Kiv_Item_DataDriver.h"
#include "Login_DataDriver.h"
#include "MenuItemDataModel.h"
#include "ModalBoxAnswerer.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "OnWorker.h"
#include "RegisterInteriorMakers.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UI_DataFilter.h"
#include "UiDriverManager.h"
#include "WidgetTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// One entry of the served category tree: id, name, model count and children.
struct Entry {
    int id;
    const char* name;
    int models;
    QList<Entry> sub;
};

QJsonArray Json(const QList<Entry>& entries) {
    QJsonArray out;
    for (const Entry& e : entries) {
        QJsonObject o{{"id", e.id}, {"name", QString::fromUtf8(e.name)}, {"modelNum", e.models}};
        if (!e.sub.isEmpty())
            o.insert("sub", Json(e.sub));
        out.append(o);
    }
    return out;
}

// The Interior category tree as the service sends it: the page roots ("商品模型" for page 700, "室内空间" for
// page 701) and, under the first, three levels with a childless level-1 entry ("书房") and a level-2 leaf
// ("茶几"). idBase shifts the ids below the roots, as a tree of a later sign-in may have other ids.
QByteArray TreeReply(int idBase = 0) {
    const int b = idBase;
    const QList<Entry> tree = {
        {1, "商品模型", 9,
         {{b + 11, "客厅", 6,
           {{b + 111, "沙发", 3, {{b + 1111, "现代", 2, {}}, {b + 1112, "北欧", 1, {}}}},
            {b + 112, "茶几", 2, {}},
            {b + 113, "灯具", 1, {{b + 1131, "吊灯", 1, {}}, {b + 1132, "台灯", 0, {}}, {b + 1133, "壁灯", 0, {}}}}}},
          {b + 12, "卧室", 3, {{b + 121, "床", 3, {{b + 1211, "双人床", 3, {}}}}}},
          {b + 13, "书房", 0, {}}}},
        {2, "室内空间", 4, {{b + 21, "样板间", 4, {{b + 211, "现代风", 4, {}}}}}},
    };
    const QJsonObject reply{{"success", true}, {"data", QJsonObject{{"category", Json(tree)}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// A model page of the Interior edition as the page manager reaches it: it counts the reloads of its list.
class RecordingBrowsePage : public IF_MainPageModelBrowse, public IF_BrowseView {
public:
    RecordingBrowsePage(QWidget* parent, int pageId) : IF_MainPageModelBrowse(parent, pageId) {}
    int reloads = 0;
    IF_BrowseView* GetBrowseView() override { return this; }
    IF_SelectPagesBar* GetPager() override { return nullptr; }
    IF_Ui_FilterBar* GetFilterBar() override { return nullptr; }
    void ReloadAsync() override { ++reloads; }
    void slot_item_Finishedloading(int, bool) override {}
};

void Enter(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(widget, &enter);
}

void Leave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

class TestInteriorNav : public SignedInServiceTest {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    IntSideBarFilterMenu* m_menu = nullptr;
    RecordingBrowsePage* m_page700 = nullptr;
    RecordingBrowsePage* m_page701 = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }
    IntSideBar_ViewTable* List() { return m_menu->GetList(); }

    // The rows of the tree by entry id, at any level.
    template <typename Row>
    Row* RowOf(int id) {
        return m_menu->findChild<Row*>(QStringLiteral("treeRow_%1").arg(id));
    }
    QStringList TopNames() {
        QStringList names;
        for (QWidget* widget : List()->Rows())
            if (auto* row = qobject_cast<IntSideBar_ViewTable_RowItem_1*>(widget))
                names << row->GetName();
        return names;
    }

    // The model page requests of the Interior filters, by the category id they asked for.
    QList<int> PageRequests() {
        QList<int> ids;
        for (const TestService::Request& r : service.requests())
            if (r.path.endsWith("/model/api/page"))
                ids << r.queryItems().value(QStringLiteral("categoryId")).toInt();
        return ids;
    }

    // The page manager shows the model page, which brings its tree; waits until the rows are built afresh
    // and shown.
    void ShowPage(int pageId) {
        QPointer<QWidget> before = List()->Rows().empty() ? nullptr : List()->Rows().front();
        Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
        QTRY_VERIFY(before.isNull() && List()->GetBuiltPage() == pageId && List()->GetRowCount() > 0 &&
                    List()->Rows().front()->isVisible());
    }

    // A click as the user makes it: press and release on the row (or on a row's fold arrow).
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The category the page manager gave the page's filter, and the page's reloads, once the queued choice
    // has arrived.
    void ExpectChosen(int pageId, RecordingBrowsePage* page, int reloadsBefore, int categoryId) {
        QTRY_COMPARE(page->reloads, reloadsBefore + 1);
        QCOMPARE(Manager()->GetPageArgs(pageId)->GetId(), categoryId);
        // The page's total goes out from a worker: it may reach the service after the reload was asked for.
        QTRY_COMPARE(PageRequests().last(), categoryId);
    }

    // What a sign-in does to the tree: the catalogue is fetched again and every filter takes its new root.
    void SignInAgain() {
        QVERIFY(OnWorker([&] { return Kiv_Item_DataDriver::Instance()->Api_PV_GetAllCategory(0); }));
        Manager()->RefreshAllFilters();
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterSignedIn());
        RegisterTransferRoles();
        RegisterInteriorMakers();
        Manager()->Init();
        Login2_DataDriver::Instance()->SetLoginMode(2);
        // As after a sign-in: the titles and filters are built on the login thread.
        QThread* worker = QThread::create([] { Manager()->BuildPageTitles(); });
        worker->start();
        worker->wait();
        delete worker;
        Manager()->SetLoginSource(2);
        Manager()->SetEditionReady(true);
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(TreeReply()));
        const auto emptyPage = TestService::Reply::json("{\"status\":200,\"count\":0,\"results\":[]}");
        service.setReply("/design//model/api/page", emptyPage);
        service.setReply("/design/model/api/page", emptyPage);
        SignInAgain();

        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 700);
        m_page700 = new RecordingBrowsePage(m_window.get(), 700);
        m_page701 = new RecordingBrowsePage(m_window.get(), 701);
        m_page700->setGeometry(280, 0, 10, 10);
        m_page701->setGeometry(280, 0, 10, 10);
        m_page700->hide();
        m_page701->hide();
        QWidget* made = IF_WidgetMaker::MakePart(QStringLiteral("IntSideBarFilterMenu"), m_window.get(), 301);
        m_menu = qobject_cast<IntSideBarFilterMenu*>(made);
        QVERIFY(m_menu);
        m_menu->setGeometry(0, 0, 276, 700);
        // As the left column connects it.
        connect(m_menu, &IntSideBarFilterMenu::signal_side_bar_filter_menu_item_clicked, Manager(),
                &UiDriverManager::Slot_SideBarFilterMenuClick, Qt::QueuedConnection);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { WidgetTime::SetNow(QDateTime()); }

    // ---- category tree ----

    // The tree shows the current model page's categories, all folded, with the remark behind the name.
    void treeShowsThePageCategoriesFolded() {
        ShowPage(700);
        QCOMPARE(TopNames(), (QStringList{QStringLiteral("客厅"), QStringLiteral("卧室"), QStringLiteral("书房")}));
        auto* livingRoom = RowOf<IntSideBar_ViewTable_RowItem_1>(11);
        QVERIFY(livingRoom->IsFolded());
        QCOMPARE(livingRoom->height(), 30);
        QCOMPARE(livingRoom->findChild<QLabel*>(QStringLiteral("remark"))->text(), QStringLiteral("(6)"));
        QVERIFY(livingRoom->findChild<QWidget*>(QStringLiteral("children"))->isHidden());
        // The rows of a level are made when the row above them first opens.
        QVERIFY(!RowOf<IntSideBar_ViewTable_RowItem_2>(112));
        livingRoom->ToggleFold();
        QCOMPARE(RowOf<IntSideBar_ViewTable_RowItem_2>(112)->IsFoldable(), false);
        QVERIFY(!RowOf<IntSideBar_ViewTable_RowItem_Son>(1111));
        RowOf<IntSideBar_ViewTable_RowItem_2>(111)->ToggleFold();
        QCOMPARE(RowOf<IntSideBar_ViewTable_RowItem_Son>(1111)->GetName(), QStringLiteral("现代"));
    }

    // Every choice reaches the page manager queued: the page's filter takes the entry, the page reloads with
    // its category id and the strip's title becomes its name. Opening a branch chooses it; a level-2 leaf
    // and a level-3 row are chosen on a click.
    void choiceReloadsThePageWithItsCategory_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("title");
        QTest::newRow("level-1 branch opened") << QList<int>{11} << QStringLiteral("客厅");
        QTest::newRow("level-2 branch opened") << QList<int>{11, 111} << QStringLiteral("沙发");
        QTest::newRow("level-2 leaf") << QList<int>{11, 112} << QStringLiteral("茶几");
        QTest::newRow("level-3 row") << QList<int>{12, 121, 1211} << QStringLiteral("双人床");
    }
    void choiceReloadsThePageWithItsCategory() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, title);
        ShowPage(700);
        QSignalSpy titles(Manager(), &UiDriverManager::Signal_Update_Page_Title);
        for (int id : clicks) {
            QWidget* row = m_menu->findChild<QWidget*>(QStringLiteral("treeRow_%1").arg(id));
            QVERIFY(row && row->isVisible());
            const int reloads = m_page700->reloads;
            Click(row);
            // Queued: nothing has reached the page yet.
            QCOMPARE(m_page700->reloads, reloads);
            ExpectChosen(700, m_page700, reloads, id);
        }
        QCOMPARE(titles.last().at(1).toString(), title);
        QCOMPARE(List()->GetSelectedId(), clicks.last());
    }

    // Closing an open branch keeps the choice and asks nothing; a childless level-1 entry is chosen only by
    // the click that opens it.
    void closingABranchKeepsTheChoice() {
        ShowPage(700);
        auto* livingRoom = RowOf<IntSideBar_ViewTable_RowItem_1>(11);
        int reloads = m_page700->reloads;
        Click(livingRoom);
        ExpectChosen(700, m_page700, reloads, 11);
        const int requests = PageRequests().size();
        Click(livingRoom);
        QVERIFY(livingRoom->IsFolded());
        QCoreApplication::processEvents();
        QCOMPARE(PageRequests().size(), requests);
        QCOMPARE(Manager()->GetPageArgs(700)->GetId(), 11);

        auto* study = RowOf<IntSideBar_ViewTable_RowItem_1>(13);
        reloads = m_page700->reloads;
        Click(study);
        ExpectChosen(700, m_page700, reloads, 13);
        Click(study);
        QCoreApplication::processEvents();
        QCOMPARE(m_page700->reloads, reloads + 1);
        QCOMPARE(Manager()->GetPageArgs(700)->GetId(), 13);
    }

    // An open level-1 row is the larger of 30 + 25 per level-2 row and the height its opened level-2 rows gave
    // it, so a branch opened again still shows the level-3 rows opened before.
    void levelOneHeightKeepsOpenedChildren() {
        ShowPage(700);
        auto* livingRoom = RowOf<IntSideBar_ViewTable_RowItem_1>(11);
        Click(livingRoom);
        auto* sofa = RowOf<IntSideBar_ViewTable_RowItem_2>(111);
        auto* lamps = RowOf<IntSideBar_ViewTable_RowItem_2>(113);
        QCOMPARE(livingRoom->height(), 30 + 25 * 3);
        Click(sofa);
        QCOMPARE(sofa->height(), 25 + 24 * 2);
        QCOMPARE(livingRoom->height(), 30 + 25 * 3 + 24 * 2);
        Click(lamps);
        QCOMPARE(livingRoom->height(), 30 + 25 * 3 + 24 * 5);
        Click(livingRoom);
        QCOMPARE(livingRoom->height(), 30);
        Click(livingRoom);
        QCOMPARE(livingRoom->height(), 30 + 25 * 3 + 24 * 5);
        QVERIFY(RowOf<IntSideBar_ViewTable_RowItem_Son>(1133)->isVisible());
        Click(lamps);
        QCOMPARE(lamps->height(), 25);
        QCOMPARE(livingRoom->height(), 30 + 25 * 3 + 24 * 2);
        QVERIFY(!RowOf<IntSideBar_ViewTable_RowItem_Son>(1133)->isVisible());
    }

    // A level-2 leaf and a level-3 row light up under the pointer and go dark when it leaves, until chosen.
    void hoverLightsLeavesUntilChosen() {
        ShowPage(700);
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        auto* tables = RowOf<IntSideBar_ViewTable_RowItem_2>(112);
        auto* marker = tables->findChild<QLabel*>(QStringLiteral("marker"));
        Enter(tables);
        QVERIFY(tables->IsHighlighted());
        QVERIFY(marker->isVisible());
        Leave(tables);
        QVERIFY(!tables->IsHighlighted());
        QVERIFY(!marker->isVisible());
        Enter(tables);
        Click(tables);
        Leave(tables);
        QVERIFY(tables->IsHighlighted());

        // A branch at level 2 does not light up.
        auto* sofa = RowOf<IntSideBar_ViewTable_RowItem_2>(111);
        Enter(sofa);
        QVERIFY(!sofa->IsHighlighted());
        Click(sofa);
        auto* modern = RowOf<IntSideBar_ViewTable_RowItem_Son>(1111);
        Enter(modern);
        QVERIFY(modern->IsLit());
        Leave(modern);
        QVERIFY(!modern->IsLit());
        QTRY_COMPARE(Manager()->GetPageArgs(700)->GetId(), 111);
    }

    // A choice anywhere un-marks the one before, in its own branch or another, a leaf or a level-3 row.
    void choiceElsewhereUnmarksThePrevious() {
        ShowPage(700);
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        Click(RowOf<IntSideBar_ViewTable_RowItem_2>(111));
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(12));
        Click(RowOf<IntSideBar_ViewTable_RowItem_2>(121));
        auto* modern = RowOf<IntSideBar_ViewTable_RowItem_Son>(1111);
        auto* bed = RowOf<IntSideBar_ViewTable_RowItem_Son>(1211);
        auto* tables = RowOf<IntSideBar_ViewTable_RowItem_2>(112);

        Click(modern);
        QVERIFY(modern->IsSelected() && modern->IsLit());
        Click(bed);
        QVERIFY(bed->IsSelected() && bed->IsLit());
        QVERIFY(!modern->IsSelected() && !modern->IsLit());
        Click(tables);
        QVERIFY(tables->IsHighlighted());
        QVERIFY(!bed->IsSelected() && !bed->IsLit());
        Click(modern);
        QVERIFY(!tables->IsHighlighted());
        // The leaf un-marked reacts to the pointer again.
        Enter(tables);
        QVERIFY(tables->IsHighlighted());
        Leave(tables);
        QVERIFY(!tables->IsHighlighted());
        // The entry chosen again keeps its mark.
        Click(modern);
        QVERIFY(modern->IsSelected() && modern->IsLit());
        QTRY_COMPARE(Manager()->GetPageArgs(700)->GetId(), 1111);
    }

    // Switching to another model page rebuilds the tree from that page's root, folded and unmarked; so does
    // coming back.
    void switchingModelPageRebuildsTheTree() {
        ShowPage(700);
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        Click(RowOf<IntSideBar_ViewTable_RowItem_2>(112));
        QVERIFY(List()->GetSelectedId() != 0);
        ShowPage(701);
        QCOMPARE(TopNames(), QStringList{QStringLiteral("样板间")});
        QCOMPARE(List()->GetSelectedId(), 0);
        ShowPage(700);
        QCOMPARE(List()->GetSelectedId(), 0);
        QVERIFY(RowOf<IntSideBar_ViewTable_RowItem_1>(11)->IsFolded());
        RowOf<IntSideBar_ViewTable_RowItem_1>(11)->ToggleFold();
        QVERIFY(!RowOf<IntSideBar_ViewTable_RowItem_2>(112)->IsHighlighted());
        for (auto* row : m_menu->findChildren<IntSideBar_ViewTable_RowItem_Son*>())
            QVERIFY(!row->IsSelected() && !row->IsLit());
    }

    // Signed out, the filters hold no tree: a row still shown chooses nothing and the tree empties. Signed in
    // again, the filter holds a new tree and the old one is released: a row that still shows the old tree
    // chooses nothing either (its entry is never handed on), and the tree follows the new one.
    void rowsOfAReplacedTreeChooseNothing() {
        QSignalSpy chosen(m_menu, &IntSideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
        ShowPage(700);
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        QTRY_COMPARE(Manager()->GetPageArgs(700)->GetId(), 11);
        chosen.clear();
        Manager()->DoLogout(0);
        QVERIFY(!Manager()->GetPageFilterValue(700));
        Click(RowOf<IntSideBar_ViewTable_RowItem_2>(112));
        QCOMPARE(chosen.count(), 0);
        QTRY_COMPARE(List()->GetRowCount(), 0);

        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        }));
        SignInAgain();
        ShowPage(700);
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        QPointer<IntSideBar_ViewTable_RowItem_2> oldLeaf = RowOf<IntSideBar_ViewTable_RowItem_2>(112);
        QTRY_COMPARE(Manager()->GetPageArgs(700)->GetId(), 11);
        std::weak_ptr<MenuItemDataModel> oldTree = Manager()->GetPageCategoryTree(700);
        QVERIFY(!oldTree.expired());
        chosen.clear();

        Manager()->DoLogout(0);
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        }));
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(TreeReply(5000)));
        SignInAgain();
        // Nothing holds the old tree any more, so it is gone: the rows built from it keep no pointer into it.
        QVERIFY(oldTree.expired());
        MenuItemDataModel* newRoot = Manager()->GetPageFilterValue(700);
        QVERIFY(newRoot);
        QVERIFY(oldLeaf);
        const int requests = PageRequests().size();
        const int reloads = m_page700->reloads;
        Click(oldLeaf);
        QCOMPARE(chosen.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(PageRequests().size(), requests);
        QCOMPARE(m_page700->reloads, reloads);
        QCOMPARE(Manager()->GetPageArgs(700), newRoot);
        // The rows follow the tree the filter holds now.
        QTRY_VERIFY(RowOf<IntSideBar_ViewTable_RowItem_1>(5011) != nullptr);
        QVERIFY(oldLeaf.isNull());
        QVERIFY(!RowOf<IntSideBar_ViewTable_RowItem_1>(11));
        Click(RowOf<IntSideBar_ViewTable_RowItem_1>(5011));
        ExpectChosen(700, m_page700, reloads, 5011);

        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(TreeReply()));
        SignInAgain();
    }

    // ---- search box ----

    // Blanks alone ask for a keyword and send nothing; the guard is left as it was.
    void blankKeywordAsksForOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("tabs and a line break") << QStringLiteral("\t \n ");
    }
    void blankKeywordAsksForOne() {
        QFETCH(QString, typed);
        IntUi_KeySearcher box(nullptr);
        QSignalSpy search(&box, &IntUi_KeySearcher::signal_go_search);
        box.GetEdit()->setText(typed);
        ModalBoxAnswerer answerer;
        box.Slot_click_btn_ok();
        QCOMPARE(answerer.boxes, QStringList{QStringLiteral("提示|请输入合适的搜索关键字")});
        QCOMPARE(search.count(), 0);
        QCOMPARE(box.GetLastKeyword(), QString());
    }

    // The keyword goes out simplified; the same keyword again is ignored for 3 seconds (exactly 3 seconds
    // later still is) and accepted after; another keyword at once. The guard counts from the last step of
    // the search when the result page resets it.
    void sameKeywordWaitsThreeSeconds() {
        const QDateTime start(QDate(2024, 5, 6), QTime(10, 0, 0));
        WidgetTime::SetNow(start);
        IntUi_KeySearcher box(nullptr);
        QSignalSpy search(&box, &IntUi_KeySearcher::signal_go_search);
        auto type = [&box](const QString& text, int afterMs) {
            WidgetTime::SetNow(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)).addMSecs(afterMs));
            box.GetEdit()->setText(text);
            QTest::keyClick(box.GetEdit(), Qt::Key_Return);
        };
        type(QStringLiteral("  北欧   风格\t沙发 "), 0);
        QCOMPARE(search.count(), 1);
        QCOMPARE(search.last().at(1).toString(), QStringLiteral("北欧 风格 沙发"));
        QCOMPARE(box.GetEdit()->text(), QStringLiteral("  北欧   风格\t沙发 "));
        type(QStringLiteral("北欧 风格 沙发"), 2000);
        QCOMPARE(search.count(), 1);
        type(QStringLiteral("北欧 风格 沙发"), 3000);
        QCOMPARE(search.count(), 1);
        type(QStringLiteral("餐桌"), 3000);
        QCOMPARE(search.count(), 2);
        type(QStringLiteral("餐桌"), 6001);
        QCOMPARE(search.count(), 3);

        // The result page resets the guard after its last step.
        WidgetTime::SetNow(start.addMSecs(8000));
        box.ResetLastSearchTime();
        type(QStringLiteral("餐桌"), 10000);
        QCOMPARE(search.count(), 3);
        box.findChild<My_button*>(QStringLiteral("searchOkButton"))->EmitClicked();
        QCOMPARE(search.count(), 3);
        WidgetTime::SetNow(start.addMSecs(11001));
        box.findChild<My_button*>(QStringLiteral("searchOkButton"))->EmitClicked();
        QCOMPARE(search.count(), 4);
        WidgetTime::SetNow(QDateTime());
    }

    // Searches use scope 0 until another is picked in the chooser's list, which opens under it and closes on
    // a pick; the pick stays for the next searches.
    void scopeComesFromThePopupList() {
        QWidget window;
        window.move(120, 80);
        auto* box = new IntUi_KeySearcher(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy search(box, &IntUi_KeySearcher::signal_go_search);
        box->GetEdit()->setText(QStringLiteral("沙发"));
        box->Slot_click_btn_ok();
        QCOMPARE(search.last().at(0).toInt(), 0);

        IntKeyChooser* chooser = box->GetChooser();
        QCOMPARE(chooser->CurrentText(), QStringLiteral("全  部"));
        QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(10, 10));
        IntKeyChooser_List* list = chooser->GetList();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->geometry(), QRect(chooser->mapToGlobal(QPoint(0, 28)), QSize(65, 80)));
        QStringList texts;
        for (IntKeyChooser_RowItem* row : list->GetRows())
            texts << row->GetText();
        QCOMPARE(texts, (QStringList{QStringLiteral("全  部"), QStringLiteral("精选集"), QStringLiteral("模  型"),
                                     QStringLiteral("贴  图")}));

        QSignalSpy picked(chooser, &IntKeyChooser::signal_menu_button_click);
        QTest::mouseClick(list->findChild<IntKeyChooser_RowItem*>(QStringLiteral("scope2")), Qt::LeftButton);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(picked.count(), 1);
        QCOMPARE(chooser->CurrentText(), QStringLiteral("模  型"));
        box->GetEdit()->setText(QStringLiteral("餐桌"));
        box->Slot_click_btn_ok();
        QCOMPARE(search.last().at(0).toInt(), 2);
        box->GetEdit()->clear();
        box->GetEdit()->setText(QStringLiteral("吊灯"));
        box->Slot_click_btn_ok();
        QCOMPARE(search.last().at(0).toInt(), 2);
        QCOMPARE(search.last().at(1).toString(), QStringLiteral("吊灯"));
    }

    // The box is made by its class name, as the left column asks for it; the keyword reaches a search page's
    // filter without its apostrophes.
    void keywordReachesTheSearchFilterWithoutApostrophes() {
        auto box = std::unique_ptr<QWidget>(IF_WidgetMaker::Make(QStringLiteral("IntUi_KeySearcher"), nullptr));
        auto* searcher = qobject_cast<IntUi_KeySearcher*>(box.get());
        QVERIFY(searcher);
        QSignalSpy search(searcher, &IntUi_KeySearcher::signal_go_search);
        searcher->GetEdit()->setText(QStringLiteral("o'neil  沙发"));
        searcher->Slot_click_btn_ok();
        QCOMPARE(search.last().at(1).toString(), QStringLiteral("o'neil 沙发"));
        Manager()->Slot_key_search_changed_2(717, search.last().at(1).toString());
        QCOMPARE(Manager()->GetPageDataFilter(717)->GetArgs().GetKeyword(), QStringLiteral("oneil 沙发"));
    }
};

QTEST_MAIN(TestInteriorNav)
#include "tst_interiornav.moc"
