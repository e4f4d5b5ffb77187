#include "UiDownloadItem.h"

#include "FileUtility.h"
#include "Kiv_Item_DataDriver.h"
#include "LogWriter.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UnpackFolder.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kDownloadPicture = QStringLiteral(":/images/kiv/main/btn_download.png");
const QString kTollPicture = QStringLiteral(":/images/kiv/main/btn_download_toll.png");
const QString kDownloadTip = QStringLiteral("下载模型文件");
const QString kServerError = QStringLiteral("服务器或网络错误,请重试。");
const QString kErrorTitle = QStringLiteral("错误提示:");
const QString kHintTitle = QStringLiteral("温馨提示:");

void Warn(const QString& text) {
    QMessageBox::warning(nullptr, kErrorTitle, text, QMessageBox::Ok);
}

// The tile pictures by file kind: not downloaded, downloaded.
QString TypePicture(int fileType, bool downloaded) {
    const char* kind = fileType == 1 ? "skp" : fileType == 2 ? "max" : fileType == 3 ? "ue4" : nullptr;
    if (!kind)
        return QString();
    return QStringLiteral(":images/kiv/download_item/bg_%1_file%2.png")
        .arg(QLatin1String(kind), downloaded ? QStringLiteral("_downloaded") : QString());
}

} // namespace

UiDownloadItem::UiDownloadItem(QWidget* parent, int type) : IF_UiDownloadItem(parent, type) {
    ownerWidget = parent;
    itemKey = -1;
    fileType = type;
    downloading = false;
    dragEnabled = true;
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

    unzipLabel->move(0, 0);
    unzipLabel->raise();
    unzipLabel->hide();

    connect(downloadButton, &My_button::clicked, this, &UiDownloadItem::slot_this_clicked);
    connect(deleteButton, &My_button::clicked, this, &UiDownloadItem::slot_delete_skp_clicked);
}

void UiDownloadItem::SetItemData(int id, ShowItemDataModel data) {
    itemKey = id;
    item = data;
    if (item.GetId() >= 0) {
        RefreshState();
        downloading = false;
    }
}

void UiDownloadItem::SetDownloadButtonIcon() {
    downloadButton->SetImageFile(item.GetIsFree() == 1 ? kTollPicture : kDownloadPicture);
}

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
    dragEnabled = hidden;
    unzipLabel->setHidden(hidden);
}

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
        downloadButton->SetToolTipText(kDownloadTip);
    }
    downloading = false;
    return true;
}

void UiDownloadItem::SetTypeImage() {
    SetBackgroundImage(this, TypePicture(fileType, HasFileForType()), 0, false);
}

QString UiDownloadItem::LocalFile() const {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    return fileType == 2 ? FindMaxFile(path) : path;
}

void UiDownloadItem::slot_this_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    if (HasFileForType()) {
        RevealDownloadedFile(LocalFile());
        return;
    }
    if (downloading || manager->IsModelFileLoading(item.GetId(), fileType))
        return;
    if (fileType == 2 && !manager->CheckModelDownloadPermission(item.GetId(), 2)) {
        emit signal_show_warning(QStringLiteral("抱歉,您没有该MAX模型下载权限。"));
        downloading = false;
        return;
    }
    if (!IsModelOrTextureFile(GetModelFileName())) {
        QMessageBox::question(
            nullptr, kHintTitle,
            QStringLiteral("该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"),
            QMessageBox::StandardButtons(QMessageBox::Ok));
        return;
    }
    if (!PayForDownload())
        return;
    downloading = true;
    ShowDownloadingState();
    emit signal_this_clicked(item.GetId(), fileType, GetModelFileName());
}

bool UiDownloadItem::PayForDownload() {
    Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
    int state = 0;
    QString message = kServerError;
    if (!driver->ClientApiDownloadModelCheckPay(item.GetId(), state, message)) {
        Warn(QStringLiteral("下载信息获取失败，请重试。"));
        return false;
    }
    if (state == 0) {
        Warn(message);
        return false;
    }
    if (state == 3) {
        QMessageBox box(QMessageBox::Warning, kErrorTitle, message);
        box.addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
        QPushButton* toPoints = box.addButton(QStringLiteral("去充值中心"), QMessageBox::ActionRole);
        box.exec();
        if (box.clickedButton() == toPoints)
            UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(
                QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points"));
        return false;
    }
    if (state == 2) {
        const QString price = item.GetPrice() < 1 ? QString() : QString::number(item.GetPrice());
        if (QMessageBox::question(
                nullptr, kHintTitle,
                QStringLiteral("下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price),
                QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Cancel)
            return false;
        int bought = 0;
        QString boughtMessage = kServerError;
        driver->ClientApiDownloadModelBuyPay(item.GetId(), bought, boughtMessage);
        if (bought != 1 && bought != 2) {
            Warn(boughtMessage);
            return false;
        }
        state = 1;
    }
    return state == 1;
}

void UiDownloadItem::RevealDownloadedFile(QString localPath) {
    if (QFileInfo::exists(localPath)) {
        RevealInExplorer(localPath);
        UiDriverManager::Instance()->ShowMessageToTrayIconBubble(
            1, QStringLiteral("Vuzuduzi_温馨提示:"),
            QStringLiteral("按住鼠标左键并移动，可以直接把模型拖拽进3D软件使用。"), QString());
        return;
    }
    slot_delete_skp_clicked();
    LogWriter::Instance()->Write(
        QStringLiteral("UiDownloadItem::slot_this_clicked():打开目录失败-%1").arg(localPath), 2);
}

void UiDownloadItem::slot_delete_skp_clicked() {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    // The service names the file: only what lies inside the download folder is removed.
    if (!UnpackFolder::RemoveFile(path))
        LogWriter::Instance()->Write(
            QStringLiteral("UiDownloadItem::slot_delete_skp_clicked():删除失败-%1").arg(path), 2);
    if (fileType == 2 || fileType == 3) {
        const QString folder = UnpackFolder::Of(path);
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
    ShowNotDownloadedState();
    OnAfterDelete();
    downloading = false;
}

void UiDownloadItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressPos = event->pos();
    IF_UiDownloadItem::mousePressEvent(event);
}

void UiDownloadItem::mouseMoveEvent(QMouseEvent* event) {
    if (!dragEnabled)
        return;
    if ((event->buttons() & Qt::LeftButton) &&
        (event->pos() - pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        if (item.GetId() == 0)
            return;
        const QString path = LocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            UiDriverManager::Instance()->Slot_timer_monitor_drag_start();
            StartDragModel(path);
        } else {
            emit signal_show_warning(
                QStringLiteral("该模型(或贴图)文件还未下载或解压缩，下载解压之后才能拖动操作。"));
        }
    }
    IF_UiDownloadItem::mouseMoveEvent(event);
}

void UiDownloadItem::enterEvent(QEnterEvent*) {}

void UiDownloadItem::leaveEvent(QEvent*) {}
