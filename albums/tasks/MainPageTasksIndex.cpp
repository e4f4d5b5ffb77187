/*
 * Builds the page of one project and keeps it in step with the record held by the project driver.
 * LoadProject is where the fields, the status and the component list are filled, and it reads just
 * that kept record. An edit therefore travels from a slot through ModifyProject and RunFetch to a
 * worker thread, where the driver changes the project and fetches it again, and comes back through
 * LoadProject. The counter shows ties a fetch to the page as it was when the fetch began, so a
 * late result does not replace a project opened since. Downloads take a separate path, with the
 * cache driver's list of running downloads deciding whether the button is animated.
 */
#include "MainPageTasksIndex.h"

#include "AlbumResources.h"
#include "C_TextButton.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "JsonParse.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Login2_DataDriver.h"
#include "MainPageTasksSelectStatus.h"
#include "MyQLineEdit_Switchable.h"
#include "My_button.h"
#include "PageTasksIndex_ViewTable.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "ShellHelpers.h"
#include "TaskPageParts.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_ButtonLoadingNow.h"
#include "Ui_LongTxtEditer.h"
#include "UserProjectRecord.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <json/value.h>

namespace {

const QString kCaptionStyle = QStringLiteral("color:rgb(51,51,51);font:bold 12px;");
const QString kValueStyle = QStringLiteral("color:rgb(64,145,208);font:bold 12px;");
const QString kTitleViewStyle =
    QStringLiteral("background:transparent;border:0px;color:rgb(51,51,51);font:bold 14px;");
const QString kTitleEditStyle = QStringLiteral(
    "background:transparent;border:1px solid rgb(64,145,208);color:rgb(51,51,51);font:bold 14px;");
// File names are appended directly, so the closing slash has to stay.
const QString kPictures = QStringLiteral(":images/kiv/tasks/");


} // namespace

MainPageTasksIndex::MainPageTasksIndex(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainPageTasksIndex"));
    InitAlbumImages();
    InitThisUI();
}

// Fills column 1 of the page grid from row 1 down to the component list in row 6. The signals are
// connected last, so nothing emitted while the widgets are set up reaches the slots that send
// changes to the service.
void MainPageTasksIndex::InitThisUI() {
    pageLayout = TaskPageParts::MakePageGrid(this, {12, 46, 24, 60, 50, 30, 0, 10});

    // Row 1: name, refresh, creator, status.
    headLayout = new QGridLayout;
    ZeroGridLayoutSpacing(headLayout);
    nameCaption = TaskPageParts::MakeLabel(this, QStringLiteral("nameCaption"), QStringLiteral("项目名称： "),
                                           kCaptionStyle);
    titleEditor = new MyQLineEdit_Switchable(kPictures, 2, this);
    titleEditor->setObjectName(QStringLiteral("titleEditor"));
    titleEditor->SetSizes(310, 30, 40, 20);
    titleEditor->SetWrap(false);
    titleEditor->SetStyles(kTitleEditStyle, kTitleViewStyle);
    titleEditor->SetText(QString());
    titleEditor->SetEditing(false);
    refreshButton = new My_button(2, this);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->SetImageFile(kPictures + QStringLiteral("btn_refresh.png"));
    refreshButton->SetToolTipText(QStringLiteral("刷新项目数据"));
    creatorCaption = TaskPageParts::MakeLabel(this, QStringLiteral("creatorCaption"),
                                              QStringLiteral("负责人： "), kCaptionStyle);
    creatorName = new QLabel(this);
    creatorName->setObjectName(QStringLiteral("creatorName"));
    // The name comes from the service. Left to detect the format itself, QLabel would render a
    // name that contains markup as rich text.
    creatorName->setTextFormat(Qt::PlainText);
    creatorName->setStyleSheet(kValueStyle);
    statusCaption = TaskPageParts::MakeLabel(this, QStringLiteral("statusCaption"), QStringLiteral("状态： "),
                                             kCaptionStyle);
    statusText = new C_TextButton(this);
    statusText->setObjectName(QStringLiteral("statusText"));
    statusText->setStyleSheet(kValueStyle);
    statusText->SetText(QStringLiteral("进行中"));
    dropDownButton = new My_button(1, this);
    dropDownButton->setObjectName(QStringLiteral("dropDownButton"));
    dropDownButton->SetImageFile(kPictures + QStringLiteral("btn_drop_down_list.png"));
    headLayout->addWidget(nameCaption, 0, 0);
    headLayout->addWidget(titleEditor, 0, 1);
    headLayout->addWidget(refreshButton, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // Column 2 takes the spare width, which keeps the refresh button beside the title and pushes
    // the creator and status to the right edge.
    headLayout->setColumnStretch(2, 1);
    headLayout->addWidget(creatorCaption, 0, 3);
    headLayout->addWidget(creatorName, 0, 4);
    headLayout->setColumnMinimumWidth(5, 20);
    headLayout->addWidget(statusCaption, 0, 6);
    headLayout->addWidget(statusText, 0, 7);
    headLayout->addWidget(dropDownButton, 0, 8);
    pageLayout->addLayout(headLayout, 1, 1);

    upperSeparator = TaskPageParts::MakeSeparator(this, QStringLiteral("upperSeparator"), 24);
    pageLayout->addWidget(upperSeparator, 2, 1, Qt::AlignBottom);

    // Row 3: the introduction.
    auto* introduceLayout = new QGridLayout;
    ZeroGridLayoutSpacing(introduceLayout);
    introduceCaption = TaskPageParts::MakeLabel(this, QStringLiteral("introduceCaption"),
                                                QStringLiteral("项目介绍： "), kCaptionStyle);
    introduceEditor = new Ui_LongTxtEditer(this, 103);
    introduceEditor->setObjectName(QStringLiteral("introduceEditor"));
    introduceLayout->addWidget(introduceCaption, 0, 0, Qt::AlignTop);
    introduceLayout->addWidget(introduceEditor, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    introduceLayout->setColumnStretch(1, 1);
    pageLayout->addLayout(introduceLayout, 3, 1);

    // Row 4: download, open folder, tutorial.
    actionsLayout = new QGridLayout;
    ZeroGridLayoutSpacing(actionsLayout);
    // This row starts in page column 0 and spans three columns, so the empty 65 pixels indent the
    // buttons from the page's edge, not from the content column used by the other rows.
    actionsLayout->setColumnMinimumWidth(0, 65);
    downloadButton = new Ui_ButtonLoadingNow(kPictures + QStringLiteral("btn_download_project"), this);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    downloadButton->setToolTip(QStringLiteral("下载整个项目"));
    openDirButton = new My_button(2, this);
    openDirButton->setObjectName(QStringLiteral("openDirButton"));
    openDirButton->SetImageFile(kPictures + QStringLiteral("btn_open_dir.png"));
    openDirButton->SetToolTipText(QStringLiteral("打开项目文件夹"));
    tutorialLink = new C_TextButton(this);
    tutorialLink->setObjectName(QStringLiteral("tutorialLink"));
    tutorialLink->setFixedHeight(24);
    tutorialLink->setStyleSheet(QStringLiteral("color:rgb(127,127,127)"));
    tutorialLink->SetText(QStringLiteral("协同设计教程"));
    actionsLayout->addWidget(downloadButton, 0, 1);
    actionsLayout->setColumnMinimumWidth(2, 20);
    actionsLayout->addWidget(openDirButton, 0, 3);
    actionsLayout->setColumnMinimumWidth(4, 20);
    actionsLayout->addWidget(tutorialLink, 0, 5);
    actionsLayout->setColumnStretch(6, 1);
    pageLayout->addLayout(actionsLayout, 4, 0, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);

    lowerSeparator = TaskPageParts::MakeSeparator(this, QStringLiteral("lowerSeparator"), 30);
    pageLayout->addWidget(lowerSeparator, 5, 1, Qt::AlignBottom);

    componentList = new PageTasksIndex_ViewTable(this);
    componentList->setObjectName(QStringLiteral("componentList"));
    pageLayout->addWidget(componentList, 6, 1);

    // The popup's constructor connects its signal to slot_change_status, which is why it has no
    // connect among those below.
    statusChooser = new MainPageTasksSelectStatus(this);
    statusChooser->hide();

    connect(statusText, &C_TextButton::clicked, this, &MainPageTasksIndex::slot_clicked_btn_status);
    connect(dropDownButton, &My_button::clicked, this, &MainPageTasksIndex::slot_clicked_btn_status);
    connect(downloadButton, &Ui_ButtonLoadingNow::signal_btn_clicked, this,
            &MainPageTasksIndex::slot_clicked_mbtn_download_project);
    connect(openDirButton, &My_button::clicked, this, &MainPageTasksIndex::slot_clicked_mbtn_open_dir_);
    connect(refreshButton, &My_button::clicked, this,
            &MainPageTasksIndex::slot_clicked_mbtn_refresh_project_);
    connect(titleEditor, &MyQLineEdit_Switchable::signal_this_txt_changed, this,
            &MainPageTasksIndex::slot_ql_project_name_changed);
    connect(introduceEditor, &Ui_LongTxtEditer::signal_this_txt_changed, this,
            &MainPageTasksIndex::slot_ql_project_introduce_changed);
    connect(tutorialLink, &C_TextButton::clicked, this, &MainPageTasksIndex::slot_clicked_ql_tutorial_txt);
}

// Just 1 reads as finished; 0 and every other value read as in progress.
QString MainPageTasksIndex::StatusText(int value) {
    return value == 1 ? QStringLiteral("已完成") : QStringLiteral("进行中");
}

void MainPageTasksIndex::LoadProject(int id) {
    // Counted before the record is checked, so even a call that finds nothing to show makes a
    // fetch already under way skip its refill.
    ++shows;
    UserProjectRecord project;
    Kiv_UserProject_DataDriver::Instance()->UpdateProjectRecord(id, &project);
    Json::Value json;
    if (!ParseJsonText(QString::fromStdString(project.GetJson()), json) || !json.isObject())
        return;

    // The id is taken from the record, not from the argument. After the early return above,
    // projectId still names the project on display, and the buttons go on acting on that one.
    projectId = ReplyText::IntOf(json, "id");
    const Json::Value creator = json.get("creator", Json::Value());
    const int creatorId = ReplyText::IntOf(creator, "id");
    status = ReplyText::IntOf(json, "prj_status");

    titleEditor->SetText(ReplyText::TextOf(json, "title"));
    introduceEditor->SetText(ReplyText::TextOf(json, "brief"));
    creatorName->setText(ReplyText::TextOf(creator, "name"));
    statusText->SetText(StatusText(status));

    // Others lose the arrow, but the status text stays clickable for them and opens the same
    // popup.
    const bool isCreator = Login2_DataDriver::Instance()->GetUserId() == creatorId;
    dropDownButton->setVisible(isCreator);
    titleEditor->SetReadOnlyHint(!isCreator);
    introduceEditor->SetEditMode(!isCreator);

    // The button still shows the state of the project displayed before. Going from downloading
    // project 7 to idle project 9 switches it off, and going back to 7 switches it on again; when
    // both agree nothing is touched. projectId must be set by now, because SetDownloading
    // registers that id.
    const bool downloading = Cache_DataDriver::Instance()->IsDownloadingProject(projectId);
    if (downloading != downloadButton->IsLoading())
        SetDownloading(downloading);

    // The record is handed over before the reload starts, so that the reload does not run on the
    // previous project's data.
    componentList->SetData(project);
    componentList->ReloadAsync(0);
}

// Turning it on also registers the shown project with the cache driver. Turning it off stops the
// listening and the animation but leaves the cache's list alone.
void MainPageTasksIndex::SetDownloading(bool on) {
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    if (on) {
        // Connecting before the project is registered means its end cannot be missed. The queued
        // type runs the slot from this page's event loop whichever thread emits, and the unique
        // type keeps a repeated call from connecting twice.
        connect(cache, &Cache_DataDriver::signal_DeleteDownloadingProjectId, this,
                &MainPageTasksIndex::slot_finished_loading,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        cache->AddDownloadingProject(projectId);
    } else {
        disconnect(cache, &Cache_DataDriver::signal_DeleteDownloadingProjectId, this,
                   &MainPageTasksIndex::slot_finished_loading);
    }
    downloadButton->SetLoading(on);
}

void MainPageTasksIndex::ModifyProject(const QMap<QString, QString>& fields, std::function<void()> done) {
    // The worker gets copies of the id and the fields, so it does not read page members that the
    // GUI thread may change meanwhile.
    RunFetch(
        [project = projectId, fields] {
            Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
            // A refused change returns false: nothing is fetched and the page is not refilled, yet
            // done() still runs.
            if (!driver->ApiModifyProjectField(project, fields))
                return false;
            // Needed because LoadProject reads the driver's copy, which would otherwise still hold
            // the values from before the change. The result of this fetch is not examined.
            driver->ApiGetProject(project);
            return true;
        },
        std::move(done));
}

// The template is defined here and not in the header, so its callers have to stay in this source
// file.
template <typename Fetch> void MainPageTasksIndex::RunFetch(Fetch fetch, std::function<void()> done) {
    // Taken before the work starts. If shows is 4 now and another LoadProject makes it 5 before
    // the worker ends, the comparison fails and the newer page stays. Opening the same project
    // again counts as well.
    const int shownAt = shows;
    RunServiceCallOnWorker(this, std::move(fetch),
                           [this, project = projectId, shownAt, done = std::move(done)](bool fetched) {
                               // A project shown meanwhile stays.
                               if (fetched && shownAt == shows)
                                   LoadProject(project);
                               // Callers may leave done out, and calling an empty std::function
                               // throws.
                               if (done)
                                   done();
                           });
}

// The popup is told the current status before it is shown, so its label names the status being
// offered. It is placed in screen coordinates, 60 left of and 30 below the text's top left corner:
// text at (800, 100) puts it at (740, 130).
void MainPageTasksIndex::slot_clicked_btn_status() {
    statusChooser->slot_mbtn_tasks_refresh_clicked(status);
    statusChooser->setGeometry(
        QRect(statusText->mapToGlobal(QPoint(0, 0)) + QPoint(-60, 30), QSize(155, 105)));
    statusChooser->show();
}

void MainPageTasksIndex::slot_change_status() {
    // Worked out from the status last loaded: 0 becomes 1, anything else becomes 0. The member
    // itself is not changed here; it follows when the project is loaded again, so a failed change
    // leaves it as it was.
    const int next = status == 0 ? 1 : 0;
    ModifyProject({{QStringLiteral("prj_status"), QString::number(next)}}, RefreshMiniList);
}

void MainPageTasksIndex::slot_clicked_mbtn_download_project() {
    // One download at a time from this button; the folder is asked for before the project is fetched.
    if (downloadStarting)
        return;
    Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
    const QString root = driver->ProjectDownloadRoot(projectId);
    if (root.isEmpty())
        return;
    // Set after the folder check, so that leaving without a folder does not block the button.
    downloadStarting = true;
    // The id is fixed here because the page may show another project by the time the fetch ends.
    const int project = projectId;
    CallExecutor::Pool().Run(
        this,
        [project] {
            // On failure the tree fetched earlier, if any, serves.
            Kiv_UserProject_DataDriver::Instance()->ApiGetProject(project);
            return true;
        },
        [this, project, root](bool) {
            // Cleared before anything can return, otherwise a download that does not start would
            // leave the button dead.
            downloadStarting = false;
            if (!Kiv_UserProject_DataDriver::Instance()->StartProjectDownload(project, root))
                return;
            // SetDownloading works on projectId, so it fits just when the started project is still
            // on display. If 7 was started and 9 is shown, 7 is merely registered, and a later
            // LoadProject(7) finds it in the cache's list.
            if (project == projectId)
                SetDownloading(true);
            else // another project is shown by now: its animation comes back with it
                Cache_DataDriver::Instance()->AddDownloadingProject(project);
        });
}

// An empty path and a path whose folder no longer exists are told apart, because the user gets a
// different hint for each.
void MainPageTasksIndex::slot_clicked_mbtn_open_dir_() {
    QString path;
    Kiv_UserProject_DataDriver::Instance()->GetProjectDownloadLocalPath(projectId, &path);
    if (path.isEmpty())
        UiDriverManager::Instance()->ShowTaskTip(QStringLiteral("该项目还未同步过，不能打开目录"));
    else if (QDir(path).exists())
        OpenLocalFile(path);
    else
        UiDriverManager::Instance()->ShowTaskTip(QStringLiteral("不能打开目录，请检查是否已删除或改名"));
}

// Returns true whatever the request brought, so the page is refilled from the kept record even
// when nothing new arrived. The refill also brings the download animation back in line with the
// cache.
void MainPageTasksIndex::slot_clicked_mbtn_refresh_project_() {
    RunFetch([project = projectId] {
        Kiv_UserProject_DataDriver::Instance()->ApiGetProject(project);
        return true;
    });
}

// RefreshMiniList goes in as done, so the mini list is asked again even when the rename failed.
void MainPageTasksIndex::slot_ql_project_name_changed(QString text) {
    ModifyProject({{QStringLiteral("title"), text}}, RefreshMiniList);
}

void MainPageTasksIndex::RefreshMiniList() {
    UiDriverManager::Instance()->Slot_refresh_my_task_list_on_mini_main();
}

// No follow-up is passed: this change reloads the page but not the mini list.
void MainPageTasksIndex::slot_ql_project_introduce_changed(QString text) {
    ModifyProject({{QStringLiteral("brief"), text}});
}

void MainPageTasksIndex::slot_clicked_ql_tutorial_txt() {
    OpenUrlString(QString::fromStdString(URL_PARTNER_FORUM_THREAD));
}

// Once the animation is switched off the signal is disconnected, so later endings do not arrive
// until SetDownloading(true) runs again. If another project's end arrives while the shown one is
// no longer in the cache's list, the animation stops too.
void MainPageTasksIndex::slot_finished_loading(int finishedId) {
    // Another project's download ending leaves this one's animation running.
    if (finishedId != projectId && Cache_DataDriver::Instance()->IsDownloadingProject(projectId))
        return;
    SetDownloading(false);
}
