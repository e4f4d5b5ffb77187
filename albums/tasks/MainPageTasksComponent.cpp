/*
 * Fills the component sub-page from the project driver's record and sends the user's changes back
 * through the driver. Loads and changes take a number from the shared counter loads, do their
 * service calls on a worker, and end in ShowComponent on the GUI thread if their number is still
 * the newest. ShowComponent sets projectId and componentId, which the button slots then read, so
 * it has to have succeeded once before they act on a real component. Uploads take a separate path:
 * the cache driver tracks the ids being uploaded, and its signal ends the button's animation.
 */
#include "MainPageTasksComponent.h"

#include "AccountSession.h"
#include "AlbumResources.h"
#include "C_TextButton.h"
#include "CallExecutor.h"
#include "Cache_DataDriver.h"
#include "JsonParse.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Login2_DataDriver.h"
#include "MainPageTasksComponent_ImageView.h"
#include "MainPageTasksSubuserListview.h"
#include "My_button.h"
#include "PageTasksComponent_ViewTable.h"
#include "ProjectFileNames.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "ShellHelpers.h"
#include "TaskPageParts.h"
#include "TaskPictures.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_ButtonLoadingNow.h"
#include "UserProjectRecord.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

#include <json/value.h>

namespace {

const QString kCaptionStyle = QStringLiteral("color:rgb(51,51,51);font:bold 12px;");
const QString kTitleStyle = QStringLiteral("color:rgb(51,51,51);font:bold 14px;");
const QString kWorkerStyle = QStringLiteral("color:rgb(64,145,208);font:bold 12px;");
const QString kValueStyle = QStringLiteral("color:rgb(51,51,51);font:12px;");
// Ends in a slash because the picture names are appended to it directly.
const QString kPictures = QStringLiteral(":images/kiv/tasks/");

// The label at least as wide as given, wider where the font needs it for the whole text.
void FitWidth(QLabel* label, int width) {
    // The minimum is passed in rather than read from the label, so a label widened for a long text
    // shrinks back for a shorter one. With a minimum of 120, a hint of 140 gives 140 and a hint of
    // 90 gives 120.
    label->resize(qMax(width, label->sizeHint().width()), label->height());
}

using TaskPageParts::MakeLabel;

} // namespace

MainPageTasksComponent::MainPageTasksComponent(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainPageTasksComponent"));
    InitAlbumImages();
    InitThisUI();
}

void MainPageTasksComponent::InitThisUI() {
    // The calls below place their parts in rows 1 to 6 of column 1, so adding or removing a number
    // in this list means renumbering them.
    pageLayout = TaskPageParts::MakePageGrid(this, {12, 40, 20, 170, 40, 20, 0, 20});

    // Row 1: return, name, worker.
    headLayout = new QGridLayout;
    ZeroGridLayoutSpacing(headLayout);
    returnButton = new My_button(2, this);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    returnButton->SetImageFile(kPictures + QStringLiteral("btn_return_back.png"));
    componentName = MakeLabel(this, QStringLiteral("componentName"), QStringLiteral("组件名称"), kTitleStyle);
    componentName->setAlignment(Qt::AlignCenter);
    workerCaption =
        MakeLabel(this, QStringLiteral("workerCaption"), QStringLiteral("负责人： "), kCaptionStyle);
    workerName = new C_TextButton(this);
    workerName->setObjectName(QStringLiteral("workerName"));
    workerName->setStyleSheet(kWorkerStyle);
    dropDownButton = new My_button(1, this);
    dropDownButton->setObjectName(QStringLiteral("dropDownButton"));
    dropDownButton->SetImageFile(kPictures + QStringLiteral("btn_drop_down_list.png"));
    headLayout->addWidget(returnButton, 0, 0);
    headLayout->addWidget(componentName, 0, 1);
    // The name column takes all spare width, which keeps the return button at the left edge and
    // the worker's controls at the right.
    headLayout->setColumnStretch(1, 1);
    headLayout->addWidget(workerCaption, 0, 2);
    headLayout->addWidget(workerName, 0, 3);
    headLayout->addWidget(dropDownButton, 0, 4);
    pageLayout->addLayout(headLayout, 1, 1);

    upperSeparator = TaskPageParts::MakeSeparator(this, QStringLiteral("upperSeparator"), 20);
    pageLayout->addWidget(upperSeparator, 2, 1, Qt::AlignBottom);

    // Row 3: picture and details, placed by absolute geometry.
    detailArea = new QWidget(this);
    detailArea->setObjectName(QStringLiteral("detailArea"));
    imageView = new MainPageTasksComponent_ImageView(detailArea);
    imageView->setObjectName(QStringLiteral("imageView"));
    imageView->move(3, 0);
    updateCaption =
        MakeLabel(detailArea, QStringLiteral("updateCaption"), QStringLiteral("最后更新： "), kCaptionStyle);
    updateCaption->setGeometry(150, 7, 86, 15);
    updateTime = MakeLabel(detailArea, QStringLiteral("updateTime"), QString(), kValueStyle);
    updateTime->setGeometry(225, 7, 120, 15);
    reminderCaption =
        MakeLabel(detailArea, QStringLiteral("reminderCaption"), QStringLiteral("提醒： "), kCaptionStyle);
    reminderCaption->setGeometry(150, 67, 37, 15);
    reminder = MakeLabel(detailArea, QStringLiteral("reminder"),
                         QStringLiteral("模型更新后请生成新的缩略图，只有更新缩略图后才能上传"), kValueStyle);
    reminder->setGeometry(187, 67, 327, 15);
    // The geometry above sets position and height; this may only widen the label, so that the
    // whole reminder can be read.
    FitWidth(reminder, 327);
    openDirButton = new My_button(2, detailArea);
    openDirButton->setObjectName(QStringLiteral("openDirButton"));
    openDirButton->SetImageFile(kPictures + QStringLiteral("btn_open_dir_component.png"));
    openDirButton->SetToolTipText(QStringLiteral("打开组件目录"));
    openDirButton->setGeometry(151, 96, 80, 30);
    uploadButton = new Ui_ButtonLoadingNow(kPictures + QStringLiteral("btn_upload"), detailArea);
    uploadButton->setObjectName(QStringLiteral("uploadButton"));
    uploadButton->setToolTip(QStringLiteral("上传组件文件"));
    uploadButton->setGeometry(251, 96, 80, 30);
    pageLayout->addWidget(detailArea, 3, 1);

    versionsCaption =
        MakeLabel(this, QStringLiteral("versionsCaption"), QStringLiteral("线上历史版本"), kTitleStyle);
    pageLayout->addWidget(versionsCaption, 4, 1, Qt::AlignBottom);
    lowerSeparator = TaskPageParts::MakeSeparator(this, QStringLiteral("lowerSeparator"), 20);
    pageLayout->addWidget(lowerSeparator, 5, 1, Qt::AlignBottom);

    versionList = new PageTasksComponent_ViewTable(this);
    versionList->setObjectName(QStringLiteral("versionList"));
    pageLayout->addWidget(versionList, 6, 1);

    subUserChooser = new MainPageTasksSubuserListview(this);
    // Stays hidden until slot_clicked_btn_worker_name places it and shows it.
    subUserChooser->hide();

    connect(returnButton, &My_button::clicked, this, &MainPageTasksComponent::slot_mbtn_return_back_clicked);
    connect(workerName, &C_TextButton::clicked, this, &MainPageTasksComponent::slot_clicked_btn_worker_name);
    // The arrow and the worker's name share one slot, so both open the same chooser.
    connect(dropDownButton, &My_button::clicked, this, &MainPageTasksComponent::slot_clicked_btn_worker_name);
    connect(uploadButton, &Ui_ButtonLoadingNow::signal_btn_clicked, this,
            &MainPageTasksComponent::slot_clicked_mbtn_upload_file);
    connect(openDirButton, &My_button::clicked, this, &MainPageTasksComponent::slot_clicked_mbtn_open_dir);
}

void MainPageTasksComponent::LoadComponent(int project, int component, std::function<void()> filled) {
    // The number is taken on the GUI thread before the worker starts. If loads goes from 3 to 4
    // here and a second load makes it 5, the first reply finds 4 != 5 and neither fills the page
    // nor calls filled().
    const int load = ++loads;
    // The worker's lambda captures only the project id by value, so it does not touch the page's
    // members from another thread. The result flag is ignored by the second lambda: the page is
    // filled from whatever the driver holds then.
    RunServiceCallOnWorker(
        this, [project] { return Kiv_UserProject_DataDriver::Instance()->ApiGetProject(project); },
        [this, project, component, load, filled = std::move(filled)](bool) {
            // A later load or change shows its own component.
            if (load != loads)
                return;
            ShowComponent(project, component);
            if (filled)
                filled();
        });
}

void MainPageTasksComponent::ShowComponent(int project, int component) {
    UserProjectRecord record;
    Kiv_UserProject_DataDriver::Instance()->UpdateProjectRecord(project, &record);
    mainComponentName = record.GetMainComponentName();
    // Cleared first, so that a project without a main component does not keep the folder of the
    // one shown before.
    mainComponentFolder.clear();
    for (const UserProjectRecord& each : record.GetComponents())
        if (each.GetItemList().value(QStringLiteral("is_main")) == QLatin1String("1")) {
            // The name the project download gives the main component's folder.
            mainComponentFolder = ProjectFileNames::SafeSegment(each.GetName(), each.GetId());
            // The first component marked as main decides the folder.
            break;
        }
    Json::Value projectJson;
    if (!ParseJsonText(QString::fromStdString(record.GetJson()), projectJson) || !projectJson.isObject())
        return;
    const int creatorId = ReplyText::IntOf(projectJson.get("creator", Json::Value()), "id");

    // An id that the project lacks gives a default record here instead of adding an entry; the
    // check below then lets only a JSON object through.
    const UserProjectRecord componentRecord = record.GetComponents().value(component);
    Json::Value json;
    if (!ParseJsonText(QString::fromStdString(componentRecord.GetJson()), json) || !json.isObject())
        return;

    componentTitle = ReplyText::TextOf(json, "title");
    componentName->setText(componentTitle);
    workerName->SetPlainText(ReplyText::TextOf(json, "userName"));
    // The service's time has a T between date and time; 2020-01-02T03:04:05 is shown as 2020-01-02
    // 03:04:05.
    updateTime->setText(ReplyText::TextOf(json, "update_time").replace(QLatin1Char('T'), QLatin1Char(' ')));
    FitWidth(updateTime, 120);
    // From here on the slots work on this component. Both ids must be set before the upload query
    // and the version list below, which use them.
    projectId = project;
    componentId = ReplyText::IntOf(json, "id");

    const int userId = Login2_DataDriver::Instance()->GetUserId();
    const bool isCreator = userId == creatorId;
    const bool isMain = ReplyText::IntOf(json, "is_main") == 1;
    // Take creator 5 and worker 8. User 5 gets the arrow and both buttons, but no arrow on the
    // main component; user 8 gets the two buttons only; anyone else gets none of them.
    dropDownButton->setVisible(!isMain && isCreator);
    const bool mayWork = isCreator || ReplyText::IntOf(json, "user") == userId;
    uploadButton->setVisible(mayWork);
    openDirButton->setVisible(mayWork);

    imageView->SetImage(TaskPictures::LocalPath(TaskPictures::Url(ReplyText::TextOf(json, "default_pic"))));

    // The upload state is kept in the cache driver by component id, not in the button, so it
    // survives switching to another component and back.
    const bool uploading = Cache_DataDriver::Instance()->IsUploadingComponent(componentId);
    // SetLoading is called only on a real change of state, so showing the same component again
    // leaves a running animation alone.
    if (uploading != uploadButton->IsLoading())
        uploadButton->SetLoading(uploading);

    // The list needs its data before the reload that builds from it.
    versionList->SetData(projectId, componentRecord);
    versionList->ReloadAsync(0);
}

void MainPageTasksComponent::SetUploading(bool on) {
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    if (on) {
        // Queued, because the upload's worker thread removes the id from the cache while the slot
        // changes widgets and must run on the GUI thread. Unique, because a second upload begun
        // before the first has ended would otherwise connect the slot twice.
        connect(cache, &Cache_DataDriver::signal_DeleteUploadingComponentId, this,
                &MainPageTasksComponent::slot_finished_loading,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        // Added after the connection is made, so that the id's removal cannot come before the page
        // listens.
        cache->AddUploadingComponent(componentId);
    } else {
        disconnect(cache, &Cache_DataDriver::signal_DeleteUploadingComponentId, this,
                   &MainPageTasksComponent::slot_finished_loading);
    }
    uploadButton->SetLoading(on);
}

// Being defined here, this template can be used only within this source file. change() runs on the
// worker and must therefore capture values rather than read the page's members; its result decides
// whether anything is fetched and shown.
template <typename Change> void MainPageTasksComponent::RunChange(Change change) {
    const int load = ++loads;
    // projectId and componentId are copied now, so the refetch and the display concern the
    // component that was changed even if the page has moved on.
    RunServiceCallOnWorker(
        this,
        [change = std::move(change), project = projectId] {
            const bool changed = change();
            if (changed)
                FetchAfterChange(project);
            return changed;
        },
        [this, load, project = projectId, component = componentId](bool changed) {
            // A change that returned false leaves the page's contents as they are, and so does one
            // that a newer load or change has overtaken.
            if (changed && load == loads)
                ShowComponent(project, component);
        });
}

void MainPageTasksComponent::FetchAfterChange(int project) {
    Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
    // The project after the change, and again as a load of the page fetches it.
    driver->ApiGetProject(project);
    driver->ApiGetProject(project);
}

void MainPageTasksComponent::slot_mbtn_return_back_clicked() {
    UiDriverManager::Instance()->Slot_load_my_task_project(projectId);
}

void MainPageTasksComponent::slot_clicked_btn_worker_name() {
    // Refreshed before it is shown.
    subUserChooser->slot_mbtn_tasks_refresh_clicked();
    // These are screen coordinates, which suit the chooser only as a window of its own. A name at
    // (800, 200) puts it at (680, 230), 250 wide and 400 high.
    subUserChooser->setGeometry(
        QRect(workerName->mapToGlobal(QPoint(0, 0)) + QPoint(-120, 30), QSize(250, 400)));
    subUserChooser->show();
}

void MainPageTasksComponent::slot_change_component_worker(int userId) {
    RunChange([component = componentId, project = projectId, userId] {
        return Kiv_UserProject_DataDriver::Instance()->ApiModifyComponentFields(
            component, project, {{QStringLiteral("user"), QString::number(userId)}});
    });
}

void MainPageTasksComponent::slot_clicked_mbtn_upload_file() {
    SetUploading(true);
    // Copied because the page may show another component by the time the upload ends, and the id
    // removed from the cache must be the one added.
    const int uploading = componentId;
    const QMap<QString, QString> names{{QStringLiteral("main_component_name"), mainComponentName},
                                       {QStringLiteral("component_name"), componentTitle}};
    Kiv_UserProject_DataDriver* driver = Kiv_UserProject_DataDriver::Instance();
    QString skpPath;
    QString picturePath;
    // The upload state is already on while the user chooses. Giving up removes the id again, and
    // the button is reset by slot_finished_loading when the cache's signal arrives, not here.
    if (!driver->ChooseComponentSkp(projectId, names, &skpPath, &picturePath)) {
        Cache_DataDriver::Instance()->RemoveUploadingComponent(uploading);
        return;
    }
    // The upload goes on off the GUI thread whatever becomes of the page, and its state ends with it; the
    // page, while it is there, fills again once the project has come.
    // The upload is the signed-in account's: after its sign-out it is not sent (AccountSession).
    driver->ComponentUploads()->Send(
        this,
        [driver, uploading, names, skpPath, picturePath, session = AccountSession::Current()] {
            const bool uploaded = driver->UploadComponentSkp(uploading, names, skpPath, picturePath, session);
            // Done whether the upload succeeded or not, so a failed one does not leave the
            // component marked as uploading.
            Cache_DataDriver::Instance()->RemoveUploadingComponent(uploading);
            return uploaded;
        },
        [this](bool uploaded) {
            // The upload itself was the change, so this one just returns true to make RunChange
            // fetch and show the project again. It uses the component on the page at this moment,
            // which may not be the uploaded one.
            if (uploaded)
                RunChange([] { return true; });
        });
}

void MainPageTasksComponent::slot_clicked_mbtn_open_dir() {
    QString path;
    Kiv_UserProject_DataDriver::Instance()->GetProjectDownloadLocalPath(projectId, &path);
    if (path.isEmpty()) {
        UiDriverManager::Instance()->ShowTaskTip(QStringLiteral("该项目还未同步过，不能打开目录"));
        return;
    }
    // The project download keeps the other components in the folder named after the main component.
    const QString folder = path + mainComponentFolder;
    // Without the check for an empty name, folder would equal path and the project's own directory
    // would open instead of the tip.
    if (!mainComponentFolder.isEmpty() && QDir(folder).exists())
        OpenLocalFile(folder);
    else
        UiDriverManager::Instance()->ShowTaskTip(QStringLiteral("不能打开目录，请检查是否已删除或改名"));
}

void MainPageTasksComponent::slot_delete_skp(int versionId) {
    // The driver's result is passed on, so the version list is rebuilt only when the deletion was
    // reported as done.
    RunChange([versionId] { return Kiv_UserProject_DataDriver::Instance()->ApiDeleteSkp(versionId); });
}

void MainPageTasksComponent::slot_set_default_skp(int versionId) {
    // The component id is captured at the click, because the worker must not read it from the
    // page.
    RunChange([versionId, component = componentId] {
        return Kiv_UserProject_DataDriver::Instance()->ApiModifySkp(
            versionId, {{QStringLiteral("is_default"), QStringLiteral("1")},
                        {QStringLiteral("prj_component"), QString::number(component)}});
    });
}

void MainPageTasksComponent::slot_reload_component_pic() {
    // The empty path makes the view keep its current path and read that picture again, for when
    // the file has changed or has only now arrived on disk.
    imageView->SetImage(QString());
}

void MainPageTasksComponent::slot_finished_loading(int finishedId) {
    // Another component's upload ending leaves this one's animation running.
    if (finishedId != componentId && Cache_DataDriver::Instance()->IsUploadingComponent(componentId))
        return;
    SetUploading(false);
}
