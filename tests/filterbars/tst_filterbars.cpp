/*
 * Drives the filter bars of two editions and the page manager behind them against a test service
 * that answers with set replies and can hold them back. A test builds the titles and filters for a
 * login source, adds pages to a shared container, then clicks a widget or calls a manager slot.
 * What follows is read from the widgets, the page's filter arguments and the requests the service
 * recorded. The manager, its filters and the cached answers outlive a test, so init(), cleanup()
 * and BuildTitlesFor() put them back. Replies come through workers, so a test settles before it
 * compares.
 */
#include "Cache_DataDriver.h"
#include "FilterBarPages.h"
#include "Login2_DataDriver.h"
#include "RegisterTransferRoles.h"
#include "ServiceCallOnWorker.h"
#include "ServiceTest.h"
#include "UI_DataFilter.h"
#include "IF_WidgetMaker.h"
#include "RegisterBrowseMakers.h"
#include "UiDriverManager.h"
#include "WorkerCallsSettled.h"

#include "filters/FilterListMenu.h"
#include "filters/IntFilterListMenu.h"
#include "filters/IntListMenu_ViewTable.h"
#include "filters/IntListMenu_ViewTable_RowItem.h"
#include "filters/IntShopItemFilterMenu.h"
#include "filters/IntUi_FilterMenuTitle.h"
#include "filters/IntUi_GroupOrders.h"
#include "filters/Int_Ui_FilterBar.h"
#include "filters/ListMenu_ViewTable.h"
#include "filters/ListMenu_ViewTable_RowItem.h"
#include "filters/MyUiDropChooser.h"
#include "filters/MyUiDropChooserListMenu.h"
#include "filters/ShopItemFilterMenu.h"
#include "filters/Ui_FilterBar.h"

#include "C_TextButton.h"
#include "My_button.h"
#include "MenuItemDataModel.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

using namespace filterbars;
using Action = std::function<void()>;
// Makes the std::function type known to Qt's meta-type system, through which the test tables carry
// their Action cells from the _data functions to QFETCH.
Q_DECLARE_METATYPE(Action)

namespace {

// Each path is used twice, to set or hold the service's reply and to look up what was sent. Both
// uses must name the same bytes, so the tests go through these constants.
const QByteArray kGenericList = "/api/model/getModelByQuery";
const QByteArray kInteriorList = "/design//model/api/page";
const QByteArray kAttributes = "/api/category/getAllAttrbute";

// Fetched anew on each use, so no test keeps a pointer to the manager of its own.
UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// The titles and filters of a login source, built on a worker as the login thread does; the filters are kept
// across logins, so each test starts them from their reset state.
void BuildTitlesFor(int source) {
    // The mode is set before the worker starts, since the build that follows is meant for that
    // source. The tests pass 3 with the generic bar and 2 with the interior one.
    Login2_DataDriver::Instance()->SetLoginMode(source);
    QThread* worker = QThread::create([] { Manager()->BuildPageTitles(); });
    worker->start();
    // Waiting here makes the call synchronous: the titles and filters exist before the loop below
    // resets them and before the test adds a page.
    worker->wait();
    delete worker;
    // The range takes in the page ids the tests use, 301 to 718. Ids without a filter give null
    // and are skipped, so the gaps between the editions need no list of their own.
    for (int pageId = 300; pageId <= 718; ++pageId)
        if (UI_DataFilter* filter = Manager()->GetPageDataFilter(pageId))
            filter->ResetArgs(2);
}

// Category nodes outlive every test: the page filters keep pointing at the last one chosen.
MenuItemDataModel* Category(int id) {
    // The map owns the nodes and is static, so a node's address stays the same for the whole run,
    // also while other ids are added.
    static std::map<int, std::unique_ptr<MenuItemDataModel>> nodes;
    // For a new id the map inserts an empty pointer, which is filled just below through the
    // reference. A second call with the same id returns the same node.
    std::unique_ptr<MenuItemDataModel>& node = nodes[id];
    if (!node) {
        node = std::make_unique<MenuItemDataModel>();
        node->SetId(id);
        // The name carries the id so a test can foretell the page title: category 44 becomes 分类44
        // and the interior bar then shows "分类44 >".
        node->SetName(QStringLiteral("分类%1").arg(id));
    }
    return node.get();
}

// The attribute groups of a category as the service sends them; groups and values deliberately unsorted.
TestService::Reply AttributeReply(const TestService::Request& request) {
    // The category id picks the answer: 41 gives six groups, 42 fails, 43 gives one group with
    // three values. Any other id succeeds with an empty list, so its page shows no attribute
    // menus.
    const QString id = request.queryItems().value(QStringLiteral("id"));
    // The groups come as 60, 20, 10, 50, 40, 30. Sorted by id, the first four are 10, 20, 30 and
    // 40, which are the ones the bar must show. Within group 10 value 7 precedes value 3, so the
    // order of rows is tested as well.
    if (id == QLatin1String("41"))
        return TestService::Reply::json(
            R"({"success":true,"data":[)"
            R"({"id":60,"name":"六","list":[]},{"id":20,"name":"颜色","list":[{"id":21,"name":"红","attributeId":20}]},)"
            R"({"id":10,"name":"风格","list":[{"id":7,"name":"现代","attributeId":10},{"id":3,"name":"欧式","attributeId":10}]},)"
            R"({"id":50,"name":"五","list":[]},{"id":40,"name":"尺寸","list":[]},{"id":30,"name":"材质","list":[]}]})");
    // The body is valid JSON, so it is the status 500 that makes this a failure.
    if (id == QLatin1String("42"))
        return TestService::Reply::json("{}", 500);
    // Value 33 comes first and has the longest name. The interior menu must move it behind 31 and
    // 32 and shorten it to fit.
    if (id == QLatin1String("43"))
        return TestService::Reply::json(
            R"({"success":true,"data":[{"id":30,"name":"材质","list":[)"
            R"({"id":33,"name":"金属拉丝面板饰面","attributeId":30},{"id":31,"name":"木","attributeId":30},)"
            R"({"id":32,"name":"石","attributeId":30}]}]})");
    return TestService::Reply::json(R"({"success":true,"data":[]})");
}

// Attribute groups of the given ids, each without values. The client keeps what a category answered, so each
// test that waits for groups asks for categories of its own.
TestService::Reply GroupsReply(const QList<int>& ids) {
    // arg() replaces both %1 marks with the same number, so id 10 becomes a group with id 10 named
    // 组10. An empty list of ids ends as "data":[], a success without groups.
    QStringList groups;
    for (int id : ids)
        groups << QStringLiteral(R"({"id":%1,"name":"组%1","list":[]})").arg(id);
    return TestService::Reply::json(
        QStringLiteral(R"({"success":true,"data":[%1]})").arg(groups.join(QLatin1Char(','))).toUtf8());
}

// Serves the tables of both editions by trying each row class in turn. A row of another class adds
// no name, so the result can be shorter than the table. The names keep the order of Rows(), which
// is what the sorting checks compare.
QStringList RowNames(ListTableBase* table) {
    QStringList names;
    for (QWidget* row : table->Rows()) {
        if (auto* generic = qobject_cast<ListMenu_ViewTable_RowItem*>(row))
            names << generic->GetDisplayName();
        else if (auto* interior = qobject_cast<IntListMenu_ViewTable_RowItem*>(row))
            names << interior->GetDisplayName();
    }
    return names;
}

// Searches all levels below the owner. Rows repeat names such as valueUnderline, so the owner has
// to be narrow enough to hold just the one meant. The callers use the result without a null check,
// so the name must exist.
QLabel* Label(QWidget* owner, const char* name) {
    return owner->findChild<QLabel*>(QString::fromLatin1(name));
}

} // namespace

// Shared ground of the tests: the container that holds the pages, and helpers that act on a page
// and wait for its replies. A helper that reads requests settles the workers first, so a test can
// compare straight after a choice.
class TestFilterBars : public ServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_container;

    // The page belongs to the container and goes with it in cleanup(), so a test need not delete
    // it. It is shown at once because isVisible() on a child is true only while its ancestors are
    // visible. The 800 by 600 size is what the geometry checks count from.
    template <class Bar> Page<Bar>* AddPage(int pageId) {
        auto* page = new Page<Bar>(m_container, pageId);
        page->resize(800, 600);
        page->show();
        return page;
    }

    // What the side bar's click does once the page is current: the category is chosen on that page, and
    // its total and attribute groups come.
    void ChooseCategory(int pageId, int categoryId) {
        // The page must be made current first: a side bar click acts on the current page, whatever
        // page id it is given. A click for 301 while 305 is current reloads 305.
        Manager()->SetCurrentMainPageId(pageId);
        Manager()->Slot_SideBarFilterMenuClick(pageId, categoryId, Category(categoryId));
        // Without this wait a test would look at the bar while its menus are still hidden and the
        // total is still on its way.
        Settle();
    }

    // A visit or a category asks for the page's total and attribute groups on workers: waits until every
    // reply asked for so far has come and been shown or dropped.
    static void Settle() { QTRY_COMPARE(CallExecutor::AnswersUnderWay().load(), 0); }

    // The body of aVisitDoesNotWaitForItsReplies for one edition's bar, its list's replies (a total of 300)
    // at listPath.
    template <class Bar> void VisitDoesNotWaitForItsReplies(int source, const QByteArray& listPath) {
        // QFETCH reads the row of the test that is running, so it works in this helper as well as
        // in the test function that calls it.
        QFETCH(int, pageId);
        QFETCH(Action, act);
        QFETCH(int, categoryId);
        QFETCH(int, menus);
        BuildTitlesFor(source);
        // Only the row's own category gets groups, five of them. Every other id is answered with
        // an empty list, which is why a tab visit can complete its attribute request and still
        // show no menu.
        service.setHandler(kAttributes, [categoryId](const TestService::Request& request) {
            return request.queryItems().value(QStringLiteral("id")) == QString::number(categoryId)
                       ? GroupsReply({10, 20, 30, 40, 50})
                       : GroupsReply({});
        });
        auto* page = AddPage<Bar>(pageId);
        Bar* bar = page->FilterBar();
        // Created after the page and before the action, so it records just what the action sets
        // off.
        QSignalSpy counts(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
        // Holding both replies keeps the page in the state between asking and showing, which would
        // otherwise pass too quickly to be checked.
        service.holdReplies(listPath);
        service.holdReplies(kAttributes);

        act();
        // The two held replies are one total and one set of attribute groups. Once both are here,
        // the action has returned and its requests are known to be out, so the checks below see
        // the waiting state and not the state before it.
        QTRY_COMPARE(service.heldCount(), 2);
        QCOMPARE(counts.count(), 0);
        // The list must not reload before the total is known; until then it keeps its old rows.
        QCOMPARE(page->List()->reloads, 0);
        QVERIFY(Manager()->GetPageDataFilter(pageId)->TotalUnderWay());
        QVERIFY(bar->FilterMenusUnderWay());
        QVERIFY(MenuOf<QWidget>(bar, 1)->isHidden());

        // Both replies go out together. Settle() then waits until they have been handled, so the
        // counts below are final.
        service.releaseHeld();
        Settle();
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.first(), (QVariantList{pageId, 300}));
        // Exactly one reload: the total's arrival starts it, and the groups' arrival must not add
        // a second.
        QCOMPARE(page->List()->reloads, 1);
        QCOMPARE(page->List()->pager->GetPageCount(), 3);
        QCOMPARE(page->List()->pager->GetCurrentPage(), 1);
        QVERIFY(!bar->FilterMenusUnderWay());
        // With menus at 4 all four are visible, although five groups came. With menus at 0 the
        // comparison is false for each index, so all four must be hidden.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(MenuOf<QWidget>(bar, i)->isVisible(), i <= menus);
    }

    // Returned by value, so the caller holds the arguments as they were at that moment and has to
    // call again after the next action.
    UI_DataFilterArgs ArgsOf(int pageId) { return Manager()->GetPageDataFilter(pageId)->GetArgs(); }

    // What the list was asked, once every call asked for so far has settled: a choice asks for the list's
    // total on a worker.
    int Requests(const QByteArray& path) {
        (void)WorkerCallsSettled();
        // Counts since the last clearRequests(), so a test that wants the requests of one action
        // clears just before it.
        return int(service.requestsTo(path).size());
    }
    // Gives the parameters of the newest request on the path. Without a request the map is empty,
    // so a check that a field is absent has weight only where the test also knows that a request
    // was sent.
    QMap<QString, QString> LastQuery(const QByteArray& path) {
        (void)WorkerCallsSettled();
        const QList<TestService::Request> sent = service.requestsTo(path);
        return sent.isEmpty() ? QMap<QString, QString>() : sent.last().queryItems();
    }

    // Gives null when no child has that name or when it is of another class. The test for a fifth
    // menu relies on this.
    template <class Menu> Menu* MenuOf(QWidget* bar, int index) {
        return bar->findChild<Menu*>(QStringLiteral("filterMenu%1").arg(index));
    }

    // Opens the menu's popup as a click on the menu does and waits for its rows.
    void OpenAndWait(IF_ShopItemFilterMenu* menu, ListTableBase* table, int rows) {
        // A check that fails in here leaves this helper only. The test is marked as failed but its
        // next lines still run.
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(menu->GetPopup()->isVisible());
        // The popup opens at once but its rows may follow later, so their number is polled.
        // Clicking a row needs this wait, since the row widget must exist first.
        QTRY_COMPARE(table->GetRowCount(), rows);
    }

private slots:
    // Runs once for the whole class. What is set up here stays for every test, which is why the
    // state that tests change is put back in init() and cleanup().
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        RegisterTransferRoles();
        Manager()->Init();
    }

    // Runs before each test and before each row of a table. The replies set here are the defaults;
    // a test that needs others replaces them afterwards.
    void init() {
        ForgetLastTest();
        // Both lists report a total of 300, the generic one as totalItem and the interior one as
        // count. The tests read that as 3 pages, whichever edition is shown.
        service.setReply(kGenericList, TestService::Reply::json(R"({"success":true,"code":0,"totalItem":300,)"
                                                                R"("data":[{"id":1,"name":"m"}]})"));
        service.setReply(kInteriorList,
                         TestService::Reply::json(R"({"status":200,"count":300,"results":[]})"));
        service.setHandler(kAttributes, AttributeReply);
        m_container = new QWidget;
        m_container->resize(800, 600);
        m_container->show();
        // With -1 no page is current, so a page chosen by the test before cannot receive this
        // test's clicks.
        Manager()->SetCurrentMainPageId(-1);
    }

    // The order matters. A reply still held would keep Settle() from reaching zero, so replies are
    // released first. The manager then lets go of its pages before the container deletes the
    // widgets. This also runs after a test that failed halfway.
    void cleanup() {
        service.releaseHeld();
        Settle();
        Manager()->ClearPages();
        delete m_container;
        // The model type is one choice shared by all generic bars and kept outside the pages, so
        // deleting them does not undo it.
        Cache_DataDriver::Instance()->SetModelType(-1);
        // Delivers what is still queued now and not in the middle of the next test.
        QCoreApplication::sendPostedEvents();
    }

    // ---- Drop chooser ----

    void chooserPopupFitsItsEntries_data() {
        // The height grows by 30 for each entry on top of 16: 30 + 16 = 46 for one, 90 + 16 = 106
        // for three, 150 + 16 = 166 for five.
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("height");
        QTest::newRow("one") << 1 << 46;
        QTest::newRow("three: as built") << 3 << 106;
        QTest::newRow("five") << 5 << 166;
    }
    void chooserPopupFitsItsEntries() {
        QFETCH(int, entries);
        QFETCH(int, height);
        MyUiDropChooser::Entries list;
        // The map key is the entry's position and the pair holds its id and text. Here position
        // and id are equal, since only the number of entries matters.
        for (int i = 0; i < entries; ++i)
            list.insert(i, {i, QString::number(i)});
        QWidget parent;
        MyUiDropChooser chooser(&parent, 301, QStringLiteral("模型类型"), list);
        QCOMPARE(chooser.size(), QSize(86, 20));
        // Only the height follows the entries; the width stays 106. The inner list is 6 smaller
        // both ways, so three entries give 100 by 100 inside 106 by 106.
        QCOMPARE(chooser.ListMenu()->size(), QSize(106, height));
        QCOMPARE(chooser.ListMenu()->findChild<QWidget*>(QStringLiteral("listInner"))->size(),
                 QSize(100, height - 6));
    }

    void chooserShowsAndSendsChoices() {
        QWidget parent;
        parent.show();
        // Position and id differ on purpose. The buttons are named after the position, entry0 to
        // entry3, while the signal carries the id: -1, 1, 1 and 0. Positions 1 and 2 share id 1.
        MyUiDropChooser chooser(&parent, 305, QStringLiteral("费用类型"),
                                {{0, {-1, QStringLiteral("所有")}},
                                 {1, {1, QStringLiteral("收费")}},
                                 {2, {1, QStringLiteral("同号")}},
                                 {3, {0, QStringLiteral("免费")}}});
        QLabel* label = Label(&chooser, "chooserLabel");
        QSignalSpy chosen(&chooser, &MyUiDropChooser::signal_choose_new);

        QTest::mouseClick(&chooser, Qt::LeftButton);
        QVERIFY(chooser.ListMenu()->isVisible());
        QTest::mouseClick(chooser.ListMenu()->findChild<C_TextButton*>(QStringLiteral("entry3")),
                          Qt::LeftButton);
        QVERIFY(!chooser.ListMenu()->isVisible());
        QCOMPARE(label->text(), QStringLiteral("免费"));
        QVERIFY(label->styleSheet().contains(QLatin1String("rgb(0,98,157)")));
        // The signal names the chooser's page and the id 0 of the entry, not its position 3.
        // takeFirst() also empties the spy, so the next check sees only the next choice.
        QCOMPARE(chosen.takeFirst(), (QVariantList{305, 0}));

        // Two entries with one id: the first one's text, whichever was clicked.
        QTest::mouseClick(chooser.ListMenu()->findChild<C_TextButton*>(QStringLiteral("entry2")),
                          Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("收费"));
        QCOMPARE(chosen.takeFirst(), (QVariantList{305, 1}));

        // "No choice" shows the title in the dark style and is still sent.
        QTest::mouseClick(chooser.ListMenu()->findChild<C_TextButton*>(QStringLiteral("entry0")),
                          Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("费用类型"));
        QVERIFY(label->styleSheet().contains(QLatin1String("rgb(51,51,51)")));
        QCOMPARE(chosen.takeFirst(), (QVariantList{305, -1}));

        // Following another bar's choice sends nothing; an id no entry has leaves the label empty in blue.
        chooser.slot_change_title_name_show(9);
        QCOMPARE(label->text(), QString());
        QVERIFY(label->styleSheet().contains(QLatin1String("rgb(0,98,157)")));
        // The spy was emptied after each click above, so zero here means that following another
        // bar sent nothing.
        QCOMPARE(chosen.count(), 0);
    }

    // ---- Generic bar ----

    void genericBarPlacesItsControlsPerPage_data() {
        // Each flag says whether that control is visible on the page. The controls exist on every
        // page and are merely hidden, so findChild() must not give null even for page 302.
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("modelType");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("local");
        QTest::newRow("301") << 301 << true << true << true;
        QTest::newRow("302 materials: none") << 302 << false << false << false;
        QTest::newRow("312 search") << 312 << true << true << true;
        QTest::newRow("314 own models: no fee") << 314 << true << false << true;
    }
    void genericBarPlacesItsControlsPerPage() {
        QFETCH(int, pageId);
        QFETCH(bool, modelType);
        QFETCH(bool, fee);
        QFETCH(bool, local);
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(pageId);
        Ui_FilterBar* bar = page->FilterBar();
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("modelTypeChooser"))->isVisible(), modelType);
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("feeChooser"))->isVisible(), fee);
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("localToggle"))->isVisible(), local);
        // The bar keeps its height; the list takes the rest of the frame.
        QCOMPARE(bar->height(), 49);
        // 600 of the page less 49 of the bar leaves 551 for the list, which starts right under the
        // bar. This holds for page 302 too, where the bar is empty.
        QCOMPARE(page->List()->height(), 600 - 49);
        QCOMPARE(page->List()->geometry().top(), 49);
        // No category has been chosen yet, so there are no groups to show and all four menus stay
        // hidden.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(MenuOf<ShopItemFilterMenu>(bar, i)->isHidden());
    }

    void genericAttributeMenusFilterThePage() {
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(301);
        ChooseCategory(301, 41);
        Ui_FilterBar* bar = page->FilterBar();

        // Six groups: the first four by ascending group id.
        const QStringList titles = {QStringLiteral("风格"), QStringLiteral("颜色"), QStringLiteral("材质"),
                                    QStringLiteral("尺寸")};
        for (int i = 1; i <= 4; ++i) {
            auto* menu = MenuOf<ShopItemFilterMenu>(bar, i);
            QVERIFY(menu->isVisible());
            QCOMPARE(menu->GetGroupId(), 10 * i);
            QCOMPARE(Label(menu, "menuTitle")->text(), titles.at(i - 1));
            QCOMPARE(menu->size(), QSize(106, 20));
        }
        // Six groups came, but the bar has four menus and makes no further one.
        QCOMPARE(MenuOf<ShopItemFilterMenu>(bar, 5), nullptr);

        auto* menu = MenuOf<ShopItemFilterMenu>(bar, 1);
        ListMenu_ViewTable* table = menu->ListMenu()->Table();
        // Three rows for two values: the first row stands for all values, then come 3 and 7.
        OpenAndWait(menu, table, 3);
        QCOMPARE(menu->GetPopup()->size(), QSize(230, 400));
        // 25 pixels left of the menu, but never off the window's left edge.
        const int windowLeft = m_container->mapToGlobal(QPoint(0, 0)).x();
        QCOMPARE(menu->GetPopup()->x(), qMax(windowLeft, menu->mapToGlobal(QPoint(0, 0)).x() - 25));
        // The menu lies less than 25 pixels from the window's left edge, so the popup really is
        // stopped by that edge. Further right the check above would pass without testing the
        // limit.
        QVERIFY(menu->mapTo(m_container, QPoint(0, 0)).x() < 25);
        QCOMPARE(RowNames(table),
                 (QStringList{QStringLiteral("全部     "), QStringLiteral("欧式"), QStringLiteral("现代")}));
        // The underline is as wide as the name: 20 a character.
        QCOMPARE(Label(menu->findChild<QWidget*>(QStringLiteral("value3")), "valueUnderline")->width(), 40);
        // The name of the first row is 全部 followed by five spaces, seven characters in all: 7 x 20
        // = 140.
        QCOMPARE(Label(menu->findChild<QWidget*>(QStringLiteral("value0")), "valueUnderline")->width(), 140);

        // Clears the requests of the category click, so that the count of two further down is one
        // for each of the two choices.
        service.clearRequests();
        auto* value3 = menu->findChild<ListMenu_ViewTable_RowItem*>(QStringLiteral("value3"));
        QSignalSpy sent3(value3, &ListMenu_ViewTable_RowItem::signal_this_clicked);
        QTest::mouseClick(value3, Qt::LeftButton);
        // In order: page, menu index, value id, group id and value name.
        QCOMPARE(sent3.takeFirst(), (QVariantList{301, 1, 3, 10, QStringLiteral("欧式")}));
        // A choice is sent as group and value, so value 3 of group 10 becomes "10:3".
        QCOMPARE(LastQuery(kGenericList).value(QStringLiteral("attributes")), QStringLiteral("10:3"));
        QLabel* title = Label(menu, "menuTitle");
        QCOMPARE(title->text(), QStringLiteral("欧式"));
        QVERIFY(title->styleSheet().contains(QLatin1String("rgb(0,98,157)")));
        QVERIFY(!menu->GetPopup()->isVisible());

        // All values: no name is sent, the group's title comes back and the list is asked without it.
        QTest::mouseClick(menu, Qt::LeftButton);
        auto* all = menu->findChild<ListMenu_ViewTable_RowItem*>(QStringLiteral("value0"));
        QSignalSpy sentAll(all, &ListMenu_ViewTable_RowItem::signal_this_clicked);
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(sentAll.takeFirst(), (QVariantList{301, 1, 0, 10, QString()}));
        QCOMPARE(title->text(), QStringLiteral("风格"));
        QVERIFY(title->styleSheet().contains(QLatin1String("rgb(51,51,51)")));
        // One request for value 3 and one for all values. It also shows that the query read next
        // belongs to the second choice.
        QCOMPARE(Requests(kGenericList), 2);
        QVERIFY(!LastQuery(kGenericList).contains(QStringLiteral("attributes")));
    }

    void failedAttributesHideTheMenusUntilTheNextReload() {
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(301);
        ChooseCategory(301, 41);
        // The menus must be visible first, or finding them hidden after the failure would prove
        // nothing.
        QVERIFY(MenuOf<ShopItemFilterMenu>(page->FilterBar(), 1)->isVisible());

        ChooseCategory(301, 42);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(MenuOf<ShopItemFilterMenu>(page->FilterBar(), i)->isHidden());
        // Filters by category, since the same path was also asked for 41. The comparison adds 1
        // for a match and 0 otherwise.
        const auto askedFor42 = [this] {
            int n = 0;
            for (const TestService::Request& r : service.requestsTo(kAttributes))
                n += r.queryItems().value(QStringLiteral("id")) == QLatin1String("42");
            return n;
        };
        QCOMPARE(askedFor42(), 1);
        // A failure is not remembered: the next reload of the menus asks again.
        Manager()->ReloadPageFilterMenus(301);
        Settle();
        QCOMPARE(askedFor42(), 2);
    }

    // A visit and a category click send the page's total and its attribute groups and return at once, in
    // both editions: until the replies come the list keeps what it shows and the bar shows no menus; then the
    // count, the list's page 1, the page bar and the menus follow.
    void aVisitDoesNotWaitForItsReplies_data() {
        QTest::addColumn<bool>("interior");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<Action>("act");
        QTest::addColumn<int>("categoryId"); // the category with five attribute groups
        QTest::addColumn<int>("menus");      // attribute menus shown once the groups came
        // The actions are built while the table is filled and run later in the test, so they
        // capture their ids by value.
        const auto visit = [](int pageId) {
            return Action([pageId] { Manager()->Slot_TopBar_TabNavigation_Switch(pageId); });
        };
        // Each category is new to the client: the groups of one already asked for are kept and not asked again.
        const auto category = [](int pageId, int categoryId) {
            return Action([pageId, categoryId] {
                Manager()->SetCurrentMainPageId(pageId);
                Manager()->Slot_SideBarFilterMenuClick(pageId, categoryId, Category(categoryId));
            });
        };
        // The tab rows name a category with groups but do not choose it, so they expect 0 menus.
        // The category rows choose it and expect 4 menus for its five groups.
        QTest::newRow("Generic tab") << false << 301 << visit(301) << 51 << 0;
        QTest::newRow("Generic category") << false << 301 << category(301, 51) << 51 << 4;
        QTest::newRow("Interior tab") << true << 700 << visit(700) << 56 << 0;
        QTest::newRow("Interior category") << true << 700 << category(700, 56) << 56 << 4;
    }
    void aVisitDoesNotWaitForItsReplies() {
        QFETCH(bool, interior);
        // Bar class, login source and list path belong together; mixing them would hold a path the
        // page never asks.
        if (interior)
            VisitDoesNotWaitForItsReplies<Int_Ui_FilterBar>(2, kInteriorList);
        else
            VisitDoesNotWaitForItsReplies<Ui_FilterBar>(3, kGenericList);
    }

    // A second category chosen while the first one's replies are on their way wins, though the first one's
    // come last: the page shows the second category's total, page bar and menus only.
    void aLaterCategoryWinsOverRepliesStillOnTheirWay() {
        // Category 52 answers late, 53 at once.
        service.setHandler(kGenericList, [](const TestService::Request& request) {
            // The totals differ, 900 for category 52 and 300 for 53, so a late reply that got
            // through would be visible in the count.
            const bool first = request.queryItems().value(QStringLiteral("categoryId")) == QLatin1String("52");
            TestService::Reply reply =
                TestService::Reply::json(QStringLiteral(R"({"success":true,"code":0,"totalItem":%1,)"
                                                        R"("data":[{"id":1,"name":"m"}]})")
                                             .arg(first ? 900 : 300)
                                             .toUtf8());
            // Only this reply is held, under a name of its own. The replies for category 53 pass
            // although they use the same paths.
            if (first)
                reply.heldBy = "first";
            return reply;
        });
        service.setHandler(kAttributes, [](const TestService::Request& request) {
            if (request.queryItems().value(QStringLiteral("id")) != QLatin1String("52"))
                return GroupsReply({30});
            // Groups 10 and 20 against group 30 of the other category: the first menu's group id
            // tells which reply is shown, and a visible second menu would also give the first
            // category away.
            TestService::Reply reply = GroupsReply({10, 20});
            reply.heldBy = "first";
            return reply;
        });
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(301);
        Ui_FilterBar* bar = page->FilterBar();
        QSignalSpy counts(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
        Manager()->SetCurrentMainPageId(301);

        Manager()->Slot_SideBarFilterMenuClick(301, 52, Category(52));
        // The total and the groups of category 52 must both be out before the second click.
        // Otherwise the test would not have two categories on their way at once.
        QTRY_COMPARE(service.heldCount("first"), 2);
        Manager()->Slot_SideBarFilterMenuClick(301, 53, Category(53));
        // Settle() cannot be used here: the held replies of category 52 still count as under way.
        // The test waits for the signs of category 53 instead, its reload and its finished menus.
        QTRY_VERIFY(page->List()->reloads == 1 && !bar->FilterMenusUnderWay());
        // Category 53 is fully shown while both replies of 52 are still held, so releasing them
        // now makes them the last to arrive.
        QCOMPARE(service.heldCount("first"), 2);
        service.release("first");
        Settle();

        // One count in all, 300. The 900 of category 52 arrived but was dropped without a signal.
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.first(), (QVariantList{301, 300}));
        QCOMPARE(page->List()->reloads, 1);
        QCOMPARE(page->List()->pager->GetPageCount(), 3);
        // The filter keeps its own page count next to the page bar's, so both are checked against
        // the late reply.
        QCOMPARE(Manager()->GetPageDataFilter(301)->GetPageCount(), 3);
        QVERIFY(MenuOf<ShopItemFilterMenu>(bar, 1)->isVisible());
        QCOMPARE(MenuOf<ShopItemFilterMenu>(bar, 1)->GetGroupId(), 30);
        QVERIFY(MenuOf<ShopItemFilterMenu>(bar, 2)->isHidden());
        FilterMenuGroup group;
        Manager()->FetchPageFilterData(group, 301, 1, 10);
        QCOMPARE(group.GetId(), 0); // the first category's groups never became the filter's
    }

    // Replies that come after their page was let go change nothing and reach no widget of it.
    void repliesForAPageLetGoAreDropped() {
        // Category 54 has group 30 and every other one group 10, so the group found at the end
        // tells whose reply the filter took.
        service.setHandler(kAttributes, [](const TestService::Request& request) {
            return request.queryItems().value(QStringLiteral("id")) == QLatin1String("54") ? GroupsReply({30})
                                                                                          : GroupsReply({10});
        });
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(301);
        // Chosen before any reply is held, so its groups are in the filter when the page goes.
        ChooseCategory(301, 54);
        QSignalSpy counts(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
        service.holdReplies(kGenericList);
        service.holdReplies(kAttributes);
        Manager()->Slot_SideBarFilterMenuClick(301, 55, Category(55));
        QTRY_COMPARE(service.heldCount(), 2);

        // The manager lets go of the page before it is deleted, the same order as in cleanup().
        // Deleting the page also takes it out of the container, which therefore does not delete it
        // again.
        Manager()->ClearPages();
        delete page;
        service.releaseHeld();
        Settle();
        QCOMPARE(counts.count(), 0);
        // The dropped reply does not end the wait: for the filter the total is still under way.
        QVERIFY(Manager()->GetPageDataFilter(301)->TotalUnderWay());
        FilterMenuGroup group;
        Manager()->FetchPageFilterData(group, 301, 1, 30);
        QCOMPARE(group.GetId(), 30); // the groups of the category before stay
        // The same variable held group 30 a moment ago, so the 0 shows that a fetch resets it when
        // the page has no such group.
        Manager()->FetchPageFilterData(group, 301, 1, 10);
        QCOMPARE(group.GetId(), 0);
    }

    void modelTypeIsOneChoiceForEveryGenericBar() {
        // Two pages are needed: the choice is made on one bar and must appear on the other.
        BuildTitlesFor(3);
        auto* page301 = AddPage<Ui_FilterBar>(301);
        auto* page305 = AddPage<Ui_FilterBar>(305);
        auto* chooser301 =
            page301->FilterBar()->findChild<MyUiDropChooser*>(QStringLiteral("modelTypeChooser"));
        auto* chooser305 =
            page305->FilterBar()->findChild<MyUiDropChooser*>(QStringLiteral("modelTypeChooser"));

        QTest::mouseClick(chooser301, Qt::LeftButton);
        QTest::mouseClick(chooser301->ListMenu()->findChild<C_TextButton*>(QStringLiteral("entry2")),
                          Qt::LeftButton);
        // Only the bar on page 301 was clicked, yet the chooser of page 305 takes over the text
        // and the blue style.
        QCOMPARE(Label(chooser305, "chooserLabel")->text(), QStringLiteral(".max"));
        QVERIFY(Label(chooser305, "chooserLabel")->styleSheet().contains(QLatin1String("rgb(0,98,157)")));
        QCOMPARE(LastQuery(kGenericList).value(QStringLiteral("cloudType")), QStringLiteral("2"));
        QCOMPARE(page301->List()->reloads, 1);
        // The choice is shown in both bars, but only the page where it was made reloads its list.
        QCOMPARE(page305->List()->reloads, 0);

        QTest::mouseClick(chooser305, Qt::LeftButton);
        // The choice is taken back on the other page this time, which shows that it works in both
        // directions. The query then leaves out cloudType.
        QTest::mouseClick(chooser305->ListMenu()->findChild<C_TextButton*>(QStringLiteral("entry0")),
                          Qt::LeftButton);
        for (MyUiDropChooser* chooser : {chooser301, chooser305})
            QCOMPARE(Label(chooser, "chooserLabel")->text(), QStringLiteral("模型类型"));
        QVERIFY(!LastQuery(kGenericList).contains(QStringLiteral("cloudType")));
    }

    void localToggleResetsEveryFilteredPage() {
        BuildTitlesFor(3);
        auto* page301 = AddPage<Ui_FilterBar>(301);
        auto* page305 = AddPage<Ui_FilterBar>(305);
        // Page 305 gets a category and a chosen value so that there is something for the toggle on
        // page 301 to reset.
        ChooseCategory(305, 41);
        Manager()->Slot_FilterMenuClick(305, 1, 7, 10, QStringLiteral("现代"));
        QLabel* title305 = Label(MenuOf<ShopItemFilterMenu>(page305->FilterBar(), 1), "menuTitle");
        QCOMPARE(title305->text(), QStringLiteral("现代"));

        auto* toggle = page301->FilterBar()->findChild<QWidget*>(QStringLiteral("localToggle"));
        auto* button = toggle->findChild<My_button*>(QStringLiteral("button"));
        // The button starts in state 2. The first click sends 1 and the filter holds 1; the second
        // sends 2 and the filter holds 0. So the 2 of the button is not the number the filter
        // keeps.
        QCOMPARE(button->GetState(), 2);
        // The toggle was found as a plain QWidget, which does not declare this signal, so it is
        // named by its text. The text must match the signal's signature or the spy records
        // nothing.
        QSignalSpy sent(toggle, SIGNAL(signal_btn_clicked(int, int)));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sent.takeFirst(), (QVariantList{301, 1}));
        QCOMPARE(ArgsOf(301).GetIsLocal(), 1);
        // The title falls from the value 现代 back to the group's name 风格, although the toggle was
        // clicked on page 301.
        QCOMPARE(title305->text(), QStringLiteral("风格"));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sent.takeFirst(), (QVariantList{301, 2}));
        QCOMPARE(ArgsOf(301).GetIsLocal(), 0);
    }

    // ---- Interior bar ----

    void interiorBarPerPage_data() {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("menus");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("orders");
        QTest::newRow("700") << 700 << true << true << true;
        QTest::newRow("707 co-work: none") << 707 << false << false << false;
        QTest::newRow("709: no orders") << 709 << true << true << false;
        QTest::newRow("711: no orders") << 711 << true << true << false;
    }
    void interiorBarPerPage() {
        QFETCH(int, pageId);
        QFETCH(bool, menus);
        QFETCH(bool, fee);
        QFETCH(bool, orders);
        BuildTitlesFor(2);
        auto* page = AddPage<Int_Ui_FilterBar>(pageId);
        // Category 43 has one group, so the first menu can appear. Without a category it would be
        // hidden on every page and the column would tell nothing.
        ChooseCategory(pageId, 43);
        Int_Ui_FilterBar* bar = page->FilterBar();
        // The height stays 108 on page 707 too, where all three controls are hidden.
        QCOMPARE(bar->height(), 108);
        QCOMPARE(MenuOf<IntShopItemFilterMenu>(bar, 1)->isVisible(), menus);
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("feeMenu"))->isVisible(), fee);
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("sortOrders"))->isVisible(), orders);
    }

    // The count names what the page lists: the texture results count textures, every other page models.
    void interiorCountNamesWhatItCounts_data() {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("text");
        // Each text is put together from three labels, so the spaces around the number come from
        // the prefix and the suffix.
        QTest::newRow("models") << 700 << "共有 7 个模型";
        QTest::newRow("model results") << 717 << "共有 7 个模型";
        QTest::newRow("texture results") << 718 << "共有 7 个贴图";
    }
    void interiorCountNamesWhatItCounts() {
        QFETCH(int, pageId);
        Int_Ui_FilterBar bar(nullptr, pageId);
        // No page and no request is needed: the bar listens to the manager's signal, and sending
        // it with the bar's own page id is enough.
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(pageId, 7);
        QTEST(Label(&bar, "countPrefix")->text() + Label(&bar, "count")->text() + Label(&bar, "countSuffix")->text(),
              "text");
    }

    // No count until one is known: none before the first, none after a failed list (-1), whatever came
    // before; the next known count shows again.
    void interiorCountShowsOnlyWhenKnown() {
        Int_Ui_FilterBar bar(nullptr, 700);
        bar.resize(843, 120);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar, StateWaitMs()));
        // Joins only the labels that are visible. An empty result therefore means that all three
        // are hidden, not just that the number is blank.
        auto shown = [&bar] {
            QStringList parts;
            for (const char* name : {"countPrefix", "count", "countSuffix"})
                if (Label(&bar, name)->isVisible())
                    parts << Label(&bar, name)->text();
            return parts.join(QString());
        };
        QCOMPARE(shown(), QString());
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(700, 12);
        QCOMPARE(shown(), QStringLiteral("共有 12 个模型"));
        // Sent after 12 on purpose: the old number must go away and not stay as if it were still
        // true.
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(700, -1);
        QCOMPARE(shown(), QString());
        // 0 is a known count and is shown; only -1 hides the labels.
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(700, 0);
        QCOMPARE(shown(), QStringLiteral("共有 0 个模型"));
    }

    // However long the title (a long search text), it gives way before the count, which keeps to the bar's
    // right margin, where the sort icons below end.
    void interiorLongTitleKeepsTheCountInsideTheMargin_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << QStringLiteral("“北欧”的搜索结果 > 模型");
        QTest::newRow("long") << QStringLiteral("“%1”的搜索结果 > 模型")
                                      .arg(QStringLiteral("北欧风格客厅里的布艺沙发和实木茶几以及落地灯的整体搭配方案").repeated(3));
    }
    void interiorLongTitleKeepsTheCountInsideTheMargin() {
        QFETCH(QString, title);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new Int_Ui_FilterBar(nullptr, 717);
        // The layout makes the page the bar's parent, so the bar goes with the page although it
        // was created without one.
        layout->addWidget(bar);
        layout->addStretch(1);
        page.resize(843, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page, StateWaitMs()));
        // The count has to be sent before measuring, since its labels are hidden until one is
        // known.
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(717, 0);
        Manager()->EmitUpdatePageTitle(717, title);
        QWidget* suffix = Label(bar, "countSuffix");
        QWidget* orders = bar->findChild<QWidget*>(QStringLiteral("sortOrders"));
        QWidget* pageTitle = Label(bar, "pageTitle");
        QTRY_VERIFY(pageTitle->isVisible() && suffix->isVisible());
        // Lets pending layout work finish, so the positions read below are those after the title
        // was fitted in.
        QCoreApplication::processEvents();
        // The right edge is mapped into the bar's coordinates, since the labels and the sort icons
        // may have different parents and their own x values could not be compared.
        const int countEnd = suffix->mapTo(bar, QPoint(suffix->width(), 0)).x();
        const int ordersEnd = orders->mapTo(bar, QPoint(orders->width(), 0)).x();
        QVERIFY2(countEnd <= ordersEnd, qPrintable(QStringLiteral("%1 > %2").arg(countEnd).arg(ordersEnd)));
        // The second half of the rule: the title ends before the count begins, so it was shortened
        // and does not lie under it.
        QVERIFY(pageTitle->mapTo(bar, QPoint(pageTitle->width(), 0)).x() <=
                Label(bar, "countPrefix")->mapTo(bar, QPoint()).x());
    }

    void interiorChipsUndoTheirChoice() {
        BuildTitlesFor(2);
        auto* page = AddPage<Int_Ui_FilterBar>(700);
        ChooseCategory(700, 43);
        Int_Ui_FilterBar* bar = page->FilterBar();
        auto* menu = MenuOf<IntShopItemFilterMenu>(bar, 1);
        QCOMPARE(menu->size(), QSize(77, 30));
        OpenAndWait(menu, menu->ListMenu()->Table(), 3);
        // The height is 22 for each row plus 3: three rows give 69, and the fee menu's two rows
        // give 47 further down.
        QCOMPARE(menu->GetPopup()->size(), QSize(77, 69));
        // Unlike the generic menu this one has no row for all values. A choice is taken back with
        // the chip's delete.
        QCOMPARE(menu->findChild<QWidget*>(QStringLiteral("value0")), nullptr);
        QCOMPARE(RowNames(menu->ListMenu()->Table()), (QStringList{QStringLiteral("木"), QStringLiteral("石"),
                                                                   QStringLiteral("金属拉丝面板饰面")}));
        auto* longRow = menu->findChild<QWidget*>(QStringLiteral("value33"));
        // The name is cut to four characters and three dots; the tool tip keeps it whole.
        QCOMPARE(Label(longRow, "valueName")->text(), QStringLiteral("金属拉丝..."));
        QCOMPARE(longRow->toolTip(), QStringLiteral("金属拉丝面板饰面"));

        service.clearRequests();
        QTest::mouseClick(menu->findChild<QWidget*>(QStringLiteral("value31")), Qt::LeftButton);
        QVERIFY(!menu->GetPopup()->isVisible());
        // The menu goes on showing its group's name after the choice; the chosen value appears in
        // the chip instead.
        QCOMPARE(Label(menu, "menuTitle")->text(), QStringLiteral("材质"));
        auto* chip = bar->findChild<IntUi_FilterMenuTitle*>(QStringLiteral("filterChip1"));
        QVERIFY(chip->isVisible());
        QCOMPARE(chip->GetText(), QStringLiteral("材质：木"));
        QCOMPARE(chip->width(), 12 * 3 + 39);
        QCOMPARE(ArgsOf(700).GetAttributes(), QStringLiteral("30:31"));
        QCOMPARE(Requests(kInteriorList), 1);

        // The chip's delete sends (700, 1, 0, 30, "材质"): the choice is gone and the list asked again.
        QTest::mouseClick(chip->findChild<My_button*>(QStringLiteral("chipDelete")), Qt::LeftButton);
        QVERIFY(chip->isHidden());
        QCOMPARE(ArgsOf(700).GetAttributes(), QString());
        // One request for the choice and one for taking it back, counted from the clear above.
        QCOMPARE(Requests(kInteriorList), 2);
        QVERIFY(!LastQuery(kInteriorList).contains(QStringLiteral("attributes")));

        // The fee menu: two fixed entries; its chip's delete clears the fee.
        auto* feeMenu = bar->findChild<IntShopItemFilterMenu*>(QStringLiteral("feeMenu"));
        QCOMPARE(feeMenu->GetPopup()->size(), QSize(77, 47));
        QCOMPARE(RowNames(feeMenu->ListMenu()->Table()),
                 (QStringList{QStringLiteral("收费"), QStringLiteral("免费")}));
        QTest::mouseClick(feeMenu, Qt::LeftButton);
        // Here value0 is a real value, free of charge, and not a row for all values as in the
        // generic menu. It is sent as isFree=0.
        QTest::mouseClick(feeMenu->findChild<QWidget*>(QStringLiteral("value0")), Qt::LeftButton);
        QCOMPARE(LastQuery(kInteriorList).value(QStringLiteral("isFree")), QStringLiteral("0"));
        auto* feeChip = bar->findChild<IntUi_FilterMenuTitle*>(QStringLiteral("feeChip"));
        QCOMPARE(feeChip->GetText(), QStringLiteral("费用类型：免费"));
        QTest::mouseClick(feeChip->findChild<My_button*>(QStringLiteral("chipDelete")), Qt::LeftButton);
        // -1 stands for no choice of fee, while 0 is a choice. The field is then left out of the
        // query altogether.
        QCOMPARE(ArgsOf(700).GetIsFree(), -1);
        QVERIFY(!LastQuery(kInteriorList).contains(QStringLiteral("isFree")));
        // The fee rows survive the menu's own rebuilds.
        QTest::qWait(700);
        // Polling for two rows would succeed at once, as they are already there. Only a fixed wait
        // before the check gives a rebuild time to remove them.
        QCOMPARE(feeMenu->ListMenu()->Table()->GetRowCount(), 2);
    }

    void interiorOrdersAndHeadFollowTheirPage() {
        BuildTitlesFor(2);
        auto* page = AddPage<Int_Ui_FilterBar>(700);
        Int_Ui_FilterBar* bar = page->FilterBar();
        auto* orders = bar->findChild<IntUi_GroupOrders*>(QStringLiteral("sortOrders"));
        QCOMPARE(orders->size(), QSize(160, 30));

        QTest::mouseClick(orders->Button(2), Qt::LeftButton);
        QCOMPARE(ArgsOf(700).GetOrder(), QStringLiteral("coll"));
        QCOMPARE(LastQuery(kInteriorList).value(QStringLiteral("sortKey")), QStringLiteral("coll"));
        // A category click goes back to the recommended order, in the bar and in the filter.
        ChooseCategory(700, 44);
        // The recommended order has an empty key. It is checked in the bar and in the filter,
        // because the list is asked with the filter's order and the bar only shows it.
        QCOMPARE(orders->GetCurrentKey(), QString());
        QCOMPARE(orders->Button(1)->GetState(), 3);
        QCOMPARE(ArgsOf(700).GetOrder(), QString());

        QLabel* title = Label(bar, "pageTitle");
        QLabel* count = Label(bar, "count");
        QCOMPARE(title->text(), QStringLiteral("分类44 >"));
        QCOMPARE(count->text(), QStringLiteral("300"));
        // Every bar hears the manager's signals and must ignore those with another page id. The
        // signal for 700 further down shows that the bar still listens to its own.
        emit Manager()->Signal_Update_Page_Title(701, QStringLiteral("室内空间"));
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(701, 5);
        QCOMPARE(title->text(), QStringLiteral("分类44 >"));
        QCOMPARE(count->text(), QStringLiteral("300"));
        emit Manager()->Signal_Update_ItemsCountWhenReLoadItemsOnUI(700, 0);
        QCOMPARE(count->text(), QStringLiteral("0"));
        QCOMPARE(Label(bar, "countPrefix")->text() + count->text() + Label(bar, "countSuffix")->text(),
                 QStringLiteral("共有 0 个模型"));
    }

    // The page shells make their frame by class name; the frame's parts reach the page manager through it.
    void pageShellsMakeTheFrameByName_data() {
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("barClass");
        QTest::addColumn<bool>("hasList"); // the Interior list comes with the Interior edition's maker
        QTest::newRow("Generic") << "Ui_BrowseFrame" << 305 << "Ui_FilterBar" << true;
        QTest::newRow("Interior") << "Int_Ui_BrowseFrame" << 702 << "Int_Ui_FilterBar" << false;
    }
    void pageShellsMakeTheFrameByName() {
        QFETCH(QString, frameClass);
        QFETCH(int, pageId);
        QFETCH(QString, barClass);
        QFETCH(bool, hasList);
        RegisterBrowseMakers();
        auto* page = new QWidget(m_container);
        // Registered before the frame is made, so the last check can show that the frame and its
        // parts, which get the same id, did not replace the page.
        Manager()->RegisterPage(page, pageId);
        QWidget* made = IF_WidgetMaker::MakePart(frameClass, page, pageId);
        auto* frame = qobject_cast<IF_Ui_BrowseFrame*>(made);
        // Stops here when nothing was made or the class is another one; the lines below use the
        // frame directly.
        QVERIFY(frame);
        QCOMPARE(frame->GetPageId(), pageId);
        QCOMPARE(frame->GetFilterBar()->metaObject()->className(), barClass);
        QCOMPARE(frame->GetBrowseView() != nullptr, hasList);
        QCOMPARE(frame->GetPager() != nullptr, hasList);
        frame->resize(800, 600);
        frame->show();
        QCOMPARE(frame->GetFilterBar()->geometry().top(), 0);
        if (hasList)
            QCOMPARE(frame->GetListWidget()->geometry(), QRect(0, 49, 800, 600 - 49));
        // The frame and its parts serve the page without taking its id.
        QCOMPARE(Manager()->GetPage(pageId), page);
        delete made;
    }

    // ---- Routing ----

    // Per case: what the page filter holds afterwards, whether the search keyword survived, which page's
    // list was reloaded and what the service was asked.
    void choicesReachTheirPage_data() {
        // Each row is one action on the same set of pages. The first column is the page that is
        // current when it runs, with -1 for none.
        QTest::addColumn<int>("current");
        QTest::addColumn<Action>("act");
        QTest::addColumn<int>("reloaded"); // page whose list reloaded; 0 none
        QTest::addColumn<bool>("keywordKept");
        QTest::addColumn<QString>("field"); // list query field, "" when no list request
        QTest::addColumn<QString>("value");
        // A check of its own for each row, run after the action, for what the shared columns
        // cannot express.
        QTest::addColumn<std::function<bool()>>("filterChanged");

        auto args = [this](int page) { return ArgsOf(page); };
        // The click names page 301, but 305 is current and takes the category. The check also
        // makes sure that 301 did not.
        QTest::newRow("side bar while 305 is current reloads 305")
            << 305 << Action([] { Manager()->Slot_SideBarFilterMenuClick(301, 77, Category(77)); }) << 305
            << false << "categoryId"
            << "77" << std::function<bool()>([args] {
                   return args(305).GetCategoryId() == 77 && args(301).GetCategoryId() != 77;
               });
        // Category 78 is used nowhere else, so finding it in the filter could only come from this
        // click.
        QTest::newRow("side bar without a node does nothing")
            << 305 << Action([] { Manager()->Slot_SideBarFilterMenuClick(305, 78, nullptr); }) << 0 << true
            << ""
            << "" << std::function<bool()>([args] { return args(305).GetCategoryId() != 78; });
        QTest::newRow("attribute id 0 changes nothing")
            << 301 << Action([] { Manager()->Slot_FilterMenuClick(301, 1, 5, 0, QStringLiteral("x")); }) << 0
            << true << ""
            << "" << std::function<bool()>([args] { return args(301).GetAttributes().isEmpty(); });
        QTest::newRow("an attribute value clears the keyword")
            << 301 << Action([] { Manager()->Slot_FilterMenuClick(301, 2, 21, 20, QStringLiteral("红")); })
            << 301 << false << "attributes"
            << "20:21"
            << std::function<bool()>([args] { return args(301).GetAttributes() == QLatin1String("20:21"); });
        QTest::newRow("fee keeps the keyword")
            << 301 << Action([] { Manager()->Slot_IsFreeChooserButtonClick(301, 0); }) << 301 << true
            << "isFree"
            << "0" << std::function<bool()>([args] { return args(301).GetIsFree() == 0; });
        // The click again names another page than the current one. On the search page the category
        // narrows the results, so the typed keyword must still be sent as name.
        QTest::newRow("a category on the search page keeps the keyword")
            << 312 << Action([] { Manager()->Slot_SideBarFilterMenuClick(301, 79, Category(79)); }) << 312
            << true << "name"
            << "kw" << std::function<bool()>([args] { return args(312).GetKeyword() == "kw"; });
        // The chooser sends 2 and the filter holds 1, so the two numberings are not the same.
        QTest::newRow("link chooser clears the keyword")
            << 301 << Action([] { Manager()->Slot_HasLinkChooserButtonClick(301, 2); }) << 301 << false
            << "currentPage"
            << "1" << std::function<bool()>([args] { return args(301).GetHasLink() == 1; });
        QTest::newRow("order") << 301 << Action([] {
            Manager()->Slot_OrderMenuClick(301, 5, QStringLiteral("time"));
        }) << 301 << true << "currentPage"
                               << "1" << std::function<bool()>([args] {
                                      return args(301).GetOrder() == QLatin1String("time");
                                  });
        QTest::newRow("order index below 0 does nothing")
            << 301 << Action([] { Manager()->Slot_OrderMenuClick(301, -1, QStringLiteral("coll")); }) << 0
            << true << ""
            << "" << std::function<bool()>([args] { return args(301).GetOrder() != QLatin1String("coll"); });
        QTest::newRow("tab 301 lists from the root category")
            << -1 << Action([] { Manager()->Slot_TopBar_TabNavigation_Switch(301); }) << 301 << true
            << "currentPage"
            << "1" << std::function<bool()>([] { return Manager()->GetCurrentMainPageId() == 301; });
        QTest::newRow("tab 316 shows the album index and lists nothing")
            << 301 << Action([] { Manager()->Slot_TopBar_TabNavigation_Switch(316); }) << 0 << true << ""
            << "" << std::function<bool()>([] {
                   auto* page = static_cast<AlbumsPage*>(Manager()->GetPage(316));
                   return page->indexShown == 1 && page->isVisible() &&
                          Manager()->GetCurrentMainPageId() == 316;
               });
        QTest::newRow("tab 317 lists nothing and refreshes its categories")
            << -1 << Action([] { Manager()->Slot_TopBar_TabNavigation_Switch(317); }) << 0 << true << ""
            << "" << std::function<bool()>([] {
                   auto* page = static_cast<UploadPage*>(Manager()->GetPage(317));
                   return page->categoryReloads == 1 && page->isVisible() &&
                          Manager()->GetCurrentMainPageId() == 317;
               });
        // Page 2 exists because the test first gives each filter a total of 300, which is 3 pages.
        // The filter and the page bar must agree on the new page.
        QTest::newRow("page-bar click fetches that page only")
            << 301 << Action([] { Manager()->Slot_SelectPageChanged(301, 2); }) << 301 << true
            << "currentPage"
            << "2" << std::function<bool()>([] {
                   return Manager()->GetPageDataFilter(301)->GetCurrentPage() == 2 &&
                          Manager()->GetPager(301)->GetCurrentPage() == 2;
               });
        // The values arrive as text and are kept as numbers. The keyword in the data is not taken
        // over, and the list is not reloaded.
        QTest::newRow("local store data of the downloads page")
            << 301 << Action([] {
                   Manager()->Slot_KeySearchDataChanged(
                       301, {{QStringLiteral("categorytype"), QStringLiteral("4")},
                             {QStringLiteral("isLocal"), QStringLiteral("1")},
                             {QStringLiteral("keyword"), QStringLiteral("x")}});
               })
            << 0 << true << ""
            << "" << std::function<bool()>([args] {
                   return args(301).GetCategoryType() == 4 && args(301).GetIsLocal() == 1 &&
                          args(301).GetKeyword().isEmpty();
               });
    }
    void choicesReachTheirPage() {
        QFETCH(int, current);
        QFETCH(Action, act);
        QFETCH(int, reloaded);
        QFETCH(bool, keywordKept);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(std::function<bool()>, filterChanged);
        BuildTitlesFor(3);
        QMap<int, Page<Ui_FilterBar>*> pages;
        for (int id : {301, 305, 312})
            pages.insert(id, AddPage<Ui_FilterBar>(id));
        Manager()->RegisterPage(new UploadPage(m_container), 317);
        Manager()->RegisterPage(new AlbumsPage(m_container), 316);
        // Every filter holds a total of 300 on page 1, and a keyword is typed.
        for (int id : {301, 305, 312}) {
            // Gives each filter a known total and page before the action. The reload this causes
            // is wiped from the counter below, so only the action's own reload is counted.
            Manager()->ReloadPageItems(id);
            Settle();
            pages[id]->List()->reloads = 0;
        }
        // The keyword is typed after the set-up reloads and lands in the filter of page 312. That
        // filter is read at the end, whichever page the action was for.
        Manager()->Slot_key_search_changed(QStringLiteral("kw"));
        Manager()->SetCurrentMainPageId(current);
        // The last step before the action: from here on every recorded request is the action's
        // own.
        service.clearRequests();

        act();
        Settle();

        // The page named in the row must reload exactly once and the two others not at all. With 0
        // in the row no page may reload.
        for (int id : {301, 305, 312})
            QCOMPARE(pages[id]->List()->reloads, id == reloaded ? 1 : 0);
        QCOMPARE(ArgsOf(312).GetKeyword(), keywordKept ? QStringLiteral("kw") : QString());
        if (field.isEmpty()) {
            // An empty field means the action must not ask for the list at all, not merely that
            // the query is of no interest.
            QCOMPARE(Requests(kGenericList), 0);
        } else {
            // One page request, no second total: the list asks for its page, the total gave page 1.
            QVERIFY(Requests(kGenericList) >= 1);
            QCOMPARE(LastQuery(kGenericList).value(field), value);
        }
        QVERIFY(filterChanged());
    }

    void pageBarClickAsksNoTotal() {
        BuildTitlesFor(3);
        auto* page = AddPage<Ui_FilterBar>(301);
        // The visit brings the total of 300, so that page 3 exists when it is clicked.
        Manager()->Slot_TopBar_TabNavigation_Switch(301);
        Settle();
        QCOMPARE(page->List()->pager->GetPageCount(), 3);
        service.clearRequests();
        // The page bar's signal and the call of the slot together must lead to a single request.
        emit page->List()->pager->currentPageChanged(301, 3);
        Manager()->Slot_SelectPageChanged(301, 3);
        // Read without settling: the list fetches its rows within the reload, so the request must
        // be there when the slot returns.
        const QList<TestService::Request> sent = service.requestsTo(kGenericList);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().queryItems().value(QStringLiteral("currentPage")), QStringLiteral("3"));
        QCOMPARE(page->List()->pager->GetCurrentPage(), 3);
    }

    // The apostrophe is dropped from what the user typed; the rest reaches the service intact.
    void keySearchShowsTheSearchPage() {
        BuildTitlesFor(3);
        auto* search = AddPage<Ui_FilterBar>(312);
        auto* other = AddPage<Ui_FilterBar>(301);
        Manager()->Slot_key_search_changed(QStringLiteral("a'b&c"));
        // Typing alone asks for nothing; the search starts with the next slot.
        QCOMPARE(Requests(kGenericList), 0);
        QSignalSpy counts(Manager(), &UiDriverManager::signal_show_search_result_count);

        Manager()->Slot_do_key_search();
        Settle();
        // The & stays part of the value. Had it been sent unescaped, it would have ended the
        // parameter and the name would read "ab".
        QCOMPARE(LastQuery(kGenericList).value(QStringLiteral("name")), QStringLiteral("ab&c"));
        QVERIFY(search->isVisible());
        QVERIFY(other->isHidden());
        QCOMPARE(Manager()->GetCurrentMainPageId(), 312);
        QCOMPARE(counts.takeFirst(), (QVariantList{300, 0}));
    }

    void interiorSearchShowsItsResultPage() {
        BuildTitlesFor(2);
        auto* results = new QWidget(m_container);
        // A plain widget is enough as result page, since the test only looks at whether the
        // manager shows it.
        Manager()->RegisterPage(results, 716);
        auto* models = AddPage<Int_Ui_FilterBar>(700);
        QSignalSpy searches(Manager(), &UiDriverManager::Signal_do_search);
        Manager()->Slot_do_search(2, QStringLiteral("灯 & 椅"));
        QCOMPARE(searches.takeFirst(), (QVariantList{2, QStringLiteral("灯 & 椅")}));
        QVERIFY(results->isVisible());
        QVERIFY(models->isHidden());
        QCOMPARE(Manager()->GetCurrentMainPageId(), 716);
        // The manager passes the search on through its signal and does not ask for a list itself.
        QCOMPARE(Requests(kInteriorList), 0);
    }

    void tabsOfSelfRefreshingPagesAskThemToRefresh_data() {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("refresh");
        // The page id doubles as the row's name, so a failure tells which tab it was.
        for (int id : {708, 710, 712, 713, 714, 715})
            QTest::addRow("%d", id) << id << true;
        for (int id : {709, 716})
            QTest::addRow("%d", id) << id << false;
    }
    void tabsOfSelfRefreshingPagesAskThemToRefresh() {
        QFETCH(int, pageId);
        QFETCH(bool, refresh);
        BuildTitlesFor(2);
        QSignalSpy refreshes(Manager(), &UiDriverManager::Signal_Refresh_MainPage);
        // None of these pages has been created, so the signal is the only thing to observe: it
        // must come once with the page's id, or for 709 and 716 not at all.
        Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
        QCOMPARE(refreshes.count(), refresh ? 1 : 0);
        if (refresh)
            QCOMPARE(refreshes.first().first().toInt(), pageId);
    }
};

// Provides main() with the application object that widgets need. The class with Q_OBJECT is
// declared in this source and not in a header, so its generated code has to be included after it.
QTEST_MAIN(TestFilterBars)
#include "tst_filterbars.moc"
