/*
 * Stacks three sub-pages in one grid cell and switches between them by visibility. A project is
 * loaded and shown at once, while a component is shown from a callback after its fetch, so
 * ShowSubPage also cancels a component load that another sub-page has overtaken. The third
 * sub-page serves both the empty project list and the failed fetch by swapping its label and
 * button for a retry notice.
 */
#include "MainPageTasks.h"

#include "AlbumResources.h"
#include "EndpointConstants.h"
#include "IF_MiniMainMiddle.h"
#include "LoadFailedNotice.h"
#include "MainPageTasksComponent.h"
#include "MainPageTasksIndex.h"
#include "MyButtonAlphaBack.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kProjectPage = 31501;
constexpr int kComponentPage = 31502;
constexpr int kNoProjectPage = 31503;

} // namespace

MainPageTasks::MainPageTasks(QWidget* parent, int pageId) : IF_MainPageTasks(parent) {
    setObjectName(QStringLiteral("MainPageTasks"));
    InitAlbumImages();
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}

void MainPageTasks::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);

    // Both are created without a parent; adding them to pageLayout, which is installed on this
    // page, makes the page their owner.
    projectPage = new MainPageTasksIndex;
    componentPage = new MainPageTasksComponent;

    noProjectPage = new QWidget;
    noProjectPage->setObjectName(QStringLiteral("noProjectPage"));
    SetBackgroundColor(noProjectPage, 253, 253, 253, 0);
    noProjectLabel = new QLabel(QStringLiteral("没有项目信息可供查看。。。"), noProjectPage);
    noProjectLabel->setObjectName(QStringLiteral("noProjectLabel"));
    noProjectLabel->setStyleSheet(QStringLiteral("color:rgb(168,168,168);font:bold 16px;"));
    // Adjusted first only to get the text's height, which the next call keeps while it widens the
    // label to 300.
    noProjectLabel->adjustSize();
    noProjectLabel->setGeometry(300, 300, 300, noProjectLabel->height());
    tutorialButton = new MyButtonAlphaBack(noProjectPage, 1, false, true);
    tutorialButton->setObjectName(QStringLiteral("tutorialButton"));
    tutorialButton->SetIcon(QStringLiteral(":images/kiv/tasks/icon_light.png"));
    tutorialButton->SetText(QStringLiteral("协同设计教程"));
    tutorialButton->SetStyleSheets(QString(), QString());
    tutorialButton->SetTextStyle(QStringLiteral("color:rgb(3,82,189)"));
    tutorialButton->setFixedSize(100, 24);
    tutorialButton->move(330, 500);
    // In the middle of the note's place, where the page's other notes stand.
    listFailedNotice = new LoadFailedNotice(noProjectPage);
    listFailedNotice->adjustSize();
    listFailedNotice->move(300, 280);

    pageLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(pageLayout);
    // All three share cell (0, 0), so no more than one may be visible at a time; ShowSubPage keeps
    // to that.
    pageLayout->addWidget(projectPage, 0, 0);
    pageLayout->addWidget(componentPage, 0, 0);
    pageLayout->addWidget(noProjectPage, 0, 0);

    connect(tutorialButton, &MyButtonAlphaBack::clicked, this,
            &MainPageTasks::slot_clicked_mbtn_tutorial_txt);
    // The list is the mini column's: it fetches again, and tells this page what it found.
    connect(listFailedNotice, &LoadFailedNotice::retryClicked, this, [] {
        // The cast gives null when page 602 is absent or of another type, and the retry then does
        // nothing.
        if (auto* middle = qobject_cast<IF_MiniMainMiddle*>(UiDriverManager::Instance()->GetPageMember(602)))
            middle->RefreshTasks(true);
    });

    componentPage->hide();
    noProjectPage->hide();
}

void MainPageTasks::ShowSubPage(int id) {
    // Another sub-page shown meanwhile stays: a component still loading no longer comes to the front.
    if (id != kComponentPage)
        componentPage->DropLoads();
    // Each flag is computed from the same id, so an id other than these three hides every
    // sub-page.
    projectPage->setVisible(id == kProjectPage);
    componentPage->setVisible(id == kComponentPage);
    noProjectPage->setVisible(id == kNoProjectPage);
}

void MainPageTasks::ShowProjectList(int projectId) {
    if (projectId < 0) {
        // kProjectListFailed has to be a negative value, or this branch would not see it; any
        // other negative id means that there is no project.
        const bool failed = projectId == kProjectListFailed;
        noProjectLabel->setVisible(!failed);
        tutorialButton->setVisible(!failed);
        listFailedNotice->setVisible(failed);
        ShowSubPage(kNoProjectPage);
        return;
    }
    projectPage->LoadProject(projectId);
    ShowSubPage(kProjectPage);
}

void MainPageTasks::ShowProjectComponent(int projectId, int componentId) {
    // The component page shows once it holds the component.
    componentPage->LoadComponent(projectId, componentId, [this] { ShowSubPage(kComponentPage); });
}

void MainPageTasks::slot_clicked_mbtn_tutorial_txt() {
    OpenUrlString(QString::fromStdString(URL_PARTNER_FORUM_THREAD));
}
