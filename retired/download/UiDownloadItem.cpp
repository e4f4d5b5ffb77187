/*
 * Runs one file's tile through its states: not downloaded, downloading, downloaded and unpacking.
 * SetItemData stores the model and RefreshState derives the buttons, tips and picture from
 * HasFileForType(). The owner reports the end of a download through OnItemFinishedLoading, which
 * updates the mark for the tile's file kind and redraws. Deleting takes the reverse path, and a
 * file that cannot be revealed is sent down it as well. Subclasses follow these changes through
 * AfterChangeLoadStatus and OnAfterDelete.
 */
#include "UiDownloadItem.h"

#include "FileUtility.h"
#include "LogWriter.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UnpackFolder.h"

#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {

const QString kDownloadPicture = QStringLiteral(":/images/kiv/main/btn_download.png");
const QString kTollPicture = QStringLiteral(":/images/kiv/main/btn_download_toll.png");
const QString kDownloadTip = QStringLiteral("下载模型文件");
// The tile pictures by file kind: not downloaded, downloaded.
QString TypePicture(int fileType, bool downloaded) {
    const char* kind = fileType == 1 ? "skp" : fileType == 2 ? "max" : fileType == 3 ? "ue4" : nullptr;
    if (!kind)
        return QString();
    return QStringLiteral(":images/kiv/download_item/bg_%1_file%2.png")
        .arg(QLatin1String(kind), downloaded ? QStringLiteral("_downloaded") : QString());
}

// The Generic item asks about a damaged name, and its points box always offers the Interior trade centre.
DownloadItemBehaviour::Manner GenericManner() {
    DownloadItemBehaviour::Manner manner;
    manner.damagedNameAsks = true;
    manner.pay.tradeCentreOfEdition = false;
    return manner;
}

} // namespace

// During construction the call to InitThisUI reaches this class's version even for a subclass
// object, so a subclass must build its extra widgets in its own constructor.
UiDownloadItem::UiDownloadItem(QWidget* parent, int type)
    : DownloadItemBehaviour(parent, type, GenericManner()) {
    InitThisUI();
}

void UiDownloadItem::InitThisUI() {
    InitRetiredImages();
    setMouseTracking(true);
    setFixedSize(80, 80);
    SetBackgroundImage(this, QString(), 0, false);
    SetBackgroundColor(this, 255, 255, 255, 0);

    buttonBar = new QWidget(this);
    buttonBar->setObjectName(QStringLiteral("buttonBar"));
    buttonBar->setFixedSize(78, 32);
    downloadButton = new My_button(2, buttonBar);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    downloadButton->SetImageFile(kDownloadPicture);
    downloadButton->SetToolTipText(kDownloadTip);
    deleteButton = new My_button(2, buttonBar);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_delete_skp.png"));
    deleteButton->SetToolTipText(QStringLiteral("删除模型文件"));
    deleteButton->hide();

    unzipLabel = new QLabel(this);
    unzipLabel->setObjectName(QStringLiteral("unzipLabel"));
    unzipLabel->setFixedSize(80, 77);
    unzipLabel->setStyleSheet(QStringLiteral("color:blue;font:bold 12px;"));
    unzipLabel->setAlignment(Qt::AlignBottom | Qt::AlignVCenter);
    unzipLabel->setWordWrap(true);
    unzipLabel->setText(QStringLiteral("正在解压缩..."));

    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    barGrid = new QGridLayout(buttonBar);
    ZeroGridLayoutSpacing(barGrid);
    // Columns 0 and 4 are 3-pixel margins, and column 2 takes the slack between the two buttons.
    // The download button therefore stays at the left when the delete button is hidden.
    barGrid->setColumnStretch(0, 0);
    barGrid->setColumnMinimumWidth(0, 3);
    barGrid->setColumnStretch(1, 0);
    barGrid->setColumnStretch(2, 1);
    barGrid->setColumnStretch(3, 0);
    barGrid->setColumnStretch(4, 0);
    barGrid->setColumnMinimumWidth(4, 3);
    buttonBar->setGeometry(1, 3, 78, 32);
    buttonBar->raise();
    barGrid->addWidget(downloadButton, 0, 1, Qt::AlignCenter);
    barGrid->addWidget(deleteButton, 0, 3, Qt::AlignCenter);

    // The note is raised above the button bar and covers it, so the buttons get no clicks while it
    // shows.
    unzipLabel->move(0, 0);
    unzipLabel->raise();
    unzipLabel->hide();

    connect(downloadButton, &My_button::clicked, this, &UiDownloadItem::slot_this_clicked);
    connect(deleteButton, &My_button::clicked, this, &UiDownloadItem::slot_delete_skp_clicked);
}

// A model with a negative id is stored, but the tile keeps its earlier look and its downloading
// flag.
void UiDownloadItem::SetItemData(int id, ShowItemDataModel data) {
    itemKey = id;
    item = data;
    if (item.GetId() >= 0) {
        RefreshState();
        downloading = false;
    }
}

void UiDownloadItem::SetDownloadButtonIcon() {
    // A GetIsFree() of exactly 1 selects the toll picture; other values get the plain one.
    downloadButton->SetImageFile(item.GetIsFree() == 1 ? kTollPicture : kDownloadPicture);
}

// The full redraw, and the one place here that calls AfterChangeLoadStatus. Call it after the
// item's marks have changed.
void UiDownloadItem::RefreshState() {
    if (HasFileForType()) {
        downloadButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_open_folder.png"));
        downloadButton->SetToolTipText(QStringLiteral("打开所在文件夹"));
        deleteButton->show();
        AfterChangeLoadStatus(true);
    } else {
        SetDownloadButtonIcon();
        downloadButton->SetToolTipText(kDownloadTip);
        deleteButton->hide();
        AfterChangeLoadStatus(false);
    }
    SetTypeImage();
}

void UiDownloadItem::ShowDownloadingState() {
    SetDownloadButtonIcon();
    downloadButton->SetToolTipText(QStringLiteral("正在下载中..."));
}

// Does nothing while the file is still there. It does not call AfterChangeLoadStatus, so after a
// deletion a subclass must tidy up in OnAfterDelete.
void UiDownloadItem::ShowNotDownloadedState() {
    if (HasFileForType())
        return;
    SetDownloadButtonIcon();
    downloadButton->SetToolTipText(kDownloadTip);
    deleteButton->hide();
    SetTypeImage();
}

void UiDownloadItem::OnAfterDelete() {}

void UiDownloadItem::AfterChangeLoadStatus(bool) {
    qDebug() << "UiDownloadItem::AfterChangeLoadStatus";
}

void UiDownloadItem::SetUnzipLabelHidden(bool hidden) {
    // Dragging and the note are tied together: showing the note turns dragging off, and hiding it
    // turns dragging on.
    dragEnabled = hidden;
    unzipLabel->setHidden(hidden);
}

// The id is compared with the item's own id, not with itemKey. True means the report was for this
// model, even if the download failed.
bool UiDownloadItem::OnItemFinishedLoading(int id, bool ok) {
    if (id != item.GetId())
        return false;
    if (ok) {
        if (fileType == 1)
            item.SetSkpDownloaded(1);
        else if (fileType == 2)
            item.SetMaxDownloaded(1);
        else
            item.SetUe4Downloaded(1);
        RefreshState();
    } else {
        // A failure restores only the tip, since ShowDownloadingState changed nothing else but the
        // button's picture, which is the same in both states.
        downloadButton->SetToolTipText(kDownloadTip);
    }
    downloading = false;
    return true;
}

void UiDownloadItem::SetTypeImage() {
    SetBackgroundImage(this, TypePicture(fileType, HasFileForType()), 0, false);
}

// When the file cannot be revealed, it is deleted and its mark cleared, so the tile offers the
// download again.
void UiDownloadItem::RevealDownloadedFile(QString localPath) {
    if (RevealWithDragHint(localPath))
        return;
    slot_delete_skp_clicked();
    LogWriter::Instance()->Write(
        QStringLiteral("UiDownloadItem::slot_this_clicked():打开目录失败-%1").arg(localPath), 2);
}

// A failed removal is logged but does not stop the rest: the mark is still cleared and the tile is
// still asked to show itself as not downloaded.
void UiDownloadItem::slot_delete_skp_clicked() {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    // The service names the file: only what lies inside the download folder is removed.
    if (!UnpackFolder::RemoveFile(path))
        LogWriter::Instance()->Write(
            QStringLiteral("UiDownloadItem::slot_delete_skp_clicked():删除失败-%1").arg(path), 2);
    if (fileType == 2 || fileType == 3) {
        const QString folder = UnpackFolder::Of(path);
        // An empty folder name does not exist for QFileInfo, so nothing is removed in that case.
        if (QFileInfo::exists(folder))
            UnpackFolder::RemoveFolder(folder);
    }
    UiDriverManager::Instance()->SetModelTypeInCache(item.GetId(), fileType);
    if (fileType == 1)
        item.SetSkpDownloaded(0);
    else if (fileType == 2)
        item.SetMaxDownloaded(0);
    else
        item.SetUe4Downloaded(0);
    // The file and its mark must be dealt with first, because this call returns at once while
    // HasFileForType() is true.
    ShowNotDownloadedState();
    OnAfterDelete();
    downloading = false;
}
