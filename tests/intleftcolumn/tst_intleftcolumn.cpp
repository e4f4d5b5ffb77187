#include "C_TextButton_A.h"
#include "Clickable_QLabel.h"
#include "DispatcherTestSupport.h"
#include "EndpointConstants.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_WebPages.h"
#include "IntHotNewsWindow.h"
#include "IntMiniMain.h"
#include "IntMiniMainBottom.h"
#include "IntMiniMainMenu.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntMiniMainMineMenu_RowItem_2.h"
#include "IntMiniMainTop.h"
#include "IntMiniMainTradeMenu.h"
#include "IntMiniMain_TopAvatar.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "IntUi_KeySearcher.h"
#include "InteriorRoadTest.h"
#include "Kiv_Item_DataDriver.h"
#include "LogTail.h"
#include "My_button.h"
#include "NoticeSound.h"
#include "TransferHistoryWidget.h"
#include "Ui_MyGifButton.h"
#include "WebPageScript.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebEngineSettings>
#include <QtTest>

#include <functional>

using namespace DispatcherTest;

namespace {

const char kNoticeGroup[] = "ClientApiGetUnreadMessage";

void CachePoll(const QString& unread, const QString& points) {
    Kiv_Item_DataDriver::Instance()->SetString(QString::fromLatin1(kNoticeGroup), QStringLiteral("MsgNum"),
                                               unread);
    Kiv_Item_DataDriver::Instance()->SetString(QString::fromLatin1(kNoticeGroup),
                                               QStringLiteral("RemainPoints"), points);
}

// Runs the queued codes through the dispatcher's own turns until the code has run (a countdown included).
void RunUntilDone(int code) {
    for (int turn = 0; turn < 20 && Dispatcher()->PendingCodes().contains(code); ++turn)
        if (!Turn())
            return;
}

} // namespace

class TestIntLeftColumn : public InteriorRoadTest {
    Q_OBJECT

    QStringList m_sounds;

    IntMiniMain* Column() const { return qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6)); }
    IntMiniMainTop* Top() const { return Column()->GetTop(); }
    IntMiniMainMiddle* Middle() const { return Column()->GetMiddle(); }
    IntMiniMainBottom* Bottom() const { return Column()->GetBottom(); }
    IntMiniMainMineMenu* Mine() const { return Middle()->GetMineMenu(); }
    template <typename T> T* In(QWidget* parent, const char* name) const {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QString TopText(const char* name) const { return In<QLabel>(Top(), name)->text(); }

    // Signs in with the login source and the enterprise flags; the test then drives the request codes itself.
    void SignInAs(int source, bool bizUser, bool bizOwner) {
        UseDesignSignIn(bizUser, bizOwner);
        SignIn(source);
        Dispatcher()->Stop();
        Drain();
    }
    void EnsureInterior() {
        if (!Column())
            SignInAs(2, false, false);
    }
    // What the middle section shows: "icons", "categories" or "mine".
    QString Shown() const {
        QStringList shown;
        if (Middle()->GetIconMenu()->isVisible())
            shown << QStringLiteral("icons");
        if (Middle()->GetCategoryPanel()->isVisible())
            shown << QStringLiteral("categories");
        if (Mine()->isVisible())
            shown << QStringLiteral("mine");
        return shown.join(QLatin1Char('+'));
    }
    int MarkedRow() const {
        int marked = -1;
        const auto rows = Mine()->GetRows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i)->IsSelected()) {
                if (marked >= 0)
                    return -2;
                marked = i;
            }
        }
        return marked;
    }

private slots:
    void initTestCase() {
        NoticeSound::SetPlayer([this](const QString& path) { m_sounds << path; });
        SetUpWindow();
        // A small catalogue: the roots of the first two model pages with a branch each.
        service.setReply(
            "/api/model/getPvModelCategoryTree",
            TestService::Reply::json(
                R"({"success":true,"data":{"category":[)"
                R"({"id":1,"name":"商品模型","modelNum":2,"sub":[{"id":11,"name":"客厅","modelNum":2,)"
                R"("sub":[{"id":111,"name":"沙发","modelNum":2}]}]},)"
                R"({"id":2,"name":"室内空间","modelNum":1,"sub":[{"id":21,"name":"样板间","modelNum":1}]}]}})"));
        const auto emptyPage = TestService::Reply::json(R"({"status":200,"count":0,"results":[]})");
        service.setReply("/design//model/api/page", emptyPage);
        service.setReply("/design/model/api/page", emptyPage);
    }
    void cleanupTestCase() {
        NoticeSound::SetPlayer({});
        TearDownWindow();
    }
    void init() {
        m_sounds.clear();
        m_launcher.urls.clear();
    }

    // The first click on the materials tab is answered before the web engine comes in: the mine menu shows
    // at once, the trade panel standing in the column's own background, and the engine comes on later turns.
    // The panel's page then shows on the dark blue of its own background until it paints, never on the
    // engine's white. First of the tests: none before it may have brought the engine in.
    void materialsTabIsAnsweredBeforeTheEngineComes() {
        EnsureInterior();
        Top()->ResetState();
        Middle()->ShowMainMenu(true);
        QVERIFY2(!IF_WebPages::IsLoaded(), "an earlier step brought the web engine in");
        QTest::mouseClick(In<My_button>(Top(), "tabMaterials"), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("mine"));
        IntMiniMainTradeMenu* trade = Mine()->GetTradeMenu();
        QVERIFY(trade->GetWebView());
        QVERIFY(!IF_WebPages::IsLoaded());
        QVERIFY(!trade->GetWebView()->HasEngine());
        QTRY_VERIFY(trade->GetWebView()->isVisible());
        QWebEngineView* view = WebPageScript::EngineOf(trade->GetWebView());
        QCOMPARE(view->page()->backgroundColor(), QColor(36, 50, 64));
        Drain();
    }

    // An Interior sign-in builds the column with its sections registered: 9 icons for a plain Interior login,
    // whatever the enterprise flags; co-work adds its models, and team management for an enterprise owner.
    void iconsFollowTheLoginSourceAndOwnership_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("bizUser");
        QTest::addColumn<bool>("bizOwner");
        QTest::addColumn<QList<int>>("icons");
        const QList<int> plain = {700, 701, 702, 703, 704, 705, 706, 397, 7};
        QTest::newRow("Interior") << 2 << false << false << plain;
        QTest::newRow("Interior, enterprise owner") << 2 << true << true << plain;
        QTest::newRow("co-work") << 4 << true << false
                                 << QList<int>{700, 701, 702, 703, 704, 705, 706, 707, 397, 7};
        QTest::newRow("co-work, enterprise owner")
            << 4 << false << true << QList<int>{700, 701, 702, 703, 704, 705, 706, 707, 380, 397, 7};
    }
    void iconsFollowTheLoginSourceAndOwnership() {
        QFETCH(int, source);
        QFETCH(bool, bizUser);
        QFETCH(bool, bizOwner);
        QFETCH(QList<int>, icons);
        SignInAs(source, bizUser, bizOwner);
        QVERIFY(Column());
        QCOMPARE(Manager()->GetPageMember(601), Top());
        QCOMPARE(Manager()->GetPageMember(602), Middle());
        QCOMPARE(Manager()->GetPageMember(603), Bottom());
        QCOMPARE(Column()->width(), 280);
        QCOMPARE(Middle()->GetIconMenu()->GetIds(), icons);
        QCOMPARE(Middle()->GetIconMenu()->findChildren<My_button*>().size(), icons.size());
        QCOMPARE(Shown(), QStringLiteral("icons"));
        QVERIFY(In<My_button>(Top(), "tabLibrary")->GetState() == 2);
    }

    // The unread count plays the sound only when it rises above the count announced last; a drop to 0 does
    // not forget that count.
    void noticeSoundOnlyWhenTheCountRises() {
        EnsureInterior();
        const QList<int> counts = {3, 3, 5, 0, 5};
        QList<int> played;
        for (int count : counts) {
            const qsizetype before = m_sounds.size();
            CachePoll(QString::number(count), QStringLiteral("20"));
            Manager()->slot_ui_need_refresh_from_data_driver(101);
            if (m_sounds.size() > before)
                played << count;
            QCOMPARE(TopText("unreadNotices"), QString::number(count));
        }
        QCOMPARE(played, (QList<int>{3, 5}));
        QCOMPARE(m_sounds.first(), g_AppDirPath + QStringLiteral("sound_notice.wav"));
    }

    // The build puts the sound beside the programs. The real player is a module loaded with the first sound:
    // Qt Multimedia is not in the process before, a module that does not load is logged once and plays
    // nothing, and the module beside the build's programs loads (and gives up quietly without an audio
    // output).
    void soundFileLiesBesideThePrograms() {
        const QString wav = qEnvironmentVariable("KIV_TEST_BIN_DIR") + QStringLiteral("/sound_notice.wav");
        QFile file(wav);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(wav));
        const QByteArray head = file.read(12);
        QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
        const auto multimediaMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia.so");
        };
        QVERIFY(!multimediaMapped());
        NoticeSound::SetPlayer({});

        const qint64 logStart = LogSize();
        NoticeSound::SetModulePaths({QDir::temp().filePath(QStringLiteral("no-such-dir/libkiv_sound.so"))});
        NoticeSound::Play(wav);
        NoticeSound::Play(wav);
        QCOMPARE(LogFrom(logStart).count(QStringLiteral("the sound module cannot be loaded")), 1);
        QVERIFY(!multimediaMapped());

        NoticeSound::SetModulePaths({});
        NoticeSound::Play(wav + QStringLiteral(".missing"));
        QVERIFY(!multimediaMapped());
        NoticeSound::Play(wav);
        QVERIFY(multimediaMapped());
        NoticeSound::SetPlayer([this](const QString& path) { m_sounds << path; });
    }

    // The badges of one poll answer; empty or foreign values count as 0.
    void badgesShowThePollAnswer_data() {
        QTest::addColumn<QString>("unread");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("unreadShown");
        QTest::addColumn<QString>("pointsShown");
        QTest::addColumn<int>("bell");
        QTest::newRow("99 and 9999") << "99"
                                     << "9999"
                                     << "99"
                                     << "9999" << 2;
        QTest::newRow("100 and 10000") << "100"
                                       << "10000"
                                       << "99+"
                                       << "9999+" << 2;
        QTest::newRow("nothing, negative points") << "0"
                                                  << "-1"
                                                  << "0"
                                                  << "0" << 1;
        QTest::newRow("empty cache") << ""
                                     << ""
                                     << "0"
                                     << "0" << 1;
    }
    void badgesShowThePollAnswer() {
        QFETCH(QString, unread);
        QFETCH(QString, points);
        QFETCH(QString, unreadShown);
        QFETCH(QString, pointsShown);
        QFETCH(int, bell);
        EnsureInterior();
        CachePoll(unread, points);
        Manager()->slot_ui_need_refresh_from_data_driver(101);
        QCOMPARE(TopText("unreadNotices"), unreadShown);
        QCOMPARE(TopText("userPoints"), pointsShown);
        auto* notice = In<My_button>(Top(), "btnUserNotice");
        QCOMPARE(notice->GetState(), bell);
        QCOMPARE(notice->toolTip(), QString::number(unread.toInt()) + QStringLiteral(" 条未读消息"));
        QCOMPARE(In<My_button>(Top(), "btnUserPoints")->toolTip(),
                 QStringLiteral("剩余积分: %1,点击刷新").arg(qMax(0, points.toInt())));
    }

    // The notice badge clears at once on a click, the notices open; the next poll shows the service's count
    // again without a second sound.
    void noticeClickClearsTheBadge() {
        EnsureInterior();
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        QVERIFY(front);
        CachePoll(QStringLiteral("7"), QStringLiteral("20"));
        Manager()->slot_ui_need_refresh_from_data_driver(101);
        m_sounds.clear();
        QTest::mouseClick(In<My_button>(Top(), "btnUserNotice"), Qt::LeftButton);
        QCOMPARE(TopText("unreadNotices"), QStringLiteral("0"));
        QCOMPARE(In<My_button>(Top(), "btnUserNotice")->GetState(), 1);
        QTRY_VERIFY(front->isVisible());
        QTRY_VERIFY(front->GetForm(QStringLiteral("PopupUserNoticeMsg")) &&
                    front->GetForm(QStringLiteral("PopupUserNoticeMsg"))->isVisible());
        front->Slot_CloseFrontLevelWidgetsContainer();

        Manager()->slot_ui_need_refresh_from_data_driver(101);
        QCOMPARE(TopText("unreadNotices"), QStringLiteral("7"));
        QVERIFY(m_sounds.isEmpty());
    }

    // Each button of the user box asks for its form; the points also ask for the poll at the next turn.
    void userBoxButtonsOpenTheirForms_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("polls");
        QTest::newRow("upload") << "btnUploadModel"
                                << "PopupGroupModelsUpload"
                                << "" << false;
        QTest::newRow("points icon") << "btnUserPoints"
                                     << "PopupTraderCenter"
                                     << "pay/buy/points" << true;
        QTest::newRow("points number") << "userPoints"
                                       << "PopupTraderCenter"
                                       << "pay/buy/points" << true;
        QTest::newRow("unread number") << "unreadNotices"
                                       << "PopupUserNoticeMsg"
                                       << "" << false;
    }
    void userBoxButtonsOpenTheirForms() {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, argument);
        QFETCH(bool, polls);
        EnsureInterior();
        Drain();
        QSignalSpy asked(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        QWidget* widget = Top()->findChild<QWidget*>(button);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(), key);
        QCOMPARE(asked.first().at(1).toString(), argument);
        QCOMPARE(Dispatcher()->PendingCodes().contains(101), polls);
        if (polls)
            QCOMPARE(Arg(101, QStringLiteral("sleep")), QStringLiteral("0"));
        if (auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998))) {
            QCoreApplication::processEvents();
            front->Slot_CloseFrontLevelWidgetsContainer();
        }
        Drain();
    }

    // The name opens the user centre through the web sign-in, whose address (it carries the session token)
    // stays out of the log.
    void userCentreOpensSignedInWithoutLogging() {
        EnsureInterior();
        const qint64 logged = LogSize();
        QTest::mouseClick(Top()->GetAvatarBox()->GetName(), Qt::LeftButton);
        QCOMPARE(m_launcher.urls.size(), 1);
        const QUrl opened = m_launcher.urls.first();
        const QUrlQuery query(opened);
        QCOMPARE(query.queryItemValue(QStringLiteral("redirectURL"), QUrl::FullyDecoded),
                 QString::fromStdString(URL_USER_CENTRE));
        const QString token = query.queryItemValue(QStringLiteral("token"));
        QVERIFY(!token.isEmpty());
        QVERIFY(!LogFrom(logged).contains(token));
        QVERIFY(!LogFrom(logged).contains(QStringLiteral("redirectURL")));
    }

    // The logout button shows only while the mouse is over the avatar box.
    void logoutButtonFollowsTheMouse() {
        EnsureInterior();
        IntMiniMain_TopAvatar* box = Top()->GetAvatarBox();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(box, &enter);
        QVERIFY(box->GetLogoutButton()->isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QVERIFY(box->GetLogoutButton()->isHidden());
    }

    // A model icon shows that page's category tree and switches to it; "返回" brings the icons and the
    // featured page back; a search from the user box shows the icons and marks the library tab.
    void modelIconShowsItsCategories() {
        EnsureInterior();
        Top()->ResetState();
        Middle()->ShowMainMenu(true);
        QTest::mouseClick(Middle()->GetIconMenu()->GetButton(701), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("categories"));
        QCOMPARE(Manager()->GetCurrentMainPageId(), 701);
        IntSideBar_ViewTable* tree = Middle()->GetCategoryTree()->GetList();
        QTRY_VERIFY(tree->GetBuiltPage() == 701 && tree->GetRowCount() > 0);

        QTest::mouseClick(Middle()->GetBackButton(), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("icons"));
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);

        QTest::mouseClick(Middle()->GetIconMenu()->GetButton(700), Qt::LeftButton);
        QTRY_VERIFY(tree->GetBuiltPage() == 700);
        QTest::mouseClick(In<My_button>(Top(), "tabMaterials"), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("mine"));
        emit Top()->GetSearchBox()->signal_go_search(2, QStringLiteral("沙发"));
        QCOMPARE(Shown(), QStringLiteral("icons"));
        QCOMPARE(Manager()->GetCurrentMainPageId(), 716);
        QCOMPARE(In<My_button>(Top(), "tabLibrary")->GetState(), 2);
        QCOMPARE(In<My_button>(Top(), "tabMaterials")->GetState(), 1);
        Drain();
    }

    // The icons that are no model page: the forum board in the browser, the news window, team management.
    void otherIconsOpenTheirDestinations() {
        EnsureInterior();
        Middle()->ShowMainMenu(true);
        Middle()->changebuttonselect(397);
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl(QString::fromStdString(URL_FORUM_SECTION))});
        QVERIFY(m_launcher.urls.first().toString().endsWith(
            QStringLiteral("forum.php?mod=forumdisplay&fid=107")));

        QSignalSpy asked(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        Middle()->changebuttonselect(380);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first(), (QList<QVariant>{QStringLiteral("PopupCommonWebUi"),
                                                 QStringLiteral("团队管理|user/biz/members/mine")}));
        QCoreApplication::processEvents();
        if (auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998)))
            front->Slot_CloseFrontLevelWidgetsContainer();

        const int page = Manager()->GetCurrentMainPageId();
        QTest::mouseClick(Middle()->GetIconMenu()->GetButton(7), Qt::LeftButton);
        auto* news = qobject_cast<IntHotNewsWindow*>(Manager()->GetPageMember(7));
        QVERIFY(news);
        news->hide();
        QCOMPARE(Manager()->GetCurrentMainPageId(), page);
        QCOMPARE(Shown(), QStringLiteral("icons"));
    }

    // The Generic album page 316 does not exist in this edition: the mini column's route to it and the
    // page manager's after an upload into album 0 both land on the own albums (713), never on a blank area.
    void genericAlbumRoutesLandOnOwnAlbums() {
        EnsureInterior();
        QVERIFY(!Manager()->GetPageMember(316));
        const QList<std::function<void()>> routes{[this] { Middle()->changebuttonselect(316); },
                                                  [] { Manager()->Slot_show_album_page(0); }};
        for (const std::function<void()>& route : routes) {
            Manager()->Slot_TopBar_TabNavigation_Switch(300);
            route();
            QCOMPARE(Manager()->GetCurrentMainPageId(), 713);
            QWidget* albums = Manager()->GetPageMember(713);
            QVERIFY(albums);
            QTRY_VERIFY(albums->isVisible());
        }
        Drain();
    }

    // The mine menu's rows by enterprise membership, in order, and the pages they open.
    void mineRowsByMembership_data() {
        QTest::addColumn<bool>("bizUser");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain user") << false << QList<int>{713, 714, 708, 710, 712}
                                    << QStringList{"    我的收藏集", "    我的销售集", "我上传的所有模型",
                                                   "我下载到本地的模型", "我收藏的模型集"};
        QTest::newRow("enterprise member")
            << true << QList<int>{713, 714, 715, 708, 710, 712}
            << QStringList{"    我的收藏集",   "    我的销售集",     "企业收藏集",
                           "我上传的所有模型", "我下载到本地的模型", "我收藏的模型集"};
    }
    void mineRowsByMembership() {
        QFETCH(bool, bizUser);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, names);
        SignInAs(2, bizUser, false);
        QCOMPARE(Mine()->GetPageIds(), pages);
        QStringList shown;
        for (IntSideBar_ViewTable_RowItem_Son* row : Mine()->GetRows())
            shown << row->GetName();
        QCOMPARE(shown, names);
        QCOMPARE(MarkedRow(), -1);

        // Each row marks itself alone and opens its page.
        const auto rows = Mine()->GetRows();
        Middle()->slot_mini_top_main_menu_changed(2);
        for (int i = rows.size() - 1; i >= 0; --i) {
            QTest::mouseClick(rows.at(i), Qt::LeftButton);
            QCOMPARE(MarkedRow(), i);
            QCOMPARE(Manager()->GetCurrentMainPageId(), pages.at(i));
            QVERIFY(Manager()->GetPage(pages.at(i))->isVisible());
        }
        QCOMPARE(Shown(), QStringLiteral("mine"));
        Drain();
    }

    // The materials tab shows the mine menu with its first row marked, opens 713 and asks for the sales hint
    // (802) at once; the answer shows or hides the red dot on "我的销售集".
    void materialsTabAndTheSalesHint() {
        EnsureInterior();
        Top()->ResetState();
        Middle()->ShowMainMenu(true);
        Drain();
        QTest::mouseClick(In<My_button>(Top(), "tabMaterials"), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("mine"));
        QCOMPARE(MarkedRow(), 0);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 713);
        QCOMPARE(Dispatcher()->PendingCodes().value(0), 802);
        QCOMPARE(In<My_button>(Top(), "tabMaterials")->GetState(), 2);

        auto* sales = qobject_cast<IntMiniMainMineMenu_RowItem_2*>(Mine()->GetRows().at(1));
        QVERIFY(sales && !sales->IsDotVisible());
        for (int uncompleted : {2, 0, 1}) {
            service.setReply("/design/album/api/uncomplate/model/",
                             TestService::Reply::json(QByteArray("{\"uncomplate\":") +
                                                      QByteArray::number(uncompleted) + "}"));
            Manager()->RequestCompletedModelsRefresh();
            RunUntilDone(802);
            QCOMPARE(sales->IsDotVisible(), uncompleted != 0);
        }

        // The library tab goes back to the icons and the featured page.
        QTest::mouseClick(In<My_button>(Top(), "tabLibrary"), Qt::LeftButton);
        QCOMPARE(Shown(), QStringLiteral("icons"));
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
        Drain();
    }

    // The folder hides and shows only its two rows; a marked row stays marked while hidden.
    void folderHidesItsRowsOnly() {
        EnsureInterior();
        Middle()->slot_mini_top_main_menu_changed(2);
        const auto rows = Mine()->GetRows();
        auto* folder = In<My_button>(Mine(), "folderButton");
        QCOMPARE(folder->GetState(), 2);
        QTest::mouseClick(In<QLabel>(Mine(), "folderLabel"), Qt::LeftButton);
        QCOMPARE(folder->GetState(), 1);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->isVisible(), i >= 2);
        QCOMPARE(MarkedRow(), 0);
        QTest::mouseClick(folder, Qt::LeftButton);
        QCOMPARE(folder->GetState(), 2);
        for (IntSideBar_ViewTable_RowItem_Son* row : rows)
            QVERIFY(row->isVisible());
        Drain();
    }

    // The trade panel's page loads from the client's resources, with remote access off; a link opens the
    // trader centre at its path and the panel stays on its page.
    void tradePanelHandsLinksToTheTraderCentre() {
        EnsureInterior();
        Middle()->slot_mini_top_main_menu_changed(2);
        IntMiniMainTradeMenu* trade = Mine()->GetTradeMenu();
        QVERIFY(trade->GetWebView());
        QTRY_VERIFY(trade->GetWebView()->isVisible());
        QWebEngineView* view = WebPageScript::EngineOf(trade->GetWebView());
        QCOMPARE(view->url(), QUrl(QStringLiteral("qrc:/webui/innerTradeMenu.html")));
        QVERIFY(!view->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
        QCOMPARE(WebPageScript::Run(view->page(), QStringLiteral("document.title")).toString(),
                 QStringLiteral("交易管理"));

        QSignalSpy asked(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        WebPageScript::Run(view->page(), QStringLiteral("document.getElementById('withdraw').click()"));
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first(),
                 (QList<QVariant>{QStringLiteral("PopupTraderCenter"), QStringLiteral("/pay/withdraw")}));
        QCOMPARE(view->url(), QUrl(QStringLiteral("qrc:/webui/innerTradeMenu.html")));
        // The link keeps the focus after the click, marked by its colour, without the engine's focus ring.
        // The window may come to the front a moment later while other programs run: ask until it has.
        view->activateWindow();
        view->setFocus();
        QTRY_COMPARE(WebPageScript::Run(
                         view->page(), QStringLiteral("(function(){var a=document.getElementById('withdraw');"
                                                      "a.focus();var s=getComputedStyle(a);"
                                                      "return a.matches(':focus')+'|'+s.outlineStyle+'|'+"
                                                      "s.color;})()"))
                         .toString(),
                     QStringLiteral("true|none|rgb(255, 255, 255)"));
        QCoreApplication::processEvents();
        if (auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998)))
            front->Slot_CloseFrontLevelWidgetsContainer();
        Drain();
    }

    // The points section's name is a caption over its two lines, not a row of its own: the icons mark the
    // rows that open a page, and it has none, nor the pointer; a click on it opens nothing.
    void tradePanelSectionNameIsNoRow() {
        EnsureInterior();
        Middle()->slot_mini_top_main_menu_changed(2);
        IntMiniMainTradeMenu* trade = Mine()->GetTradeMenu();
        QTRY_VERIFY(trade->GetWebView()->isVisible());
        QWebEngineView* view = WebPageScript::EngineOf(trade->GetWebView());
        // Every icon of the panel, and the link that holds it.
        QCOMPARE(WebPageScript::Run(view->page(),
                                    QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.fa'),"
                                                   "function(i){var a=i.closest('a');"
                                                   "return a?a.id:'none: '+i.parentElement.textContent.trim();})"
                                                   ".join(',')"))
                     .toString(),
                 QStringLiteral("sellRecord,buyRecord"));
        QCOMPARE(WebPageScript::Run(view->page(), QStringLiteral("(function(){var h=document.querySelector('h2');"
                                                                 "return h.textContent.trim()+'|'+"
                                                                 "getComputedStyle(h).cursor;})()"))
                     .toString(),
                 QStringLiteral("积分中心|default"));
        // The click on the name asks for nothing: the link clicked after it is the first to ask.
        QSignalSpy asked(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        WebPageScript::Run(view->page(), QStringLiteral("document.querySelector('h2').click();"
                                                        "document.getElementById('points').click();"));
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first(),
                 (QList<QVariant>{QStringLiteral("PopupTraderCenter"), QStringLiteral("/pay/buy/points")}));
        QCoreApplication::processEvents();
        if (auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998)))
            front->Slot_CloseFrontLevelWidgetsContainer();
        Drain();
    }

    // A page switch that hides the widget with the focus (here the album grid the user scrolled) hands the
    // focus on along the window's chain; the trade panel's links never take it that way, so none of them
    // shows the white look of a clicked link.
    void tradePanelLinksTakeNoFocusFromPageSwitches() {
        EnsureInterior();
        m_window->show();
        m_window->activateWindow();
        Middle()->slot_mini_top_main_menu_changed(2);
        IntMiniMainTradeMenu* trade = Mine()->GetTradeMenu();
        QTRY_VERIFY(trade->GetWebView()->isVisible());
        QWebEngineView* view = WebPageScript::EngineOf(trade->GetWebView());
        const auto focusedLink = [view] {
            return WebPageScript::Run(view->page(),
                                      QStringLiteral("(function(){var a=document.activeElement;"
                                                     "return a&&a.tagName==='A'?a.id:'';})()"))
                .toString();
        };
        const auto whiteLinks = [view] {
            return WebPageScript::Run(view->page(),
                                      QStringLiteral("Array.prototype.filter.call(document.links,function(a){"
                                                     "return getComputedStyle(a).color==='rgb(255, 255, 255)';})"
                                                     ".length"))
                .toInt();
        };
        for (int page : {713, 712, 714}) {
            Manager()->Slot_TopBar_TabNavigation_Switch(page);
            QWidget* grid = nullptr;
            QTRY_VERIFY(grid = [page]() -> QWidget* {
                for (QWidget* w : Manager()->GetPage(page)->findChildren<QWidget*>())
                    if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                        return w;
                return nullptr;
            }());
            grid->setFocus(Qt::MouseFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), grid);
            Manager()->Slot_TopBar_TabNavigation_Switch(700);
            // Qt hands the focus of a hidden widget on along the window's chain, as a Tab would; which widget
            // is next depends on the pages made so far, so the panel's view is given it the same way here.
            view->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(view->isAncestorOf(QApplication::focusWidget()));
            QTRY_VERIFY(WebPageScript::Run(view->page(), QStringLiteral("document.hasFocus()")).toBool());
            QCOMPARE(focusedLink(), QString());
            QCOMPARE(whiteLinks(), 0);
        }
        Drain();
    }

    // The online row appears with the first answer of 801; a click on the count asks again after one turn.
    void onlineRowFollowsTheAnswers() {
        EnsureInterior();
        auto* count = In<QLabel>(Bottom(), "onlineCount");
        QVERIFY(count->isHidden());
        service.setReply("/design/user/online", TestService::Reply::json("{\"status\":1,\"users\":17}"));
        Manager()->SetOnlineUsersPollInterval(0);
        RunUntilDone(801);
        QVERIFY(count->isVisible());
        QVERIFY(In<QWidget>(Bottom(), "onlineIcon")->isVisible());
        QCOMPARE(count->text(), QStringLiteral("17"));
        QVERIFY(In<QLabel>(Bottom(), "memberCount")->isHidden());

        service.setReply("/design/user/online", TestService::Reply::json("{\"status\":1,\"users\":18}"));
        QTest::mouseClick(count, Qt::LeftButton);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{801});
        QCOMPARE(Arg(801, QStringLiteral("sleep")), QStringLiteral("1"));
        QVERIFY(Turn());
        QCOMPARE(count->text(), QStringLiteral("17"));
        RunUntilDone(801);
        QCOMPARE(count->text(), QStringLiteral("18"));
    }

    // The transfer-history window opens with its left edge at the button and its top 505 pixels above it,
    // and stays where it is on a second click; the page manager selects its status.
    void transferHistoryOpensAboveItsButton() {
        EnsureInterior();
        auto* history = qobject_cast<TransferHistoryWidget*>(Bottom()->GetTransferHistoryWindow());
        QVERIFY(history && history->isHidden());
        QWidget* button = Bottom()->GetTransferHistoryButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(history->isVisible());
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        // The offscreen platform keeps a 2-pixel frame round a decorated window.
        QVERIFY2((history->pos() - QPoint(corner.x(), corner.y() - 505)).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(history->x()).arg(history->y())));
        QCOMPARE(history->size(), QSize(680, 500));
        history->move(40, 30);
        const QPoint moved = history->pos();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(history->pos(), moved);
        QVERIFY(history->isVisible());

        Manager()->Slot_transfer_history_page_switch(3, false);
        QCOMPARE(history->GetCurrentStatus(), 3);
        Manager()->Slot_transfer_history_page_switch(-1, true);
        QCOMPARE(history->GetCurrentStatus(), 3);
        history->hide();
    }
};

QTEST_MAIN(TestIntLeftColumn)
#include "tst_intleftcolumn.moc"
