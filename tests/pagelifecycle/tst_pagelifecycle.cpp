#include "Cache_DataDriver.h"
#include "ElidingLabel.h"
#include "EventTurns.h"
#include "generic/MainMiddle.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_Ui_FilterBar.h"
#include "InteriorRoadTest.h"
#include "IntMainMiddle.h"
#include "IntMainMiddleTop.h"
#include "IntMiniMain.h"
#include "IntMiniMainTop.h"
#include "IntMiniMain_TopAvatar.h"
#include "C_TextButton_A.h"
#include "login/LoginScreen.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainTop.h"
#include "MainPageCollections.h"
#include "MainUI_Container_Ver_Interior.h"
#include "PageRegistry.h"
#include "ServiceCallOnWorker.h"
#include "UiLoadingMask.h"
#include "WorkerCallsSettled.h"

#include <QLabel>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The content pages of each edition for an ordinary user.
const QList<int> kInteriorPages = {300, 317, 700, 701, 702, 703, 704, 705, 706, 707,
                                   708, 709, 710, 711, 712, 713, 714, 716, 717, 718};
const QList<int> kGenericPages = {300, 301, 302, 303, 304, 305, 306, 307,
                                  308, 309, 310, 312, 314, 315, 316, 317};

// The page manager's signals that are its own plumbing rather than news for the pages: the sign-in it
// starts by itself and the codes it hands the dispatcher.
const QList<QByteArray> kPlumbing = {"signalAutoLogin", "signal_data_driver_need_refresh_from_ui"};

// The user's search, and the text every signal carries.
const QString kKeyword = QStringLiteral("沙发");
const QString kNews = QStringLiteral("台灯");

bool Inside(const QObject* object, const QObject* ancestor) {
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

// Emits every signal the page manager declares, but its plumbing, with a value for each argument: the
// number given, the news text, false, or the type's empty value.
void EmitEverySignal(QObject* manager, int number) {
    const QMetaObject* meta = manager->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        if (signal.methodType() != QMetaMethod::Signal || kPlumbing.contains(signal.name()))
            continue;
        std::vector<std::shared_ptr<void>> values;
        QGenericArgument arguments[4];
        QVERIFY2(signal.parameterCount() <= 4, signal.methodSignature().constData());
        for (int p = 0; p < signal.parameterCount(); ++p) {
            const QMetaType type = signal.parameterMetaType(p);
            std::shared_ptr<void> value(type.create(), [type](void* data) { type.destroy(data); });
            if (type.id() == QMetaType::Int)
                *static_cast<int*>(value.get()) = number;
            else if (type.id() == QMetaType::QString)
                *static_cast<QString*>(value.get()) = kNews;
            values.push_back(value);
            arguments[p] = QGenericArgument(type.name(), value.get());
        }
        QVERIFY2(signal.invoke(manager, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                               arguments[3]),
                 signal.methodSignature().constData());
    }
}

} // namespace

// The pages of an edition live from the sign-in that builds them to the next sign-in: the next one cuts the
// old pages off from everything that outlives them before any of them goes, so that no news of the page
// manager reaches them; a sign-out stops the making of the pages still waiting.
class TestPageLifecycle : public InteriorRoadTest {
    Q_OBJECT

    QWidget* Container() { return m_window->GetContainer(); }

    QList<TestService::Request> AlbumSearchesFor(const QString& keyword) const {
        QList<TestService::Request> out;
        for (const TestService::Request& request : service.requests()) {
            if (request.path.endsWith("/album/api/list/more") &&
                request.queryItems().value(QStringLiteral("keywords")) == keyword)
                out << request;
        }
        return out;
    }


private slots:
    void initTestCase() { SetUpWindow(); }
    void cleanupTestCase() { TearDownWindow(); }

    // Right after a second sign-in, every signal of the page manager, a search first: the old edition's
    // pages, all of them made or only those the first sign-in looked up, hear none of it and go without a
    // crash; the new edition's pages hear what is theirs.
    void newsAfterASecondSignInReachOnlyTheNewPages_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("allMade");
        QTest::newRow("Interior, pages looked up") << 2 << false;
        QTest::newRow("Interior, every page made") << 2 << true;
        QTest::newRow("Generic, pages looked up") << 3 << false;
        QTest::newRow("Generic, every page made") << 3 << true;
        QTest::newRow("co-work, pages looked up") << 4 << false;
        QTest::newRow("co-work, every page made") << 4 << true;
    }
    void newsAfterASecondSignInReachOnlyTheNewPages() {
        QFETCH(int, source);
        QFETCH(bool, allMade);
        const bool generic = source == 3;
        UseDesignSignIn(false, false);
        SignIn(source);
        const QList<int> pages = generic ? kGenericPages : kInteriorPages;
        // The search page, as a user who searched once.
        QVERIFY(Manager()->GetPage(generic ? 312 : 716));
        if (allMade) {
            for (int pageId : pages)
                QVERIFY2(Manager()->GetPage(pageId), qPrintable(QString::number(pageId)));
        }
        QPointer<QWidget> old = Container();
        QVERIFY(old);
        // What an old Generic filter bar shows for the model type: the signals carry another one.
        QPointer<QLabel> oldChoice;
        QString oldChoiceText;
        if (generic) {
            QWidget* chooser =
                Manager()->GetPage(312)->findChild<QWidget*>(QStringLiteral("modelTypeChooser"));
            QVERIFY(chooser);
            oldChoice = chooser->findChild<QLabel*>();
            QVERIFY(oldChoice);
            oldChoiceText = oldChoice->text();
        }
        service.clearRequests();

        const int before = Manager()->GetLoginCount();
        Manager()->slot_call_login_after_succ();
        QCOMPARE(Manager()->GetLoginCount(), before + 1);
        QVERIFY(Container() && Container() != old);
        // A search at once, as the user's search box asks for it.
        if (!generic)
            Manager()->Slot_do_search(0, kKeyword);
        for (int number : {0, 1, 300, generic ? 312 : 716, generic ? 316 : 713, 31603})
            EmitEverySignal(Manager(), number);
        if (oldChoice)
            QCOMPARE(oldChoice->text(), oldChoiceText);
        QTRY_VERIFY(old.isNull());

        // No page the manager knows lies in the old container: every one is the new edition's.
        for (int pageId : pages) {
            if (QWidget* page = Manager()->GetPage(pageId))
                QVERIFY2(Inside(page, Container()), qPrintable(QString::number(pageId)));
        }
        if (generic) {
            // The album page shows the sub-page it is told to, made for it if it still waited.
            Manager()->Slot_CollectionPage_Switch(31603);
            auto* albums = qobject_cast<MainPageCollections*>(Manager()->GetPage(316));
            QVERIFY(albums);
            QVERIFY(Inside(albums, Container()));
            QCOMPARE(albums->GetCurrentSubPage(), 31603);
        } else {
            // The user's search went out once, from the new search page, and so did the searches of scope 0
            // and 1 (all, albums) among the signals; the new strip takes the titles. The lists ask on workers.
            QVERIFY(WorkerCallsSettled());
            QTRY_COMPARE(AlbumSearchesFor(kKeyword).size(), 1);
            QTRY_COMPARE(AlbumSearchesFor(kNews).size(), 2);
            auto* container = qobject_cast<MainUI_Container_Ver_Interior*>(Container());
            QVERIFY(container);
            IntMainMiddleTop* strip = container->GetMainMiddle()->GetTopStrip();
            Manager()->EmitUpdatePageTitle(716, QStringLiteral("搜索结果"));
            QCOMPARE(strip->GetTitle(), QStringLiteral("搜索结果"));
        }
    }

    // A sign-in through the login window lets the last edition go on a turn of its own, before the turn that
    // builds the next one: when the page manager is told to build, the old container is already out of the
    // window, hidden and cut off (or already deleted), and the manager knows none of its pages; it is deleted
    // afterwards.
    void aSignInLetsTheLastEditionGoBeforeItBuildsTheNext_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("Interior, then Interior") << 2 << 2;
        QTest::newRow("Generic, then Interior") << 3 << 2;
        QTest::newRow("Interior, then Generic") << 2 << 3;
    }
    void aSignInLetsTheLastEditionGoBeforeItBuildsTheNext() {
        QFETCH(int, first);
        QFETCH(int, second);
        UseDesignSignIn(false, false);
        SignIn(first);
        QPointer<QWidget> old = Container();
        QVERIFY(old);
        QVERIFY(Manager()->GetPage(300));
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        const int before = Manager()->GetLoginCount();
        // What the window and the manager hold when the build is asked for.
        bool asked = false;
        int countAtAsk = -1;
        QWidget* containerAtAsk = old;
        bool oldHiddenAtAsk = false;
        bool oldCutAtAsk = false;
        QWidget* startPageAtAsk = nullptr;
        const QMetaObject::Connection hook =
            connect(login, &LoginScreen::signal_call_login_after_succ, this, [&] {
                asked = true;
                countAtAsk = Manager()->GetLoginCount();
                containerAtAsk = Container();
                // On a busy machine the catalogue's load may outlast the old container's deletion in slices.
                oldHiddenAtAsk = !old || old->isHidden();
                oldCutAtAsk = !old || old->signalsBlocked();
                startPageAtAsk = Manager()->GetPage(300);
            });
        SignIn(second);
        disconnect(hook);
        QVERIFY(asked);
        QCOMPARE(countAtAsk, before);
        QCOMPARE(containerAtAsk, nullptr);
        QVERIFY(oldHiddenAtAsk);
        QVERIFY(oldCutAtAsk);
        QCOMPARE(startPageAtAsk, nullptr);
        QCOMPARE(Manager()->GetLoginCount(), before + 1);
        QVERIFY(Container() && Container() != old);
        QVERIFY(Inside(Manager()->GetPage(300), Container()));
        QTRY_VERIFY(old.isNull());
    }

    // Every edition let go is deleted whole over the turns that follow, also when the user signs in again or
    // signs out at once, before the last one is gone.
    void everyEditionLetGoIsDeletedWhateverComesNext_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("signs in again at once") << QStringLiteral("sign-in");
        QTest::newRow("signs out at once") << QStringLiteral("sign-out");
    }
    void everyEditionLetGoIsDeletedWhateverComesNext() {
        QFETCH(QString, next);
        UseDesignSignIn(false, false);
        SignIn(2);
        QList<QPointer<QWidget>> old = {Container()};
        SignIn(3);
        old << Container();
        if (next == QLatin1String("sign-in")) {
            SignIn(2);
            old << Container();
            SignIn(2);
        } else {
            Manager()->DoLogout(0);
            old << Container();
            SignIn(2);
        }
        QTRY_VERIFY(
            std::all_of(old.cbegin(), old.cend(), [](const QPointer<QWidget>& c) { return c.isNull(); }));
        QCOMPARE(Manager()->GetPageRegistry()->RetiringCount(), 0);
        QVERIFY(Container());
        QVERIFY(Inside(Manager()->GetPage(300), Container()));
    }

    // The Interior build leaves its left column to the sign-in's next turn (the window's first paint comes
    // later still); a look-up before makes it at once. The user's name, told while the column still waits,
    // reaches the new column and never the old one.
    void theLeftColumnFollowsTheBuildOnATurnOfItsOwn_data() {
        QTest::addColumn<bool>("lookedUpFirst");
        QTest::newRow("on its turn") << false;
        QTest::newRow("looked up first") << true;
    }
    void theLeftColumnFollowsTheBuildOnATurnOfItsOwn() {
        QFETCH(bool, lookedUpFirst);
        UseDesignSignIn(false, false);
        SignIn(2);
        auto* oldTop = qobject_cast<IntMiniMainTop*>(Manager()->GetPageMember(601));
        QVERIFY(oldTop);
        QPointer<C_TextButton_A> oldName = oldTop->GetAvatarBox()->GetName();
        const QString oldText = oldName->text();

        Manager()->slot_call_login_after_succ();
        QWidget* container = Container();
        QVERIFY(container);
        QCOMPARE(container->findChild<IntMiniMain*>(), nullptr);
        const QString name = QStringLiteral("next-user");
        Manager()->ShowLoggedInUser(name.toStdString());
        if (lookedUpFirst) {
            QWidget* middle = Manager()->GetPageMember(602);
            QVERIFY(middle);
            QVERIFY(Inside(middle, container));
        }
        QTRY_VERIFY(container->findChild<IntMiniMain*>());
        auto* top = qobject_cast<IntMiniMainTop*>(Manager()->GetPageMember(601));
        QVERIFY(top);
        QVERIFY(Inside(top, container));
        QCOMPARE(Manager()->GetPageMember(6), container->findChild<IntMiniMain*>());
        QTRY_VERIFY(top->GetAvatarBox()->GetName()->text().contains(name));
        if (oldName)
            QCOMPARE(oldName->text(), oldText);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
    }

    // The Generic build leaves its mini column to the sign-in's next turn and its album top page to the pages
    // made later; a look-up of either before makes it at once. Made later, each lies where it lay when it was
    // built with the rest: the column under the top page, the top page hidden under the popups and the mask.
    // The user's name, told while the column still waits, reaches the new column and never the old one.
    void theGenericMiniColumnAndTopPageFollowTheBuild_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("each on its turn") << QString();
        QTest::newRow("the column's middle looked up") << QStringLiteral("602");
        QTest::newRow("the column asked of the container") << QStringLiteral("column");
        QTest::newRow("the top page asked for") << QStringLiteral("90001");
        QTest::newRow("a popup asked for") << QStringLiteral("99998");
    }
    void theGenericMiniColumnAndTopPageFollowTheBuild() {
        QFETCH(QString, first);
        const auto topPageIn = [](QWidget* container) -> QWidget* {
            for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (QLatin1String(child->metaObject()->className()) == QLatin1String("TopPageIndexCollections"))
                    return child;
            }
            return nullptr;
        };
        UseDesignSignIn(false, false);
        SignIn(3);
        auto* oldTop = qobject_cast<MiniMainTop*>(Manager()->GetPageMember(601));
        QVERIFY(oldTop);
        QPointer<QLabel> oldName = oldTop->findChild<QLabel*>(QStringLiteral("miniUserName"));
        QVERIFY(oldName);
        const QString oldText = oldName->text();

        Manager()->slot_call_login_after_succ();
        auto* container = qobject_cast<MainUI_Container_Ver_Generic*>(Container());
        QVERIFY(container);
        QCOMPARE(container->findChild<MiniMain*>(), nullptr);
        QCOMPARE(topPageIn(container), nullptr);
        const QString name = QStringLiteral("next-user");
        Manager()->ShowLoggedInUser(name.toStdString());
        if (first == QLatin1String("602")) {
            QWidget* middle = Manager()->GetPageMember(602);
            QVERIFY(middle);
            QVERIFY(Inside(middle, container));
        } else if (first == QLatin1String("column")) {
            QVERIFY(container->GetMiniMain());
            QCOMPARE(container->GetMiniMain(), container->findChild<MiniMain*>());
        } else if (first == QLatin1String("90001")) {
            QWidget* top = Manager()->GetPageMember(90001);
            QVERIFY(top);
            QCOMPARE(top, topPageIn(container));
            QVERIFY(top->isHidden());
        } else if (first == QLatin1String("99998")) {
            QVERIFY(container->GetFrontLevelContainer());
        }
        QTRY_VERIFY(container->findChild<MiniMain*>());
        auto* column = container->findChild<MiniMain*>();
        QCOMPARE(Manager()->GetPageMember(6), column);
        auto* top = qobject_cast<MiniMainTop*>(Manager()->GetPageMember(601));
        QVERIFY(top);
        QVERIFY(Inside(top, column));
        auto* nameLabel = top->findChild<QLabel*>(QStringLiteral("miniUserName"));
        QVERIFY(nameLabel);
        QTRY_VERIFY(nameLabel->text().contains(name));
        if (oldName)
            QCOMPARE(oldName->text(), oldText);

        QTRY_VERIFY(topPageIn(container));
        QWidget* topPage = topPageIn(container);
        QCOMPARE(container->GetTopPage(), topPage);
        QVERIFY(topPage->isHidden());
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
        QWidget* front = container->GetFrontLevelContainer();
        QVERIFY(front);
        const QObjectList stack = container->children();
        const auto* mask = container->findChild<UiLoadingMask*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(mask);
        QVERIFY(stack.indexOf(column) < stack.indexOf(topPage));
        QVERIFY(stack.indexOf(topPage) < stack.indexOf(front));
        QVERIFY(stack.indexOf(front) < stack.indexOf(mask));
        // The column's parts stay in the column, whatever turn made it.
        QVERIFY(Inside(Manager()->GetPageMember(602), column));
        QVERIFY(Inside(Manager()->GetPageMember(603), column));
    }

    // A look-up of an id that no page of the edition registers (the other edition's, the enterprise page for
    // a user without an enterprise) makes nothing; a look-up of a waiting page makes that page alone.
    void lookUpsMakeOnlyThePageTheyName_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("foreign");
        QTest::addColumn<int>("waiting");
        QTest::newRow("Interior") << 2 << QList<int>{301, 312, 316, 715} << 713;
        QTest::newRow("Generic") << 3 << QList<int>{700, 713, 715, 716} << 316;
    }
    void lookUpsMakeOnlyThePageTheyName() {
        QFETCH(int, source);
        QFETCH(QList<int>, foreign);
        QFETCH(int, waiting);
        UseDesignSignIn(false, false);
        SignIn(source);
        // No event loop runs from here on: only the look-ups can make pages.
        const QList<int> made = Manager()->PageMapCopy().keys();
        QVERIFY(!made.contains(waiting));
        for (int pageId : foreign) {
            QCOMPARE(Manager()->GetPage(pageId), nullptr);
            QCOMPARE(Manager()->GetPageMember(pageId), nullptr);
        }
        QCOMPARE(Manager()->PageMapCopy().keys(), made);
        QVERIFY(Manager()->GetPage(waiting));
        QList<int> expected = QList<int>(made) << waiting;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(Manager()->PageMapCopy().keys(), expected);
    }

    // A Generic page made after the sign-in told the pages the stored model type shows that type all the
    // same.
    void pagesMadeLaterShowTheStoredModelType() {
        Cache_DataDriver::Instance()->SetModelType(2);
        UseDesignSignIn(false, false);
        SignIn(3);
        QVERIFY(!Manager()->PageMapCopy().contains(305));
        QWidget* chooser = Manager()->GetPage(305)->findChild<QWidget*>(QStringLiteral("modelTypeChooser"));
        QVERIFY(chooser);
        const QString shown = chooser->findChild<QLabel*>()->text();
        Cache_DataDriver::Instance()->SetModelType(-1);
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown != QStringLiteral("模型类型"));
    }

    // A sign-out stops the making of the pages still waiting: none of them is made on the login window, and
    // a look-up of one of them after it makes nothing.
    void signingOutStopsTheMaking_data() {
        QTest::addColumn<int>("source");
        QTest::newRow("Interior") << 2;
        QTest::newRow("Generic") << 3;
    }
    void signingOutStopsTheMaking() {
        QFETCH(int, source);
        UseDesignSignIn(false, false);
        SignIn(source);
        QVERIFY(Container());
        // Stopped at once, while pages still wait (the sign-in's own turns may have let a first one be made).
        Manager()->DoLogout(0);
        const QList<int> made = Manager()->PageMapCopy().keys();
        QList<int> waiting;
        for (int pageId : source == 3 ? kGenericPages : kInteriorPages) {
            if (!made.contains(pageId))
                waiting << pageId;
        }
        QVERIFY(!waiting.isEmpty());
        // Several turns of the event loop, each of which would have made a page.
        RunEventTurns(this, 5);
        QCOMPARE(Manager()->PageMapCopy().keys(), made);
        QCOMPARE(Manager()->GetPage(waiting.last()), nullptr);
        QCOMPARE(Manager()->PageMapCopy().keys(), made);
    }

    // An Interior model page is made in two steps: the page with its list first, its filter bar (108 px, its
    // place held empty meanwhile) on a later turn. Between the steps, a look-up of the bar finds it whole;
    // a switch to the page shows the bar with the page's title, count and attribute menus, all of which were
    // told to the page before the bar existed; a sign-out leaves the bar unmade.
    void aModelPageMadeInStepsIsWholeWhenLookedAt_data() {
        QTest::addColumn<QString>("between");
        QTest::newRow("look-up") << QStringLiteral("look-up");
        QTest::newRow("switch") << QStringLiteral("switch");
        QTest::newRow("sign-out") << QStringLiteral("sign-out");
    }
    void aModelPageMadeInStepsIsWholeWhenLookedAt() {
        QFETCH(QString, between);
        const int pageId = 706;
        UseDesignSignIn(false, false);
        SignIn(2);
        // No event loop runs until the step under test: only the look-up makes the page.
        QVERIFY(!Manager()->PageMapCopy().contains(pageId));
        QPointer<IF_MainPageModelBrowse> page =
            qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(pageId));
        QVERIFY(page);
        QVERIFY(!page->FilterBarIfMade());
        QWidget* place = page->findChild<QWidget*>(QStringLiteral("filterBarPlace"));
        QVERIFY(place);
        QCOMPARE(place->minimumHeight(), 108);
        QCOMPARE(place->maximumHeight(), 108);

        if (between == QLatin1String("look-up")) {
            IF_Ui_FilterBar* bar = Manager()->GetFilterBar(pageId);
            QVERIFY(bar);
            QCOMPARE(page->FilterBarIfMade(), bar);
            QVERIFY(page->isAncestorOf(bar));
            QCOMPARE(bar->height(), 108);
            QVERIFY(!page->findChild<QWidget*>(QStringLiteral("filterBarPlace")));
            QCOMPARE(page->findChildren<IF_Ui_FilterBar*>().size(), 1);
        } else if (between == QLatin1String("switch")) {
            // A list with a count: a failed one has none to tell.
            service.setReply("/design//model/api/page",
                             TestService::Reply::json(R"({"status":200,"count":7,"results":[]})"));
            auto unserve = qScopeGuard([this] { service.clearRoute("/design//model/api/page"); });
            QSignalSpy counts(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);
            // From the application's event loop, as a click comes: a request the switch waits for runs a
            // local loop above it.
            QEventLoop application;
            QTimer::singleShot(0, &application, [&application, pageId] {
                Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
                application.quit();
            });
            application.exec();
            QVERIFY(page->isVisible());
            QTRY_VERIFY(page->FilterBarIfMade());
            QWidget* bar = page->FilterBarIfMade();
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->height(), 108);
            QVERIFY(!page->findChild<QWidget*>(QStringLiteral("filterBarPlace")));
            QCOMPARE(bar->findChild<ElidingLabel*>(QStringLiteral("pageTitle"))->FullText(),
                     QStringLiteral("%1 >").arg(Manager()->GetPageTitle(pageId)));
            // The total and the attribute groups come from workers after the switch.
            QTRY_COMPARE(CallExecutor::AnswersUnderWay().load(), 0);
            int total = -1;
            for (const QList<QVariant>& count : std::as_const(counts)) {
                if (count.at(0).toInt() == pageId)
                    total = count.at(1).toInt();
            }
            QCOMPARE(total, 7);
            QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("count"))->text(), QString::number(total));
            int menus = -1;
            Manager()->RequestPageFilterList(this, pageId,
                                             [&menus](int count, const QMap<int, QPair<int, QString>>&) {
                                                 menus = count;
                                             });
            QTRY_VERIFY(menus >= 0);
            for (int i = 1; i <= 4; ++i) {
                QWidget* menu = bar->findChild<QWidget*>(QStringLiteral("filterMenu%1").arg(i));
                QCOMPARE(menu->isVisible(), i <= menus);
            }
        } else {
            Manager()->DoLogout(0);
            // The next sign-in's making has nothing of this one left.
            Manager()->GetPageRegistry()->MakeLater(pageId, this, [] {});
            RunEventTurns(this, 5);
            if (page)
                QVERIFY(!page->FilterBarIfMade());
        }
    }
};

QTEST_MAIN(TestPageLifecycle)
#include "tst_pagelifecycle.moc"
