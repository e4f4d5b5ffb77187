#include "GenericShellWindow.h"
#include "IF_AlbumFormHost.h"
#include "IF_BottomBar.h"
#include "IF_BrowseView.h"
#include "IF_Ui_BrowseFrame.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "Kiv_Item_DataDriver.h"
#include "Launcher.h"
#include "RecordingLauncher.h"
#include "LogTail.h"
#include "MarkupCheck.h"
#include "mainwindow/MainWindowTray.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"
#include "generic/BottomBar.h"
#include "generic/MainMiddle.h"
#include "generic/MainMiddleTop.h"
#include "generic/MainPageModelBrowseSearch.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "generic/MiniModeSwitcher.h"
#include "generic/MyLoadingShow.h"
#include "mainwindow/MainWindow.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainMenu.h"
#include "mini/MiniMainMiddle.h"
#include "mini/MiniMainMyCollectionsMenu.h"
#include "mini/MiniMainTasksListView.h"
#include "mini/MiniMainTasksList_RowItem.h"
#include "mini/MiniMainTasksList_ViewTable.h"
#include "mini/MiniMainTop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QtTest>

namespace {

// The content pages and parts the Generic edition registers, and the ids it leaves out.
const QList<int> kEditionIds = {2,   3,   6,   300, 301, 302, 303, 304, 305, 306,   307,   308,  309,
                                310, 312, 314, 315, 316, 317, 601, 602, 603, 90001, 99998, 99999};

// A form host of the album library that records the sub-pages it is asked for.
class RecordingFormHost : public IF_AlbumFormHost {
public:
    using IF_AlbumFormHost::IF_AlbumFormHost;
    QList<int> pages;
    void ShowSubPage(int page) override { pages << page; }
};

// A model list of the browse library that counts its reloads.
class RecordingList : public QWidget, public IF_BrowseView {
public:
    int reloads = 0;
    void ReloadAsync() override { ++reloads; }
    void slot_item_Finishedloading(int, bool) override {}
};

// A browse frame of the browse library around a recording list.
class RecordingFrame : public IF_Ui_BrowseFrame {
public:
    RecordingFrame(QWidget* owner, int pageId) : IF_Ui_BrowseFrame(owner, pageId) { InitThisUI(); }
    RecordingList* List() const { return static_cast<RecordingList*>(browseView.data()); }

protected:
    QWidget* CreateListView() override { return new RecordingList; }
    IF_Ui_FilterBar* CreateFilterBar() override { return nullptr; }
};

// One project of the list the service answers.
struct ServedProject {
    int id;
    int status;
    int creator;
};

} // namespace

class TestShell : public SignedInServiceTest {
    Q_OBJECT

private:
    std::unique_ptr<GenericShellWindow> m_window;
    RecordingLauncher m_launcher;
    QMutex m_projectsMutex;
    QList<ServedProject> m_projects;
    int m_listRequests = 0;
    bool m_deleteFails = false;

    UiDriverManager* Manager() { return UiDriverManager::Instance(); }
    MainUI_Container_Ver_Generic* Container() {
        return qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
    }
    MiniMain* Mini() { return Container()->GetMiniMain(); }
    MiniMainTop* Top() { return Mini()->GetTop(); }
    MiniMainMiddle* Middle() { return Mini()->GetMiddle(); }
    MiniMainTasksListView* Tasks() { return Middle()->GetTasksList(); }

    // The team-project routes the project list reads and deletes through, answered from m_projects.
    void ServeProjects() {
        service.setPrefixHandler("/design/prj/api/", [this](const TestService::Request& r) {
            QMutexLocker lock(&m_projectsMutex);
            if (r.path.startsWith("/design/prj/api/component/"))
                return TestService::Reply::json("[]");
            if (r.path == "/design/prj/api/list") {
                ++m_listRequests;
                QJsonArray all;
                for (const ServedProject& p : m_projects)
                    all.append(QJsonObject{{"id", p.id},
                                           {"title", QStringLiteral("项目%1").arg(p.id)},
                                           {"prj_status", p.status},
                                           {"creator", QJsonObject{{"id", p.creator}}}});
                return TestService::Reply::json(QJsonDocument(all).toJson(QJsonDocument::Compact));
            }
            if (r.method == "DELETE") {
                if (m_deleteFails)
                    return TestService::Reply::json("{\"status\":500}");
                const int id =
                    QString::fromLatin1(r.path.mid(int(qstrlen("/design/prj/api/")))).remove('/').toInt();
                for (int i = 0; i < m_projects.size(); ++i) {
                    if (m_projects[i].id == id)
                        m_projects.removeAt(i--);
                }
                return TestService::Reply::json("{\"status\":200}");
            }
            return TestService::Reply::json("{}", 404);
        });
    }

    int ListRequests() {
        QMutexLocker lock(&m_projectsMutex);
        return m_listRequests;
    }

    // The project ids of the list's lines, top to bottom.
    QList<int> RowIds() {
        QList<int> ids;
        for (QWidget* row : Tasks()->GetTable()->Rows()) {
            if (auto* line = qobject_cast<MiniMainTasksList_RowItem*>(row))
                ids << line->GetProjectId();
        }
        return ids;
    }

    MiniMainTasksList_RowItem* Row(int projectId) {
        for (QWidget* row : Tasks()->GetTable()->Rows()) {
            auto* line = qobject_cast<MiniMainTasksList_RowItem*>(row);
            if (line && line->GetProjectId() == projectId)
                return line;
        }
        return nullptr;
    }

    QString MaskText() {
        QWidget* mask = Manager()->GetPageMember(99999);
        auto* text = mask ? mask->findChild<QLabel*>(QStringLiteral("textLabel")) : nullptr;
        return text ? text->text() : QString();
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        QVERIFY(EnterSignedIn());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        Manager()->Init();
        Launcher::Install(&m_launcher);
        m_window = GenericShellWindow::Open();
        QVERIFY(m_window);
    }

    void cleanupTestCase() {
        Launcher::Install(nullptr);
        MainWindowTray::SetFactory({});
    }

    // Only the start page (300) is built with the edition; every other page registers while it is made
    // later, in the order 301-310, 312, 314, 315, 316, 317; a browse page is registered before its frame is
    // made for its id; only the start page shows.
    void buildsEveryPageInOrder() {
        QMap<QString, QList<int>> knownAtMaker;
        QList<QPair<int, bool>> frames; // (page id, page registered when its frame was made)
        // The pages registered so far, looked up without making any.
        auto known = [this] {
            QList<int> ids;
            const QMap<int, QPointer<QWidget>> pages = Manager()->PageMapCopy();
            for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
                if (it.key() >= 300 && it.key() <= 317 && it.value())
                    ids << it.key();
            }
            return ids;
        };
        for (const QString& name :
             {QStringLiteral("MainPageTasks"), QStringLiteral("MainPageCollections"),
              QStringLiteral("MainPageIndexCollections"), QStringLiteral("MainPageUploadToModelLib")}) {
            IF_WidgetMaker::Register(name, [&, name](QWidget* parent, int pageId) -> QWidget* {
                knownAtMaker.insert(name, known());
                return new IF_WidgetMaker_Placeholder(name, parent, pageId);
            });
        }
        IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"),
                                 [&](QWidget* parent, int pageId) -> QWidget* {
                                     frames << qMakePair(pageId, Manager()->PageMapCopy().value(pageId) == parent);
                                     return new QWidget(parent);
                                 });
        m_window->SwitchEdition(3);
        QCOMPARE(knownAtMaker.keys(), QStringList{QStringLiteral("MainPageIndexCollections")});
        QCOMPARE(knownAtMaker.value("MainPageIndexCollections"), QList<int>{});
        QVERIFY(frames.isEmpty());
        QCOMPARE(known(), QList<int>{300});
        Manager()->GetPageRegistry()->MakeAll();
        for (const QString& name : knownAtMaker.keys())
            IF_WidgetMaker::Register(name, {});
        IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"), {});

        const QList<int> browse = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 312, 314};
        QCOMPARE(knownAtMaker.value("MainPageTasks"), QList<int>{300} + browse);
        QCOMPARE(knownAtMaker.value("MainPageCollections"), QList<int>{300} + browse + QList<int>{315});
        QCOMPARE(knownAtMaker.value("MainPageUploadToModelLib"),
                 (QList<int>{300} + browse + QList<int>{315, 316}));
        QCOMPARE(frames.size(), browse.size());
        for (int i = 0; i < frames.size(); ++i)
            QCOMPARE(frames[i], qMakePair(browse[i], true));

        for (int id : kEditionIds)
            QVERIFY2(Manager()->GetPageMember(id), qPrintable(QString::number(id)));
        QVERIFY(!Manager()->GetPageMember(311));
        QVERIFY(!Manager()->GetPageMember(313));
        for (int id = 300; id <= 317; ++id) {
            if (QWidget* page = Manager()->GetPage(id))
                QCOMPARE(page->isHidden(), id != 300);
        }
        auto* middle = Container()->GetMainMiddle();
        QVERIFY(!middle->GetTitleStrip()->isHidden());
        QVERIFY(!middle->GetSwitcher()->isHidden());
        QVERIFY(middle->GetCollectionsSubForms()->isHidden());
    }

    // A second sign-in builds a new container: every member then leads into it, and the old one goes.
    void secondSignInReplacesEveryMember() {
        QPointer<MainUI_Container> first = m_window->GetContainer();
        m_window->SwitchEdition(3);
        MainUI_Container* second = m_window->GetContainer();
        QVERIFY(second != first.data());
        for (int id : kEditionIds) {
            QWidget* member = Manager()->GetPageMember(id);
            QVERIFY2(member && second->isAncestorOf(member), qPrintable(QString::number(id)));
        }
        QTRY_VERIFY(first.isNull());
        for (int id : kEditionIds)
            QVERIFY(Manager()->GetPageMember(id));
    }

    // The layers made after the build lie over the pages and the mini column even when they are made while
    // a page's wait holds the mask right over that page alone: the popups over the top page, the mask over
    // everything again once a wait of the whole window comes.
    void layersMadeLaterLieOverTheColumn() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        registry->HoldBackground();
        m_window->SwitchEdition(3);
        MainUI_Container_Ver_Generic* container = Container();
        QWidget* column = Mini();
        Manager()->SwitchPage(301);
        QWidget* page = Manager()->GetPage(301);
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        const int wait = Manager()->BeginWait(page);
        QWidget* mask = Manager()->GetPageMember(99999);
        QTRY_VERIFY(mask->isVisible());
        QWidget* popups = Manager()->GetPageMember(99998);
        QWidget* top = container->GetTopPage();
        registry->ReleaseBackground();
        QWidget* middle = page;
        while (middle->parentWidget() != container)
            middle = middle->parentWidget();
        const QObjectList& children = container->children();
        for (QWidget* below : {column, static_cast<QWidget*>(container->GetBottomBar()), middle}) {
            QVERIFY2(children.indexOf(top) > children.indexOf(below), below->metaObject()->className());
            QVERIFY2(children.indexOf(popups) > children.indexOf(below), below->metaObject()->className());
        }
        QVERIFY(children.indexOf(popups) > children.indexOf(top));
        Manager()->EndWait(wait);
        Manager()->Slot_api_start_loading();
        QVERIFY(children.indexOf(mask) > children.indexOf(popups));
        Manager()->Slot_api_close_loading();
    }

    // A browse page hands its frame's list on to the page manager; the search page's back button lies over
    // the frame's top-left corner.
    void browsePagesHandOnTheirFrame() {
        QMap<int, RecordingFrame*> frames;
        IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"),
                                 [&frames](QWidget* parent, int pageId) -> QWidget* {
                                     return frames[pageId] = new RecordingFrame(parent, pageId);
                                 });
        m_window->SwitchEdition(3);
        Manager()->GetPageRegistry()->MakeAll();
        IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"), {});
        QCOMPARE(frames.size(), 12);
        QCOMPARE(Manager()->GetBrowseView(305), static_cast<IF_BrowseView*>(frames.value(305)->List()));
        QCOMPARE(Manager()->GetBrowseView(312), static_cast<IF_BrowseView*>(frames.value(312)->List()));
        auto* page = qobject_cast<MainPageModelBrowse*>(Manager()->GetPage(314));
        page->ReloadList();
        QCOMPARE(frames.value(314)->List()->reloads, 1);
        QCOMPARE(frames.value(314)->parentWidget(), page);

        auto* search = qobject_cast<MainPageModelBrowseSearch*>(Manager()->GetPage(312));
        auto* back = search->findChild<My_button*>(QStringLiteral("btnReturnIndex"));
        QCOMPARE(back->pos(), QPoint(10, 10));
        const QObjectList& children = search->children();
        QVERIFY(children.indexOf(back) > children.indexOf(frames.value(312)));
    }

    // The album form host opens the form of the type; the tag forms are made on first use and kept, and the
    // call without a page opens page 0.
    void formHosts() {
        QList<RecordingFormHost*> made;
        for (const QString& name :
             {QStringLiteral("MainPageCollectionsSubForms"), QStringLiteral("TagsForms")}) {
            IF_WidgetMaker::Register(name, [&made](QWidget* parent, int) -> QWidget* {
                made << new RecordingFormHost(parent);
                return made.last();
            });
        }
        m_window->SwitchEdition(3);
        MainMiddle* middle = Container()->GetMainMiddle();
        QCOMPARE(made.size(), 1);
        middle->Slot_ShowCollectionsPopForm(2);
        middle->Slot_ShowCollectionsPopForm();
        QCOMPARE(made[0]->pages, (QList<int>{2, 0}));
        middle->Slot_ShowTagsForm();
        middle->Slot_ShowTagsForm(2);
        IF_WidgetMaker::Register(QStringLiteral("MainPageCollectionsSubForms"), {});
        IF_WidgetMaker::Register(QStringLiteral("TagsForms"), {});
        QCOMPARE(made.size(), 2);
        QCOMPARE(middle->GetTagsForms(), made[1]);
        QCOMPARE(made[1]->pages, (QList<int>{0, 2}));
        QCOMPARE(made[1]->geometry(), QRect(200, 200, 500, 300));
    }

    // The switcher keeps to the middle area's right 12 pixels: x 831 in the 1123-pixel window, 1628 in the
    // 1920-pixel one, always 12 x 700.
    void switcherFollowsTheWindowWidth() {
        MiniModeSwitcher* switcher = Container()->GetMainMiddle()->GetSwitcher();
        QCOMPARE(switcher->geometry(), QRect(831, 0, 12, 700));
        m_window->switch_normal_max_size();
        QCOMPARE(m_window->width(), 1920);
        QCOMPARE(switcher->geometry(), QRect(1628, 0, 12, 700));
        m_window->switch_normal_max_size();
        QCOMPARE(switcher->geometry(), QRect(831, 0, 12, 700));
    }

    // The switcher's button leaves only the mini column, where it was on screen; switching back gives the
    // window its size again with the column in the same place. The size switch leaves mini mode first.
    void miniModeKeepsTheColumnInPlace() {
        QCoreApplication::processEvents();
        const QSize size = m_window->size();
        const QPoint column = Mini()->mapToGlobal(QPoint(0, 0));
        My_button* button = Container()->GetMainMiddle()->GetSwitcher()->GetButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(Manager()->IsMiniMode());
        QCOMPARE(m_window->width(), 280);
        QVERIFY(Container()->GetMainMiddle()->isHidden());
        QVERIFY(Container()->GetBottomBar()->isHidden());
        QVERIFY(!Mini()->GetEdgePicture()->isHidden());
        QTRY_COMPARE(Mini()->mapToGlobal(QPoint(0, 0)), column);

        Manager()->Slot_switch_normal_mini_mode();
        QVERIFY(!Manager()->IsMiniMode());
        QCOMPARE(m_window->size(), size);
        QVERIFY(!Container()->GetMainMiddle()->isHidden());
        QVERIFY(Mini()->GetEdgePicture()->isHidden());
        QTRY_COMPARE(Mini()->mapToGlobal(QPoint(0, 0)), column);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(Manager()->IsMiniMode());
        Manager()->Slot_switch_normal_max_size();
        QVERIFY(!Manager()->IsMiniMode());
        QVERIFY(m_window->IsMaximised());
        QCOMPARE(m_window->size(), QSize(1920, 1040));
        m_window->switch_normal_max_size();
        QCOMPARE(m_window->size(), QSize(1123, 700));
    }

    // Pressing and moving on the title strip, the bottom bar or the mini column's top and bottom parts drags
    // the window; a double click on the title strip toggles its size.
    void stripsDragTheWindow_data() {
        QTest::addColumn<QString>("strip");
        QTest::newRow("title strip") << "MainMiddleTop";
        QTest::newRow("bottom bar") << "BottomBar";
        QTest::newRow("mini top") << "MiniMainTop";
        QTest::newRow("mini bottom") << "MiniMainBottom";
    }
    void stripsDragTheWindow() {
        QFETCH(QString, strip);
        QWidget* widget = Container()->findChild<QWidget*>(strip);
        QVERIFY(widget);
        const QPoint start = m_window->pos();
        const QPoint at(150, 12);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(widget, at + QPoint(40, 25));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 25));
        QTRY_COMPARE(m_window->pos(), start + QPoint(40, 25));
        m_window->move(start);
    }

    void doubleClickTogglesTheSize() {
        MainMiddleTop* strip = Container()->GetMainMiddle()->GetTitleStrip();
        QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QVERIFY(m_window->IsMaximised());
        QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QVERIFY(!m_window->IsMaximised());
        QCOMPARE(m_window->size(), QSize(1123, 700));
    }

    // The download indicator, step by step: "key>text after the step" ("" hidden); s starts, f finishes.
    void downloadIndicator_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("two downloads")
            << QStringList{"s5101>1个模型文件正在下载中", "s6201>2个模型文件正在下载中",
                           "f5101>1个模型文件正在下载中...", "f6201>"};
        QTest::newRow("one key twice")
            << QStringList{"s5101>1个模型文件正在下载中", "s5101>2个模型文件正在下载中", "f5101>"};
        QTest::newRow("unknown finish")
            << QStringList{"s5101>1个模型文件正在下载中", "f777>1个模型文件正在下载中..."};
    }
    void downloadIndicator() {
        QFETCH(QStringList, steps);
        QWidget parent;
        MyLoadingShow indicator(&parent);
        QVERIFY(indicator.isHidden());
        for (const QString& step : steps) {
            const int key = step.mid(1, step.indexOf('>') - 1).toInt();
            const QString expected = step.mid(step.indexOf('>') + 1);
            if (step.startsWith('s'))
                indicator.slot_show_load(key);
            else
                indicator.slot_done_load(key);
            QCOMPARE(indicator.isHidden(), expected.isEmpty());
            if (!expected.isEmpty())
                QCOMPARE(indicator.GetText(), expected);
        }
    }

    // The page manager's bottom bar counts through its indicator.
    void bottomBarCountsDownloads() {
        auto* bar = qobject_cast<IF_BottomBar*>(Manager()->GetPageMember(2));
        QVERIFY(bar);
        MyLoadingShow* indicator = Container()->GetBottomBar()->GetLoadingShow();
        bar->StartDownloadSkpFile(5101);
        QCOMPARE(indicator->GetText(), QStringLiteral("1个模型文件正在下载中"));
        bar->FinishDownloadSkpFile(5101);
        QVERIFY(indicator->isHidden());
    }

    // The six menu buttons stand side by side inside the column, none over its neighbour or past the edge.
    void menuRowFitsTheColumn() {
        int right = 0;
        for (int n = 1; n <= 6; ++n) {
            auto* button = Top()->findChild<My_button*>(QStringLiteral("miniMenuButton%1").arg(n));
            QVERIFY(button);
            const QRect place = button->geometry();
            QVERIFY2(place.left() >= right, qPrintable(QString::number(n)));
            QVERIFY2(Top()->rect().contains(place), qPrintable(QString::number(n)));
            right = place.right() + 1;
        }
    }

    // The menu button of the code is pressed and cannot be clicked; the others can.
    void selectMenuTab() {
        auto button = [this](int n) {
            return Top()->findChild<My_button*>(QStringLiteral("miniMenuButton%1").arg(n));
        };
        Top()->SelectMenuTab(1000003);
        QCOMPARE(button(5)->GetState(), 3);
        QCOMPARE(button(1)->GetState(), 1);
        QCOMPARE(button(2)->GetState(), 1);
        QSignalSpy clicks5(button(5), &My_button::Iclicked);
        QSignalSpy clicks2(button(2), &My_button::Iclicked);
        QTest::mouseClick(button(5), Qt::LeftButton);
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(clicks5.count(), 0);
        QCOMPARE(clicks2.count(), 1);
        Top()->SelectMenuTab(1000000);
        for (int n : {1, 2, 5})
            QVERIFY2(button(n)->GetState() == 1, qPrintable(QString::number(n)));
    }

    void pointsDisplay_data() {
        QTest::addColumn<QString>("cached");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("points");
        QTest::newRow("many") << "15000"
                              << "9999+" << 15000;
        QTest::newRow("below the cap") << "9999"
                                       << "9999" << 9999;
        QTest::newRow("not a number") << "abc"
                                      << "0" << 0;
        QTest::newRow("negative") << "-5"
                                  << "0" << 0;
    }
    void pointsDisplay() {
        QFETCH(QString, cached);
        QFETCH(QString, shown);
        QFETCH(int, points);
        Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                                   QStringLiteral("RemainPoints"), cached);
        Top()->slot_HasNewUserNotice(0);
        auto* label = Top()->findChild<QLabel*>(QStringLiteral("miniUserPoints"));
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->toolTip(), QStringLiteral("剩余积分:%1").arg(points));
        QCOMPARE(Top()->findChild<My_button*>(QStringLiteral("btnUserPoints"))->toolTip(),
                 QStringLiteral("剩余积分: %1,点击刷新").arg(points));
    }

    // 0 empties the unread label, a count shows it, -1 leaves it and refreshes the points.
    void unreadCount() {
        auto* unread = Top()->findChild<QLabel*>(QStringLiteral("miniUnreadCount"));
        auto* points = Top()->findChild<QLabel*>(QStringLiteral("miniUserPoints"));
        Top()->SetUnreadCount(12);
        QCOMPARE(unread->text(), QStringLiteral("12"));
        Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                                   QStringLiteral("RemainPoints"), QStringLiteral("42"));
        Top()->SetUnreadCount(-1);
        QCOMPARE(unread->text(), QStringLiteral("12"));
        QCOMPARE(points->text(), QStringLiteral("42"));
        Top()->SetUnreadCount(0);
        QCOMPARE(unread->text(), QString());
    }

    // The user's name is the service's text: shown as it is, also when hovered.
    void userNameShowsAsText() {
        Top()->SetUserInfo(MarkupCheck::Hostile(), QString());
        auto* name = Top()->findChild<QLabel*>(QStringLiteral("miniUserName"));
        QCOMPARE(QTextDocumentFragment::fromHtml(name->text()).toPlainText(), MarkupCheck::Hostile());
        QCOMPARE(MarkupCheck::ShownAsMarkup(Top()), QStringList());
        Top()->ClearUserInfo();
    }

    // The logout button shows only while the mouse is over the top part; logout clears the user row.
    void clearUserInfoShowsTheDefault() {
        Top()->SetUserInfo(QStringLiteral("小明"), QString());
        QCOMPARE(Top()->findChild<QLabel*>(QStringLiteral("miniUserName"))->text(), QStringLiteral("小明"));
        Top()->ClearUserInfo();
        QCOMPARE(Top()->findChild<QLabel*>(QStringLiteral("miniUserName"))->text(), QStringLiteral("用户名"));
    }

    // The user name opens the user centre through the web sign-in, whose address carries the token: the
    // address reaches the launcher and never the log.
    void userCentreLinkIsNotLogged() {
        m_launcher.urls.clear();
        const qint64 logStart = LogSize();
        QTest::mouseClick(Top()->findChild<QLabel*>(QStringLiteral("miniUserName")), Qt::LeftButton);
        QCOMPARE(m_launcher.urls.size(), 1);
        QVERIFY(m_launcher.urls.first().toString().contains(QStringLiteral("&token=")));
        QVERIFY(m_launcher.urls.first().toString().contains(QStringLiteral("redirectURL=")));
        const QString logged = LogFrom(logStart);
        QVERIFY(!logged.contains(QStringLiteral("token")));
        QVERIFY(!logged.contains(QStringLiteral("redirectURL")));
    }

    // The menu codes lead the middle part to its sub-page: own categories, the project list, the main menu.
    void menuCodesChooseTheSubPage_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("my models") << 1000003 << "myCategoriesHost";
        QTest::newRow("projects") << 1000005 << "MiniMainTasksListView";
        QTest::newRow("model library") << 1000000 << "MiniMainMenu";
    }
    void menuCodesChooseTheSubPage() {
        QFETCH(int, code);
        QFETCH(QString, shown);
        Top()->slot_btn_menu_clicked(code);
        const QList<QWidget*> pages = {Middle()->GetMainMenu(), Middle()->GetCategoryListHost(),
                                       Middle()->GetTasksList(), Middle()->GetMyCategoriesHost(),
                                       Middle()->GetCollectionsHost()};
        for (QWidget* page : pages)
            QCOMPARE(page->isHidden(), page->objectName() != shown);
        Top()->SelectMenuTab(1000000);
    }

    // Projects 12, 7 and 30 come in ascending id order; another creator's line never offers delete; the tabs
    // filter without a request, the refresh button asks the service again.
    void projectList() {
        QTRY_COMPARE(Tasks()->GetTable()->RunningLoads(), 0);
        {
            QMutexLocker lock(&m_projectsMutex);
            m_projects = {{12, 0, kUserId}, {7, 0, kUserId}, {30, 0, 2002}, {40, 1, kUserId}};
            m_listRequests = 0;
        }
        ServeProjects();
        Middle()->ShowSubPage(1000005);
        QTRY_COMPARE(RowIds(), (QList<int>{7, 12, 30}));
        QCOMPARE(ListRequests(), 1);

        MiniMainTasksList_RowItem* foreign = Row(30);
        QVERIFY(!foreign->IsCreator());
        QSignalSpy deletes(foreign, &MiniMainTasksList_RowItem::signal_btn_delete_clicked);
        foreign->slot_this_clicked();
        QVERIFY(foreign->findChild<My_button*>(QStringLiteral("taskRowDelete"))->isHidden());
        foreign->slot_btn_delete_clicked();
        QCOMPARE(deletes.count(), 0);
        MiniMainTasksList_RowItem* own = Row(7);
        own->slot_this_clicked();
        QVERIFY(!own->findChild<My_button*>(QStringLiteral("taskRowDelete"))->isHidden());

        Tasks()->slot_mbtn_tasks_done_clicked();
        QTRY_COMPARE(RowIds(), QList<int>{40});
        QCOMPARE(ListRequests(), 1);
        Tasks()->slot_mbtn_tasks_refresh_clicked();
        QTRY_COMPARE(ListRequests(), 2);
        QTRY_COMPARE(RowIds(), QList<int>{40});
    }

    // A failed delete leaves the error on the loading mask; a delete on the finished tab shows the finished
    // projects afterwards, its tab still pressed.
    void deletingProjects() {
        {
            QMutexLocker lock(&m_projectsMutex);
            m_projects = {{7, 0, kUserId}, {40, 1, kUserId}, {41, 1, kUserId}};
            m_deleteFails = true;
        }
        ServeProjects();
        Tasks()->slot_mbtn_tasks_working_clicked();
        Middle()->ShowSubPage(1000005);
        QTRY_COMPARE(Tasks()->GetTable()->RunningLoads(), 0);
        QTRY_COMPARE(RowIds(), QList<int>{7});
        Tasks()->GetTable()->slot_my_item_delete_clicked(7);
        QWidget* mask = Manager()->GetPageMember(99999);
        QTRY_VERIFY(mask->isVisible());
        // The delete's answer comes from a worker: its wait shows first, then the error.
        QTRY_COMPARE(MaskText(), QStringLiteral("错误：删除项目失败"));
        QCOMPARE(RowIds(), QList<int>{7});
        mask->hide();

        {
            QMutexLocker lock(&m_projectsMutex);
            m_deleteFails = false;
        }
        Tasks()->slot_mbtn_tasks_done_clicked();
        QTRY_COMPARE(RowIds(), (QList<int>{40, 41}));
        Tasks()->GetTable()->slot_my_item_delete_clicked(40);
        QTRY_COMPARE(RowIds(), QList<int>{41});
        QCOMPARE(Tasks()->GetSelectedStatus(), 1);
        QCOMPARE(Tasks()->findChild<My_button_Style_B*>(QStringLiteral("btnTasksDone"))->GetState(), 2);
        QTRY_VERIFY(!mask->isVisible());
    }

    // Main menu buttons: a category opens the category list, 316 the collections, 400 only the forum
    // address.
    void mainMenuButtons() {
        Middle()->ShowMainMenu(true);
        QTest::mouseClick(Middle()->GetMainMenu()->GetButton(305), Qt::LeftButton);
        QVERIFY(!Middle()->GetCategoryListHost()->isHidden());
        QVERIFY(Middle()->GetMainMenu()->isHidden());

        Middle()->ShowMainMenu(true);
        QTest::mouseClick(Middle()->GetMainMenu()->GetButton(316), Qt::LeftButton);
        QVERIFY(!Middle()->GetCollectionsHost()->isHidden());

        Middle()->ShowMainMenu(true);
        m_launcher.urls.clear();
        QTest::mouseClick(Middle()->GetMainMenu()->GetButton(400), Qt::LeftButton);
        QCOMPARE(m_launcher.urls.size(), 1);
        QVERIFY(m_launcher.urls.first().toString().endsWith(
            QStringLiteral("/forum.php?mod=forumdisplay&fid=107")));
        QVERIFY(!Middle()->GetMainMenu()->isHidden());
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
