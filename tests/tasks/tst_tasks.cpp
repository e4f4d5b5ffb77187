// The team task pages: page 315 with its project page, component page and the two choosers, driven
// through the page manager against the test service's team-project routes.
#include "C_TextButton.h"
#include "Cache_DataDriver.h"
#include "DialogOverHeldCall.h"
#include "EndpointConstants.h"
#include "HeldReplyClick.h"
#include "IF_FileChooser.h"
#include "IF_WidgetMaker.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Launcher.h"
#include "MainPageTasks.h"
#include "MainPageTasksComponent.h"
#include "MainPageTasksIndex.h"
#include "MainPageTasksSelectStatus.h"
#include "MainPageTasksSubuserListview.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_Switchable.h"
#include "My_button.h"
#include "OnWorker.h"
#include "PageRegistry.h"
#include "PageTasksComponent_RowItem.h"
#include "PageTasksComponent_ViewTable.h"
#include "PageTasksIndex_RowItem.h"
#include "PageTasksIndex_ViewTable.h"
#include "RecordingFileChooser.h"
#include "RecordingLauncher.h"
#include "RegisterAlbumMakers.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "TaskPictures.h"
#include "TeamProjectService.h"
#include "UiDriverManager.h"
#include "Ui_ButtonLoadingNow.h"
#include "Ui_LongTxtEditer.h"
#include "UserProjectRecord.h"
#include "WorkerCallsSettled.h"
#include "ZB_Stting.h"

#include <QBuffer>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <functional>

namespace {

// A creator id for projects that belong to somebody else. It has to differ from kUserId, or the
// rows about another user's project would quietly get the creator's rights.
constexpr int kOtherUser = 2002;
// TaskTips compares this with the title of a tray message character by character, so a change of
// the title in the pages has to be made here too; otherwise the lists of tips come back empty.
const QString kTaskTitle = QStringLiteral("Vuzuduzi_我的任务:");

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

Kiv_UserProject_DataDriver* Driver() {
    return Kiv_UserProject_DataDriver::Instance();
}

// A file chooser that also notes, at each dialog, what the test wants to know at that moment.
class ProbingFileChooser : public RecordingFileChooser {
public:
    // Runs while the caller is still inside ChooseFile, which is how a test can look at a button
    // at the moment of the dialog. It may be empty. Tests put lambdas here that hold references to
    // their locals, so init() empties it before the next test.
    std::function<void()> onDialog;
    QString ChooseFile(const QString& caption, const QString& startFolder, const QString& filter,
                       QObject* asker = nullptr) override {
        if (onDialog)
            onDialog();
        return RecordingFileChooser::ChooseFile(caption, startFolder, filter, asker);
    }
};

// Encodes a real 16 x 16 PNG in memory. The bytes have to be decodable, because componentTiles
// waits until the labels hold a pixmap made from them.
QByteArray PngBytes(const QColor& color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The flag is stored as the text "1" or "0", the form in which the item list carries its values;
// nothing else is set, since the order of versions is tested by id and flag alone.
UserProjectRecord Version(int id, bool isDefault) {
    UserProjectRecord record;
    record.SetId(id);
    record.SetItemList(
        {{QStringLiteral("is_default"), isDefault ? QStringLiteral("1") : QStringLiteral("0")}});
    return record;
}

// Moves the mouse onto a tile as far as the tile can tell.
void Enter(QWidget* widget) {
    // sendEvent delivers the event before it returns, so a test may check what the tile shows on
    // the very next line. The real cursor stays where it is.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
}

// A label's text without the underline a text link wears under the mouse.
QString Caption(QLabel* label) {
    // text() hands out a copy, so the label itself keeps its underline. Without this step a
    // comparison would depend on whether the mouse was last seen over the link.
    return label->text().remove(QStringLiteral("<u>")).remove(QStringLiteral("</u>"));
}

// Keeps the order of the rows, because the tests compare the sequence of tiles and not just which
// ones are there.
QStringList ObjectNames(const std::list<QWidget*>& rows) {
    QStringList names;
    for (QWidget* row : rows)
        names << row->objectName();
    return names;
}

} // namespace

// Each test seeds the service's store through team, opens a page through the page manager, clicks
// widgets found by object name and then compares three things: the widgets, the service's request
// log and the stored project data. Replies arrive off the GUI thread, so checks that depend on
// them wait with WorkerCallsSettled or a QTRY macro. init() builds a new page for each data row,
// but nothing here empties team between rows, so tests look at the ids of their own Fixture and
// not at totals from zero.
class TestTasks : public SignedInServiceTest {
    Q_OBJECT

    TeamProjectService team;
    // The chooser and the launcher are registered by address in initTestCase and withdrawn in
    // cleanupTestCase, so they have to live as long as the test object.
    ProbingFileChooser chooser;
    RecordingLauncher launcher;
    // Shared by all tests of the run, which is why the folders and models made below carry the
    // project id in their names, such as "sync5" or "new5.skp".
    QTemporaryDir work;
    // Becomes null by itself if the widget is destroyed elsewhere, so the delete in cleanup()
    // cannot meet a dangling pointer.
    QPointer<QWidget> container;
    MainPageTasks* page = nullptr;
    QSignalSpy* tips = nullptr;
    // Grows over the whole run and is not reset in init(). Pictures are cached under their bare
    // file name, so two versions with the same number would share one cache file, and the count of
    // picture requests in componentTiles would come out too low.
    int pictureCount = 0;

    // A project of three components (the main one, "墙体" with two versions, "屋顶" without any), each
    // version with its file and picture on the static role; the creator is the signed-in user unless
    // given.
    struct Fixture {
        int project = 0;
        int main = 0;
        int walls = 0;
        int roof = 0;
        int mainFile = 0;
        int wallsOld = 0;
        int wallsDefault = 0;
    };
    // Writes straight into the service's store. The pages learn of the project when OpenProject
    // fetches it, so changes to the fixture that a test wants shown have to be made before that
    // call.
    Fixture MakeProject(const QString& title, int status = 0, int creator = kUserId) {
        Fixture f;
        f.project = team.addProject(title, status, QStringLiteral("介绍"));
        team.setProjectCreator(f.project, creator, creator == kUserId ? "demo" : "other");
        f.main = team.addComponent(f.project, QStringLiteral("主体"), 1);
        f.walls = team.addComponent(f.project, QStringLiteral("墙体"), 0);
        f.roof = team.addComponent(f.project, QStringLiteral("屋顶"), 0);
        f.mainFile = AddVersion(f.main, true);
        // The older version is added first and is not the default, so the shown order, default
        // first, differs from the order of creation and a list that merely follows the ids is
        // caught.
        f.wallsOld = AddVersion(f.walls, false);
        f.wallsDefault = AddVersion(f.walls, true);
        return f;
    }
    int AddVersion(int component, bool isDefault) {
        // For component 7 and a counter that stood at 2 this gives "t7/3", hence the model
        // "t7/3.skp" and the picture "t7/3.png", which is later cached as "3.png".
        const QString at = QStringLiteral("t%1/%2").arg(component).arg(++pictureCount);
        return team.addFile(component, at + ".skp", "SKP-" + at.toUtf8(), at + ".png", PngBytes(Qt::blue),
                            isDefault ? 1 : 0);
    }

    MainPageTasksIndex* ProjectPage() const { return page->GetProjectPage(); }
    MainPageTasksComponent* ComponentPage() const { return page->GetComponentPage(); }
    // Searches the whole tree below the parent and returns null when no widget has that type and
    // name. Click() checks for null; a member called directly on the result does not.
    template <typename T> static T* Child(QWidget* parent, const char* name) {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }

    // As the mini task list does: the project fetched, then opened through the page manager.
    bool OpenProject(int project) {
        // The fetch runs on a worker and its result is handed back here, so a failed fetch ends
        // the helper before the page manager is asked to show anything.
        if (!OnWorker([&] { return Driver()->ApiGetProject(project); }))
            return false;
        Manager()->Slot_load_my_task_project(project);
        // Read without waiting: the slot has to have brought the project page to the front by the
        // time it returns.
        return ProjectPage()->isVisible();
    }
    // The component page shows once its load has come back.
    bool OpenComponent(int project, int component) {
        Manager()->Slot_load_my_task_component(project, component);
        // The order matters: the first operand waits for the worker calls to finish, and only then
        // does the visibility mean anything. Asked the other way round, it would still see the
        // project page in front.
        return WorkerCallsSettled() && ComponentPage()->isVisible();
    }

    // Picks the texts of the tray messages that carry the task title, in the order they were
    // shown. Argument 1 of the signal is the title and argument 2 the text; tips with other titles
    // are left out.
    QStringList TaskTips() const {
        QStringList texts;
        for (const QList<QVariant>& tip : *tips)
            if (tip.value(1).toString() == kTaskTitle)
                texts << tip.value(2).toString();
        return texts;
    }

    // Looks through the requests logged since the last clearRequests() and matches method and path
    // exactly, so a request for a longer path below the same address does not count.
    QList<TestService::Request> Requests(const QByteArray& method, const QByteArray& path) const {
        QList<TestService::Request> out;
        for (const TestService::Request& r : service.requests())
            if (r.method == method && r.path == path)
                out << r;
        return out;
    }
    QByteArray ProjectPath(int project) const { return "/design/prj/api/" + QByteArray::number(project); }

    // Reads the rows anew at each call, which lets QTRY_COMPARE repeat it until a reload has
    // replaced the tiles.
    QStringList VersionTiles() {
        auto* list = Child<PageTasksComponent_ViewTable>(ComponentPage(), "versionList");
        return ObjectNames(list->Rows());
    }
    QString VersionName(int id) const { return QStringLiteral("version_%1").arg(id); }

    static void Click(QWidget* widget) {
        // A failed QVERIFY returns from Click() alone. The failure is recorded, but the calling
        // test goes on with its next line, so later failures in the same test may just follow from
        // this one.
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    }

private slots:
    void initTestCase() {
        // When a check in initTestCase fails, Qt Test runs none of the test functions, so a
        // temporary folder that could not be made shows up here and not as odd failures of the
        // file tests.
        QVERIFY(work.isValid());
        RegisterTransferRoles();
        QVERIFY(EnterSignedIn());
        team.install(service);
        Manager()->Init();
        // After Init, which registers the real dialogs.
        IF_FileChooser::Register(&chooser);
        // From here on, addresses and folders to be opened are noted in launcher.urls.
        Launcher::Install(&launcher);
        RegisterAlbumMakers();
    }

    void cleanupTestCase() {
        // The registrations hold addresses of members of this object and would dangle once it is
        // gone.
        IF_FileChooser::Register(nullptr);
        Launcher::Install(nullptr);
    }

    void init() {
        container = new QWidget;
        container->resize(1000, 700);
        page = qobject_cast<MainPageTasks*>(
            IF_WidgetMaker::Make(QStringLiteral("MainPageTasks"), container, 315));
        // If the maker returned null or another type, the cast gives null and init() stops here,
        // before the spy is made; cleanup() copes with that because tips is then still null.
        QVERIFY(page);
        page->resize(1000, 700);
        container->show();
        // The manager outlives the page, so a new spy for each row keeps the messages of earlier
        // tests out of the lists.
        tips = new QSignalSpy(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        chooser.answers.clear();
        chooser.calls.clear();
        chooser.onDialog = nullptr;
        launcher.urls.clear();
        // Comes last, so that requests made while the page is built do not count.
        // noProjectAndSubPages relies on this when it expects exactly zero requests.
        service.clearRequests();
    }

    void cleanup() {
        // A test that failed half way may have left replies held. They are let go first, so that
        // no worker call is left waiting for them when the page is deleted.
        service.releaseHeld();
        delete tips;
        // A later init() can stop before it makes a new spy; the null keeps the following
        // cleanup() from deleting the old one twice.
        tips = nullptr;
        delete container;
        // Gives the events already posted a turn now, before the next test builds its page.
        QTest::qWait(0);
    }

    // ---- Records ----

    void records() {
        // A record without data has to answer with zero and empty values, since callers look
        // fields up without first asking whether the record was filled.
        const UserProjectRecord empty;
        QCOMPARE(empty.GetId(), 0);
        QVERIFY(empty.GetName().isEmpty());
        QVERIFY(empty.GetJson().empty());
        QVERIFY(empty.GetMainComponentName().isEmpty());
        QVERIFY(empty.GetItemList().isEmpty());
        QVERIFY(empty.GetComponents().isEmpty());

        UserProjectRecord project;
        project.SetItemList({{QStringLiteral("prj_status"), QStringLiteral("0")}});
        QMap<int, UserProjectRecord> children;
        // Inserted as 9, 3, 7 and expected back as 3, 7, 9: the map sorts by id, and the order in
        // which components arrive is lost.
        for (int id : {9, 3, 7})
            children.insert(id, Version(id, false));
        project.SetComponents(children);
        QCOMPARE(project.GetComponents().keys(), (QList<int>{3, 7, 9}));

        UserProjectRecord copy = project;
        copy.SetItemList({{QStringLiteral("prj_status"), QStringLiteral("1")}});
        // The map is a copy, so the change to child 3 reaches the record only through
        // SetComponents below. The last two checks then prove that the first project shares
        // neither its fields nor its children with the changed copy.
        QMap<int, UserProjectRecord> changed = copy.GetComponents();
        changed[3].SetItemList({{QStringLiteral("is_default"), QStringLiteral("1")}});
        copy.SetComponents(changed);
        QCOMPARE(project.GetItemList().value("prj_status"), QStringLiteral("0"));
        QCOMPARE(project.GetComponents().value(3).GetItemList().value("is_default"), QStringLiteral("0"));
    }

    // ---- The host page ----

    void noProjectAndSubPages() {
        // The id -1 stands for having no project. It brings up the page with the notice and must
        // not cause a request, which the count of zero below confirms.
        Manager()->Slot_load_my_task_project(-1);
        auto* none = Child<QWidget>(page, "noProjectPage");
        QVERIFY(none->isVisible());
        QCOMPARE(Child<QLabel>(page, "noProjectLabel")->text(), QStringLiteral("没有项目信息可供查看。。。"));
        QVERIFY(!ProjectPage()->isVisible());
        QVERIFY(!ComponentPage()->isVisible());
        QCOMPARE(service.requestCount(), 0);

        // No sub page has the number 99, and the switch then hides all three instead of leaving
        // the last one in front.
        Manager()->Slot_main_tmp_page_switch(99);
        QVERIFY(!none->isVisible() && !ProjectPage()->isVisible() && !ComponentPage()->isVisible());
        // 31502 brings the component page to the front even though no component has been loaded in
        // this test.
        Manager()->Slot_main_tmp_page_switch(31502);
        QVERIFY(ComponentPage()->isVisible() && !ProjectPage()->isVisible());
    }

    void tutorialLinks_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("no-project page") << "noProjectPage";
        QTest::newRow("project page") << "MainPageTasksIndex";
    }
    void tutorialLinks() {
        QFETCH(QString, where);
        if (where == QLatin1String("noProjectPage")) {
            Manager()->Slot_load_my_task_project(-1);
            Click(Child<MyButtonAlphaBack>(page, "tutorialButton"));
        } else {
            // No project has been opened in this row, so the link has to work on a page without
            // data.
            Click(Child<C_TextButton>(ProjectPage(), "tutorialLink"));
        }
        // The size is checked before first() is called: a failed comparison leaves the test here,
        // while first() on an empty list is not allowed.
        QCOMPARE(launcher.urls.size(), 1);
        QCOMPARE(launcher.urls.first(), QUrl(QString::fromStdString(URL_PARTNER_FORUM_THREAD)));
    }

    // ---- Project page ----

    void projectRights_data() {
        QTest::addColumn<int>("creator");
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("creator") << int(kUserId) << true;
        QTest::newRow("another user's project") << kOtherUser << false;
    }
    void projectRights() {
        QFETCH(int, creator);
        QFETCH(bool, mayEdit);
        const Fixture f = MakeProject(QStringLiteral("右侧项目"), 0, creator);
        QVERIFY(OpenProject(f.project));
        MainPageTasksIndex* p = ProjectPage();
        QCOMPARE(
            Child<MyQLineEdit_Switchable>(p, "titleEditor")->findChild<QTextEdit*>("editor")->toPlainText(),
            QStringLiteral("右侧项目"));
        QCOMPARE(Child<QLabel>(p, "creatorName")->text(),
                 creator == kUserId ? QStringLiteral("demo") : QStringLiteral("other"));
        QCOMPARE(Caption(Child<QLabel>(p, "statusText")), QStringLiteral("进行中"));
        QCOMPARE(Child<My_button>(p, "dropDownButton")->isVisible(), mayEdit);
        // The button is searched inside the introduction editor and not in the whole page. Its
        // caption tells the right: the creator may edit the text, others can just read the
        // details.
        QCOMPARE(Caption(Child<C_TextButton>(Child<Ui_LongTxtEditer>(p, "introduceEditor"), "modeButton")),
                 mayEdit ? QStringLiteral("编辑>>") : QStringLiteral("详情>>"));

        // A click on the title edits it only for the creator, at most 20 characters.
        auto* title = Child<MyQLineEdit_Switchable>(p, "titleEditor");
        Click(title);
        auto* save = Child<My_button>(title, "saveButton");
        // For another user's project the click on the title must have no effect, so the save
        // button stays hidden.
        QCOMPARE(save->isVisible(), mayEdit);
        if (mayEdit) {
            auto* editor = title->findChild<QTextEdit*>("editor");
            // Twenty-five characters go in at once, as with a paste, and twenty remain: the limit
            // has to act on the whole text and not on single key presses.
            editor->setPlainText(QString(25, QLatin1Char('x')));
            QCOMPARE(editor->toPlainText().size(), 20);
        }

        // The status text opens the chooser for every member: the service judges.
        Click(Child<C_TextButton>(p, "statusText"));
        QVERIFY(p->findChild<MainPageTasksSelectStatus*>()->isVisible());
        p->findChild<MainPageTasksSelectStatus*>()->hide();
    }

    // The chooser offers the state the project is not in. From 0 it offers "已完成" and sends
    // prj_status=1; from 1 it offers "进行中" and sends prj_status=0.
    void statusSwitch_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in progress") << 0 << "已完成" << QByteArray("prj_status=1") << "已完成";
        QTest::newRow("finished") << 1 << "进行中" << QByteArray("prj_status=0") << "进行中";
    }
    void statusSwitch() {
        QFETCH(int, from);
        QFETCH(QString, offered);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        const Fixture f = MakeProject(QStringLiteral("状态"), from);
        QVERIFY(OpenProject(f.project));
        MainPageTasksIndex* p = ProjectPage();
        Click(Child<My_button>(p, "dropDownButton"));
        // This local name hides the member of the same name, which is the file chooser. One status
        // chooser serves both openings below, so the pointer stays good after "关闭".
        auto* chooser = p->findChild<MainPageTasksSelectStatus*>();
        QVERIFY(chooser->isVisible());
        QCOMPARE(Child<QLabel>(chooser, "targetLabel")->text(), offered);

        // "关闭" changes nothing.
        Click(Child<MyButtonAlphaBack>(chooser, "closeButton"));
        QVERIFY(!chooser->isVisible());
        QVERIFY(Requests("PATCH", ProjectPath(f.project)).isEmpty());

        Click(Child<My_button>(p, "dropDownButton"));
        // OpenProject has already fetched the project once. Without clearing here, the single GET
        // expected after the change would be counted together with that one.
        service.clearRequests();
        Click(Child<MyButtonAlphaBack>(chooser, "okButton"));
        QVERIFY(WorkerCallsSettled());
        const auto patches = Requests("PATCH", ProjectPath(f.project));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().body, body);
        // After an accepted change the page fetches the project again, exactly once, and shows
        // what the service returned.
        QCOMPARE(Requests("GET", ProjectPath(f.project)).size(), 1);
        QCOMPARE(Caption(Child<QLabel>(p, "statusText")), shown);
        // 1 - from is the opposite state: a project that started at 0 must now be stored as 1, and
        // the other way round.
        QCOMPARE(team.projects().value(f.project).status, 1 - from);
    }

    void refusedChangeShowsNothing() {
        const Fixture f = MakeProject(QStringLiteral("别人的"), 0, kOtherUser);
        QVERIFY(OpenProject(f.project));
        MainPageTasksIndex* p = ProjectPage();
        // The way in is the status text, because the drop-down button is hidden for someone who is
        // not the creator.
        Click(Child<C_TextButton>(p, "statusText"));
        service.clearRequests();
        tips->clear();
        Click(Child<MyButtonAlphaBack>(p->findChild<MainPageTasksSelectStatus*>(), "okButton"));
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(Requests("PATCH", ProjectPath(f.project)).size(), 1);
        // The service turned the change down, so there is nothing new to load: no second request
        // follows, and the text and the stored status stay as they were.
        QVERIFY(Requests("GET", ProjectPath(f.project)).isEmpty());
        QCOMPARE(Caption(Child<QLabel>(p, "statusText")), QStringLiteral("进行中"));
        QCOMPARE(team.projects().value(f.project).status, 0);
        QVERIFY2(tips->isEmpty(), qPrintable(TaskTips().join('|')));
    }

    void titleTravelsAsOneField() {
        const Fixture f = MakeProject(QStringLiteral("旧名"));
        QVERIFY(OpenProject(f.project));
        auto* title = Child<MyQLineEdit_Switchable>(ProjectPage(), "titleEditor");
        Click(title);
        // The characters & and = separate fields in a form body. Sent unescaped, this title would
        // arrive as title=a and a second field b=c; the check below wants one field with the whole
        // text.
        title->findChild<QTextEdit*>("editor")->setPlainText(QStringLiteral("a&b=c"));
        service.clearRequests();
        Click(Child<My_button>(title, "saveButton"));
        QVERIFY(WorkerCallsSettled());
        const auto patches = Requests("PATCH", ProjectPath(f.project));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().formFields(), (QMap<QString, QString>{{"title", "a&b=c"}}));
        QCOMPARE(team.projects().value(f.project).title, QStringLiteral("a&b=c"));
    }

    void componentTiles() {
        const Fixture f = MakeProject(QStringLiteral("瓦片"));
        // Six characters, of which the tile shows the first five and then three dots; the four
        // letters of "demo" are shown in full.
        team.setUserName(3003, QStringLiteral("张三李四王五"));
        team.setComponentWorker(f.walls, 3003);
        team.setComponentWorker(f.main, kUserId);
        QVERIFY(OpenProject(f.project));
        auto* list = Child<PageTasksIndex_ViewTable>(ProjectPage(), "componentList");
        QTRY_COMPARE(list->GetRowCount(), 3);
        QCOMPARE(ObjectNames(list->Rows()), (QStringList{QStringLiteral("component_%1").arg(f.main),
                                                         QStringLiteral("component_%1").arg(f.walls),
                                                         QStringLiteral("component_%1").arg(f.roof)}));

        // Looks the tile up at each use. A refresh deletes the tiles and makes new ones under the
        // same names, so a pointer kept from before would dangle.
        auto tile = [&](int id) {
            return Child<PageTasksIndex_RowItem>(list, QString("component_%1").arg(id).toLatin1());
        };
        QCOMPARE(Child<QLabel>(tile(f.walls), "workerLabel")->text(),
                 QStringLiteral("负责人：张三李四王..."));
        QCOMPARE(Child<QLabel>(tile(f.main), "workerLabel")->text(), QStringLiteral("负责人：demo"));
        QCOMPARE(Child<QLabel>(tile(f.walls), "updateTimeLabel")->text(),
                 QStringLiteral("2026-12-01 10:00:00"));
        // isHidden() tells whether the widget itself was hidden, whatever its parents do, so the
        // check does not depend on the tile being scrolled into view or already on screen.
        QVERIFY(!Child<QWidget>(tile(f.main), "myTaskFlag")->isHidden());
        QVERIFY(Child<QWidget>(tile(f.walls), "myTaskFlag")->isHidden());

        // The worker shows while the mouse is on the tile.
        auto* bar = Child<QWidget>(tile(f.walls), "bottomBar");
        QVERIFY(bar->isHidden());
        Enter(tile(f.walls));
        QVERIFY(!bar->isHidden());

        // A component without versions has no picture: grey, and nothing is fetched for it.
        auto* roofPicture = Child<QLabel>(tile(f.roof), "pictureLabel");
        QVERIFY(TaskPictures::IsGrey(roofPicture));
        QVERIFY(roofPicture->pixmap().isNull());

        // The other pictures are fetched once each into the cache folder.
        const QString mainPicture = team.skpFiles().value(f.mainFile).skpPic;
        // Only the file name of the address is kept: a picture "t7/3.png" lies in the cache as
        // "tasks/3.png".
        const QString cached =
            ZB_Stting().headImageDir + QStringLiteral("tasks/") + QFileInfo(mainPicture).fileName();
        QTRY_VERIFY(QFileInfo(cached).isFile());
        QTRY_VERIFY(!Child<QLabel>(tile(f.main), "pictureLabel")->pixmap().isNull());
        // Two requests are expected: one picture for the main component and one for the walls. The
        // second version of the walls adds none, nor does the roof, which has no version.
        const auto staticRequests = [this] {
            int count = 0;
            for (const auto& r : service.requests())
                count += r.path.startsWith("/static/") ? 1 : 0;
            return count;
        };
        // The walls' picture may still be on its way when the main one shows.
        QTRY_COMPARE(staticRequests(), 2);

        // The next time they are read from there.
        service.clearRequests();
        // Turns null when the old tile is destroyed. Without waiting for that, the row count and
        // the picture checked below would already be true of the old tiles, and the refresh would
        // go untested.
        QPointer<QWidget> before = tile(f.main);
        Click(Child<My_button>(ProjectPage(), "refreshButton"));
        QTRY_VERIFY(!before);
        QCOMPARE(list->GetRowCount(), 3);
        QTRY_VERIFY(!Child<QLabel>(tile(f.main), "pictureLabel")->pixmap().isNull());
        for (const auto& r : service.requests())
            QVERIFY2(!r.path.startsWith("/static/"), r.path.constData());

        // A click on a tile opens its component.
        Click(tile(f.walls));
        QTRY_VERIFY(ComponentPage()->isVisible());
        QCOMPARE(Child<QLabel>(ComponentPage(), "componentName")->text(), QStringLiteral("墙体"));
    }

    void pictureAddresses_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("relative");
        QTest::newRow("below the upload folder") << "a/b.jpg"
                                                 << "a/b.jpg";
        QTest::newRow("with the upload folder's address") << "<upload>a/b.jpg"
                                                          << "a/b.jpg";
    }
    void pictureAddresses() {
        QFETCH(QString, picture);
        QFETCH(QString, relative);
        const QString prefix = QString::fromStdString(URL_CLIENT_UPLOAD);
        // The rows write "<upload>" where the real prefix belongs, and it is put in here. An
        // address that already has the prefix must not get it a second time.
        picture.replace(QStringLiteral("<upload>"), prefix);
        QCOMPARE(TaskPictures::Url(picture), prefix + relative);
        // The folder part "a/" does not appear in the cache path; both rows end at the same local
        // file.
        QCOMPARE(TaskPictures::LocalPath(TaskPictures::Url(picture)),
                 ZB_Stting().headImageDir + QStringLiteral("tasks/b.jpg"));
    }

    void openProjectFolder_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("tip");
        QTest::newRow("never synced") << "none"
                                      << "该项目还未同步过，不能打开目录";
        QTest::newRow("folder gone") << "gone"
                                     << "不能打开目录，请检查是否已删除或改名";
        QTest::newRow("folder there") << "there"
                                      << "";
    }
    void openProjectFolder() {
        QFETCH(QString, state);
        QFETCH(QString, tip);
        // Each pass makes a project of its own, so the folder saved for the first page cannot
        // answer for the second.
        for (bool componentPage : {false, true}) {
            const Fixture f = MakeProject(QStringLiteral("目录"));
            const QString folder = work.path() + QStringLiteral("/p%1/").arg(f.project);
            // Notes the folder as if a download had ended there, without making it on disk. With
            // "none" nothing is noted, and with "gone" the note points to a folder that does not
            // exist.
            if (state != QLatin1String("none"))
                QVERIFY(Driver()->SaveDownloadedProject(f.project, QStringLiteral("目录"), folder));
            // mkpath makes the project folder and, inside it, the one named after the main
            // component, so this one call serves both pages.
            if (state == QLatin1String("there"))
                QVERIFY(QDir().mkpath(folder + QStringLiteral("主体")));
            QVERIFY(OpenProject(f.project));
            // The second pass runs on the same spy and launcher, and the tip or address of the
            // first would otherwise be counted again.
            tips->clear();
            launcher.urls.clear();
            if (componentPage) {
                QVERIFY(OpenComponent(f.project, f.walls));
                Click(Child<My_button>(ComponentPage(), "openDirButton"));
            } else {
                Click(Child<My_button>(ProjectPage(), "openDirButton"));
            }
            if (tip.isEmpty()) {
                QVERIFY(tips->isEmpty());
                QCOMPARE(launcher.urls.size(), 1);
                const QString opened = launcher.urls.first().toLocalFile();
                // The saved path ends in a slash, and cleanPath removes such differences. Though
                // the walls are open, the component page leads to the folder named after the main
                // component, because that is where the models of the other components are stored.
                QCOMPARE(QDir::cleanPath(opened),
                         QDir::cleanPath(componentPage ? folder + QStringLiteral("主体") : folder));
            } else {
                QCOMPARE(TaskTips(), QStringList{tip});
                QVERIFY(launcher.urls.isEmpty());
            }
        }
    }

    void downloadAnimationOutlivesPageSwitches() {
        const Fixture slow = MakeProject(QStringLiteral("慢"));
        const Fixture other = MakeProject(QStringLiteral("别的"));
        // The main component's model arrives only once the pages have been switched.
        const QString slowFile = team.skpFiles().value(slow.mainFile).skpFile;
        // The model's real bytes are served, just later: the download must still end with a proper
        // file once the reply is released under its name.
        TestService::Reply late =
            TestService::Reply::raw(team.staticFile(slowFile), "application/octet-stream");
        late.heldBy = "slow model";
        service.setReply("/static/client/upload/" + slowFile.toUtf8(), late);

        QVERIFY(OpenProject(slow.project));
        chooser.answers << work.path() + QStringLiteral("/sync%1").arg(slow.project);
        // The chosen folder is made beforehand, as one picked in a real dialog would exist.
        QVERIFY(QDir().mkpath(chooser.answers.first()));
        auto* button = Child<Ui_ButtonLoadingNow>(ProjectPage(), "downloadButton");
        Click(Child<My_button>(button, "button"));
        QTRY_VERIFY(button->IsLoading());
        QVERIFY(Cache_DataDriver::Instance()->IsDownloadingProject(slow.project));

        QVERIFY(OpenProject(other.project));
        // Both projects share this one button, so it has to follow the project now open and not
        // the download still running.
        QVERIFY(!button->IsLoading());
        QVERIFY(OpenProject(slow.project));
        // Back at the slow project the animation is on again. The state comes from the cache's
        // note for the project id, which the page switches do not touch.
        QVERIFY(button->IsLoading());

        service.release("slow model");
        QTRY_VERIFY(!button->IsLoading());
        QVERIFY(!Cache_DataDriver::Instance()->IsDownloadingProject(slow.project));
        // The dialog was asked for once, so coming back to the project did not start a second
        // download.
        QCOMPARE(chooser.calls.size(), 1);
        QVERIFY(QFileInfo(work.path() + QStringLiteral("/sync%1/主体.skp").arg(slow.project)).isFile());
    }

    // ---- Component page ----

    void componentRights_data() {
        // Worker 0 means that nobody is assigned. The drop-down button needs the creator and a
        // component other than the main one; uploading and opening the folder need the creator or
        // the assigned worker.
        QTest::addColumn<int>("creator");
        QTest::addColumn<int>("worker");
        QTest::addColumn<bool>("mainComponent");
        QTest::addColumn<bool>("dropDown");
        QTest::addColumn<bool>("mayWork");
        QTest::newRow("creator, component") << int(kUserId) << 0 << false << true << true;
        QTest::newRow("creator, main component") << int(kUserId) << 0 << true << false << true;
        QTest::newRow("worker of another's project") << kOtherUser << int(kUserId) << false << false << true;
        QTest::newRow("neither worker nor creator") << kOtherUser << 3003 << false << false << false;
    }
    void componentRights() {
        QFETCH(int, creator);
        QFETCH(int, worker);
        QFETCH(bool, mainComponent);
        QFETCH(bool, dropDown);
        QFETCH(bool, mayWork);
        const Fixture f = MakeProject(QStringLiteral("权限"), 0, creator);
        const int component = mainComponent ? f.main : f.walls;
        team.setComponentWorker(component, worker);
        QVERIFY(OpenProject(f.project));
        QVERIFY(OpenComponent(f.project, component));
        MainPageTasksComponent* c = ComponentPage();
        QCOMPARE(Child<My_button>(c, "dropDownButton")->isVisible(), dropDown);
        QCOMPARE(Child<Ui_ButtonLoadingNow>(c, "uploadButton")->isVisible(), mayWork);
        QCOMPARE(Child<My_button>(c, "openDirButton")->isVisible(), mayWork);
        // The worker name opens the chooser for every member.
        Click(Child<C_TextButton>(c, "workerName"));
        QVERIFY(c->findChild<MainPageTasksSubuserListview*>()->isVisible());
        c->findChild<MainPageTasksSubuserListview*>()->hide();
    }

    // A component opened while the service holds the project's reply: neither the opening nor a modal
    // dialog around it waits for the service; the component page comes to the front with the component once
    // the reply has come, and a tasks page let go meanwhile takes nothing of it.
    void componentLoadWithTheReplyHeld_data() {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("page kept") << false;
        QTest::newRow("page let go") << true;
    }
    void componentLoadWithTheReplyHeld() {
        QFETCH(bool, letGo);
        const Fixture f = MakeProject(QStringLiteral("等候"));
        QVERIFY(OpenProject(f.project));
        auto* name = Child<QLabel>(ComponentPage(), "componentName");
        // Kept for the row in which the page is let go: the label must then still read as it did
        // before the reply came.
        const QString before = name->text();
        service.clearRequests();
        // Set after OpenProject, whose own fetch of the same path would otherwise be held and
        // never return.
        service.holdReplies(ProjectPath(f.project));

        QVERIFY(ClickInsideModalDialog([&] { Manager()->Slot_load_my_task_component(f.project, f.walls); }));
        QVERIFY(ProjectPage()->isVisible());
        QVERIFY(!ComponentPage()->isVisible());
        QTRY_COMPARE(service.heldCount(), 1);
        if (letGo)
            PageRegistry::CutOff(container, {});
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());

        // The request was sent in both rows, so what differs afterwards is only what the page did
        // with the reply.
        QCOMPARE(Requests("GET", ProjectPath(f.project)).size(), 1);
        // Asks whether the component page would show within the tasks page, which gives a useful
        // answer even if the container around it is no longer on screen.
        QCOMPARE(ComponentPage()->isVisibleTo(page), !letGo);
        QCOMPARE(name->text(), letGo ? before : QStringLiteral("墙体"));
    }

    void versionOrder_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("defaults");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("one default") << QList<int>{7, 3, 9} << QList<int>{7} << QList<int>{7, 3, 9};
        // With two defaults the one with the lowest id leads, and the other is sorted in with the
        // rest: 5 first, then 3 and 8. The order in which the versions were inserted plays no
        // part.
        QTest::newRow("two defaults") << QList<int>{5, 8, 3} << QList<int>{5, 8} << QList<int>{5, 3, 8};
        QTest::newRow("no default") << QList<int>{9, 3, 7} << QList<int>{} << QList<int>{3, 7, 9};
        QTest::newRow("none") << QList<int>{} << QList<int>{} << QList<int>{};
    }
    void versionOrder() {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, defaults);
        QFETCH(QList<int>, shown);
        QMap<int, UserProjectRecord> versions;
        for (int id : ids)
            versions.insert(id, Version(id, defaults.contains(id)));
        // ShownOrder needs no page and no service, so the rule is tested here on plain records.
        QCOMPARE(PageTasksComponent_ViewTable::ShownOrder(versions), shown);
    }

    void versionTiles() {
        const Fixture f = MakeProject(QStringLiteral("版本"));
        // A third version that is not the default gives the list something to sort behind the
        // first tile, and something to delete later.
        const int newest = AddVersion(f.walls, false);
        team.setFileCreateTime(f.wallsDefault, QStringLiteral("2026-12-02T08:30:00"));
        QVERIFY(OpenProject(f.project));
        QVERIFY(OpenComponent(f.project, f.walls));
        MainPageTasksComponent* c = ComponentPage();
        QCOMPARE(Child<QLabel>(c, "componentName")->text(), QStringLiteral("墙体"));
        QTRY_COMPARE(VersionTiles(), (QStringList{VersionName(f.wallsDefault), VersionName(f.wallsOld),
                                                  VersionName(newest)}));
        auto tile = [&](int id) { return Child<PageTasksComponent_RowItem>(c, VersionName(id).toLatin1()); };
        QCOMPARE(Child<QLabel>(tile(f.wallsDefault), "timeLabel")->text(),
                 QStringLiteral("2026-12-02 08:30:00"));
        QCOMPARE(Child<QLabel>(tile(f.wallsDefault), "userLabel")->text(), QStringLiteral("demo"));

        // The default version can only be saved elsewhere.
        QTRY_VERIFY(tile(f.wallsDefault)->isVisible());
        Enter(tile(f.wallsDefault));
        QVERIFY(!Child<QWidget>(tile(f.wallsDefault), "actionOverlay")->isHidden());
        QVERIFY(!Child<My_button>(tile(f.wallsDefault), "saveAsButton")->isHidden());
        QVERIFY(Child<My_button>(tile(f.wallsDefault), "deleteButton")->isHidden());
        QVERIFY(Child<My_button>(tile(f.wallsDefault), "setDefaultButton")->isHidden());
        // Needs no mouse on the tile: the check reads the button's own hidden flag, not whether
        // the overlay around it is open.
        QVERIFY(!Child<My_button>(tile(f.wallsOld), "deleteButton")->isHidden());

        // Set default.
        service.clearRequests();
        QTRY_VERIFY(tile(f.wallsOld)->isVisible());
        Enter(tile(f.wallsOld));
        Click(Child<My_button>(tile(f.wallsOld), "setDefaultButton"));
        const QByteArray oldPath = "/design/prj/api/skp/" + QByteArray::number(f.wallsOld);
        QTRY_COMPARE(Requests("PATCH", oldPath).size(), 1);
        // The component id travels along with the flag, so the whole body is compared and not just
        // the new default.
        QCOMPARE(Requests("PATCH", oldPath).first().body,
                 "is_default=1&prj_component=" + QByteArray::number(f.walls));
        // The new default moves to the front, and the former one falls back among the others by
        // id, before the newest.
        QTRY_COMPARE(VersionTiles(), (QStringList{VersionName(f.wallsOld), VersionName(f.wallsDefault),
                                                  VersionName(newest)}));

        // Delete at the first click, without a question.
        service.clearRequests();
        QTRY_VERIFY(tile(newest)->isVisible());
        Enter(tile(newest));
        Click(Child<My_button>(tile(newest), "deleteButton"));
        const QByteArray newestPath = "/design/prj/api/skp/" + QByteArray::number(newest);
        QTRY_COMPARE(Requests("DELETE", newestPath).size(), 1);
        QTRY_COMPARE(VersionTiles(), (QStringList{VersionName(f.wallsOld), VersionName(f.wallsDefault)}));

        // The return button leads back to the project page.
        Click(Child<My_button>(c, "returnButton"));
        QVERIFY(ProjectPage()->isVisible());
        QVERIFY(!c->isVisible());
    }

    void subUserChoice_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("a sub-user chosen") << true;
        QTest::newRow("none chosen") << false;
    }
    void subUserChoice() {
        QFETCH(bool, choose);
        team.setSubUsers({{11, QStringLiteral("小王")}, {12, QStringLiteral("小李")}});
        const Fixture f = MakeProject(QStringLiteral("指派"));
        QVERIFY(OpenProject(f.project));
        QVERIFY(OpenComponent(f.project, f.walls));
        MainPageTasksComponent* c = ComponentPage();
        auto* users = c->findChild<MainPageTasksSubuserListview*>();
        // Clears the log after the pages are open, so that the two openings of the chooser below
        // account for exactly two fetches of the list.
        service.clearRequests();

        // Each opening fetches the list again and forgets the last choice.
        Click(Child<My_button>(c, "dropDownButton"));
        // Waits for the last of the two sub-users; the first one is then there as well and can be
        // read and clicked without waiting.
        QTRY_VERIFY(users->findChild<QWidget*>("subUser_12"));
        QCOMPARE(users->findChild<QWidget*>("subUser_11")->findChild<QLabel*>("nameLabel")->text(),
                 QStringLiteral("小王"));
        Click(users->findChild<QWidget*>("subUser_11"));
        QCOMPARE(users->GetChosenUserId(), 11);
        // Closing without "确定" leaves 11 marked for now; it is the next opening that has to forget
        // it, at once and before the new list has arrived.
        Click(Child<MyButtonAlphaBack>(users, "closeButton"));
        QVERIFY(!users->isVisible());
        Click(Child<C_TextButton>(c, "workerName"));
        QCOMPARE(users->GetChosenUserId(), 0);
        QTRY_COMPARE(Requests("GET", "/design/user/sub_users").size(), 2);
        QTRY_VERIFY(users->findChild<QWidget*>("subUser_12"));

        if (choose)
            Click(users->findChild<QWidget*>("subUser_12"));
        Click(Child<MyButtonAlphaBack>(users, "okButton"));
        QVERIFY(WorkerCallsSettled());
        const QByteArray path = "/design/prj/api/component/" + QByteArray::number(f.walls);
        const auto patches = Requests("PATCH", path);
        QCOMPARE(patches.size(), 1);
        // Confirming without a choice is a valid order: it sends user=0, which takes the component
        // away from its worker, and the name on the page becomes empty.
        const int user = choose ? 12 : 0;
        QCOMPARE(patches.first().body, QStringLiteral("prj=%1&user=%2").arg(f.project).arg(user).toUtf8());
        QCOMPARE(team.components().value(f.walls).user, user);
        QCOMPARE(Caption(Child<C_TextButton>(c, "workerName")), choose ? QStringLiteral("小李") : QString());
    }

    void upload_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("dialog cancelled") << true;
        QTest::newRow("new version uploaded") << false;
    }
    void upload() {
        QFETCH(bool, cancel);
        const Fixture f = MakeProject(QStringLiteral("上传"));
        QVERIFY(OpenProject(f.project));
        QVERIFY(OpenComponent(f.project, f.walls));
        QTRY_COMPARE(VersionTiles().size(), 2);
        // For the cancelled row no answer is queued, so the dialog returns without a file.
        if (!cancel) {
            const QString model = work.path() + QStringLiteral("/new%1.skp").arg(f.project);
            // The picture lies beside the model under the same base name, for example "new5.skp"
            // and "new5.jpeg".
            for (const QString& path : {model, QString(model).replace(".skp", ".jpeg")}) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(path.endsWith(".skp") ? "NEW-SKP" : PngBytes(Qt::red));
            }
            chooser.answers << model;
        }
        const int filesBefore = team.skpFiles().size();
        auto* button = Child<Ui_ButtonLoadingNow>(ComponentPage(), "uploadButton");
        bool loadingAtDialog = false;
        // Notes the state at the moment of the dialog, since the button has to turn before the
        // user has picked a file. Checking it after the click would be too late for the cancelled
        // row.
        chooser.onDialog = [&] { loadingAtDialog = button->IsLoading(); };
        Click(Child<My_button>(button, "button"));
        QVERIFY(loadingAtDialog);
        QCOMPARE(chooser.calls.size(), 1);
        QVERIFY(chooser.calls.first().startsWith(QStringLiteral("file|选择要上传的SKP文件")));
        // The upload goes on off the GUI thread; the animation ends through the queued cache signal once it
        // has.
        QTRY_VERIFY(!Cache_DataDriver::Instance()->IsUploadingComponent(f.walls));
        QTRY_VERIFY(!button->IsLoading());
        if (cancel) {
            QCOMPARE(team.skpFiles().size(), filesBefore);
            QCOMPARE(VersionTiles().size(), 2);
        } else {
            // The new version is the default one and comes first.
            const int uploaded = team.skpFiles().lastKey();
            QTRY_COMPARE(VersionTiles(), (QStringList{VersionName(uploaded), VersionName(f.wallsOld),
                                                      VersionName(f.wallsDefault)}));
        }
    }

    // The upload waits for the service off the GUI thread: with the form's reply held, a modal dialog opened
    // over the click comes back at once, the button still turns, and the new version shows once the reply
    // has come.
    void uploadLeavesTheWindowFree() {
        const Fixture f = MakeProject(QStringLiteral("上传中"));
        QVERIFY(OpenProject(f.project));
        QVERIFY(OpenComponent(f.project, f.walls));
        QTRY_COMPARE(VersionTiles().size(), 2);
        const QString model = work.path() + QStringLiteral("/held%1.skp").arg(f.project);
        for (const QString& path : {model, QString(model).replace(".skp", ".jpeg")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.endsWith(".skp") ? "HELD-SKP" : PngBytes(Qt::blue));
        }
        chooser.answers << model;
        auto* button = Child<Ui_ButtonLoadingNow>(ComponentPage(), "uploadButton");
        // Holds the reply to the upload form and not the requests that opened the page, which have
        // been answered by now.
        service.holdReplies("/design/prj/api/skp/");
        // The first function makes the click, the second tells when the service is really holding
        // the reply, so the dialog is tested during the wait and not before it.
        const bool returned = DialogReturnsWhileHeld([&] { Click(Child<My_button>(button, "button")); },
                                                     [&] { return service.heldCount() > 0; });
        // Read while the reply is held but checked after the release below. A failed check leaves
        // the test at once, and this way it leaves no worker waiting.
        const bool turning = button->IsLoading();
        service.releaseHeld();
        QVERIFY(returned);
        QVERIFY(turning);
        QTRY_VERIFY(!button->IsLoading());
        const int uploaded = team.skpFiles().lastKey();
        QTRY_COMPARE(VersionTiles().first(), VersionName(uploaded));
    }

    // Titles from the service become one safe name each on disk, and the component page finds the folder
    // the download made.
    void titlesStayInsideTheFolder() {
        const Fixture f = MakeProject(QStringLiteral("安全"));
        // Renames the main component on the service before the project is opened, so the page
        // meets the title as service data. Used as it is, "../上层" would name a place above the
        // chosen folder.
        QVERIFY(OnWorker([&] {
            return Driver()->ApiModifyComponent(f.main, 1, QStringLiteral("../上层"), f.project, 0);
        }));
        const QString root = work.path() + QStringLiteral("/safe%1").arg(f.project);
        // The chosen folder sits one level below root, so a file that climbed out by one step
        // would land in root, where the listing below would show it beside "in".
        const QString folder = root + QStringLiteral("/in/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(OpenProject(f.project));
        chooser.answers << folder;
        auto* button = Child<Ui_ButtonLoadingNow>(ProjectPage(), "downloadButton");
        // The files come once the download is seen under way.
        service.holdReplies("/static/");
        Click(Child<My_button>(button, "button"));
        QTRY_VERIFY(button->IsLoading());
        service.releaseHeld();
        QTRY_VERIFY(!button->IsLoading());
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"in"});
        // The slash becomes an underscore and the dots stay, which makes one plain name. The main
        // model lies directly in the folder, the other components' models in a subfolder with the
        // main component's name.
        QVERIFY(QFileInfo(folder + QStringLiteral(".._上层.skp")).isFile());
        QVERIFY(QFileInfo(folder + QStringLiteral(".._上层/墙体.skp")).isFile());

        QVERIFY(OpenComponent(f.project, f.walls));
        Click(Child<My_button>(ComponentPage(), "openDirButton"));
        QCOMPARE(launcher.urls.size(), 1);
        // The component page works out the folder from the title again, so it has to turn the
        // title into the same name as the download did, or it would look for a folder that does
        // not exist.
        QCOMPARE(launcher.urls.first().toLocalFile(), folder + QStringLiteral(".._上层"));
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// after it; without that the signals and slots machinery would not link.
QTEST_MAIN(TestTasks)
#include "tst_tasks.moc"
