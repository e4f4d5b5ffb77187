/*
 * Builds one component tile and fills it from the record's JSON text. The constructor lays out the
 * widgets once; SetItemData then writes the texts, has the base class load the picture and keeps
 * the two ids that a click reads later. The base class works on pictureLabel and hoverPart, which
 * are set here, so the layout must be built before a picture is loaded.
 */
#include "PageTasksIndex_RowItem.h"

#include "JsonParse.h"
#include "Father_Table_Flow_FastReload.h"
#include "Login2_DataDriver.h"
#include "ReplyText.h"
#include "TaskPictures.h"
#include "TextHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <json/value.h>

namespace {

const QString kTextStyle = QStringLiteral("color:rgb(68,68,68);font:12px;");

} // namespace

PageTasksIndex_RowItem::PageTasksIndex_RowItem(Father_Table_Flow_FastReload* table) : TaskPictureTile(table) {
    InitThisUI();
}

void PageTasksIndex_RowItem::InitThisUI() {
    // The rows need at least 130 + 4 + 22 + 22 = 178 of the 200 px, which leaves 22 px to spare.
    setFixedSize(170, 200);
    SetBackgroundColor(this, 255, 255, 255, 0);
    setCursor(Qt::PointingHandCursor);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    pictureFrame = new QWidget(this);
    pictureFrame->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame->setFixedSize(130, 130);
    layout->addWidget(pictureFrame, 0, 0, Qt::AlignHCenter);
    layout->setRowMinimumHeight(1, 4);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // The title comes from the service, so markup in it is shown as plain characters.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setMinimumHeight(22);
    titleLabel->setStyleSheet(kTextStyle);
    titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(titleLabel, 2, 0, Qt::AlignHCenter);
    updateTimeLabel = new QLabel(this);
    updateTimeLabel->setObjectName(QStringLiteral("updateTimeLabel"));
    updateTimeLabel->setTextFormat(Qt::PlainText);
    updateTimeLabel->setMinimumHeight(22);
    updateTimeLabel->setStyleSheet(kTextStyle);
    layout->addWidget(updateTimeLabel, 3, 0, Qt::AlignHCenter);

    // pictureFrame has no layout: its children are placed by hand and stacked in the order they
    // are made, so the picture must come before the bar and the flag that lie over it.
    pictureLabel = new QLabel(pictureFrame);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(0, 0, 129, 129);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setStyleSheet(QStringLiteral("border:1px solid rgb(205,205,205);"));

    bottomBar = new QWidget(pictureFrame);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    // Covers x 1 to 126 and y 101 to 126, inside the picture label's border at 0 and 128.
    bottomBar->setGeometry(1, 101, 126, 26);
    SetBackgroundColor(bottomBar, 216, 216, 212, 0);
    auto* barLayout = new QHBoxLayout(bottomBar);
    ZeroBoxLayoutSpacing(barLayout);
    workerLabel = new QLabel(bottomBar);
    workerLabel->setObjectName(QStringLiteral("workerLabel"));
    workerLabel->setTextFormat(Qt::PlainText);
    workerLabel->setStyleSheet(kTextStyle);
    workerLabel->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(workerLabel);
    bottomBar->hide();
    // Hands the bar to the base class, which shows and hides it as the mouse enters and leaves.
    hoverPart = bottomBar;

    myTaskFlag = new QWidget(pictureFrame);
    myTaskFlag->setObjectName(QStringLiteral("myTaskFlag"));
    // Lies within the bar's area and is made after it, so it stays visible when the bar is shown.
    myTaskFlag->setGeometry(117, 117, 8, 8);
    SetBackgroundImage(myTaskFlag, QStringLiteral(":images/kiv/tasks/icon_flag_my_task.png"), 0, false);
    myTaskFlag->hide();

    connect(this, &ListRowBase::clicked, this, &PageTasksIndex_RowItem::slot_this_clicked);
}

void PageTasksIndex_RowItem::SetItemData(int project, const UserProjectRecord& component) {
    projectId = project;
    Json::Value json;
    // Text that is no JSON object ends the call here: the project id is already set, but the
    // labels and the component id keep what they had, on a new tile no text and 0.
    if (!ParseJsonText(QString::fromStdString(component.GetJson()), json) || !json.isObject())
        return;
    componentId = ReplyText::IntOf(json, "id");
    workerLabel->setText(
        QStringLiteral("负责人：%1").arg(ElideByWidth(ReplyText::TextOf(json, "userName"), 10)));
    titleLabel->setText(ReplyText::TextOf(json, "title"));
    // Each "T" becomes a blank, which parts the day from the time: "08T10:30" is shown as "08
    // 10:30".
    updateTimeLabel->setText(
        ReplyText::TextOf(json, "update_time").replace(QLatin1Char('T'), QLatin1Char(' ')));
    LoadHeadPic(ReplyText::TextOf(json, "default_pic"));
    myTaskFlag->setVisible(ReplyText::IntOf(json, "user") == Login2_DataDriver::Instance()->GetUserId());
}

void PageTasksIndex_RowItem::slot_this_clicked() {
    // Queued: opening the component waits for the service in a local event loop, where a rebuild of this
    // list may delete the tile while its click is still being handled.
    const int project = projectId;
    // The ids are copied into locals because the queued call may run when this tile no longer
    // exists.
    const int component = componentId;
    // The manager, not the tile, is the context object: Qt drops a queued call whose context
    // object has been deleted.
    QMetaObject::invokeMethod(
        UiDriverManager::Instance(),
        [project, component] {
            UiDriverManager::Instance()->Slot_load_my_task_component(project, component);
        },
        Qt::QueuedConnection);
}
