/*
 * Draws one model tile and runs its thumbnail, download, delete and collect actions. The
 * constructor builds the widgets and SetItemData fills them; as the item may change meanwhile,
 * late results are checked against picPath or the item's id. A missing thumbnail is awaited by a
 * poll timer and the loader's signal together, and the first to see the file ends both. A download
 * goes out through the owning list, and its end comes back through OnItemFinishedLoading, from the
 * table or from the tile's own timer. A finished download or a deletion is written back, because
 * tiles are built again from the table's items.
 */
#include "BrowseModeSmall_RowItem.h"
#include "BrowseResources.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "LogWriter.h"
#include "My_QLabel.h"
#include "My_button.h"
#include "PictureJobs.h"
#include "SkItem_DataDriver.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WidgetTime.h"
#include "list/BrowseModeSmall_ViewTable.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimerEvent>

namespace {

const char* const kDownloadTip = "下载模型文件";
const char* const kHintTitle = "温馨提示:";

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A name of up to 16 characters is shown whole; a longer one by its first 15 and "...".
QString ShownName(const QString& name) {
    // A 17-character name comes out as 18 characters, 15 of its own and three dots; SetItemData
    // puts the whole name in the tooltip.
    return name.size() > 16 ? name.left(15) + QStringLiteral("...") : name;
}

} // namespace

BrowseModeSmall_RowItem::BrowseModeSmall_RowItem(IF_BrowseModeSmall_ViewTable* table, int kind,
                                                 bool picRequested)
    : BrowseModeSmall_RowItemBase(table, kind, picRequested) {
    InitBrowseResources();
    InitThisUI();
}

BrowseModeSmall_RowItem::~BrowseModeSmall_RowItem() {
    StopThumbPoll();
}

namespace {
// The thumbnail label's 182 px less the 1 px border that RowsStyleSheet draws on each side.
const QSize kThumbSize(180, 180);
const char* const kThumbPlaceholder = ":/images/kiv/others/pic_default_small_when_pic_loading.png";
} // namespace

// The tiles' look, on their table's content widget (a tile built without a table carries it itself).
QString BrowseModeSmall_RowItem::RowsStyleSheet() {
    // The selectors depend on the class name and on the object names given in InitThisUI; renaming
    // one of them loses the border or the grey bar.
    return QStringLiteral("BrowseModeSmall_RowItem QLabel#thumbLabel{border:1px solid rgb(229,229,229);}"
                          "BrowseModeSmall_RowItem QWidget#nameBar{background: rgb(229,229,229);}");
}

void BrowseModeSmall_RowItem::InitThisUI() {
    setObjectName(QStringLiteral("BrowseModeSmall_RowItem"));
    if (ownerTable)
        ownerTable->StyleRows(RowsStyleSheet());
    else
        setStyleSheet(RowsStyleSheet());
    setMouseTracking(true);
    setFixedSize(190, 220);
    SetBackgroundImage(this, QString(), 0, false);
    SetBackgroundColor(this, 255, 255, 255, 0);
    setCursor(Qt::PointingHandCursor);

    thumbLabel = new My_QLabel(this);
    thumbLabel->setObjectName(QStringLiteral("thumbLabel"));
    thumbLabel->setFixedSize(182, 182);

    buttonBar = new QWidget(this);
    buttonBar->setObjectName(QStringLiteral("buttonBar"));
    buttonBar->setGeometry(1, 5, 178, 32);
    buttonBarLayout = new QGridLayout(buttonBar);
    ZeroGridLayoutSpacing(buttonBarLayout);
    downloadButton = new My_button(2, buttonBar);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    downloadButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_download.png"));
    downloadButton->setToolTip(Text(kDownloadTip));
    deleteButton = new My_button(2, buttonBar);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_delete_skp.png"));
    deleteButton->setToolTip(QStringLiteral("删除模型文件"));
    deleteButton->hide();
    // Columns 0 and 4 keep 5 px at the ends and column 2 takes the slack, so the download button
    // sits left and the delete button right.
    buttonBarLayout->setColumnMinimumWidth(0, 5);
    buttonBarLayout->addWidget(downloadButton, 0, 1, Qt::AlignCenter);
    buttonBarLayout->setColumnStretch(2, 1);
    buttonBarLayout->addWidget(deleteButton, 0, 3, Qt::AlignCenter);
    buttonBarLayout->setColumnMinimumWidth(4, 5);
    buttonBar->raise();
    buttonBar->hide();

    nameBar = new QWidget(this);
    nameBar->setObjectName(QStringLiteral("nameBar"));
    nameBar->setFixedSize(182, 30);
    // By style sheet (RowsStyleSheet): the list's scroll area makes every widget inside it transparent by one.
    nameBar->setAttribute(Qt::WA_StyledBackground, true);
    nameBarLayout = new QGridLayout(nameBar);
    ZeroGridLayoutSpacing(nameBarLayout);
    nameLabel = new QLabel(nameBar);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // A name that contains markup characters is shown as it is, not rendered.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    webLinkButton = new My_button(2, nameBar);
    webLinkButton->setObjectName(QStringLiteral("webLinkButton"));
    webLinkButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_look_good.png"));
    webLinkButton->setToolTip(QStringLiteral("网站模型链接"));
    nameBarLayout->addWidget(nameLabel, 0, 0, Qt::AlignCenter);
    nameBarLayout->setColumnStretch(0, 1);
    nameBarLayout->addWidget(webLinkButton, 0, 1, Qt::AlignCenter);
    nameBarLayout->setColumnMinimumWidth(2, 5);

    downloadedBadge = new QLabel(this);
    downloadedBadge->setObjectName(QStringLiteral("downloadedBadge"));
    SetLabelPicture(downloadedBadge, 32, 32, QStringLiteral(":/images/kiv/main/icon_downloaded.png"), true);
    downloadedBadge->setToolTip(QStringLiteral("已下载"));
    downloadedBadge->setGeometry(143, 143, 32, 32);
    downloadedBadge->raise();
    downloadedBadge->hide();

    collectButton = new My_button(1, this);
    collectButton->setObjectName(QStringLiteral("collectButton"));
    collectButton->SetImageFile(QStringLiteral(":/images/kiv/collections/icon_collected.png"));
    collectButton->setToolTip(QStringLiteral("收藏"));
    // This square, 149 to 169 both ways, lies inside the downloaded badge's, 143 to 175. The
    // button is raised after the badge, here and again below, so it stays on top where they
    // overlap.
    collectButton->setGeometry(149, 149, 20, 20);
    collectButton->raise();
    collectButton->hide();

    bigPictureButton = new My_button(1, this);
    bigPictureButton->setObjectName(QStringLiteral("bigPictureButton"));
    bigPictureButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_look_big_image.png"));
    bigPictureButton->setToolTip(QStringLiteral("查看大图"));
    bigPictureButton->setGeometry(10, 148, 24, 24);
    bigPictureButton->raise();
    bigPictureButton->hide();

    mainLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainLayout);
    // Down the tile, 1 px, the 182 px thumbnail and the 30 px name bar make 213 of 220, and the
    // stretch row takes the other 7. Across, 1 and 182 make 183 of 190, which leaves 7 for the
    // stretch column. The overlays' fixed positions rely on the thumbnail starting at (1, 1).
    mainLayout->setRowMinimumHeight(0, 1);
    mainLayout->setRowStretch(3, 1);
    mainLayout->setColumnMinimumWidth(0, 1);
    mainLayout->setColumnStretch(2, 1);
    mainLayout->addWidget(thumbLabel, 1, 1);
    mainLayout->addWidget(nameBar, 2, 1);
    // The layout would lower the bar and the overlays under the thumbnail again.
    buttonBar->raise();
    downloadedBadge->raise();
    collectButton->raise();
    bigPictureButton->raise();

    // SetItemData shows it for items of server type 0.
    webLinkButton->hide();

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(downloadButton, &My_button::clicked, this, &BrowseModeSmall_RowItem::slot_this_clicked);
    connect(webLinkButton, &My_button::clicked, this, &BrowseModeSmall_RowItem::slot_look_good_clicked);
    connect(deleteButton, &My_button::clicked, this, &BrowseModeSmall_RowItem::slot_delete_skp_clicked);
    connect(collectButton, &My_button::clicked, this,
            &BrowseModeSmall_RowItem::slot_btn_add_to_collections_clicked);
    connect(this, &ListRowBase::clicked, this, &BrowseModeSmall_RowItem::slot_item_clicked);
    // The button takes the same way as a click on the tile itself.
    connect(bigPictureButton, &My_button::clicked, this, &BrowseModeSmall_RowItem::slot_item_clicked);
    connect(this, &BrowseModeSmall_RowItemBase::signal_btn_look_big_pic_clicked, manager,
            &UiDriverManager::Slot_ShowDetailImage);
    // Queued, so the manager starts on it only after the click's own slot has returned.
    connect(this, &BrowseModeSmall_RowItemBase::signal_btn_add_to_collections_clicked, manager,
            &UiDriverManager::Slot_GatherCollection, Qt::QueuedConnection);
    // The model is not a registered meta type: this connection stays direct.
    connect(this, &BrowseModeSmall_RowItemBase::signal_item_clicked, manager,
            &UiDriverManager::Slot_ShowDetailAndDownload, Qt::DirectConnection);
}

// The file is decoded and cropped on a worker; the tile shows it once it is ready. A file that cannot be
// read leaves the placeholder, and a tile that has not asked for its thumbnail yet does so then.
void BrowseModeSmall_RowItem::ShowThumbnail(QString path) {
    if (path.isEmpty() || path == thumbDecoding)
        return;
    // Remembers the path being decoded, so the poll and the loader's signal cannot start a second
    // decode of the same file meanwhile.
    thumbDecoding = path;
    PictureJobs::Load(path, kThumbSize, PictureJobs::Fit::CropSquare, this, [this, path](const QImage& picture) {
        // Cleared even when the result is dropped below, so the path can be decoded again later.
        // If another path has been started since, that newer mark stays.
        if (thumbDecoding == path)
            thumbDecoding.clear();
        if (path != picPath)
            return; // the tile shows another model by now
        if (picture.isNull()) {
            // An unreadable file leads to one request at most for each SetItemData: if the file
            // still cannot be decoded after that, thumbAsked is already true and the placeholder
            // stays, where decoding and asking would otherwise go round in circles.
            if (!thumbAsked)
                WaitForThumbnail();
            return;
        }
        thumbLabel->setPixmap(QPixmap::fromImage(picture));
        thumbShown = true;
    });
}

// The wait ends at the first sight of the file, as the poll always did.
void BrowseModeSmall_RowItem::EndThumbWait() {
    StopThumbPoll();
    ListenForThumbnail(false);
}

void BrowseModeSmall_RowItem::WaitForThumbnail() {
    thumbAsked = true;
    UiDriverManager* manager = UiDriverManager::Instance();
    // With picRequested the table asks for the batch's missing thumbnails itself, so the tile only
    // waits. Otherwise the tile asks here, and the manager's answer decides whether there is
    // anything to wait for.
    const bool poll = picRequested ||
                      manager->Slot_Request_LoadPic_immediately(item.GetType(), item.GetId(), item.GetThumbUrl(), false);
    if (poll) {
        // A poll still running would lose its id to the new one and could no longer be stopped.
        StopThumbPoll();
        thumbTimerId = WidgetTime::StartTimer(this, ThumbPollPeriodMs());
        ListenForThumbnail(true);
        LogWriter::Instance()->Write(QStringLiteral("开启定时器_id:%1，t_id:%2").arg(item.GetId()).arg(thumbTimerId), 0);
    } else {
        LogWriter::Instance()->Write(QStringLiteral("无需开启定时器_id:%1，t_id:%2").arg(item.GetId()).arg(thumbTimerId), 0);
    }
}

void BrowseModeSmall_RowItem::ListenForThumbnail(bool on) {
    if (thumbNotifier) {
        // Drops every connection from the old notifier to this tile, so listening again does not
        // deliver a picture twice, and an item of another type leaves the former loader behind.
        disconnect(thumbNotifier, nullptr, this, nullptr);
        thumbNotifier = nullptr;
    }
    if (!on)
        return;
    // The loader lives in the transfer library: its signal is known by name.
    thumbNotifier = SkItem_DataDriver::Instance()->PicLoaderNotifier(item.GetType());
    // A connection by name is checked only at run time: if the signal or the slot is renamed or
    // its argument changes, it fails with a warning and the poll alone finds the file. The same
    // holds when there is no notifier.
    if (thumbNotifier)
        connect(thumbNotifier, SIGNAL(Signal_one_pic_download_finished(QString)), this,
                SLOT(Slot_thumb_loaded(QString)));
}

void BrowseModeSmall_RowItem::Slot_thumb_loaded(QString path) {
    // Endings of other pictures arrive here too; only a path equal to picPath, while the tile
    // still shows its placeholder, ends the wait.
    if (thumbShown || picPath.isEmpty() || path != picPath)
        return;
    EndThumbWait();
    ShowThumbnail(path);
}

void BrowseModeSmall_RowItem::SetItemData(int key, ShowItemDataModel shown) {
    itemKey = key;
    item = shown;
    // An item with a negative id is kept, but nothing is drawn or requested for it; the mouse
    // looks below skip it by the same test.
    if (item.GetId() < 0)
        return;

    picPath = UiDriverManager::Instance()->GetPicLocalPath(item.GetThumbUrl());
    thumbShown = false;
    thumbAsked = false;
    // Ends the wait for the former item. It has to come before WaitForThumbnail below, whose new
    // timer and connection it would otherwise remove.
    EndThumbWait();
    // The placeholder stays until the picture is decoded, whether the file is there already or not.
    SetLabelPicture(thumbLabel, kThumbSize.width(), kThumbSize.height(), QString::fromLatin1(kThumbPlaceholder),
                    false);
    if (!picPath.isEmpty() && QFileInfo::exists(picPath))
        ShowThumbnail(picPath);
    else
        WaitForThumbnail();

    nameLabel->setText(ShownName(item.GetName()));
    nameLabel->setToolTip(PlainToolTip(item.GetName()));

    // A download that another page asked for ended there: the item cache knows the file is here.
    if (!item.GetSkpDownloaded() && Cache_DataDriver::Instance()->IsSkpLoaded(item.GetId()))
        item.SetSkpDownloaded(1);
    // First the plain or toll icon, then the folder icon over it when the file is here; the other
    // order would hide the downloaded state.
    SetDownloadButtonIcon();
    ShowDownloadedState();
    // A download under way is the page manager's: a tile built while it runs shows it as the tile that
    // asked for it did.
    StopFollowingDownload();
    if (!item.GetSkpDownloaded() && UiDriverManager::Instance()->IsModelFileLoading(item.GetId(), 1)) {
        ShowDownloadingState();
        FollowDownload();
    }

    if (Cache_DataDriver::Instance()->IsCollected(11, item.GetId()))
        collectButton->SetImageFile(QStringLiteral(":/images/kiv/collections/icon_collected_again.png"));
    if (item.GetServerType() == 0)
        webLinkButton->show();
}

// An id of 0 means no poll is running, so the call may be repeated, as EndThumbWait and the
// destructor do.
void BrowseModeSmall_RowItem::StopThumbPoll() {
    if (thumbTimerId == 0)
        return;
    WidgetTime::KillTimer(this, thumbTimerId);
    thumbTimerId = 0;
}

// Looks once a second whether the download has ended. One started from another page reports its
// end to that page's list, so this tile has to find out for itself.
void BrowseModeSmall_RowItem::FollowDownload() {
    if (followTimerId == 0)
        followTimerId = WidgetTime::StartTimer(this, 1000);
}

void BrowseModeSmall_RowItem::StopFollowingDownload() {
    if (followTimerId == 0)
        return;
    WidgetTime::KillTimer(this, followTimerId);
    followTimerId = 0;
}

void BrowseModeSmall_RowItem::timerEvent(QTimerEvent* event) {
    // Both timers end up in this handler and are told apart by id. When the manager no longer
    // lists the download as running, the item cache tells success from failure, and
    // OnItemFinishedLoading stops this timer.
    if (followTimerId != 0 && event->timerId() == followTimerId) {
        if (!UiDriverManager::Instance()->IsModelFileLoading(item.GetId(), 1))
            OnItemFinishedLoading(item.GetId(), Cache_DataDriver::Instance()->IsSkpLoaded(item.GetId()));
        return;
    }
    if (thumbTimerId == 0 || event->timerId() != thumbTimerId)
        return;
    if (QFileInfo::exists(picPath)) {
        EndThumbWait();
        ShowThumbnail(picPath);
        return;
    }
    // The tick that takes the count past the limit ends the poll and the listening together. The
    // placeholder then stays, and a file that arrives later is not noticed until the item is set
    // again.
    if (++pollTicks > ThumbPollLimit())
        EndThumbWait();
}

// Mind the getter's name: a value of 1 picks the toll icon, and any other value the plain one.
void BrowseModeSmall_RowItem::SetDownloadButtonIcon() {
    downloadButton->SetImageFile(item.GetIsFree() == 1
                                     ? QStringLiteral(":/images/kiv/main/btn_download_toll.png")
                                     : QStringLiteral(":/images/kiv/main/btn_download.png"));
}

// Does nothing for an item not marked downloaded, so callers need not test first. Once the mark is
// set the same button reveals the file, as slot_this_clicked goes by that mark.
void BrowseModeSmall_RowItem::ShowDownloadedState() {
    if (!item.GetSkpDownloaded())
        return;
    downloadButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_open_folder.png"));
    downloadButton->setToolTip(QStringLiteral("拖动模型到SketchUp中"));
}

void BrowseModeSmall_RowItem::ShowDownloadingState() {
    // Makes slot_this_clicked ignore further clicks until OnItemFinishedLoading clears it.
    downloading = true;
    SetDownloadButtonIcon();
    downloadButton->setToolTip(QStringLiteral("正在下载中..."));
}

// The downloaded mark has to be cleared before this call, which returns at once while it is set.
void BrowseModeSmall_RowItem::ShowNotDownloadedState() {
    if (item.GetSkpDownloaded())
        return;
    SetDownloadButtonIcon();
    downloadButton->setToolTip(Text(kDownloadTip));
    deleteButton->hide();
}

QWidget* BrowseModeSmall_RowItem::DownloadControl() const {
    return downloadButton;
}

QString BrowseModeSmall_RowItem::GetDownloadToolTip() const {
    return downloadButton->toolTip();
}

void BrowseModeSmall_RowItem::slot_this_clicked() {
    if (item.GetSkpDownloaded()) {
        RevealDownloadedFile(UiDriverManager::Instance()->GetItemLocalPath(item.GetSkpFile()));
        return;
    }
    // The running download's key guards it too, whichever tile or page asked for it.
    if (downloading || UiDriverManager::Instance()->IsModelFileLoading(item.GetId(), 1))
        return;
    if (!IsModelOrTextureFile(item.GetSkpFile())) {
        QMessageBox::information(
            nullptr, Text(kHintTitle),
            QStringLiteral("该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"),
            QMessageBox::Ok);
        return;
    }
    // The points check may outlast the tile and the list. The callback therefore holds no pointer
    // to this tile, and the QPointer turns null if the list is destroyed. With a tile at hand the
    // request goes out as its signal, without one the list makes the same request, and with
    // neither nothing is downloaded.
    const QPointer<IF_BrowseModeSmall_ViewTable> list = qobject_cast<IF_BrowseModeSmall_ViewTable*>(ownerTable);
    PassPayCheckThenDownload([list](BrowseModeSmall_RowItemBase* via, const ShowItemDataModel& clicked) {
        if (via)
            emit via->signal_this_clicked(clicked.GetId(), clicked.GetSkpFile());
        else if (list)
            list->RequestDownload(clicked);
    });
}

// The result tells the table whether to go on looking. With tiles of models 7, 9 and 12 and an
// ending for 9, the first returns false, the second handles it and returns true, and the third is
// not asked.
bool BrowseModeSmall_RowItem::OnItemFinishedLoading(int modelId, bool ok) {
    if (modelId != item.GetId())
        return false;
    // Stopped first, so the next tick does not report the same end again.
    StopFollowingDownload();
    if (ok) {
        item.SetSkpDownloaded(1);
        ShowDownloadedState();
        // Without this a tile built again would start from the item as it was before the download.
        KeepItemInList();
    } else {
        downloadButton->setToolTip(Text(kDownloadTip));
    }
    // Cleared after a failure too, so that a new click can try again.
    downloading = false;
    return true;
}

void BrowseModeSmall_RowItem::slot_look_good_clicked() {
    UiDriverManager::Instance()->OpenWebLogin(QString::fromStdString(URL_CLOUD) +
                                              QStringLiteral("/detail?id=%1").arg(item.GetId()));
}

void BrowseModeSmall_RowItem::slot_delete_skp_clicked() {
    // Only a file under the download folder is ever removed: an address leading out of it has no path.
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(item.GetSkpFile());
    // The copies made for drags go with the file.
    UiDriverManager::Instance()->RemoveItemFileCopies(item);
    // An empty path skips the removal and goes straight to the log entry.
    if (path.isEmpty() || !QFile::remove(path))
        LogWriter::Instance()->Write(
            QStringLiteral("BrowseModeSmall_RowItem::slot_delete_skp_clicked():删除失败-%1").arg(path), 2);
    UiDriverManager::Instance()->SetModelTypeInCache(item.GetId(), 1);
    // The mark goes first: KeepItemInList hands the changed item to the list, and
    // ShowNotDownloadedState returns early while the item still counts as downloaded.
    item.SetSkpDownloaded(0);
    KeepItemInList();
    ShowNotDownloadedState();
    OnAfterDelete();
}

void BrowseModeSmall_RowItem::slot_btn_look_big_pic_clicked() {
    emit signal_btn_look_big_pic_clicked(item.GetBigThumbUrl(), item.GetName());
}

void BrowseModeSmall_RowItem::slot_btn_add_to_collections_clicked() {
    connect(UiDriverManager::Instance(), &UiDriverManager::signal_collect_a_object, this,
            &BrowseModeSmall_RowItem::Slot_collected_succ, Qt::QueuedConnection);
    emit signal_btn_add_to_collections_clicked(item.GetId());
}

void BrowseModeSmall_RowItem::Slot_collected_succ(int modelId) {
    // The signal may name a model collected from another tile, so the id is compared before the
    // icon changes.
    if (modelId == item.GetId())
        collectButton->SetImageFile(QStringLiteral(":/images/kiv/collections/icon_collected_again.png"));
}

void BrowseModeSmall_RowItem::slot_item_clicked() {
    emit signal_item_clicked(item);
}

void BrowseModeSmall_RowItem::MouseInLook() {
    if (!busy && item.GetId() >= 0)
        collectButton->show();
}

void BrowseModeSmall_RowItem::MouseOutLook() {
    // A selected tile keeps its collect button when the mouse leaves.
    if (!selected && item.GetId() >= 0)
        collectButton->hide();
}
