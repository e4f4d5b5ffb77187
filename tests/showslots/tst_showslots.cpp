#include "AllDataDriverManager.h"
#include "Cache_DataDriver.h"
#include "DispatcherTestSupport.h"
#include "IF_MainPageCollections.h"
#include "IF_MainPageTasks.h"
#include "IF_TopPageIndexCollections.h"
#include "IF_WidgetMaker.h"
#include "IF_WindowUE4UploadTool.h"
#include "IF_WindowUploadModel.h"
#include "IF_WindowUserSetting.h"
#include "IF_HotNewsWindow.h"
#include "LogTail.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "OnWorker.h"
#include "PageManagerFakes.h"
#include "RegisterTransferRoles.h"
#include "SK_PluginCaller.h"
#include "ServiceTest.h"
#include "Twins_Process_Caller.h"
#include "UiDriverManager.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <functional>

using namespace DispatcherTest;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// Stands in for the side windows of the libraries this test does not link (5, 7, 9, 10, 11, 12, 13): it
// registers its page id and writes down each call of their interfaces as "operation:arguments". As the
// news window (7) it answers ShowNews with what the test sets.
class SideWindowRecorder : public QWidget,
                           public IF_HotNewsWindow,
                           public IF_WindowUserSetting,
                           public IF_WindowUploadModel,
                           public IF_WindowUE4UploadTool {
public:
    // Registration happens in the constructor, so the maker function only has to create the object
    // and GetPageMember can find it by id straight away.
    SideWindowRecorder(QWidget* parent, int pageId) : QWidget(parent) {
        Manager()->RegisterPage(this, pageId);
    }
    QStringList calls;
    // True by default, so a window made inside a slot answers its first request as loaded. A test
    // can set it to false only once the window exists.
    bool newsLoaded = true;
    // The call is recorded before the answer is given, so a request answered with false still
    // leaves its entry.
    bool ShowNews(QString nick) override {
        calls << QStringLiteral("ShowNews:") + nick;
        return newsLoaded;
    }
    void LoadSettings() override { calls << QStringLiteral("LoadSettings"); }
    void ReloadThisUI(QString args) override { calls << QStringLiteral("ReloadThisUI:") + args; }
    void RefreshThisUI() override { calls << QStringLiteral("RefreshThisUI"); }
};

// Gives null both when no page has this id and when the page is of another type. Tests use the
// null result to check that a slot made no window.
SideWindowRecorder* WindowRecorder(int pageId) {
    return dynamic_cast<SideWindowRecorder*>(Manager()->GetPageMember(pageId));
}

// A missing window and a window without calls both give an empty list, so a test that must tell
// them apart has to look at WindowRecorder first.
QStringList CallsOf(int pageId) {
    SideWindowRecorder* window = WindowRecorder(pageId);
    return window ? window->calls : QStringList();
}

// Recording stand-ins of the task, my-albums and album top pages: "page:operation:arguments".
class TasksPage : public IF_MainPageTasks {
public:
    // The log is borrowed from the test and must outlive the page. Because several pages write
    // into the same list, the order of calls across pages can be compared too.
    explicit TasksPage(QStringList* log) : m_log(log) {}
    void ShowSubPage(int id) override { *m_log << QStringLiteral("315:ShowSubPage:%1").arg(id); }
    void ShowProjectList(int id) override { *m_log << QStringLiteral("315:ShowProjectList:%1").arg(id); }
    void ShowProjectComponent(int project, int component) override {
        *m_log << QStringLiteral("315:ShowProjectComponent:%1,%2").arg(project).arg(component);
    }

private:
    QStringList* m_log;
};

class AlbumsPage : public IF_MainPageCollections {
public:
    explicit AlbumsPage(QStringList* log) : m_log(log) {}
    // Leaves no log entry, like slot_item_Finishedloading below, so an expected list says nothing
    // about whether either was called.
    void ShowIndexPage() override {}
    void SwitchPage(int subPage) override { *m_log << QStringLiteral("316:SwitchPage:%1").arg(subPage); }
    void slot_item_Finishedloading(int, bool) override {}

private:
    QStringList* m_log;
};

class TopPage : public IF_TopPageIndexCollections {
public:
    explicit TopPage(QStringList* log) : m_log(log) {}
    // The bool is formatted as a number, so ShowTopPage(false) is logged as "90001:ShowTopPage:0".
    void ShowTopPage(bool show) override { *m_log << QStringLiteral("90001:ShowTopPage:%1").arg(show); }
    void ShowSearch(QString keywords, int tagId) override {
        *m_log << QStringLiteral("90001:ShowSearch:%1,%2").arg(keywords).arg(tagId);
    }

private:
    QStringList* m_log;
};

// The side windows the show slots make on first use.
const QList<int> kSideWindows = {5, 7, 9, 10, 11, 12, 13};

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around every test function and every
// data row. Helpers must stay outside the private slots section, or Qt Test would try to run them
// as tests.
class TestShowSlots : public ServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_container;
    // Holds page calls and the test's own observations in the order they were added. The slot test
    // compares the whole list, so a surplus entry fails as surely as a missing one.
    QStringList m_log;
    // Owned by the test and deleted by hand in cleanup(), unlike the pages, which go with
    // m_container.
    fake::MainWindow* m_mainWindow = nullptr;
    // Owned by m_container through Register, so it must not be deleted directly and is valid only
    // between init() and cleanup().
    fake::MainMiddle* m_middle = nullptr;

    // The channel: the test stands on 8833, as another program would, so the client listens on 8838.
    QUdpSocket m_holder;
    // Becomes true only when the bind, the client's port number and a probe datagram have all
    // worked out; otherwise the channel tests skip.
    bool m_channelUp = false;
    QTemporaryDir m_files;

    template <typename T, typename... Args> T* Register(int pageId, Args&&... args) {
        T* widget = new T(std::forward<Args>(args)...);
        if (!widget->parent())
            widget->setParent(m_container);
        // setParent hides a widget, so show has to come after it. The widget then counts as
        // visible because init() has already shown the container.
        widget->show();
        Manager()->RegisterPage(widget, pageId);
        return widget;
    }

    // Sends one datagram to the client from a socket of this process and waits until the page manager has
    // handled it.
    bool SendToClient(const QByteArray& bytes) {
        // The spy is created before the send, so a signal that comes early is still counted.
        QSignalSpy taken(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        QUdpSocket sender;
        if (sender.writeDatagram(bytes, QHostAddress::LocalHost, Twins_Process_Caller::kSecondPort) < 0)
            return false;
        // Runs the event loop until the client reports the datagram, or gives up after
        // StateWaitMs.
        if (!taken.wait(StateWaitMs()))
            return false;
        // Delivers the calls queued for the manager right now, so their effects are in place when
        // this returns, without running the posted events of other objects.
        QCoreApplication::sendPostedEvents(Manager(), QEvent::MetaCall);
        return true;
    }

    QString FilePath(const QString& name) const { return m_files.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        QVERIFY(m_files.isValid());
        RegisterTransferRoles();
        Manager()->Init();
        // One maker serves all seven names because the page id arrives as an argument. The names
        // have to match those the manager asks for, or a show slot would find no maker.
        for (const char* name :
             {"PushMwssageWidget", "HotNewsWindow", "WindowUserSetting", "WindowUserNewsBox",
              "WindowUploadModel", "WindowUE4UploadTool", "WindowUE4UploadMatTool"})
            IF_WidgetMaker::Register(QLatin1String(name), [](QWidget* parent, int pageId) -> QWidget* {
                return new SideWindowRecorder(parent, pageId);
            });

        // DontShareAddress makes the bind fail when another program holds the port, instead of
        // sharing it. The client starts listening only after the test holds the first port, which
        // pushes it to the second one; if the bind fails, m_channelUp stays false.
        if (m_holder.bind(QHostAddress::LocalHost, Twins_Process_Caller::kFirstPort,
                          QAbstractSocket::DontShareAddress)) {
            Twins_Process_Caller::Instance()->Listen();
            // The channel answers only when it holds 8838; another program may hold it instead.
            QSignalSpy taken(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
            QUdpSocket probe;
            probe.writeDatagram("probe", QHostAddress::LocalHost, Twins_Process_Caller::kSecondPort);
            // The socket is looked up as a child of the caller and may be null. The port is
            // compared before the wait, so no time is spent waiting when the client did not get
            // the second port.
            const auto* socket = Twins_Process_Caller::Instance()->findChild<QUdpSocket*>();
            m_channelUp = socket && socket->localPort() == Twins_Process_Caller::kSecondPort &&
                          taken.wait(StateWaitMs());
            // Lets the manager finish with the probe text here, so that it does not run into the
            // first test.
            QCoreApplication::sendPostedEvents(Manager(), QEvent::MetaCall);
        }

        // Each file holds a single byte, so the upload rows turn on existence and suffix rather
        // than on real content. "thumb.JPEG" covers a suffix in capitals, and "gone.max" is left
        // out on purpose for the missing-model row.
        for (const char* name : {"model.max", "thumb.png", "thumb.JPEG", "model.txt"}) {
            QFile file(FilePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // Carries a model's suffix but is a folder, so a check of the name alone would let it
        // through.
        QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("folder.max")));
    }

    void init() {
        ForgetLastTest();
        Drain();
        // Cleared only after the leftovers of the last test are drained, so nothing they logged
        // counts for the new one.
        m_log.clear();
        m_container = new QWidget;
        m_container->resize(400, 300);
        m_container->show();
        // Set again for each test because the collect actions below switch the source between 2
        // and 3.
        Manager()->SetLoginSource(3);
        m_mainWindow = new fake::MainWindow;
        Manager()->SetMainWidget(m_mainWindow);
        m_middle = Register<fake::MainMiddle>(3);
        Register<fake::MiniMiddle>(602, &m_log, m_container.data());
        // Each test starts without side windows, so that it sees the first show.
        for (int id : kSideWindows)
            delete Manager()->GetPageMember(id);
    }

    // The order matters: the pages are taken from the manager before the container deletes them,
    // and the main widget is unset before it is deleted, so the manager is not left with pointers
    // to dead widgets. The last call delivers what is still posted, so that it does not spill into
    // the next test.
    void cleanup() {
        Manager()->ClearPages();
        delete m_container; // with the main middle
        Manager()->SetMainWidget(nullptr);
        delete m_mainWindow;
        m_mainWindow = nullptr;
        QCoreApplication::sendPostedEvents();
    }

    // ---- Show slots ----

    void slotsReachTheirWindowOrPage_data() {
        // The action is a key of the map in the test function, and an unknown key fails the row
        // with its name.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("news box: first click shows, second hides")
            << "news twice" << QStringList{"visible:1", "visible:0"};
        QTest::newRow("album page 0 opens the unfiled models")
            << "album 0" << QStringList{"316 shown", "301 hidden", "middle:noalbum"};
        QTest::newRow("album page 12 only shows the page")
            << "album 12" << QStringList{"316 shown", "301 hidden"};
        // This row and the next two vary one input at a time: source 2 with business gives the
        // popup, while source 3 with business and source 2 without it both give the form
        // "collections:1".
        QTest::newRow("Interior business user collects into the group popup")
            << "collect 2 biz" << QStringList{"gather:77", "front:PopupGroupModelsUpload,collect"};
        QTest::newRow("Generic business user gets the gather form")
            << "collect 3 biz" << QStringList{"gather:77", "collections:1"};
        QTest::newRow("Interior user without business gets the gather form")
            << "collect 2" << QStringList{"gather:77", "collections:1"};
        QTest::newRow("side windows are made once and refreshed at every show")
            << "settings twice"
            << QStringList{"same window", "visible:1", "9:LoadSettings", "9:LoadSettings"};
        QTest::newRow("upload windows: the model with its text, the UE4 tools refreshed")
            << "uploads"
            << QStringList{"11:ReloadThisUI:", "12:RefreshThisUI", "13:RefreshThisUI", "visible:1"};
        QTest::newRow("pushed messages: the manager does not show the toast itself")
            << "push" << QStringList{"visible:0"};
        QTest::newRow("task page routing")
            << "tasks"
            << QStringList{"315:ShowSubPage:31502", "315:ShowProjectList:-1", "315:ShowProjectComponent:7,9"};
        QTest::newRow("album pages and forms") << "albums" << QStringList{"316:SwitchPage:31603",
                                                                          "90001:ShowTopPage:0",
                                                                          "90001:ShowSearch:椅子,5",
                                                                          "collections:2",
                                                                          "tags:1",
                                                                          "tags:2",
                                                                          "middle:collections",
                                                                          "middle:back",
                                                                          "middle:tasks:0"};
        QTest::newRow("signals the album pages listen to")
            << "signals" << QStringList{"switch:31601", "refresh:12", "collected:77", "title:709,我的上传"};
    }
    void slotsReachTheirWindowOrPage() {
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QSignalSpy front(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        // Reads the page without a null check, so it may be used only after a slot that makes the
        // window. The bool is logged as 1 or 0.
        const auto visible = [this](int id) {
            m_log << QStringLiteral("visible:%1").arg(Manager()->GetPageMember(id)->isVisible());
        };
        const auto calls = [this](int id) {
            for (const QString& call : CallsOf(id))
                m_log << QStringLiteral("%1:%2").arg(id).arg(call);
        };
        // Signs in with the given source and business flag, then collects model 77. The sign-in
        // must come first because the slot's choice depends on it. A failed QVERIFY in here leaves
        // only the lambda; the row then fails again at the final comparison.
        const auto collect = [this, &front](int source, bool biz) {
            Manager()->SetLoginSource(source);
            service.setReply(
                "/design/clogin/",
                TestService::Reply::json(QStringLiteral("{\"status\":1,\"token\":\"t\",\"nickname\":"
                                                        "\"n\",\"is_biz_user\":%1}")
                                             .arg(biz ? "true" : "false")
                                             .toUtf8()));
            Login2_DataDriver::Instance()->SetLoginMode(source);
            QVERIFY(OnWorker([&] {
                return Login_DataDriver::Instance()->DoLogin(QStringLiteral("n"), QStringLiteral("pw"));
            }));
            Manager()->Slot_GatherCollection(77);
            m_log << QStringLiteral("gather:%1").arg(Cache_DataDriver::Instance()->GetGatherModelId());
            // The id stays in the shared cache, so it is put back to 0 once read; otherwise a
            // later row could log 77 without the slot having stored it.
            Cache_DataDriver::Instance()->SetGatherModelId(0);
            // The spy was created before the action ran, so it holds each emission. Passing both
            // texts to one arg call fills them in a single pass, so a percent sign in the first
            // cannot swallow the second.
            for (const QList<QVariant>& call : std::as_const(front))
                m_log << QStringLiteral("front:%1,%2").arg(call.at(0).toString(), call.at(1).toString());
            m_log << m_middle->forms;
        };
        // The lambdas capture locals by reference, which is fine because the chosen one runs
        // before this function returns. The others are built but not run.
        const QMap<QString, std::function<void()>> actions = {
            {"news twice",
             [&] {
                 Manager()->Slot_user_news_box_show();
                 visible(10);
                 Manager()->Slot_user_news_box_show();
                 visible(10);
                 // Adds nothing when the window got no calls. The expected list has no "10:"
                 // entry, so the row also checks that the toggle calls none of the recorded
                 // operations.
                 calls(10);
             }},
            {"album 0",
             [&] {
                 QWidget* albums = Register<QWidget>(316, m_container.data());
                 QWidget* category = Register<QWidget>(301, m_container.data());
                 // Hidden beforehand, so "316 shown" can only come from the slot. The category
                 // page was shown by Register, so "301 hidden" needs the slot as well.
                 albums->hide();
                 Manager()->Slot_show_album_page(0);
                 // The slot has already logged "middle:noalbum" by now. Putting 301 in front and
                 // then 316 in front of that gives "316 shown", "301 hidden", "middle:noalbum".
                 m_log.prepend(QStringLiteral("301 %1").arg(category->isHidden() ? "hidden" : "shown"));
                 m_log.prepend(QStringLiteral("316 %1").arg(albums->isHidden() ? "hidden" : "shown"));
             }},
            {"album 12",
             [&] {
                 QWidget* albums = Register<QWidget>(316, m_container.data());
                 QWidget* category = Register<QWidget>(301, m_container.data());
                 albums->hide();
                 // No "middle:" entry is expected here, so the row fails if page 12 opens the
                 // unfiled models as page 0 does.
                 Manager()->Slot_show_album_page(12);
                 m_log.prepend(QStringLiteral("301 %1").arg(category->isHidden() ? "hidden" : "shown"));
                 m_log.prepend(QStringLiteral("316 %1").arg(albums->isHidden() ? "hidden" : "shown"));
             }},
            {"collect 2 biz", [&] { collect(2, true); }},
            {"collect 3 biz", [&] { collect(3, true); }},
            {"collect 2", [&] { collect(2, false); }},
            {"settings twice",
             [&] {
                 Manager()->Slot_user_setting_box_show();
                 QWidget* first = Manager()->GetPageMember(9);
                 Manager()->Slot_user_setting_box_show();
                 // The first pointer is checked for null because two missing windows would also
                 // compare equal.
                 m_log << QString::fromLatin1(first && first == Manager()->GetPageMember(9) ? "same window"
                                                                                            : "new window");
                 visible(9);
                 calls(9);
             }},
            {"uploads",
             [&] {
                 Manager()->Slot_user_upload_model_show(QString());
                 Manager()->Slot_ue4_upload_tool_show();
                 Manager()->Slot_ue4_upload_mat_tool_show();
                 // Each window keeps its own list, so the entries come out by id and not by time.
                 // Only window 13 is checked for visibility.
                 for (int id : {11, 12, 13})
                     calls(id);
                 visible(13);
             }},
            {"push",
             [&] {
                 Manager()->Slot_push_message_box_show();
                 calls(5);
                 // Reading the page proves that the window was made, and "visible:0" that the
                 // manager left it hidden.
                 visible(5);
             }},
            {"tasks",
             [&] {
                 Register<TasksPage>(315, &m_log);
                 Manager()->Slot_main_tmp_page_switch(31502);
                 Manager()->Slot_load_my_task_project(-1);
                 Manager()->Slot_load_my_task_component(7, 9);
             }},
            {"albums",
             [&] {
                 Register<AlbumsPage>(316, &m_log);
                 Register<TopPage>(90001, &m_log);
                 Manager()->Slot_my_collections_page_switch(31603);
                 Manager()->Slot_ShowTopAlbum(false);
                 Manager()->Slot_ShowTopAlbumToSearch(QStringLiteral("椅子"), 5);
                 Manager()->Slot_ShowTheCollectionsPopForm(2);
                 Manager()->Slot_ShowTagsForm(1);
                 Manager()->Slot_TagsPage_Switch(2);
                 // The form entries are kept apart in the fake middle and copied here:
                 // "collections:2", "tags:1", "tags:2". Copying them before the last three slots
                 // keeps them ahead of the "middle:" entries, which those slots write to m_log
                 // directly.
                 m_log << m_middle->forms;
                 Manager()->Slot_refresh_my_tags_list_on_mini_main();
                 Manager()->Slot_return_album_toplist();
                 Manager()->Slot_refresh_my_task_list_on_mini_main();
             }},
            {"signals",
             [&] {
                 // A spy counts only what is emitted after it is created, so all four come before
                 // the slots. Their results are logged signal by signal, not in order of time.
                 QSignalSpy switched(Manager(), &UiDriverManager::Signal_MainMyCollectionsSwitchPage);
                 QSignalSpy refreshed(Manager(), &UiDriverManager::Signal_Refresh_AlbumObjectsPage);
                 QSignalSpy collected(Manager(), &UiDriverManager::signal_collect_a_object);
                 QSignalSpy titled(Manager(), &UiDriverManager::Signal_Update_Page_Title);
                 Manager()->Slot_CollectionPage_Switch(31601);
                 Manager()->Slot_Refresh_AlbumObjectsPage(12);
                 Manager()->Slot_CollectedSucc(77);
                 Manager()->EmitUpdatePageTitle(709, QStringLiteral("我的上传"));
                 for (const auto& call : std::as_const(switched))
                     m_log << QStringLiteral("switch:%1").arg(call.at(0).toInt());
                 for (const auto& call : std::as_const(refreshed))
                     m_log << QStringLiteral("refresh:%1").arg(call.at(0).toInt());
                 for (const auto& call : std::as_const(collected))
                     m_log << QStringLiteral("collected:%1").arg(call.at(0).toInt());
                 for (const auto& call : std::as_const(titled))
                     m_log
                         << QStringLiteral("title:%1,%2").arg(call.at(0).toInt()).arg(call.at(1).toString());
             }},
        };
        // Without this check an unknown key would give an empty std::function, and calling that
        // throws.
        QVERIFY2(actions.contains(action), qPrintable(action));
        actions.value(action)();
        QCOMPARE(m_log, expected);
    }

    // A hot-news page that cannot load is asked for again three times, later each time, then no more until
    // the next sign-in; a page that loads is shown.
    void hotNewsRetriesAreBounded() {
        // This first show makes the window, which has to exist before it can be told to fail. It
        // is then hidden and the leftovers are drained, so the loop starts from a known state.
        Manager()->Slot_hot_news_box_show();
        SideWindowRecorder* news = WindowRecorder(7);
        QVERIFY(news);
        news->newsLoaded = false;
        news->hide();
        Drain();

        QStringList sleeps;
        // Five failed shows are tried. The first three each leave a request with code 500, with
        // sleeps of 0, 10 and 30; the fourth and fifth leave none, so the list stops at three
        // entries.
        for (int answer = 0; answer < 5; ++answer) {
            Manager()->Slot_hot_news_box_show();
            if (Dispatcher()->PendingCodes().contains(500)) {
                sleeps << Arg(500, QStringLiteral("sleep"));
                // Empties the queue, so the next look at the pending codes sees only what the next
                // show adds.
                Drain();
            }
        }
        QCOMPARE(sleeps, (QStringList{"0", "10", "30"}));
        QVERIFY(news->isHidden());

        news->newsLoaded = true;
        Manager()->Slot_hot_news_box_show(true);
        QVERIFY(news->isHidden()); // silent: loaded, not shown
        Manager()->Slot_hot_news_box_show_no_delay();
        QVERIFY(news->isVisible());
        // After a successful load no further request may be waiting.
        QVERIFY(!Dispatcher()->PendingCodes().contains(500));
    }

    // The news window the client shows by itself (code 500) is made on one turn, asked for its page on a later
    // one and brought up on a third, as the column's button brings it up.
    void hotNewsTheClientShowsComesInTurns() {
        // The flag belongs to the manager and outlives the test, so the old value is kept and put
        // back at the end.
        const bool ready = Manager()->IsEditionReady();
        Manager()->SetEditionReady(true);
        emit AllDataDriverManager::Instance()->signal_data_refreshed_answer_to_ui(500);
        SideWindowRecorder* news = WindowRecorder(7);
        QVERIFY(news);
        // Nothing has run the event loop since the emit, so these two checks see the first turn
        // alone: the window exists, but it has not been asked for its page or shown.
        QVERIFY(news->calls.isEmpty());
        QVERIFY(news->isHidden());
        // Runs the event loop until the later turns have happened. Exactly one ShowNews call may
        // have been made by then.
        QTRY_VERIFY(news->isVisible());
        QCOMPARE(news->calls.size(), 1);
        QVERIFY(news->calls.first().startsWith(QStringLiteral("ShowNews:")));
        Manager()->SetEditionReady(ready);
    }

    void interiorLoginTipSignsOutToTheInteriorSource() {
        // Signs in first, so that the check for being signed out at the end proves the tip ended a
        // session.
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("demo"), QStringLiteral("pw"));
        }));
        Login2_DataDriver::Instance()->SetLoginMode(3);
        Manager()->ShowInteriorLoginTip();
        QCOMPARE(Login2_DataDriver::Instance()->GetLoginSource(), 2);
        QVERIFY(Manager()->GetPageMember(4));
        QVERIFY(!Login_DataDriver::Instance()->IsSignedIn());
        // The balloon is queued to the manager, so it is delivered here before the main window's
        // list is read.
        QCoreApplication::sendPostedEvents(Manager());
        QCOMPARE(m_mainWindow->balloons,
                 QStringList{QStringLiteral("2|Vuzuduzi_温馨提示:|请点击【登录】， 开启【室内版】")});
    }

    // ---- The single-instance channel ----

    void datagramsRaiseOrOpenTheUploadWindow_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("raises");
        QTest::addColumn<bool>("uploads");
        // Four parts separated by commas, with the model path third and the picture path fourth.
        const QString upload = QStringLiteral("[0,max2017,%1,%2]");
        QTest::newRow("second start without arguments") << "show cmd from twins call|" << true << false;
        QTest::newRow("show window") << "[{\"cmd\":0}]" << true << false;
        QTest::newRow("show window inside other text") << "x[{\"cmd\":0}]x" << true << false;
        QTest::newRow("plug-in call leaves the window")
            << "show cmd from twins call|/external|su" << false << false;
        QTest::newRow("upload of a model and its picture")
            << upload.arg(FilePath("model.max"), FilePath("thumb.png")) << false << true;
        QTest::newRow("upload with a JPEG picture")
            << upload.arg(FilePath("model.max"), FilePath("thumb.JPEG")) << false << true;
        QTest::newRow("missing model")
            << upload.arg(FilePath("gone.max"), FilePath("thumb.png")) << false << false;
        QTest::newRow("wrong model suffix")
            << upload.arg(FilePath("model.txt"), FilePath("thumb.png")) << false << false;
        QTest::newRow("picture that is a model")
            << upload.arg(FilePath("model.max"), FilePath("model.max")) << false << false;
        QTest::newRow("folder named as a model")
            << upload.arg(FilePath("folder.max"), FilePath("thumb.png")) << false << false;
        // Both files are valid here, so the number of parts is what gets the message dropped.
        QTest::newRow("too few parts")
            << QStringLiteral("[%1,%2]").arg(FilePath("model.max"), FilePath("thumb.png")) << false << false;
        QTest::newRow("over-long datagram")
            << QStringLiteral("[0,max2017,%1,%2,%3]")
                   .arg(FilePath("model.max"), FilePath("thumb.png"), QString(4100, QLatin1Char('n')))
            << false << false;
        // The opening text is the one that raises the window in the first row; the 4100 letters
        // after it make the difference.
        QTest::newRow("over-long second start")
            << QStringLiteral("show cmd from twins call|") + QString(4100, QLatin1Char('a')) << false
            << false;
    }
    void datagramsRaiseOrOpenTheUploadWindow() {
        QFETCH(QString, message);
        QFETCH(bool, raises);
        QFETCH(bool, uploads);
        if (!m_channelUp)
            QSKIP("the channel's ports are held by another program on this machine");
        // Taken before the send, so only log lines written for this row are examined.
        const qint64 logStart = LogSize();
        QVERIFY(SendToClient(message.toUtf8()));
        // The fake main window is new for each row, so its list starts empty, and one raise leaves
        // the single value 3.
        QCOMPARE(m_mainWindow->activations, raises ? QList<int>{3} : QList<int>{});
        SideWindowRecorder* window = WindowRecorder(11);
        if (uploads) {
            QVERIFY(window);
            // The window gets the whole message, brackets included, not just the two paths.
            QCOMPARE(window->calls, QStringList{QStringLiteral("ReloadThisUI:") + message});
            QVERIFY(window->isVisible());
        } else {
            QVERIFY(!window);
        }
        // A dropped text is logged without what it held.
        const QString log = LogFrom(logStart);
        // Holds for accepted uploads as well: every path in the rows starts with this folder, so
        // logging any of them would show here.
        QVERIFY(!log.contains(m_files.path()));
        // A warning is required only for dropped texts that are not command lines; the plug-in row
        // and the over-long second start are exempt.
        if (!raises && !uploads && !message.contains(QLatin1String("show cmd")))
            QVERIFY(log.contains(QStringLiteral("[Warn]")));
    }

    // The SketchUp plug-in's request is answered with a result file and a notice on its port; command lines
    // of any other form run nothing.
    void pluginCommandLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("raises");
        const QString prefix = QStringLiteral("show cmd from twins call|");
        // Split at the bars, part 0 is the opening text, part 1 "/external", part 2 "su" and part
        // 3 "1#getLocalModelList". The next rows each break one piece of this form.
        QTest::newRow("the plug-in's request")
            << prefix + "/external|su|1#getLocalModelList" << true << false;
        QTest::newRow("no command") << prefix + "/external|su" << false << false;
        QTest::newRow("code 2") << prefix + "/external|su|2#getLocalModelList" << false << false;
        QTest::newRow("no #") << prefix + "/external|su|getLocalModelList" << false << false;
        QTest::newRow("code not a number") << prefix + "/external|su|x#getLocalModelList" << false << false;
        // The extra "|x" keeps four parts, so the row differs from the accepted form by where the
        // marker stands, not by the count.
        QTest::newRow("marker as part 0") << "/external|su|1#getLocalModelList|x" << false << false;
        // Same command, but with "max" in place of "su": it is not answered, and the main window
        // is raised instead.
        QTest::newRow("not from SketchUp") << prefix + "/external|max|1#getLocalModelList" << false << true;
    }
    void pluginCommandLines() {
        QFETCH(QString, line);
        QFETCH(bool, answered);
        QFETCH(bool, raises);
        if (!m_channelUp)
            QSKIP("the channel's ports are held by another program on this machine");
        QUdpSocket plugin;
        // The test takes the plug-in's port itself in order to receive the notice, and skips if it
        // cannot have the port alone.
        if (!plugin.bind(QHostAddress::LocalHost, 13333, QAbstractSocket::DontShareAddress))
            QSKIP("port 13333 is in use by another program on this machine");
        // Removes the results of earlier rows, so the counts of 1 and 0 below belong to this row.
        SK_PluginCaller::Instance()->ClearDataDir();
        const QDir results(SK_PluginCaller::ResultFolder());

        // A command line from elsewhere than a second start (the replay after sign-in) goes to the handler.
        if (line.startsWith(QLatin1String("show cmd")))
            QVERIFY(SendToClient(line.toUtf8()));
        else
            Manager()->slot_external_msg_handler(line);
        QCOMPARE(m_mainWindow->activations, raises ? QList<int>{3} : QList<int>{});
        if (answered) {
            QTRY_VERIFY(plugin.hasPendingDatagrams());
            // The result file must land below the test's own home folder, not in the documents of
            // whoever runs the test.
            QVERIFY(results.absolutePath().startsWith(home.path() + QStringLiteral("/Documents/KIV/data")));
            QCOMPARE(results.entryList(QDir::Files).size(), 1);
        } else {
            // Gives a wrongly sent notice one turn of the event loop to arrive before its absence
            // is checked.
            QCoreApplication::processEvents();
            QVERIFY(!plugin.hasPendingDatagrams());
            QCOMPARE(results.entryList(QDir::Files).size(), 0);
        }
    }
};

QTEST_MAIN(TestShowSlots)
#include "tst_showslots.moc"
