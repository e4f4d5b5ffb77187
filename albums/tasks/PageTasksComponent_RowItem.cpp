/*
 * Shows one version of a component as a tile with its picture, time and creator, and three actions
 * on an overlay over the picture. SetItemData stores the ids those actions use. Saving goes
 * straight to the project driver, while deleting and setting the default are passed on as signals
 * carrying the version id, so the receiver does that work.
 */
#include "PageTasksComponent_RowItem.h"

#include "JsonParse.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Father_Table_Flow_FastReload.h"
#include "My_button.h"
#include "ReplyText.h"
#include "TaskPictures.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloader.h"

#include <QGridLayout>
#include <QLabel>

#include <json/value.h>

namespace {

const QString kTextStyle = QStringLiteral("color:rgb(68,68,68);font:12px;");
const QString kPictures = QStringLiteral(":images/kiv/tasks/");

} // namespace

PageTasksComponent_RowItem::PageTasksComponent_RowItem(Father_Table_Flow_FastReload* table)
    : TaskPictureTile(table) {
    InitThisUI();
}

QLabel* PageTasksComponent_RowItem::MakeText(const QString& name, const QString& text) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // At least 125 wide, wider up to the tile where the font needs it for a whole date and time.
    label->setMinimumSize(125, 23);
    label->setMaximumSize(166, 23);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setStyleSheet(kTextStyle);
    return label;
}

// The button is made a child of actionOverlay, which must therefore exist before the first call.
My_button* PageTasksComponent_RowItem::MakeAction(const QString& name, const QString& tip,
                                                  const QString& picture, int x) {
    auto* button = new My_button(2, actionOverlay);
    button->setObjectName(name);
    button->SetImageFile(kPictures + picture);
    button->SetToolTipText(tip);
    button->setFixedSize(32, 32);
    button->move(x, 7);
    return button;
}

void PageTasksComponent_RowItem::InitThisUI() {
    // The picture and the two text rows need 128 + 23 + 23 = 174 of the 200 pixels in height.
    setFixedSize(170, 200);
    SetBackgroundColor(this, 255, 255, 255, 0);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    pictureFrame = new QWidget(this);
    pictureFrame->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame->setFixedSize(128, 128);
    timeLabel = MakeText(QStringLiteral("timeLabel"), QStringLiteral("2000-00-00 00:00:00"));
    userLabel = MakeText(QStringLiteral("userLabel"), QStringLiteral("用户"));
    layout->addWidget(pictureFrame, 0, 0, Qt::AlignHCenter);
    layout->setRowMinimumHeight(1, 23);
    layout->addWidget(timeLabel, 1, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->setRowMinimumHeight(2, 23);
    layout->addWidget(userLabel, 2, 0, Qt::AlignHCenter | Qt::AlignBottom);

    pictureLabel = new QLabel(pictureFrame);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(0, 0, 128, 128);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setStyleSheet(QStringLiteral("border:1px solid rgb(218,218,218);"));

    // Created after pictureLabel under the same parent, so it is stacked above the picture. Its
    // inset of 1 leaves the picture's border visible: 128 less 1 on either side is 126.
    actionOverlay = new QWidget(pictureFrame);
    actionOverlay->setObjectName(QStringLiteral("actionOverlay"));
    actionOverlay->setGeometry(1, 1, 126, 126);
    SetBackgroundColorAlpha(actionOverlay, 5, 5, 5, 30, 0);
    // The three buttons are 32 wide and start at 7, 49 and 91, which leaves gaps of 10 and ends at
    // 123, inside the overlay's 126.
    saveAsButton = MakeAction(QStringLiteral("saveAsButton"), QStringLiteral("文件另存为"),
                              QStringLiteral("btn_download_component.png"), 7);
    deleteButton = MakeAction(QStringLiteral("deleteButton"), QStringLiteral("删除"),
                              QStringLiteral("btn_delete_component.png"), 49);
    setDefaultButton = MakeAction(QStringLiteral("setDefaultButton"), QStringLiteral("设为默认"),
                                  QStringLiteral("btn_set_default.png"), 91);
    actionOverlay->hide();
    // The overlay starts hidden and is handed to the base through hoverPart; nothing in this class
    // shows it.
    hoverPart = actionOverlay;

    connect(saveAsButton, &My_button::clicked, this, &PageTasksComponent_RowItem::slot_clicked_mbtn_download);
    connect(deleteButton, &My_button::clicked, this, &PageTasksComponent_RowItem::slot_clicked_mbtn_delete);
    connect(setDefaultButton, &My_button::clicked, this,
            &PageTasksComponent_RowItem::slot_clicked_mbtn_set_default);
}

void PageTasksComponent_RowItem::SetItemData(int project, int component, const UserProjectRecord& version) {
    // Stored before the record is parsed. If parsing fails, these two ids are new while versionId,
    // the texts and the picture keep their earlier values.
    projectId = project;
    componentId = component;
    Json::Value json;
    if (!ParseJsonText(QString::fromStdString(version.GetJson()), json) || !json.isObject())
        return;
    versionId = ReplyText::IntOf(json, "id");
    // The service's time has a "T" between date and time; a space replaces it for display.
    timeLabel->setText(ReplyText::TextOf(json, "create_time").replace(QLatin1Char('T'), QLatin1Char(' ')));
    isDefault = ReplyText::IntOf(json, "is_default") == 1;
    userLabel->setText(ReplyText::TextOf(json.get("creator", Json::Value()), "name"));
    LoadHeadPic(ReplyText::TextOf(json, "skp_pic"));
    // The default version can be neither deleted nor made default again, so its overlay offers
    // just saving. Both calls run on each fill, so a tile that stops being the default gets the
    // buttons back. Buttons hidden this way stay hidden when the overlay is shown.
    deleteButton->setHidden(isDefault);
    setDefaultButton->setHidden(isDefault);
}

// Needs all three ids, so SetItemData must have filled the tile first.
void PageTasksComponent_RowItem::slot_clicked_mbtn_download() {
    Kiv_UserProject_DataDriver::Instance()->DownloadComponentToLocal(projectId, componentId, versionId);
}

void PageTasksComponent_RowItem::slot_clicked_mbtn_delete() {
    emit signal_delete_skp(versionId);
}

void PageTasksComponent_RowItem::slot_clicked_mbtn_set_default() {
    emit signal_set_default_skp(versionId);
}

// Relays the base's notice as a signal, so that others can react to the picture's arrival.
void PageTasksComponent_RowItem::OnHeadPicLoaded() {
    emit signal_head_pic_loaded();
}
