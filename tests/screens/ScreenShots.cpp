#include "ScreenShots.h"
#include "IF_WidgetMaker.h"
#include "KitGallery.h"
#include "Login2_DataDriver.h"
#include "UI_DataFilter.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Login_DataDriver.h"
#include "MainPageTasks.h"
#include "MainPageTasksComponent.h"
#include "MainPageTasksIndex.h"
#include "MainPageTasksSelectStatus.h"
#include "MainPageTasksSubuserListview.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "UiDriverManager.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/SideBarFilterMenu.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "login/LoginScreen.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"
#include "rows/BrowseModeSmall_RowItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// The start of the client up to its first window: the login window (page 4).
QWidget* ShotLogin() {
    static bool started = false;
    if (!started) {
        started = true;
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        CreateClientWindows(false);
    }
    return UiDriverManager::Instance()->GetPageMember(4);
}

// Types into a field of a form as the user would.
void Type(QWidget* form, const char* field, const QString& text) {
    if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(field)))
        edit->insert(text);
}

// The registration form from the sign-in window's link, with a wrong picture code sent and the agreement
// not ticked at confirm.
QWidget* ShotRegister() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Register();
    auto* form = login->findChild<LoginRegister*>(QStringLiteral("registerForm"));
    Type(form, "phoneEdit", QStringLiteral("13900002222"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("123456"));
    Type(form, "passwordEdit", QStringLiteral("Pass&word1"));
    form->AfterBtnOkClicked();
    return login;
}

// The password-recovery form from the sign-in window's link, with a wrong picture code sent and two
// passwords that differ.
QWidget* ShotRecover() {
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    login->m_Back_password();
    auto* form = login->findChild<LoginFindPsw*>(QStringLiteral("recoveryForm"));
    Type(form, "phoneEdit", QStringLiteral("13800001111"));
    Type(form, "pictureCodeEdit", QStringLiteral("00000"));
    form->Slot_mbtn_send_verify_code_clicked();
    Type(form, "smsCodeEdit", QStringLiteral("654321"));
    Type(form, "passwordEdit", QStringLiteral("NewPass12"));
    Type(form, "repeatEdit", QStringLiteral("newPass12"));
    form->AfterBtnOkClicked();
    return login;
}

// A start that finds another client of the same user running.
QWidget* ShotAlreadyRunning() {
    ShowAlreadyRunningDialog();
    return nullptr;
}

// Runs the event loop until the condition holds, at most the time limit.
void WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Signed in with the sample service's account (see tests/service/SampleData) into the Generic edition.
QWidget* SignedIn() {
    UiDriverManager* manager = UiDriverManager::Instance();
    auto* login = qobject_cast<LoginScreen*>(ShotLogin());
    if (manager->GetLoginCount() == 0 && login) {
        Login2_DataDriver::Instance()->SetLoginMode(3);
        login->SetUserAndPassword("demo", "demo1234");
        login->m_Login(1);
        WaitFor([manager] { return manager->GetLoginCount() > 0; }, 60000);
    }
    return manager->GetMainWidget();
}

// A model page with its first 20 tiles and their thumbnails.
QWidget* ShotModelPage() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_TopBar_TabNavigation_Switch(301);
    WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(301);
            const auto rows =
                page ? page->findChildren<BrowseModeSmall_RowItem*>() : QList<BrowseModeSmall_RowItem*>();
            return rows.size() >= 20 && std::all_of(rows.begin(), rows.end(), [](BrowseModeSmall_RowItem* r) {
                       return r->IsThumbShown();
                   });
        },
        30000);
    return window;
}

// A model page whose search finds nothing: the no-result picture alone.
QWidget* ShotModelPageEmpty() {
    QWidget* window = SignedIn();
    UiDriverManager* manager = UiDriverManager::Instance();
    if (UI_DataFilter* filter = manager->GetPageDataFilter(312))
        filter->SetKeyword(QStringLiteral("没有这样的模型"));
    manager->Slot_TopBar_TabNavigation_Switch(312);
    WaitFor(
        [manager] {
            QWidget* page = manager->GetPage(312);
            QWidget* none = page ? page->findChild<QWidget*>(QStringLiteral("noResultLabel")) : nullptr;
            return none && none->isVisible();
        },
        30000);
    return window;
}

// The mini window's category side bar and the user's album tags, on the mini window's dark column, after a
// sign-in on the first category page: the first category chosen and the second tag selected.
QWidget* ShotSideBar() {
    SignedIn();
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(301);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("miniColumn"));
    column->setFixedSize(280, 560);
    column->setStyleSheet(QStringLiteral("#miniColumn{background:rgb(47,55,68);}"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* menu = qobject_cast<SideBarFilterMenu*>(
        IF_WidgetMaker::Make(QStringLiteral("SideBarFilterMenu"), column, 301));
    auto* tags =
        qobject_cast<MyUiMyTagsList*>(IF_WidgetMaker::Make(QStringLiteral("MyUiMyTagsList"), column, 0));
    if (!menu || !tags)
        return column;
    layout->addWidget(menu, 1);
    layout->addWidget(tags, 0);
    menu->ReloadAsync();
    tags->ReloadTags();
    column->show();
    const QString first = QStringLiteral("sideBarRow_1001");
    WaitFor([menu, first] { return menu->findChild<QWidget*>(first) != nullptr; }, 10000);
    if (QWidget* row = menu->findChild<QWidget*>(first))
        QMetaObject::invokeMethod(row, "slot_this_clicked");
    tags->slot_this_clicked(1, 0);
    return column;
}

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

// Page 315 of the sample account, signed in as the sign-in window's worker would, with the sample
// service's team projects fetched: the account's own project and one of another user.
struct TaskProjects {
    int own = 0;
    int others = 0;
};
TaskProjects SignedInTaskProjects() {
    static TaskProjects projects;
    static bool done = false;
    if (done)
        return projects;
    done = true;
    ShotLogin();
    Login2_DataDriver* account = Login2_DataDriver::Instance();
    account->SetLoginMode(3);
    if (account->DoLogin(QStringLiteral("demo"), QStringLiteral("demo1234")))
        Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("demo1234"));
    Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
    driver->ApiGetProjectList();
    for (int status : {0, 1}) {
        QMap<int, std::string> found;
        driver->GetProjectsByStatus(found, status);
        if (!found.isEmpty())
            (status == 0 ? projects.own : projects.others) = found.firstKey();
    }
    return projects;
}

MainPageTasks* TasksPage() {
    static QPointer<MainPageTasks> page;
    if (!page) {
        page =
            qobject_cast<MainPageTasks*>(IF_WidgetMaker::Make(QStringLiteral("MainPageTasks"), nullptr, 315));
        page->resize(960, 640);
    }
    return page;
}

// Lets the tile lists rebuild and their pictures arrive.
void SettleTiles() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget* ShowTaskProject(bool own) {
    const TaskProjects projects = SignedInTaskProjects();
    const int id = own ? projects.own : projects.others;
    TasksPage();
    Kiv_UserProject_DataDriver::Instance()->ApiGetProject(id);
    UiDriverManager::Instance()->Slot_load_my_task_project(id);
    TasksPage()->show();
    SettleTiles();
    return TasksPage();
}

// A component of a project: the creator's second component (not the main one), or the main component of
// another user's project, where the account is neither creator nor worker.
QWidget* ShowTaskComponent(bool own) {
    ShowTaskProject(own);
    const int project = own ? SignedInTaskProjects().own : SignedInTaskProjects().others;
    UserProjectRecord record;
    Kiv_UserProject_DataDriver::Instance()->UpdateProjectRecord(project, &record);
    const QList<int> components = record.GetComponents().keys();
    UiDriverManager::Instance()->Slot_load_my_task_component(project, components.value(own ? 1 : 0));
    SettleTiles();
    return TasksPage();
}

// The creator's project page (title editable, status drop-down) and another user's (neither).
QWidget* ShotTasksProject() {
    return ShowTaskProject(true);
}
QWidget* ShotTasksProjectMember() {
    return ShowTaskProject(false);
}
// The status chooser over the creator's project.
QWidget* ShotTasksStatus() {
    ShowTaskProject(true);
    TasksPage()->GetProjectPage()->slot_clicked_btn_status();
    return TasksPage()->GetProjectPage()->findChild<MainPageTasksSelectStatus*>();
}
// A component with its versions, for its project's creator and for a member who is neither creator nor
// worker (no upload and no folder button).
QWidget* ShotTasksComponent() {
    return ShowTaskComponent(true);
}
QWidget* ShotTasksComponentMember() {
    return ShowTaskComponent(false);
}
// The sub-user chooser opened from the worker's name.
QWidget* ShotTasksSubUsers() {
    ShowTaskComponent(true);
    TasksPage()->GetComponentPage()->slot_clicked_btn_worker_name();
    SettleTiles();
    return TasksPage()->GetComponentPage()->findChild<MainPageTasksSubuserListview*>();
}
// No project to show.
QWidget* ShotTasksNone() {
    SignedInTaskProjects();
    TasksPage();
    UiDriverManager::Instance()->Slot_load_my_task_project(-1);
    TasksPage()->show();
    return TasksPage();
}

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},
        {"register", ShotRegister},
        {"recover", ShotRecover},
        {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
        {"model-page", ShotModelPage},
        {"model-page-empty", ShotModelPageEmpty},
        {"side-bar", ShotSideBar},
        {"tasks-project", ShotTasksProject},
        {"tasks-project-member", ShotTasksProjectMember},
        {"tasks-status", ShotTasksStatus},
        {"tasks-component", ShotTasksComponent},
        {"tasks-component-member", ShotTasksComponentMember},
        {"tasks-subusers", ShotTasksSubUsers},
        {"tasks-none", ShotTasksNone},
    };
    return shots;
}
