#include "IntUiDownloadItem.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "FolderPaths.h"
#include "Kiv_Item_DataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "PopupResources.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UserSetting_DataDriver.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kDownloadPicture = QStringLiteral(":images/kiv_interior/detail/btn_item_down.png");
const QString kBilledPicture = QStringLiteral(":images/kiv_interior/detail/btn_item_down_billed.png");
const QString kServerError = QStringLiteral("服务器或网络错误,请重试。");
const QString kErrorTitle = QStringLiteral("错误提示:");
const QString kHintTitle = QStringLiteral("温馨提示:");
const QString kPlainStyle = QStringLiteral(".MyButtonAlphaBack{border:0px;background:transparent;}");

void LogWarning(const QString& text) {
    LogWriter::Instance()->Write(text, 2);
}

void Warn(const QString& text) {
    QMessageBox::warning(nullptr, kErrorTitle, text, QMessageBox::Ok);
}

// Whether path lies inside root and is not root itself, links on the way resolved.
bool LiesBelow(const QString& root, const QString& path) {
    return IsFolderOrInside(path, root) && !IsFolderOrInside(root, path);
}

// The folder an archive unpacks into: the same name up to its first dot, directly beside the file; empty
// for a name without a suffix or without a name before it.
QString UnpackFolderOf(const QString& file) {
    const QFileInfo info(file);
    const QString name = info.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    return info.absolutePath() + QLatin1Char('/') + name.left(dot);
}

MyButtonAlphaBack* MakeTextButton(QWidget* parent, const QString& name, const QString& icon,
                                  const QString& text, const QString& colour) {
    auto* button = new MyButtonAlphaBack(parent, 1, false, true);
    button->setObjectName(name);
    button->SetStyleSheets(kPlainStyle, kPlainStyle);
    button->SetIcon(icon);
    button->SetIconSpacing(4);
    button->SetTextStyle(QStringLiteral("font-size:12px;color:%1;").arg(colour));
    button->SetText(text);
    button->setFixedSize(75, 20);
    return button;
}

} // namespace

IntUiDownloadItem::IntUiDownloadItem(QWidget* parent, int fileKind) : IF_UiDownloadItem(parent, fileKind) {
    ownerWidget = parent;
    itemKey = -1;
    fileType = fileKind;
    downloading = false;
    dragEnabled = true;
    InitThisUI();
}

void IntUiDownloadItem::InitThisUI() {
    InitPopupImages();
    setObjectName(QStringLiteral("IntUiDownloadItem"));
    setFixedSize(260, 65);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);

    downloadButton = new My_button(2, this);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    downloadButton->SetImageFile(kDownloadPicture);
    downloadButton->SetToolTipText(QStringLiteral("下载模型文件"));
    grid->addWidget(downloadButton, 0, 1);

    downloadedMark = new My_button(1, this);
    downloadedMark->setObjectName(QStringLiteral("downloadedMark"));
    downloadedMark->SetImageFile(QStringLiteral(":images/kiv_interior/detail/ic_item_downloaded.png"));
    downloadedMark->SetToolTipText(QStringLiteral("模型文件已下载"));
    grid->addWidget(downloadedMark, 0, 1);
    downloadedMark->hide();

    openButton = MakeTextButton(this, QStringLiteral("openButton"),
                                QStringLiteral(":images/kiv_interior/detail/ic_item_open.png"),
                                QStringLiteral("打开模型"), QStringLiteral("rgb(20,49,51)"));
    grid->addWidget(openButton, 3, 1, Qt::AlignLeft);

    deleteButton = MakeTextButton(this, QStringLiteral("deleteButton"),
                                  QStringLiteral(":images/kiv_interior/detail/ic_item_delete.png"),
                                  QStringLiteral("删除模型"), QStringLiteral("rgb(109,118,124)"));
    grid->addWidget(deleteButton, 3, 1, Qt::AlignRight);

    downloadingLabel = new QLabel(QStringLiteral("正在下载中..."), this);
    downloadingLabel->setObjectName(QStringLiteral("downloadingLabel"));
    downloadingLabel->setStyleSheet(QStringLiteral("background-color:rgb(172,182,188);"));
    grid->addWidget(downloadingLabel, 3, 1, Qt::AlignLeft);
    downloadingLabel->hide();

    grid->setRowStretch(0, 1);
    grid->setRowMinimumHeight(1, 10);
    grid->setRowMinimumHeight(2, 15);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(2, 15);
    grid->setColumnStretch(4, 1);
    setMouseTracking(true);

    // Until a record says otherwise the item shows the not-downloaded look.
    openButton->hide();
    deleteButton->hide();

    connect(downloadButton, &My_button::clicked, this, &IntUiDownloadItem::slot_this_clicked);
    connect(openButton, &MyButtonAlphaBack::clicked, this, &IntUiDownloadItem::slot_this_clicked);
    connect(deleteButton, &MyButtonAlphaBack::clicked, this, &IntUiDownloadItem::slot_delete_skp_clicked);
}

QString IntUiDownloadItem::LocalFile() const {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    return fileType == 2 ? FindMaxFile(path) : path;
}

void IntUiDownloadItem::RevealDownloadedFile(QString path) {
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        RevealInExplorer(path);
        UiDriverManager::Instance()->ShowMessageToTrayIconBubble(
            1, QStringLiteral("Vuzuduzi_温馨提示:"),
            QStringLiteral("按住鼠标左键并移动，可以直接把模型拖拽进3D软件使用。"), QString());
        return;
    }
    // A file removed outside the client: what is left of it (an unpacked folder) is the user's to keep.
    ResetToNotDownloaded();
    LogWarning(QStringLiteral("IntUiDownloadItem::slot_this_clicked():打开目录失败-%1").arg(path));
}

void IntUiDownloadItem::RefreshState() {
    const bool downloaded = HasFileForType();
    if (downloaded) {
        downloadButton->hide();
        downloadingLabel->hide();
        downloadedMark->show();
        openButton->show();
        deleteButton->show();
    } else {
        downloadButton->show();
        downloadedMark->hide();
        openButton->hide();
        deleteButton->hide();
        downloadingLabel->hide();
    }
    AfterChangeLoadStatus(downloaded);
}

void IntUiDownloadItem::ShowDownloadingState() {
    downloadingLabel->show();
}

void IntUiDownloadItem::ShowNotDownloadedState() {
    if (item.GetSkpDownloaded())
        return;
    downloadButton->show();
    downloadedMark->hide();
    openButton->hide();
    deleteButton->hide();
    downloadingLabel->hide();
}

void IntUiDownloadItem::SetItemData(int id, ShowItemDataModel data) {
    itemKey = id;
    item = data;
    if (item.GetId() >= 0) {
        SetDownloadButtonIcon();
        RefreshState();
        downloading = false;
    }
}

void IntUiDownloadItem::OnAfterDelete() {}

void IntUiDownloadItem::AfterChangeLoadStatus(bool) {}

void IntUiDownloadItem::SetDownloadButtonIcon() {
    downloadButton->SetImageFile(item.GetPrice() < 1 ? kDownloadPicture : kBilledPicture);
}

void IntUiDownloadItem::slot_this_clicked() {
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
        QMessageBox::information(
            nullptr, kHintTitle,
            QStringLiteral("该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"),
            QMessageBox::Ok);
        return;
    }
    if (!CheckPayment())
        return;
    downloading = true;
    ShowDownloadingState();
    emit signal_this_clicked(item.GetId(), fileType, GetModelFileName());
}

bool IntUiDownloadItem::CheckPayment() {
    UiDriverManager* manager = UiDriverManager::Instance();
    Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
    QString detail = kServerError;
    int flag = 0;
    manager->EmitApiStartLoading();
    const bool answered = driver->ClientApiDownloadModelCheckPay(item.GetId(), flag, detail);
    manager->EmitApiCloseLoading();
    if (!answered) {
        Warn(QStringLiteral("下载信息获取失败，请重试。"));
        return false;
    }
    switch (flag) {
    case 1:
        return true;
    case 0:
        Warn(detail);
        return false;
    case 3: {
        QMessageBox box(QMessageBox::Warning, kErrorTitle, detail);
        box.addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
        QPushButton* charge = box.addButton(QStringLiteral("去充值中心"), QMessageBox::ActionRole);
        box.exec();
        if (box.clickedButton() == charge) {
            const bool generic = Login2_DataDriver::Instance()->GetLoginSource() == 3;
            manager->Slot_ShowFormOnFrontLevelByKeyName(generic ? QStringLiteral("PopupGenericTraderCenter")
                                                                : QStringLiteral("PopupTraderCenter"),
                                                        QStringLiteral("pay/buy/points"));
        }
        return false;
    }
    case 2: {
        const QString price = item.GetPrice() >= 1 ? QString::number(item.GetPrice()) : QString();
        const auto answer = QMessageBox::question(
            nullptr, kHintTitle, QStringLiteral("下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price),
            QMessageBox::Yes | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return false;
        QString bought = kServerError;
        int boughtFlag = 0;
        manager->EmitApiStartLoading();
        driver->ClientApiDownloadModelBuyPay(item.GetId(), boughtFlag, bought);
        manager->EmitApiCloseLoading();
        if (boughtFlag == 1 || boughtFlag == 2)
            return true;
        // Why the purchase failed, when the service said so.
        Warn(bought.isEmpty() ? detail : bought);
        return false;
    }
    default:
        return false;
    }
}

void IntUiDownloadItem::slot_delete_skp_clicked() {
    const QString root = UserSetting_DataDriver::Instance()->GetModelDownloadDir();
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    // The address comes from the service: only a file inside the download folder is removed.
    if (!LiesBelow(root, path) || !QFile::remove(path))
        LogWarning(QStringLiteral("IntUiDownloadItem::slot_delete_skp_clicked():删除失败-%1").arg(path));
    if (fileType != 1) {
        const QString folder = UnpackFolderOf(path);
        const QFileInfo info(folder);
        if (LiesBelow(root, folder) && info.isDir() && !info.isSymLink())
            DeleteDirectory(folder);
    }
    ResetToNotDownloaded();
}

void IntUiDownloadItem::ResetToNotDownloaded() {
    UiDriverManager::Instance()->SetModelTypeInCache(item.GetId(), fileType);
    item.SetSkpDownloaded(0);
    item.SetMaxDownloaded(0);
    item.SetUe4Downloaded(0);
    ShowNotDownloadedState();
    OnAfterDelete();
    downloading = false;
}

void IntUiDownloadItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressPos = event->pos();
    IF_UiDownloadItem::mousePressEvent(event);
}

void IntUiDownloadItem::mouseMoveEvent(QMouseEvent* event) {
    if (!dragEnabled) {
        event->ignore();
        return;
    }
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

void IntUiDownloadItem::enterEvent(QEnterEvent*) {}

void IntUiDownloadItem::leaveEvent(QEvent*) {}
